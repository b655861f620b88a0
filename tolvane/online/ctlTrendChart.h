#pragma once
// The trend chart: two curves over a time axis, each with its own value scale (curve 0 on the left,
// curve 1 on the right, ends rounded outward), painted by the control itself. The visible span keeps
// its length and follows the newest point.
#include <QFontMetrics>
#include <QRectF>
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "platform/forms/UserControl.h"
#include "tolvane/online/ITrendChart.h"
#include "tolvane/online/TrendScaleLabels.h"
#include "tolvane/online/TrendSeries.h"

namespace tolvane {

class ctlTrendChart : public platform::UserControl, public ITrendChart {
public:
    static constexpr const char* kProgId = "Tolvane.ctlTrendChart";

    ctlTrendChart();
    static std::shared_ptr<platform::Control> Create();

    void SetUpdating(bool updating) override;
    void SetCurveColor2(int curve, platform::OleColor color) override;
    void SetScaleMin(int curve, double value) override;
    void SetScaleMax(int curve, double value) override;
    void SetCurveEnabled(int curve, bool enabled) override;
    platform::OleColor PenColor(int curve) const override;
    void SetPenColor(int curve, platform::OleColor color) override;
    void SetNextTime(int curve, double time) override;
    void AddValue(int curve, double value) override;
    void SetRunMarker(int curve, int32_t marker) override;
    void SetTimeLimits(double lower, double upper) override;
    void SetVisibleSpan(double start, double end) override;
    bool CurveShown(int curve) const override;
    void SetCurveShown(int curve, bool shown) override;
    void SetTimeAxisFlags(bool grid, bool labels) override;
    void ClearCurve(int curve) override;
    double TimeValue(int year, int month, int day, int hour, int minute, int second) const override;

    // For tests and the picture.
    const TrendSeries& Series(int curve) const { return Curve(curve).series; }
    double ScaleMin(int curve) const { return Curve(curve).scaleMin; }
    double ScaleMax(int curve) const { return Curve(curve).scaleMax; }
    double SpanStart() const { return spanStart_; }
    double SpanEnd() const { return spanEnd_; }
    // The boxes of the value and time labels of the last painting.
    const std::vector<QRectF>& LabelRects() const { return labelRects_; }

protected:
    void Paint(QPainter& painter) override;

private:
    struct CurveState {
        TrendSeries series;
        platform::OleColor pen = platform::vbBlack;
        platform::OleColor color2 = platform::vbBlack;
        double scaleMin = 0;
        double scaleMax = 100;
        double nextTime = 0;
        bool shown = true;
        bool enabled = true;
        bool newRun = true;
    };
    // A shown curve's value scale, rounded outward, with its label texts and their widest width.
    struct ValueAxis {
        bool drawn = false;
        TrendScale scale;
        std::vector<QString> texts;
        double width = 0;
    };
    CurveState& Curve(int curve);
    const CurveState& Curve(int curve) const;
    void FollowNewest(double time);
    // The stores keep the visible span's length at their finest grain.
    void KeepSpanFine();
    void Repaint();
    ValueAxis Axis(int curve, int mostDivisions, const QFontMetrics& fm) const;
    void DrawValueLabels(QPainter& painter, const ValueAxis& axis, const QRectF& area, bool left);

    std::array<CurveState, 2> curves_;
    double limitLower_ = 0;
    double limitUpper_ = 0;
    double spanStart_ = 0;
    double spanEnd_ = 0;
    bool grid_ = true;
    bool timeLabels_ = true;
    bool updating_ = false;
    std::vector<QRectF> labelRects_;
};

}  // namespace tolvane
