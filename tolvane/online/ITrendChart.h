#pragma once
// The chart calls of the trend window, one member per call it makes (the chart's dispatch
// identifiers in the comments). Curves are 0 and 1; times are the chart's seconds (TimeValue).
#include <cstdint>

#include "platform/forms/OleColor.h"

namespace tolvane {

class ITrendChart {
public:
    virtual ~ITrendChart() = default;

    virtual void SetUpdating(bool updating) = 0;                           // 20001
    virtual void SetCurveColor2(int curve, platform::OleColor color) = 0;  // 21002
    virtual void SetScaleMin(int curve, double value) = 0;                 // 21006
    virtual void SetScaleMax(int curve, double value) = 0;                 // 21007
    virtual void SetCurveEnabled(int curve, bool enabled) = 0;             // 21013
    virtual platform::OleColor PenColor(int curve) const = 0;              // 21023
    virtual void SetPenColor(int curve, platform::OleColor color) = 0;     // 21023
    virtual void SetNextTime(int curve, double time) = 0;                  // 21028
    virtual void AddValue(int curve, double value) = 0;                    // 21029
    virtual void SetRunMarker(int curve, int32_t marker) = 0;              // 21030 (-1: a new run)
    virtual void SetTimeLimits(double lower, double upper) = 0;            // 21064, 21065
    virtual void SetVisibleSpan(double start, double end) = 0;             // 21067, 21068
    virtual bool CurveShown(int curve) const = 0;                          // 21084
    virtual void SetCurveShown(int curve, bool shown) = 0;                 // 21084
    virtual void SetTimeAxisFlags(bool grid, bool labels) = 0;             // 21088, 21089
    virtual void ClearCurve(int curve) = 0;                                // 22004
    // 22024: the chart's time of a local date and time, in seconds.
    virtual double TimeValue(int year, int month, int day, int hour, int minute, int second) const = 0;
};

}  // namespace tolvane
