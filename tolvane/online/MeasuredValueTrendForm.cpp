/*
 * Builds the row table of a window with a chart for two curves and, below it, framed boxes for
 * choosing the curves, showing or hiding them, scaling them and reading their values. Small
 * helpers each produce one kind of control with its shared font, colour and container; the frames
 * are drawn from single line rows. The controls of the first curve sit on the line at 7440 and
 * those of the second at 7800, so a change to one line has to be made in each box. Controls for
 * recording to a file stand at the bottom.
 */
#include "tolvane/online/MeasuredValueTrendForm.h"

#include <string>

#include "tolvane/online/OnlineFormRows.h"
#include "tolvane/online/ctlTrendChart.h"

namespace tolvane {

namespace {

using platform::ControlKind;
using platform::DesignProperty;
using platform::Variant;
namespace rows = OnlineFormRows;

constexpr int32_t kGrey = 0x808080;
// Red is in the lowest byte and blue in the highest: 146, 179 and 252 combine to 0xFCB392.
constexpr int32_t kCurve1Colour = 146 | (179 << 8) | (252 << 16);

// The extra properties follow the three font entries, in the order given.
std::vector<DesignProperty> Arial(double size, bool bold, std::vector<DesignProperty> more = {})
{
    std::vector<DesignProperty> props = {
        {"Font.Name", Variant("Arial")}, {"Font.Size", Variant(size)}, {"Font.Bold", Variant(bold)}};
    props.insert(props.end(), more.begin(), more.end());
    return props;
}

platform::FormRow Label(const std::string& name, int index, float left, float top, float width,
                        std::vector<DesignProperty> props = Arial(9, false))
{
    // The caption goes to the front, so one passed in props comes later in the list: lblUnit1 gets
    // its own name first and "[ Unit ]" after it. Members of a control array, with an index of 0
    // or more, start with an empty caption.
    props.insert(props.begin(), {"Caption", Variant(index < 0 ? name : std::string())});
    props.push_back({"BackStyle", Variant(int32_t{0})});
    return {ControlKind::Label, name, index, "ObserveBack", left, top, width, 255, std::move(props)};
}

// The caption is separate from the name because the two auto-scale boxes have none; their heading
// is lblAutoScale.
platform::FormRow Check(const std::string& name, float left, float top, float width,
                        const std::string& caption)
{
    return {ControlKind::CheckBox,
            name,
            -1,
            "ObserveBack",
            left,
            top,
            width,
            255,
            Arial(9, false, {{"Caption", Variant(caption)}, {"BackColor", Variant(int32_t{0xFFFFFF})}})};
}

platform::FormRow Button(const std::string& name, float left, float top, float width,
                         const std::string& caption)
{
    return {ControlKind::CommandButton,
            name,
            -1,
            "ObserveBack",
            left,
            top,
            width,
            375,
            Arial(9, true, {{"Caption", Variant(caption)}, {"BackColor", Variant(int32_t{0xFFFFFF})}})};
}

// Fill and border take the same colour, so the square shows no outline. It starts 60 or 90 below
// the top of its selection row, which is 315 high.
platform::FormRow Swatch(int index, float top, int32_t colour)
{
    return {ControlKind::Shape,
            "LegendColor",
            index,
            "ObserveBack",
            735,
            top,
            135,
            135,
            {{"FillStyle", Variant(int32_t{0})},
             {"FillColor", Variant(colour)},
             {"BorderColor", Variant(colour)}}};
}

// The index is taken by reference and raised with each line, so successive calls number the lines
// without gaps. The position lies in the X and Y properties, and the usual left, top, width and
// height stay 0.
void Line(platform::FormTable& form, const std::string& name, int& index, float x1, float y1, float x2,
          float y2)
{
    form.push_back({ControlKind::Line,
                    name,
                    index++,
                    "ObserveBack",
                    0,
                    0,
                    0,
                    0,
                    {{"X1", Variant(double{x1})},
                     {"Y1", Variant(double{y1})},
                     {"X2", Variant(double{x2})},
                     {"Y2", Variant(double{y2})},
                     {"BorderColor", Variant(kGrey)}}});
}

// A grey box from y 6840 to 8400 with a rule under its heading at y 7200.
void Box(platform::FormTable& form, const std::string& name, int& index, float x1, float x2)
{
    // Five lines are added in the order top, bottom, left, right, rule. A counter that comes in as
    // 0 uses 0 to 4 and leaves as 5.
    Line(form, name, index, x1, 6840, x2, 6840);
    Line(form, name, index, x1, 8400, x2, 8400);
    Line(form, name, index, x1, 6840, x1, 8400);
    Line(form, name, index, x2, 6840, x2, 8400);
    Line(form, name, index, x1, 7200, x2, 7200);
}

// Index 0 is bound to the first selection and any other index to the second.
platform::FormRow Selection(int index, float top)
{
    return rows::Parameter("ctlParameter1", index, 1200, top, 3615, 315,
                           index == 0 ? "GRAF_SELECTION_1" : "GRAF_SELECTION_2",
                           {{"ControlType", Variant(int32_t{3})},
                            {"LabelWidth", Variant(int32_t{0})},
                            {"UnitWidth", Variant(int32_t{0})},
                            {"StatusIconVisible", Variant(false)},
                            {"LabelText", Variant("Label")}});
}

// Rows that belong to the drawing area name ObserveBack as their container, so their positions
// count from it. The chart ends at 1200 + 5415 = 6615, above the boxes that begin at 6840. ImgHelp
// shares part of the chart's area and starts hidden.
platform::FormTable Build()
{
    platform::FormTable form = {
        rows::Headline(12015, 495),
        rows::ObserveBack(600, 11895, 9615),
        rows::DeviceImage(),
        rows::Heading("lblMeasuredValues", 315, 4335, 255, 12.75),
        Label("lblUnit1", -1, 1320, 720, 1815, Arial(9.75, true, {{"Caption", Variant("[ Unit ]")}})),
        Label("lblUnit2", -1, 9840, 720, 1815, Arial(9.75, true, {{"Caption", Variant("[ Unit ]")}})),
        {ControlKind::UserControl,
         "Trend1",
         -1,
         "ObserveBack",
         1800,
         1200,
         9255,
         5415,
         {},
         &ctlTrendChart::Create},
        {ControlKind::PictureBox,
         "ImgHelp",
         -1,
         "ObserveBack",
         480,
         1920,
         2415,
         2415,
         {{"Visible", Variant(false)}, {"BorderStyle", Variant(int32_t{0})}}},
        Label("lblLegend", -1, 735, 6930, 3000),
        Swatch(0, 7500, 0),
        Swatch(1, 7890, kCurve1Colour),
        Selection(0, 7440),
        Selection(1, 7800),
        Label("lblVisibility", -1, 5415, 6930, 960),
        Check("lblVisibility_M1", 5400, 7440, 1095, "lblVisibility_M1"),
        Check("lblVisibility_M2", 5400, 7800, 1095, "lblVisibility_M2"),
        Label("lblAutoScale", -1, 7080, 6930, 1440),
        Check("lblAuto_M1", 7680, 7440, 615, ""),
        Check("lblAuto_M2", 7680, 7800, 615, ""),
        Label("lblValues", -1, 9000, 6930, 2160),
        Label("Value", 0, 9000, 7440, 1095, Arial(9, false, {{"Alignment", Variant(int32_t{1})}})),
        Label("Value", 1, 9000, 7800, 1095, Arial(9, false, {{"Alignment", Variant(int32_t{1})}})),
        Label("Unit", 0, 10320, 7440, 1095),
        Label("Unit", 1, 10320, 7800, 1095),
    };
    int legend = 0;
    Box(form, "LegendFrameLine", legend, 480, 5040);
    // Two boxes share this counter because their lines have the same name: the first takes 0 to 4,
    // the second 5 to 9. A new counter for the second would repeat the indices.
    int visibility = 0;
    Box(form, "VisibilityFrameLine", visibility, 5160, 6720);
    Box(form, "VisibilityFrameLine", visibility, 6840, 8640);
    // The lines of the values box are numbered 10 to 14 under a name of their own.
    int values = 10;
    Box(form, "Line", values, 8760, 11640);
    form.push_back(rows::ShapeForButtons(8640, 11895, 975));
    form.push_back(Button("cmdStartStop", 480, 8760, 2100, "cmdStartStop"));
    form.push_back(Button("cmdDeleteTrend", 480, 9150, 2100, "cmdDeleteTrend"));
    form.push_back(Button("cmdTrendHelp", 2625, 9150, 2100, "cmdTrendHelp"));
    form.push_back(Check("chkAddValuesToFile", 6360, 8760, 5175, "chkAddValuesToFile"));
    // Index -1 marks a single control, not a member of an array. The background 15851979 is
    // 0xF1E1CB in decimal.
    form.push_back(rows::Parameter("ctlParameter", -1, 6360, 9120, 4695, 360, "PathToMeasuredValueFile",
                                   {{"ControlType", Variant(int32_t{1})},
                                    {"BackColor", Variant(int32_t{15851979})},
                                    {"LabelWidth", Variant(int32_t{0})},
                                    {"UnitWidth", Variant(int32_t{0})},
                                    {"StatusIconVisible", Variant(false)},
                                    {"LabelText", Variant("Label")}}));
    // The path field ends at 6360 + 4695 = 11055, so this narrow button follows it after a gap of
    // 105.
    form.push_back(Button("cmdSelectFile", 11160, 9120, 420, "..."));
    form.push_back(rows::ParamHelp(2760, 9360));
    form.push_back(rows::ParamSite());
    return form;
}

}  // namespace

const platform::FormTable& MeasuredValueTrendForm()
{
    // Later calls return this same table without running Build again.
    static const platform::FormTable form = Build();
    return form;
}

}  // namespace tolvane
