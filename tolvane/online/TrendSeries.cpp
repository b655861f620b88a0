#include "tolvane/online/TrendSeries.h"

#include <algorithm>

namespace tolvane {

TrendSeries::TrendSeries(size_t capacity) : capacity_(std::max<size_t>(capacity, 8))
{
    points_.reserve(capacity_);
}

void TrendSeries::Append(double time, double value, bool startsRun)
{
    if (points_.size() >= capacity_) ThinOlderHalf();
    points_.push_back({time, value, startsRun});
}

void TrendSeries::ThinOlderHalf()
{
    const size_t half = points_.size() / 2;
    // A run's first point survives so that separate runs stay separate, unless that would thin nothing.
    size_t runStarts = 0;
    for (size_t i = 1; i < half; i += 2) runStarts += points_[i].startsRun ? 1 : 0;
    const bool keepRunStarts = runStarts < half / 4;
    size_t kept = 0;
    for (size_t i = 0; i < half; ++i)
        if (i % 2 == 0 || (keepRunStarts && points_[i].startsRun)) points_[kept++] = points_[i];
    points_.erase(points_.begin() + static_cast<std::ptrdiff_t>(kept),
                  points_.begin() + static_cast<std::ptrdiff_t>(half));
}

}  // namespace tolvane
