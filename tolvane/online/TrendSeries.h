#pragma once
// The points of one trend curve with bounded memory: when the store is full the older half is
// thinned to every second point, so a long run keeps its whole history at a coarser grain.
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
    explicit TrendSeries(size_t capacity = 4096);

    void Append(double time, double value, bool startsRun);
    void Clear() { points_.clear(); }
    const std::vector<TrendPoint>& Points() const { return points_; }
    size_t Capacity() const { return capacity_; }
    bool Empty() const { return points_.empty(); }
    const TrendPoint& Last() const { return points_.back(); }

private:
    void ThinOlderHalf();

    size_t capacity_;
    std::vector<TrendPoint> points_;
};

}  // namespace tolvane
