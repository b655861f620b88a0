/*
 * Draws two trend curves over a shared time axis, each with its own value scale: curve 0 is
 * labelled on the left, curve 1 on the right. A caller sets a curve's next time and then adds the
 * value, which goes into the curve's series and may move the visible span along. Most setters only
 * store state and request a repaint; Paint works out scales, margins and positions afresh each
 * time. Times are in seconds throughout, and SetUpdating holds back repaints during a batch of
 * changes.
 */
#include "tolvane/online/ctlTrendChart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/core/NumberLocale.h"
#include "platform/core/VbConv.h"
#include "tolvane/online/TrendScaleLabels.h"

namespace tolvane {

namespace {

// Date serials count days while the chart counts seconds; this converts between them.
constexpr double kSecondsPerDay = 86400.0;
constexpr double kDefaultSpan = 120.0;
constexpr int kTimeDivisions = 5;
// Paint allows fewer when space is short: with text 16 high and 200 between top and bottom, 200 /
// 32 gives 6 divisions.
constexpr int kMostValueDivisions = 8;

// t1 must be greater than t0, since MapX divides by the difference; Paint returns before making a
// Plot for an empty span.
struct Plot {
    QRectF area;
    double t0, t1;
};

// Not limited to the plot: an earlier time gives an x left of it. With a span of 0 to 120 and an
// area from 50 with width 600, time 30 maps to 50 + 0.25 * 600 = 200.
double MapX(const Plot& plot, double t)
{
    return plot.area.left() + (t - plot.t0) / (plot.t1 - plot.t0) * plot.area.width();
}

double MapY(const QRectF& area, double lo, double hi, double v)
{
    // A range that cannot be divided by puts the value at mid-height. Otherwise y shrinks as the
    // value grows: on a scale of 0 to 100 with bottom 210 and height 200, 25 lies at 160.
    const double range = hi - lo;
    if (range == 0 || !std::isfinite(range)) return area.center().y();
    return area.bottom() - (v - lo) / range * area.height();
}

QString TimeText(double seconds)
{
    const platform::DateParts p = platform::SplitDateSerial(seconds / kSecondsPerDay);
    return QString::asprintf("%02d:%02d:%02d", p.hour, p.minute, p.second);
}

// The frame is drawn even without the grid. Rows must be the divisions of a value axis for the
// lines to meet its labels.
void DrawGrid(QPainter& painter, const QRectF& area, int rows, bool grid)
{
    painter.setPen(QPen(QColor(128, 128, 128), 1));
    painter.drawRect(area);
    if (!grid) return;
    painter.setPen(QPen(QColor(220, 220, 220), 1, Qt::DotLine));
    for (int i = 1; i < kTimeDivisions; ++i) {
        const double x = area.left() + area.width() * i / kTimeDivisions;
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }
    for (int i = 1; i < rows; ++i) {
        const double y = area.top() + area.height() * i / rows;
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }
}

// Time labels inside the plot's width: the first starts at its left edge, the last ends at its right
// edge, so none meets a value label beside the plot; a label that would touch the one before is left out.
void DrawTimeLabels(QPainter& painter, const Plot& plot, std::vector<QRectF>& drawn)
{
    painter.setPen(QColor(64, 64, 64));
    const QFontMetrics fm = painter.fontMetrics();
    double freeFrom = plot.area.left();
    for (int i = 0; i <= kTimeDivisions; ++i) {
        const double t = plot.t0 + (plot.t1 - plot.t0) * i / kTimeDivisions;
        const QString text = TimeText(t);
        const double width = fm.horizontalAdvance(text);
        const double x =
            std::max(plot.area.left(), std::min(MapX(plot, t) - width / 2.0, plot.area.right() - width));
        // The second test catches a plot narrower than the text, where x is held at the left edge
        // and the label would run out on the right.
        if (x < freeFrom || x + width > plot.area.right()) continue;
        const QRectF box(x, plot.area.bottom() + 4, width, fm.height());
        painter.drawText(QPointF(x, box.top() + fm.ascent()), text);
        drawn.push_back(box);
        freeFrom = box.right() + fm.horizontalAdvance(' ');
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

// The range check for both curves' state: an index other than 0 or 1 throws.
ctlTrendChart::CurveState& ctlTrendChart::Curve(int curve)
{
    if (curve < 0 || curve > 1) throw std::out_of_range("trend curve " + std::to_string(curve));
    return curves_[static_cast<size_t>(curve)];
}

const ctlTrendChart::CurveState& ctlTrendChart::Curve(int curve) const
{
    // Shares the range check; the other overload changes nothing itself.
    return const_cast<ctlTrendChart*>(this)->Curve(curve);
}

void ctlTrendChart::Repaint()
{
    // The widget's update only schedules a paint, so several requests in a row can end in one.
    if (!updating_ && Widget()) Widget()->update();
}

void ctlTrendChart::SetUpdating(bool updating)
{
    // A flag, not a counter: the first false ends the batch even if true was set twice. The
    // Repaint after it makes up for the requests held back.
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
    // Stays in force until set again, so two values added without a new time share one.
    Curve(curve).nextTime = time;
}

void ctlTrendChart::AddValue(int curve, double value)
{
    CurveState& c = Curve(curve);
    // The run mark goes with this point and is then cleared, so that the next value joins it.
    c.series.Append(c.nextTime, value, c.newRun);
    c.newRun = false;
    FollowNewest(c.nextTime);
    Repaint();
}

void ctlTrendChart::SetRunMarker(int curve, int32_t marker)
{
    // Other markers are ignored; they do not withdraw a run start already pending.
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
    // Matches the thinning of the series to what is visible. A series ignores a length that is not
    // positive and keeps its former one.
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
    // The first value after clearing must start a run, as no earlier point is left to join.
    Curve(curve).newRun = true;
    Repaint();
}

double ctlTrendChart::TimeValue(int year, int month, int day, int hour, int minute, int second) const
{
    return platform::DateSerialOf(year, month, day, hour, minute, second) * kSecondsPerDay;
}

void ctlTrendChart::FollowNewest(double time)
{
    // Without a span the first value opens one: time 1000 gives 1000 to 1120. A value at 1150 then
    // shifts it to 1030 to 1150. The shift keeps the length, so the series need no new fine span.
    // Older times leave the span alone.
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

ctlTrendChart::ValueAxis ctlTrendChart::Axis(int curve, int mostDivisions, const QFontMetrics& fm) const
{
    ValueAxis axis;
    const CurveState& c = Curve(curve);
    if (!c.shown || !c.enabled) return axis;
    axis.drawn = true;
    axis.scale = RoundedTrendScale(c.scaleMin, c.scaleMax, mostDivisions);
    // Labels are put into the ambient locale before they are measured, so that the width reserved
    // fits the text drawn. DrawValueLabels relies on one text for each tick, divisions + 1 in all.
    const platform::NumberLocale numbers = platform::NumberLocale::OfLcid(Ambient().LocaleID);
    for (const std::string& label : TrendScaleLabels(axis.scale)) {
        axis.texts.push_back(QString::fromStdString(numbers.Shown(label)));
        axis.width = std::max<double>(axis.width, fm.horizontalAdvance(axis.texts.back()));
    }
    return axis;
}

// Value labels beside the plot, from the lowest up; a label that would touch the one below is left out.
void ctlTrendChart::DrawValueLabels(QPainter& painter, const ValueAxis& axis, const QRectF& area, bool left)
{
    const QFontMetrics fm = painter.fontMetrics();
    // Lets the lowest label through; y grows downward, so each further label must end above the
    // top of the last one drawn.
    double freeBelow = std::numeric_limits<double>::infinity();
    for (int k = 0; k <= axis.scale.divisions; ++k) {
        const QString& text = axis.texts[static_cast<size_t>(k)];
        const double width = fm.horizontalAdvance(text);
        const double y = MapY(area, axis.scale.lo, axis.scale.Hi(), axis.scale.Value(k));
        const QRectF box(left ? area.left() - 4 - width : area.right() + 4, y - fm.height() / 2.0, width,
                         fm.height());
        if (box.bottom() > freeBelow) continue;
        painter.drawText(QPointF(box.left(), box.top() + fm.ascent()), text);
        labelRects_.push_back(box);
        freeBelow = box.top();
    }
}

void ctlTrendChart::Paint(QPainter& painter)
{
    // Collected afresh by the label drawing below; without this the boxes of earlier paints would
    // pile up.
    labelRects_.clear();
    const QRectF whole(0, 0, Widget() ? Widget()->width() : 0, Widget() ? Widget()->height() : 0);
    painter.fillRect(whole, platform::ToQColor(BackColor()));
    const QFontMetrics fm = painter.fontMetrics();
    // Half a line above the plot gives room for the top value label, which is centred on its tick.
    // The space below holds the line of time labels.
    const double top = fm.height() / 2.0 + 2;
    const double bottom = whole.height() - (fm.height() + 8.0);
    // Value labels at least two lines apart.
    const int mostDivisions =
        std::clamp(static_cast<int>((bottom - top) / (2.0 * fm.height())), 2, kMostValueDivisions);
    // The scales come before the area because their label widths set its side margins; the height
    // they need is already known.
    const std::array<ValueAxis, 2> axes = {Axis(0, mostDivisions, fm), Axis(1, mostDivisions, fm)};
    // Room for five digits is kept even beside an axis with shorter labels, so that the plot does
    // not shift while labels stay within that width.
    const double least = fm.horizontalAdvance("00000");
    const double left = std::max(axes[0].width, least) + 8.0;
    const double right = std::max(axes[1].width, least) + 8.0;
    const QRectF area(left, top, whole.width() - left - right, bottom - top);
    // Also the way out without a widget, when the whole area is empty.
    if (area.width() < 10 || area.height() < 10) return;
    // The grid follows the left axis if it is drawn, else the right. With both drawn and different
    // divisions, the right labels need not meet the lines.
    const ValueAxis& gridAxis = axes[0].drawn ? axes[0] : axes[1];
    const int rows = gridAxis.drawn ? gridAxis.scale.divisions : kTimeDivisions;
    if (spanEnd_ <= spanStart_) {
        DrawGrid(painter, area, rows, grid_);
        return;
    }
    const Plot plot{area, spanStart_, spanEnd_};
    DrawGrid(painter, area, rows, grid_);
    if (timeLabels_) DrawTimeLabels(painter, plot, labelRects_);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (int i = 0; i < 2; ++i) {
        const ValueAxis& axis = axes[static_cast<size_t>(i)];
        if (!axis.drawn) continue;
        const CurveState& c = curves_[static_cast<size_t>(i)];
        const QColor pen = platform::ToQColor(c.pen);
        painter.setPen(pen);
        DrawValueLabels(painter, axis, area, i == 0);
        QPainterPath path;
        bool open = false;
        for (const TrendPoint& p : c.series.Points()) {
            // Points up to one span before the left edge are kept so that the line enters the plot
            // from outside: for 1000 to 1120, those from 880 on.
            if (p.time < plot.t0 - (plot.t1 - plot.t0)) continue;
            const QPointF at(MapX(plot, p.time), MapY(area, axis.scale.lo, axis.scale.Hi(), p.value));
            // The first point kept must open the path even if its run began earlier, or the line
            // would come from the origin.
            if (!open || p.startsRun)
                path.moveTo(at);
            else
                path.lineTo(at);
            open = true;
        }
        // The clip must end with this curve, or it would cut off the value labels of the next one
        // beside the plot. One pixel above and below keeps a line on the scale's end visible.
        painter.save();
        painter.setClipRect(area.adjusted(0, -1, 0, 1));
        painter.setPen(QPen(pen, 1.6));
        painter.drawPath(path);
        painter.restore();
    }
}

}  // namespace tolvane
