#include "tolvane/online/TrendSeries.h"

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

// Slots of the visible span and of the history before it; with two points a slot a thinned store is
// at most five eighths full, so that it has room to grow again.
size_t FineSlots(size_t capacity)
{
    return std::max<size_t>(capacity / 4, 1);
}

size_t CoarseSlots(size_t capacity)
{
    return std::max<size_t>(capacity / 16, 1);
}

}  // namespace

TrendSeries::TrendSeries(size_t capacity, double fineSpan)
    : capacity_(std::max<size_t>(capacity, 8)), fineSpan_(fineSpan > 0 ? fineSpan : 120)
{
    points_.reserve(capacity_);
}

void TrendSeries::SetFineSpan(double seconds)
{
    if (seconds > 0 && std::isfinite(seconds)) fineSpan_ = seconds;
}

void TrendSeries::Append(double time, double value, bool startsRun)
{
    if (points_.size() >= capacity_) Thin();
    points_.push_back({time, value, startsRun});
}

void TrendSeries::Thin()
{
    // A run's first point survives so that separate runs stay separate, unless there are so many runs
    // that keeping them would thin nothing.
    size_t runStarts = 0;
    for (const TrendPoint& p : points_) runStarts += p.startsRun ? 1 : 0;
    ThinSlots(runStarts < capacity_ / 8);
    if (points_.size() >= capacity_ * 3 / 4) ThinSlots(false);
}

void TrendSeries::ThinSlots(bool keepRunStarts)
{
    if (points_.empty()) return;
    const double newest = points_.back().time;
    const double fineStart = newest - fineSpan_;
    const double fineGrain = fineSpan_ / static_cast<double>(FineSlots(capacity_));
    const double oldest = points_.front().time;
    const double coarseGrain =
        std::max(fineGrain, (fineStart - oldest) / static_cast<double>(CoarseSlots(capacity_)));
    const auto slotOf = [&](double t) {
        const bool fine = t >= fineStart;
        const double from = fine ? fineStart : oldest;
        const double slot = std::floor((t - from) / (fine ? fineGrain : coarseGrain));
        return std::make_pair(fine, std::isfinite(slot) ? slot : 0.0);
    };

    std::vector<TrendPoint> kept;
    kept.reserve(capacity_);
    size_t begin = 0;
    while (begin < points_.size()) {
        // One slot: the points of the same region and slot, up to the next run start that is kept.
        const auto key = slotOf(points_[begin].time);
        size_t end = begin + 1;
        while (end < points_.size() && slotOf(points_[end].time) == key &&
               !(keepRunStarts && points_[end].startsRun))
            ++end;
        size_t low = begin, high = begin;
        for (size_t i = begin + 1; i < end; ++i) {
            if (points_[i].value < points_[low].value) low = i;
            if (points_[i].value > points_[high].value) high = i;
        }
        const size_t first = keepRunStarts && points_[begin].startsRun ? begin : low;
        const size_t last = end == points_.size() ? end - 1 : low;  // the newest point stays
        size_t picks[] = {first, low, high, last};
        std::sort(std::begin(picks), std::end(picks));
        for (size_t k = 0; k < 4; ++k)
            if (k == 0 || picks[k] != picks[k - 1]) kept.push_back(points_[picks[k]]);
        begin = end;
    }
    points_ = std::move(kept);
}

}  // namespace tolvane
