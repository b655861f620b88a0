/*
 * Builds a page of four text parameter rows from a local table. The form is created once, on the
 * first construction, and shared by all instances; the constructor gives it to the base class
 * together with the page name, font and size. There is no set-up step of its own here, so the
 * positions in the table are the ones this class supplies.
 */
#include "tolvane/pages/info/geraeteinfo.h"

#include "tolvane/pages/info/SetupRows.h"

namespace tolvane {

namespace {

using SetupRows::kText;

const platform::FormTable& PageForm()
{
    static const platform::FormTable form = [] {
        platform::FormTable f = SetupRows::Begin({120, 120, 9615, 6495});
        // Tops step by 360 twips, from 360 for index 0 to 1440 for index 3; a further row would
        // continue at 1800.
        const SetupRows::Row rows[] = {
            {0, 360, 360, 4095, "p14004_32_hart_tag/p14004_32_hart_tag", "TAG", kText, -50, 0},
            {1, 360, 720, 4095, "p32518_28_cxnummer_produktion/p32518_28_cxnummer_produktion", "C NUMBER",
             kText, -50, 0},
            {2, 360, 1080, 4095, "p32514_32_seriennummer_system/p32514_32_seriennummer_system",
             "DEVICE SERIAL NO", kText, -50, 0},
            {3, 360, 1440, 4095, "p32516_28_seriennummer_elektronik/p32516_28_seriennummer_elektronik",
             "ELECTRONIC SERIAL NO", kText, -50, 0},
        };
        // The rows go in after the background bar from Begin and before the closing controls from
        // End.
        for (const auto& row : rows) f.push_back(SetupRows::Param(row));
        SetupRows::End(f, {3480, 6600, 2415, 375}, {7080, 6000, 2415, 495});
        return f;
    }();
    return form;
}

}  // namespace

geraeteinfo::geraeteinfo() : WithPrint("geraeteinfo", PageForm())
{
    SetFont({"Arial", 9});
    Move(0, 0, 9885, 8700);
}

std::shared_ptr<geraeteinfo> geraeteinfo::Make()
{
    return std::make_shared<geraeteinfo>();
}

}  // namespace tolvane
