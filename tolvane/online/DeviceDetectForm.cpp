/*
 * Builds the table of control rows that describes the order-code detection window, with positions
 * and sizes in twips. Small helpers turn a few arguments into one row each, and Build strings the
 * rows together with every step panel ahead of its own controls. The table is made on the first
 * request and then shared; the lookup by name and the measuring of the step panels' contents both
 * read it. A row that names a panel as its container is placed relative to that panel, a row with
 * an empty container relative to the form.
 */
#include "tolvane/online/DeviceDetectForm.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/forms/OleColor.h"
#include "tolvane/online/OnlineFormRows.h"
#include "tolvane/pages/common/PageRows.h"

namespace tolvane {

namespace {

using platform::ControlKind;
using platform::DesignProperty;
using platform::FormRow;
using platform::Twips;
using platform::Variant;

// Colours here are OLE values, with blue in the high byte and red in the low one: 0x0000FF further
// down is red, and 0xF1E1CB a light blue.
constexpr int32_t kWhite = 0xFFFFFF;

std::vector<DesignProperty> Font(bool bold = false)
{
    return {{"Font.Name", Variant("Arial")}, {"Font.Size", Variant(9.75)}, {"Font.Bold", Variant(bold)}};
}

// Appends without replacing: a property named in both lists stands twice, the base entry first.
// The row lblHowToDetect, for instance, carries Font.Bold false and then true, so the order of the
// arguments matters.
std::vector<DesignProperty> With(std::vector<DesignProperty> base, std::vector<DesignProperty> more)
{
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

FormRow Shape(const char* name, int index, Twips left, Twips top, Twips width, Twips height, int32_t color)
{
    return {ControlKind::Shape,
            name,
            index,
            "",
            left,
            top,
            width,
            height,
            {{"BackStyle", Variant(int16_t{1})},
             {"BorderStyle", Variant(int16_t{0})},
             {"BackColor", Variant(color)}}};
}

// The name prefix picStep is more than a label: rows refer to their panel by it, and
// DeviceDetectStepContentBottom picks its rows by it. The number is the panel's, not the step's;
// panel 3, for example, serves steps 2 to 7.
FormRow Panel(int number, Twips left, Twips top, Twips width, Twips height)
{
    return {ControlKind::PictureBox,
            "picStep" + std::to_string(number),
            -1,
            "",
            left,
            top,
            width,
            height,
            {{"BorderStyle", Variant(int16_t{0})}, {"BackColor", Variant(kWhite)}}};
}

// A caption from the dictionary, on a panel ("" for the form), word-wrapped.
FormRow Caption(const char* name, const char* panel, Twips left, Twips top, Twips width, Twips height,
                std::vector<DesignProperty> more = {})
{
    FormRow row = PageRows::Caption(name, left, top, width, height,
                                    With(With(Font(), {{"WordWrap", Variant(true)}}), std::move(more)));
    row.container = panel;
    return row;
}

// All options share the container picStep1 and so form one group, in which one button at a time is
// selected; just one row may therefore be built with `selected` true.
FormRow Option(const char* name, Twips top, Twips width, bool selected)
{
    return {ControlKind::OptionButton,
            name,
            -1,
            "picStep1",
            1320,
            top,
            width,
            255,
            With(Font(),
                 {{"Caption", Variant(name)}, {"BackColor", Variant(kWhite)}, {"Value", Variant(selected)}})};
}

FormRow CodeBox(const char* name, const char* panel, Twips left, Twips top, Twips width, bool readOnly)
{
    return {
        ControlKind::TextBox,
        name,
        -1,
        panel,
        left,
        top,
        width,
        270,
        With(Font(true),
             {{"MaxLength", Variant(int32_t{10})}, {"Locked", Variant(readOnly)}, {"Text", Variant("")}})};
}

// A parameter control on a panel: no unit, white, a list unless said otherwise.
FormRow Param(int index, const char* panel, Twips left, Twips top, Twips width, Twips height, const char* tag,
              std::vector<DesignProperty> more)
{
    FormRow row =
        PageRows::Param(index, left, top, width, tag,
                        With({{"ControlType", Variant(3)}, {"UnitWidth", Variant(0)}}, std::move(more)));
    // The shared row helper takes neither a panel nor a height, so both are set on the finished
    // row.
    row.container = panel;
    row.height = height;
    return row;
}

// Build reads these two lists when the table is first requested, so that request must not come
// from the initialisation of a static object in another source file, which may run before them.
const std::vector<DesignProperty> kLabelAbove = {{"LabelStyle", Variant(2)}};
const std::vector<DesignProperty> kLabelHalf = {{"LabelWidth", Variant(-50)}};

platform::FormTable Build()
{
    platform::FormTable form = {
        Shape("ShapeBackground", -1, 135, 435, 9960, 8775, 0xF1E1CB),
        Shape("Shape", 0, 120, 435, 9855, 1215, kWhite),
        Shape("Shape", 1, 120, 1725, 9855, 6450, kWhite),
        OnlineFormRows::Headline(10095, 315),
        {ControlKind::Image, "DeviceImage", -1, "", 360, 600, 855, 855, {{"Stretch", Variant(true)}}},
        Caption("lblIntro", "", 1560, 720, 6375, 735, {{"BackStyle", Variant(int16_t{0})}}),
        // Step 1: how the hardware is determined.
        Panel(1, 240, 2040, 9375, 5415),
        Caption("lblHowToDetect", "picStep1", 240, 0, 6495, 375, {{"Font.Bold", Variant(true)}}),
        Option("lblOption1", 720, 7695, true),
        Option("lblOption2", 1200, 3975, false),
        CodeBox("txtEnteredCNumber", "picStep1", 1800, 1560, 1815, false),
        Option("lblOption3", 2040, 7695, false),
        Caption("lblWarning", "picStep1", 1320, 3120, 6375, 1095, {{"BackStyle", Variant(int16_t{0})}}),
        // Step 8: the code and what its positions say.
        Panel(2, 360, 2400, 9615, 5655),
        Param(0, "picStep2", 240, 0, 2175, 615, "TC_C_Number_Detected/C_NUMBER_DETECTED",
              With(kLabelAbove, {{"ControlType", Variant(1)}})),
        {ControlKind::Image,
         "ElectronicImage",
         -1,
         "picStep2",
         120,
         720,
         4935,
         4215,
         {{"Stretch", Variant(true)}}},
        Param(1, "picStep2", 5280, 240, 4095, 375, "cbCNumberDetectPos1", kLabelHalf),
        Param(2, "picStep2", 5280, 720, 4095, 375, "cbCNumberDetectPos5", kLabelHalf),
        Param(3, "picStep2", 5280, 1200, 4095, 375, "cbCNumberDetectPos7", kLabelHalf),
        Param(4, "picStep2", 5280, 1920, 4095, 735, "cbCNumberDetectPos8", kLabelAbove),
        Param(5, "picStep2", 5280, 2640, 4095, 735, "cbCNumberDetectPos9", kLabelAbove),
        Param(6, "picStep2", 5280, 3360, 4095, 735, "cbCNumberDetectPos10", kLabelAbove),
        Param(7, "picStep2", 5280, 4320, 4095, 735, "cbCNumberDetectPos6", kLabelAbove),
        Caption("lblDetectionProgress", "picStep2", 2280, 5280, 2535, 255, {{"Visible", Variant(false)}}),
        {ControlKind::ProgressBar,
         "ProgBar",
         -1,
         "picStep2",
         5280,
         5280,
         3735,
         255,
         {{"Visible", Variant(false)}, {"Min", Variant(0)}, {"Max", Variant(110)}}},
        // Steps 2 to 7: one question at a time.
        Panel(3, 480, 2760, 8175, 5415),
    };
    // Gives the parameter indexes 8 to 13, following on from 0 to 7 on panel 2, and the tags
    // ending in Question1 to Question6. Tops run from 240 to 2640 in steps of 480 while a row is
    // 735 high, so neighbours overlap by 255 in the design.
    for (int q = 0; q < 6; ++q)
        form.push_back(Param(8 + q, "picStep3", 240, 240 + 480.0f * q, 7575, 735,
                             ("device_detect_cb_Question" + std::to_string(q + 1)).c_str(), kLabelAbove));
    const platform::FormTable rest = {
        // Step 9: previous against new code.
        Panel(4, 600, 3000, 8175, 5175),
        Caption("lblTakeNewCNumber", "picStep4", 240, 240, 6375, 735),
        Caption("lblOldCNumber", "picStep4", 720, 1320, 1815, 255),
        CodeBox("txtOldCNumber", "picStep4", 2520, 1320, 1575, true),
        Caption("lblNewCNumber", "picStep4", 720, 1920, 1815, 255),
        CodeBox("txtNewCNumber", "picStep4", 2520, 1920, 1575, true),
        Caption("lblWarningCheckHardware", "picStep4", 720, 2760, 6375, 1335,
                {{"ForeColor", Variant(int32_t{0x0000FF})}}),
        OnlineFormRows::StepBar(240, 8280, 8415, 9),
        OnlineFormRows::ParamHelp(7920, 8760),
        OnlineFormRows::ParamSite(),
        PageRows::ReadWrite("ctlReadWrite1", 4080, 9000, 3375, 375),
    };
    // Appended last so that the question rows stay directly behind their panel.
    form.insert(form.end(), rest.begin(), rest.end());
    return form;
}

}  // namespace

const platform::FormTable& DeviceDetectForm()
{
    // Built once and never changed, so the row references handed out by DeviceDetectDesign stay
    // valid until the program ends.
    static const platform::FormTable form = Build();
    return form;
}

const platform::FormRow& DeviceDetectDesign(const std::string& name, int index)
{
    const platform::FormTable& form = DeviceDetectForm();
    const auto row = std::find_if(form.begin(), form.end(), [&](const platform::FormRow& r) {
        return r.name == name && r.index == index;
    });
    // A miss means that the caller and the table disagree about a name or an index, a programming
    // error rather than a state to handle. Both must match: the name Shape alone fits two rows.
    if (row == form.end()) throw std::logic_error("order-code detection form without " + name);
    return *row;
}

platform::Twips DeviceDetectStepContentBottom()
{
    // The set-up stacks every panel at the first one's place.
    const platform::Twips top = DeviceDetectDesign("picStep1").top;
    platform::Twips bottom = 0;
    // Rows built as invisible count too, and they decide the result: lblDetectionProgress and
    // ProgBar end at 5280 + 255 = 5535 on their panel, which with the first panel's top of 2040
    // makes 7575. Panels themselves are passed over, since their container is empty.
    for (const platform::FormRow& row : DeviceDetectForm())
        if (row.container.rfind("picStep", 0) == 0) bottom = std::max(bottom, top + row.top + row.height);
    return bottom;
}

}  // namespace tolvane
