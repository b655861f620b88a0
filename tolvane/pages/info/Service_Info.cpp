/*
 * Builds the page's form once, on first use, and hands it to the base class, then sets the font
 * and the page size.
 */
#include "tolvane/pages/info/Service_Info.h"

#include "tolvane/pages/info/SetupRows.h"

namespace tolvane {

namespace {

const platform::FormTable& PageForm()
{
    static const platform::FormTable form = [] {
        platform::FormTable f = SetupRows::Begin({120, 120, 8655, 6255});
        f.push_back(SetupRows::Param({1, 360, 360, 4095, "TC_C_Number_Detected/C_NUMBER_DETECTED",
                                      "C NUMBER DETECTED", SetupRows::kText, -50, 0}));
        SetupRows::End(f, {1440, 5400, 2415, 375}, {5040, 5760, 2415, 495});
        return f;
    }();
    return form;
}

}  // namespace

Service_Info::Service_Info() : WithPrint("Service_Info", PageForm())
{
    SetFont({"Arial", 9});
    // The bar ends at 120 + 8655 = 8775 across and 120 + 6255 = 6375 down, inside this size.
    Move(0, 0, 8910, 6480);
}

std::shared_ptr<Service_Info> Service_Info::Make()
{
    return std::make_shared<Service_Info>();
}

}  // namespace tolvane
