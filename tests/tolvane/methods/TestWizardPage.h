/*
 * Gives the tests a small page that runs a DelayedCalibration inside MethodPage's state machine.
 * The form and the button table go to the base constructor, and the page hands itself to the
 * calibration as its host. Clicks on the step bar arrive in OnStepButton, which changes the state
 * and starts or cancels the calibration. InitMethod makes sure the result element exists before it
 * initialises the calibration; CleanUpElements takes away what was added.
 */
#pragma once
// A wizard page on the method page frame with a delayed calibration, laid out like the
// electrode-factor page: Next in the start step claims the method and starts the calibration, the
// result step follows when the device is done, Next in the last step and Cancel lead back to the start.
#include <memory>

#include "platform/forms/FormTable.h"
#include "runtime/ParameterCollection.h"
#include "tests/tolvane/methods/CalibrationRig.h"
#include "tolvane/datamodel/DataModelHelpers.h"
#include "tolvane/methods/DelayedCalibration.h"
#include "tolvane/methods/MethodPage.h"
#include "tolvane/pages/common/PageRows.h"
#include "tolvane/widgets/ctlVelProgBar.h"

namespace methodtest {

// The rows are built on the first call and kept in a function static, so the returned reference
// stays valid for later pages.
inline const platform::FormTable& WizardPageForm()
{
    using platform::ControlKind;
    static const platform::FormTable form = [] {
        const auto opaque = [](int32_t color) {
            return std::vector<platform::DesignProperty>{{"BackStyle", platform::Variant(int16_t{1})},
                                                         {"BorderStyle", platform::Variant(int16_t{0})},
                                                         {"BackColor", platform::Variant(color)}};
        };
        platform::FormTable rows{
            {ControlKind::Shape, "ShapeBackground", -1, "", 0, 0, 6975, 6000, opaque(0xF1E1CB)},
            {ControlKind::Shape, "Shape", 0, "", 120, 120, 6855, 4305, opaque(0xFFFFFF)},
        };
        for (int n = 1; n <= 4; ++n) {
            const std::string panel = "picStep" + std::to_string(n);
            // One value serves as left and top, so the panels are staggered by 120 for each step:
            // 240 for picStep1, 360 for picStep2, up to 600 for picStep4.
            const float offset = 240 + 120.0f * (n - 1);
            rows.push_back({ControlKind::PictureBox,
                            panel,
                            -1,
                            "",
                            offset,
                            offset,
                            6135,
                            3615,
                            {{"BorderStyle", platform::Variant(int16_t{0})}}});
            rows.push_back(
                {ControlKind::Label, "lblStep" + std::to_string(n), -1, panel, 120, 120, 5800, 600});
        }
        rows.push_back({ControlKind::ProgressBar, "ProgressBar1", -1, "picStep2", 120, 1200, 5800, 300});
        // Starts hidden, below the progress bar on the same panel: the bar ends at 1200 + 300 =
        // 1500, this box begins at 1680.
        rows.push_back({ControlKind::TextBox,
                        "Text1",
                        -1,
                        "picStep2",
                        120,
                        1680,
                        1000,
                        300,
                        {{"Visible", platform::Variant(false)}}});
        rows.push_back({ControlKind::UserControl,
                        "ctlVelProgBar",
                        -1,
                        "",
                        120,
                        4560,
                        6255,
                        315,
                        {},
                        &tolvane::ctlVelProgBar::Create});
        rows.push_back(tolvane::PageRows::Help("ctlParamHelp1", 6960, 120, 1095, 495));
        rows.push_back(tolvane::PageRows::Site("ctlParamSite1"));
        return rows;
    }();
    return form;
}

inline tolvane::MethodPageOptions WizardOptions()
{
    tolvane::MethodPageOptions options;
    // For each state, the flags for Back, Next and Cancel. State 1, where the calibration runs,
    // offers only Cancel, so Next cannot skip the wait.
    options.states = {{0, {false, true, false}},
                      {1, {false, false, true}},
                      {2, {false, true, true}},
                      {3, {true, true, false}}};
    // Matches the picStep1 to picStep4 boxes of the form and the four states above.
    options.panels = 4;
    return options;
}

class TestWizardPage : public tolvane::MethodPage {
public:
    TestWizardPage() : MethodPage("Calib_EF_electr_factor", WizardPageForm(), WizardOptions()) {}

    // Members are constructed after the base class, so the MethodPage part already exists when the
    // calibration takes the page as its host.
    tolvane::DelayedCalibration calibration{ElectrodeFactorSetup(), *this};
    // A negative value leaves the retry count alone; zero or more is set once state 1 is reached
    // and before the calibration starts.
    int32_t retryCountDuringMethod = -1;

    void Press(int16_t button) { StepBar()->CmdBtnClick.Raise(button); }

protected:
    void OnStepButton(int16_t button) override
    {
        if (button == 2) {
            calibration.Cancel();
            ChangeState(0);
        } else if (button == 1 && MethodState() == 0) {
            ChangeState(1);
            // ChangeState can refuse to leave the start, for instance when the method is not
            // granted. The calibration must not start then, so the state is read back instead of
            // assumed.
            if (MethodState() != 1) return;
            if (retryCountDuringMethod >= 0) SetRetryCount(retryCountDuringMethod);
            calibration.Start();
        } else if (button == 1) {
            // Steps 2 to 3, and from 3 back to 0.
            ChangeState(MethodState() == 3 ? 0 : MethodState() + 1);
        }
    }
    // The page's result element, as the electrode-factor page defines it.
    void InitMethod() override
    {
        runtime::ParameterCollection& parameters = Dtm()->DTMContext()->Parameters();
        // Looks before adding: an element the data set already has keeps its value, and the flag
        // stops CleanUpElements from removing it.
        addedResult = !parameters.Find(kResultElement);
        if (addedResult)
            tolvane::DataModelHelpers::AddDataElement(parameters, kResultElement, platform::Variant(1.0f), 8,
                                                      -1);
        calibration.Init(Dtm()->DTMContext());
    }
    // Only releases the calibration; the elements go separately in CleanUpElements.
    void ExitMethod() override { calibration.Release(); }
    // The data set of the session goes on to other tests: what the page added goes with it.
    void CleanUpElements() override
    {
        calibration.RemoveElements();
        // The context may be gone by now, so it is tested first. Clearing the flag afterwards
        // keeps a second call from removing an element this page did not add.
        if (addedResult && Context()) Context()->Parameters().Remove(kResultElement);
        addedResult = false;
    }

private:
    bool addedResult = false;
};

}  // namespace methodtest
