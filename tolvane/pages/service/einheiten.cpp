/*
 * Builds the units page from a constant table of twenty rows in two columns. MakeForm walks the
 * table in order, turns each entry into a parameter row through ServiceRows::Row, and then adds
 * the remark and the help, read/write and site controls. PageForm keeps the result for all
 * instances, and the constructor passes it to the base classes. The position of an entry in the
 * table sets the order of the rows in the form, while its index names the parameter control, so
 * the two must not be confused.
 */
#include "tolvane/pages/service/einheiten.h"

#include "platform/forms/OleColor.h"
#include "tolvane/pages/common/PageRows.h"
#include "tolvane/pages/service/ServiceRows.h"

namespace tolvane {

namespace {

using platform::Variant;

// Left edges of the two columns. With the row width of 3645 used in MakeForm, the left column ends
// at 4005, 555 twips before the right one starts; the right column ends at 8205.
constexpr platform::Twips kLeft = 360;
constexpr platform::Twips kRight = 4560;

// The tag and label pointers are not owned; they point to string literals, which live as long as
// the program.
struct UnitRow {
    int index;
    platform::Twips left;
    platform::Twips top;
    const char* tag;
    const char* label;
    int controlType;
};

// In keyboard order: each unit selection followed by its free-unit text and factor.
constexpr UnitRow kRows[] = {
    {0, kLeft, 360, "p42206_32_einheitxvolumendurchfluss/p42206_32_einheitxvolumendurchfluss",
     "VOLUME FLOW UNIT", 3},
    {10, kLeft, 720, "p32391_32_user_unit_text_volumenfluss/p32391_32_user_unit_text_volumenfluss",
     "FREE UNIT", 1},
    {11, kLeft, 1080, "p32389_32_user_unit_factor_volumenfluss/p32389_32_user_unit_factor_volumenfluss",
     "FACTOR", 1},
    {5, kRight, 360, "p42198_32_einheitxvolumen/p42198_32_einheitxvolumen", "VOLUME UNIT", 3},
    {14, kRight, 720, "p32383_32_user_unit_text_volume/p32383_32_user_unit_text_volume", "FREE UNIT", 1},
    {15, kRight, 1080, "p32381_32_user_unit_factor_volume/p32381_32_user_unit_factor_volume", "FACTOR", 1},
    {1, kLeft, 1560, "p42210_32_einheitxmassendurchfluss/p42210_32_einheitxmassendurchfluss",
     "MASS FLOW UNIT", 3},
    {12, kLeft, 1920, "p32399_32_user_unit_text_massefluss/p32399_32_user_unit_text_massefluss", "FREE UNIT",
     1},
    {13, kLeft, 2280, "p32397_32_user_unit_faktor_massefluss/p32397_32_user_unit_faktor_massefluss", "FACTOR",
     1},
    {6, kRight, 1560, "p42199_32_einheitxmasse/p42199_32_einheitxmasse", "MASS UNIT", 3},
    {16, kRight, 1920, "p32387_32_user_unit_text_mass/p32387_32_user_unit_text_mass", "FREE UNIT", 1},
    {17, kRight, 2280, "p32385_32_user_unit_factor_mass/p32385_32_user_unit_factor_mass", "FACTOR", 1},
    {2, kLeft, 2760, "p42202_32_einheitxgeschwindigkeit/p42202_32_einheitxgeschwindigkeit", "FLOW SPEED UNIT",
     3},
    {7, kRight, 2760, "p42197_32_einheitxdichte/p42197_32_einheitxdichte", "DENSITY UNIT", 3},
    {18, kRight, 3120, "p32403_32_user_unit_text_dichte/p32403_32_user_unit_text_dichte", "FREE UNIT", 1},
    {19, kRight, 3480, "p32401_32_user_unit_faktor_dichte/p32401_32_user_unit_faktor_dichte", "FACTOR", 1},
    {3, kLeft, 3960, "p42218_32_einheitxleitfaehigkeit/p42218_32_einheitxleitfaehigkeit", "CONDUCTIVITY UNIT",
     3},
    {8, kRight, 3960, "Length_Unit", "LENGTH UNIT", 3},
    {4, kLeft, 5160, "p42214_32_einheitxtemperatur/p42214_32_einheitxtemperatur", "TEMPERATURE UNIT", 3},
    {9, kRight, 5160, "Time_Unit", "TIME UNIT", 3},
};

// A free-unit text keeps the letters as typed; every other row takes capitals.
bool IsFreeUnitText(int index)
{
    // Tied to the indices in kRows: a free-unit text has an even index from 10 to 18 and its
    // factor the next odd one. Whoever renumbers or adds a text row has to change this list too,
    // or its text is forced to capitals.
    return index == 10 || index == 12 || index == 14 || index == 16 || index == 18;
}

platform::FormTable MakeForm()
{
    using namespace PageRows;
    platform::FormTable form = {ServiceRows::Bar(0, 120, 9615, 6495)};
    for (const UnitRow& row : kRows) {
        std::vector<platform::DesignProperty> properties = {
            {"BackColor", Variant(int32_t{platform::vbWhite})}};
        // Row 10, a free-unit text, gets only BackColor; row 11, its factor, gets BackColor and
        // ValueUpperCase.
        if (!IsFreeUnitText(row.index)) properties.push_back({"ValueUpperCase", Variant(true)});
        // The label takes 55 percent of the row, about 2005 of the 3645 twips.
        form.push_back(ServiceRows::Row(row.index, row.left, row.top, 3645, row.tag, row.label, -55,
                                        row.controlType, properties));
    }
    form.push_back(ServiceRows::Remark("lblRemarkLenTimeUnit", 360, 5880, 7815, 255));
    // Help and read/write control stand outside the two columns, so new table rows do not move
    // them.
    form.push_back(Help("ctlParamHelp", 8400, 6120, 1215, 375));
    form.push_back(ReadWrite("ctlReadWrite1", 1920, 7200, 2295, 495));
    form.push_back(Site("ctlParamSite"));
    return form;
}

const platform::FormTable& PageForm()
{
    // The table is built on the first call; later pages reuse it without walking kRows again.
    static const platform::FormTable form = MakeForm();
    return form;
}

}  // namespace

einheiten::einheiten() : WithPrint("einheiten", PageForm())
{
    SetFont({"Arial", 9});
    Move(0, 0, 9885, 8700);
}

std::shared_ptr<einheiten> einheiten::Make()
{
    return std::make_shared<einheiten>();
}

}  // namespace tolvane
