/*
 * Builds the page of control input B from two list rows, one choosing the input's function and one
 * inverting its signal, on top of OutputPage.
 */
#include "tolvane/pages/switching/steuereingang_b.h"

#include "tolvane/pages/switching/SwitchingPlaces.h"

namespace tolvane {

namespace {

constexpr OutputRow kRows[] = {
    {2, 360, OutputColumn::Left, "p43200_32_ctrl_b_auswahl/p43200_32_ctrl_b_auswahl", "MEASUREMENT",
     OutputRowType::List},
    {12, 720, OutputColumn::Left, "p38861_32_steuereingang_b_modus/p38861_32_steuereingang_b_modus",
     "INVERT SIGNAL", OutputRowType::List},
};

const platform::FormTable& PageForm()
{
    // Initialised once, on the first call, and then shared by later instances of the page.
    static const platform::FormTable form =
        OutputRows::Form(kRows, {}, SwitchingPlaces({4200, 7320, 2295, 375}));
    return form;
}

}  // namespace

// The chain of the terminal's status output; the input has no alternative rows.
steuereingang_b::steuereingang_b()
    : OutputPage("steuereingang_b", PageForm(), {oabim_Digital_Status_Out_b_H, {}, std::nullopt})
{
    Move(0, 0, 9900, 8700);
}

std::shared_ptr<steuereingang_b> steuereingang_b::Make()
{
    return std::make_shared<steuereingang_b>();
}

}  // namespace tolvane
