/*
 * Takes its form and its groups of alternative rows from the shared measuring page functions; both
 * calls pass MeasuringPage::First, so the groups belong to the form in use.
 */
#include "tolvane/pages/info/messwertseite_1.h"

#include "tolvane/pages/info/MeasuringPageForm.h"

namespace tolvane {

messwertseite_1::messwertseite_1() : WithPrint("messwertseite_1", MeasuringPageForm(MeasuringPage::First))
{
    SetFont({"Arial", 9});
    Move(0, 0, 9900, 8700);
}

std::shared_ptr<messwertseite_1> messwertseite_1::Make()
{
    return std::make_shared<messwertseite_1>();
}

void messwertseite_1::LastSetUpStep()
{
    AlignAlternativeRows(MeasuringPageRows(MeasuringPage::First), Controls());
}

}  // namespace tolvane
