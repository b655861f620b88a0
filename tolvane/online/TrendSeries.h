#pragma once
// The points of one trend curve with bounded memory, thinned by time rather than by count: when the
// store is full, the visible span (the newest `fineSpan` seconds) and the older history are each cut
// into equal time slots, and a slot keeps only its lowest and highest point. Readings that come
// faster than the chart can show are merged, spikes stay, and a long run keeps its whole history at
// a coarser grain.
#include <cstddef>
#include <vector>

namespace tolvane {

struct TrendPoint {
    double time = 0;  // seconds
    double value = 0;
    bool startsRun = false;  // not joined to the point before
};

class TrendSeries {
public:
    explicit TrendSeries(size_t capacity = 4096, double fineSpan = 120);

    void Append(double time, double value, bool startsRun);
    // The length of the visible time span, which keeps the finest grain.
    void SetFineSpan(double seconds);
    void Clear() { points_.clear(); }
    const std::vector<TrendPoint>& Points() const { return points_; }
    size_t Capacity() const { return capacity_; }
    double FineSpan() const { return fineSpan_; }
    bool Empty() const { return points_.empty(); }
    const TrendPoint& Last() const { return points_.back(); }

private:
    void Thin();
    void ThinSlots(bool keepRunStarts);

    size_t capacity_;
    double fineSpan_;
    std::vector<TrendPoint> points_;
};

}  // namespace tolvane
