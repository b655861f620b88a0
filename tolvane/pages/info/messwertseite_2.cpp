/*
 * Works from the shared measuring page functions with MeasuringPage::Second in both calls; the
 * constructor and LastSetUpStep must agree on that value for the groups to fit the form.
 */
#include "tolvane/pages/info/messwertseite_2.h"

#include "tolvane/pages/info/MeasuringPageForm.h"

namespace tolvane {

messwertseite_2::messwertseite_2() : WithPrint("messwertseite_2", MeasuringPageForm(MeasuringPage::Second))
{
    SetFont({"Arial", 9});
    Move(0, 0, 9915, 8700);
}

std::shared_ptr<messwertseite_2> messwertseite_2::Make()
{
    return std::make_shared<messwertseite_2>();
}

void messwertseite_2::LastSetUpStep()
{
    AlignAlternativeRows(MeasuringPageRows(MeasuringPage::Second), Controls());
}

}  // namespace tolvane
