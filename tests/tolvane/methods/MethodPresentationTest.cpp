// The step panels, colours and background shapes of a wizard page, on a form laid out like the
// electrode-factor page.
#include <gtest/gtest.h>

#include "platform/core/VbConv.h"
#include "platform/forms/OleColor.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"
#include "tests/tolvane/methods/TestWizardPage.h"
#include "tests/tolvane/pagehost/PageTestSupport.h"
#include "tests/tolvane/widgets/WidgetFixture.h"
#include "tolvane/methods/MethodPresentation.h"
#include "tolvane/pagehost/PageHelpers.h"
#include "tolvane/widgets/ctlVelProgBar.h"

namespace methodtest {
namespace {

using platform::ControlKind;
namespace Presentation = tolvane::MethodPresentation;

// Tests the layout and colour functions of the wizard pages on a form placed in a host widget. The
// fixture builds the page on the host and removes it before the host goes. The tests then call the
// presentation functions on the page or its controls and read positions, visibility and colours
// back from the controls. The style guide is a value in the data set that is read when the colours
// are applied, so it has to be set before that call. Four step panels, picStep1 to picStep4, are
// in use.
constexpr int16_t kPanels = 4;

class MethodPresentationTest : public tolvane::widgettest::WidgetFixture {
protected:
    void SetUp() override
    {
        // The base class comes first because the page is created on its host.
        WidgetFixture::SetUp();
        page = std::make_shared<pagetest::TestPage>(WizardPageForm(), "Calib_EF_electr_factor");
        page->platform::UserControl::Create(&host);
        page->Move(0, 0, 6975, 6000);
        page->SetShown(true);
        // The page is measured in twips, the host in pixels: at 15 twips to a pixel, 6975 by 6000
        // is 465 by 400.
        host.resize(465, 400);
    }
    void TearDown() override
    {
        // The page is unloaded and dropped while the host it sits on still exists; the base class
        // follows last.
        page->Unload();
        page.reset();
        WidgetFixture::TearDown();
    }
    // Panel names count from 1 but the result counts from 0, so entry 0 is picStep1.
    std::vector<bool> PanelsShown()
    {
        std::vector<bool> shown;
        for (int n = 1; n <= kPanels; ++n)
            shown.push_back(page->Controls().Find("picStep" + std::to_string(n))->Visible());
        return shown;
    }
    void UseStyleGuide(int value)
    {
        // Added on first use only, because a test may switch the style guide more than once and
        // the key must not be added twice.
        if (!Context().Parameters().Find("UsedStyleGuide")) pagetest::AddElement(Context(), "UsedStyleGuide");
        Context().Parameters().Item("UsedStyleGuide")->LetTransientValue(platform::Variant(int16_t(value)));
    }
    tolvane::ctlVelProgBar& Bar() { return page->Controls().Get<tolvane::ctlVelProgBar>("ctlVelProgBar"); }

    std::shared_ptr<pagetest::TestPage> page;
};

TEST_F(MethodPresentationTest, OnePanelAtATimeAtThePlaceOfTheFirst)
{
    Presentation::StackStepPanels(page->Controls(), kPanels);
    // Starts at 2 since the first panel sets the place, 240 by 240 twips, that the others are
    // moved to.
    for (int n = 2; n <= kPanels; ++n) {
        const platform::Control* panel = page->Controls().Find("picStep" + std::to_string(n));
        EXPECT_EQ(panel->Left(), 240);
        EXPECT_EQ(panel->Top(), 240);
    }
    struct Case {
        int16_t index;
        std::vector<bool> shown;
    };
    // The index counts from 0: 3 shows picStep4. Both -1 and 4 lie outside the four panels and
    // show none. Index -1 follows 3, so it also proves that a panel already visible is hidden.
    for (const Case& c : {Case{0, {true, false, false, false}}, Case{3, {false, false, false, true}},
                          Case{-1, {false, false, false, false}}, Case{4, {false, false, false, false}}}) {
        Presentation::ShowStepPicture(page->Controls(), kPanels, c.index);
        EXPECT_EQ(PanelsShown(), c.shown) << "index " << c.index;
    }
}

TEST_F(MethodPresentationTest, ColoursFollowTheStyleGuide)
{
    UseStyleGuide(1);
    Presentation::ChangeStyleGuideColors(Context(), *page);
    EXPECT_EQ(page->BackColor(), tolvane::StyleGuideDarkColor());
    EXPECT_EQ(page->Controls().Find("ShapeBackground")->BackColor(), tolvane::StyleGuideLightColor());
    EXPECT_EQ(page->Controls().Find("picStep1")->BackColor(), platform::OleColor(0xFFFFFF));
    EXPECT_EQ(Bar().VelColorStyle(), 1);

    UseStyleGuide(0);
    // A second page is coloured after the change to 0. The first one is not coloured again, so it
    // can show that a change of the value alone repaints nothing.
    auto other = std::make_shared<pagetest::TestPage>(WizardPageForm(), "Calib_Zero");
    other->platform::UserControl::Create(&host);
    Presentation::ChangeStyleGuideColors(Context(), *other);
    EXPECT_EQ(other->BackColor(), platform::vbButtonFace);
    EXPECT_EQ(other->Controls().Find("ShapeBackground")->BackColor(), platform::vbButtonFace);
    EXPECT_EQ(other->Controls().Get<tolvane::ctlVelProgBar>("ctlVelProgBar").VelColorStyle(), 0);
    EXPECT_EQ(page->BackColor(), tolvane::StyleGuideDarkColor()) << "an open page keeps its colours";
    // TearDown unloads just the fixture's page, so this one has to be unloaded here.
    other->Unload();
}

TEST_F(MethodPresentationTest, TheBackgroundCoversThePageWhateverItsSize)
{
    page->Move(0, 0, 5000, 4000);
    Presentation::ChangeControlsPosition(*page);
    const platform::Control* background = page->Controls().Find("ShapeBackground");
    // The background is 10 twips larger than the page in both directions: 5000 gives 5010 and 4000
    // gives 4010.
    EXPECT_EQ(background->Width(), 5010);
    EXPECT_EQ(background->Height(), 4010);
    const platform::Control* shape = page->Controls().Find("Shape", 0);
    EXPECT_EQ(shape->Left(), 0);
    EXPECT_EQ(shape->Top(), 0);
    // This shape takes its width from the page but keeps the form's height, so it reaches below a
    // page of 4000.
    EXPECT_EQ(shape->Width(), 5010);
    EXPECT_EQ(shape->Height(), 4305) << "the height of the form";
}

TEST_F(MethodPresentationTest, PictureOfTheSecondStep)
{
    UseStyleGuide(1);
    Presentation::ChangeStyleGuideColors(Context(), *page);
    Presentation::ChangeControlsPosition(*page);
    Presentation::StackStepPanels(page->Controls(), kPanels);
    // Index 1 is picStep2. The bar is set to 1 of 3 by hand further down, because ShowStepPicture
    // is given just the controls, the panel count and the index.
    Presentation::ShowStepPicture(page->Controls(), kPanels, 1);
    Bar().SetCmdBackCaption(Text("ctlVelProgBar_cmdBack"));
    Bar().SetCmdNextCaption(Text("ctlVelProgBar_cmdNext"));
    Bar().SetCmdCancelCaption(Text("ctlVelProgBar_cmdCancel"));
    Bar().SetMaxValue(3);
    Bar().SetValue(1);
    host.show();
    SavePicture(&host, "method_step_panels.png");
}

}  // namespace
}  // namespace methodtest
