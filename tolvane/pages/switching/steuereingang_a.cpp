/*
 * Builds the page of control input A from two list rows, the input's function and its signal
 * inversion, and passes it to OutputPage.
 */
#include "tolvane/pages/switching/steuereingang_a.h"

#include "tolvane/pages/switching/SwitchingPlaces.h"

namespace tolvane {

namespace {

constexpr OutputRow kRows[] = {
    {2, 360, OutputColumn::Left, "p43230_32_ctrl_a_auswahl/p43230_32_ctrl_a_auswahl", "MEASUREMENT",
     OutputRowType::List},
    {12, 720, OutputColumn::Left, "p38851_32_steuereingang_a_modus/p38851_32_steuereingang_a_modus",
     "INVERT SIGNAL", OutputRowType::List},
};

const platform::FormTable& PageForm()
{
    // Built on the first call only; pages made later receive the same table by reference.
    static const platform::FormTable form =
        OutputRows::Form(kRows, {}, SwitchingPlaces({3840, 7320, 2175, 495}));
    return form;
}

}  // namespace

// The chain of the terminal's status output; the input has no alternative rows.
steuereingang_a::steuereingang_a()
    : OutputPage("steuereingang_a", PageForm(), {oabim_Digital_Status_Out_a_H, {}, std::nullopt})
{
    Move(0, 0, 9870, 8700);
}

std::shared_ptr<steuereingang_a> steuereingang_a::Make()
{
    return std::make_shared<steuereingang_a>();
}

}  // namespace tolvane
