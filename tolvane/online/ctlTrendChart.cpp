#include "tolvane/online/ctlTrendChart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/NumberLocale.h"
#include "platform/core/VbConv.h"
#include "tolvane/online/TrendScaleLabels.h"

namespace tolvane {

namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr double kDefaultSpan = 120.0;
constexpr int kDivisions = 5;

struct Plot {
    QRectF area;
    double t0, t1;
};

double MapX(const Plot& plot, double t)
{
    return plot.area.left() + (t - plot.t0) / (plot.t1 - plot.t0) * plot.area.width();
}

double MapY(const QRectF& area, double lo, double hi, double v)
{
    const double range = hi - lo;
    if (range == 0 || !std::isfinite(range)) return area.center().y();
    return area.bottom() - (v - lo) / range * area.height();
}

QString TimeText(double seconds)
{
    const platform::DateParts p = platform::SplitDateSerial(seconds / kSecondsPerDay);
    return QString::asprintf("%02d:%02d:%02d", p.hour, p.minute, p.second);
}

void DrawGrid(QPainter& painter, const Plot& plot, bool grid)
{
    painter.setPen(QPen(QColor(128, 128, 128), 1));
    painter.drawRect(plot.area);
    if (!grid) return;
    painter.setPen(QPen(QColor(220, 220, 220), 1, Qt::DotLine));
    for (int i = 1; i < kDivisions; ++i) {
        const double x = plot.area.left() + plot.area.width() * i / kDivisions;
        const double y = plot.area.top() + plot.area.height() * i / kDivisions;
        painter.drawLine(QPointF(x, plot.area.top()), QPointF(x, plot.area.bottom()));
        painter.drawLine(QPointF(plot.area.left(), y), QPointF(plot.area.right(), y));
    }
}

void DrawTimeLabels(QPainter& painter, const Plot& plot)
{
    painter.setPen(QColor(64, 64, 64));
    const QFontMetrics fm = painter.fontMetrics();
    for (int i = 0; i <= kDivisions; ++i) {
        const double t = plot.t0 + (plot.t1 - plot.t0) * i / kDivisions;
        const QString text = TimeText(t);
        const double x = MapX(plot, t) - fm.horizontalAdvance(text) / 2.0;
        painter.drawText(QPointF(x, plot.area.bottom() + fm.ascent() + 4), text);
    }
}

}  // namespace

ctlTrendChart::ctlTrendChart() : UserControl("ctlTrendChart")
{
    SetBackColor(platform::vbWhite);
}

std::shared_ptr<platform::Control> ctlTrendChart::Create()
{
    return std::make_shared<ctlTrendChart>();
}

ctlTrendChart::CurveState& ctlTrendChart::Curve(int curve)
{
    if (curve < 0 || curve > 1) throw std::out_of_range("trend curve " + std::to_string(curve));
    return curves_[static_cast<size_t>(curve)];
}

const ctlTrendChart::CurveState& ctlTrendChart::Curve(int curve) const
{
    return const_cast<ctlTrendChart*>(this)->Curve(curve);
}

void ctlTrendChart::Repaint()
{
    if (!updating_ && Widget()) Widget()->update();
}

void ctlTrendChart::SetUpdating(bool updating)
{
    updating_ = updating;
    Repaint();
}

void ctlTrendChart::SetCurveColor2(int curve, platform::OleColor color)
{
    Curve(curve).color2 = color;
}

void ctlTrendChart::SetScaleMin(int curve, double value)
{
    Curve(curve).scaleMin = value;
    Repaint();
}

void ctlTrendChart::SetScaleMax(int curve, double value)
{
    Curve(curve).scaleMax = value;
    Repaint();
}

void ctlTrendChart::SetCurveEnabled(int curve, bool enabled)
{
    Curve(curve).enabled = enabled;
    Repaint();
}

platform::OleColor ctlTrendChart::PenColor(int curve) const
{
    return Curve(curve).pen;
}

void ctlTrendChart::SetPenColor(int curve, platform::OleColor color)
{
    Curve(curve).pen = color;
    Repaint();
}

void ctlTrendChart::SetNextTime(int curve, double time)
{
    Curve(curve).nextTime = time;
}

void ctlTrendChart::AddValue(int curve, double value)
{
    CurveState& c = Curve(curve);
    c.series.Append(c.nextTime, value, c.newRun);
    c.newRun = false;
    FollowNewest(c.nextTime);
    Repaint();
}

void ctlTrendChart::SetRunMarker(int curve, int32_t marker)
{
    if (marker == -1) Curve(curve).newRun = true;
}

void ctlTrendChart::SetTimeLimits(double lower, double upper)
{
    limitLower_ = lower;
    limitUpper_ = upper;
}

void ctlTrendChart::SetVisibleSpan(double start, double end)
{
    spanStart_ = start;
    spanEnd_ = end;
    KeepSpanFine();
    Repaint();
}

void ctlTrendChart::KeepSpanFine()
{
    for (CurveState& c : curves_) c.series.SetFineSpan(spanEnd_ - spanStart_);
}

bool ctlTrendChart::CurveShown(int curve) const
{
    return Curve(curve).shown;
}

void ctlTrendChart::SetCurveShown(int curve, bool shown)
{
    Curve(curve).shown = shown;
    Repaint();
}

void ctlTrendChart::SetTimeAxisFlags(bool grid, bool labels)
{
    grid_ = grid;
    timeLabels_ = labels;
}

void ctlTrendChart::ClearCurve(int curve)
{
    Curve(curve).series.Clear();
    Curve(curve).newRun = true;
    Repaint();
}

double ctlTrendChart::TimeValue(int year, int month, int day, int hour, int minute, int second) const
{
    return platform::DateSerialOf(year, month, day, hour, minute, second) * kSecondsPerDay;
}

void ctlTrendChart::FollowNewest(double time)
{
    if (spanEnd_ <= spanStart_) {
        spanStart_ = time;
        spanEnd_ = time + kDefaultSpan;
        KeepSpanFine();
    } else if (time > spanEnd_) {
        const double length = spanEnd_ - spanStart_;
        spanEnd_ = time;
        spanStart_ = time - length;
    }
}

void ctlTrendChart::Paint(QPainter& painter)
{
    const QRectF whole(0, 0, Widget() ? Widget()->width() : 0, Widget() ? Widget()->height() : 0);
    painter.fillRect(whole, platform::ToQColor(BackColor()));
    const QFontMetrics fm = painter.fontMetrics();
    const double side = fm.horizontalAdvance("-00000.00") + 8.0;
    const QRectF area = whole.adjusted(side, fm.height() / 2.0 + 2, -side, -(fm.height() + 8.0));
    if (area.width() < 10 || area.height() < 10 || spanEnd_ <= spanStart_) {
        if (area.width() >= 10 && area.height() >= 10) DrawGrid(painter, {area, 0, 1}, grid_);
        return;
    }
    const Plot plot{area, spanStart_, spanEnd_};
    DrawGrid(painter, plot, grid_);
    if (timeLabels_) DrawTimeLabels(painter, plot);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (int i = 0; i < 2; ++i) {
        const CurveState& c = curves_[static_cast<size_t>(i)];
        if (!c.shown || !c.enabled) continue;
        const QColor pen = platform::ToQColor(c.pen);
        // Value scale at the curve's side.
        painter.setPen(pen);
        const double step = (c.scaleMax - c.scaleMin) / kDivisions;
        const std::vector<std::string> labels = TrendScaleLabels(c.scaleMin, c.scaleMax, kDivisions);
        const platform::NumberLocale numbers = platform::NumberLocale::OfLcid(Ambient().LocaleID);
        for (int k = 0; k <= kDivisions; ++k) {
            const double v = c.scaleMin + step * k;
            const QString text = QString::fromStdString(numbers.Shown(labels[static_cast<size_t>(k)]));
            const double y = MapY(area, c.scaleMin, c.scaleMax, v) + fm.ascent() / 2.0 - 1;
            const double x = i == 0 ? area.left() - 4 - fm.horizontalAdvance(text) : area.right() + 4;
            painter.drawText(QPointF(x, y), text);
        }
        QPainterPath path;
        bool open = false;
        for (const TrendPoint& p : c.series.Points()) {
            if (p.time < plot.t0 - (plot.t1 - plot.t0)) continue;
            const QPointF at(MapX(plot, p.time), MapY(area, c.scaleMin, c.scaleMax, p.value));
            if (!open || p.startsRun)
                path.moveTo(at);
            else
                path.lineTo(at);
            open = true;
        }
        painter.save();
        painter.setClipRect(area.adjusted(0, -1, 0, 1));
        painter.setPen(QPen(pen, 1.6));
        painter.drawPath(path);
        painter.restore();
    }
}

}  // namespace tolvane
