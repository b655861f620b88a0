// Edge cases of the parameter link: online edits, description length, control-type choice and
// validation without an edit.
#include <gtest/gtest.h>

#include "platform/core/VbConv.h"
#include "platform/forms/TextBox.h"
#include "tolvane/pagehost/ParamLinkPage.h"

namespace {

using namespace paramlinktest;
using platform::Variant;

// A page whose template link has the online behaviour.
struct OnlinePageRig : PageRig {
    OnlinePageRig()
    {
        page->Site().ExitControls();
        auto online = std::make_shared<tolvane::clsParamLink>();
        online->bOnlineMode = true;
        page->Site().InitControls(context, "{page}", online);
        page->Site().InitLanguageDepended(9);
        page->Site().UpdateParameterSet();
    }
};

TEST(ParamLinkEdges, OnlineEditIsNotOverwrittenUntilEndEdit)
{
    OnlinePageRig rig;
    rig.context.Parameters().SetOnline(true);
    auto& time = rig.param("ctlTime");
    time.StartEdit.Raise();
    time.txtValue()->SetText("500");
    rig.element(kTime)->TransientValue = Variant(700.0f);
    rig.page->Site().UpdateParameter(rig.element(kTime));
    EXPECT_TRUE(rig.link("ctlTime")->IsUpdatePending());
    EXPECT_EQ(time.txtValue()->Text(), "500");
    // EndEdit takes the typed value (with the online bit) and then runs the waiting update.
    time.EndEdit.Raise(true);
    EXPECT_FALSE(rig.link("ctlTime")->IsUpdatePending());
    EXPECT_EQ(platform::CDbl(rig.element(kTime)->TransientValue), 500.0);
    EXPECT_EQ(rig.element(kTime)->StatusFlags() & 0x20, 0x20);
    // Ending the link clears the online bit.
    rig.page->Site().ExitControls();
    EXPECT_EQ(rig.element(kTime)->StatusFlags() & 0x20, 0);
}

TEST(ParamLinkEdges, OfflineUpdateDoesNotWaitForTheEdit)
{
    OnlinePageRig rig;
    auto& time = rig.param("ctlTime");
    time.StartEdit.Raise();
    rig.element(kTime)->TransientValue = Variant(700.0f);
    rig.page->Site().UpdateParameter(rig.element(kTime));
    EXPECT_FALSE(rig.link("ctlTime")->IsUpdatePending());
    EXPECT_EQ(platform::CDbl(time.Value()), 700.0);
}

TEST(ParamLinkEdges, LongDescriptionsAreCutAt66CharactersAbove70)
{
    PageRig rig;
    struct Case {
        size_t length;
        std::string shown;
    };
    for (const Case& c : {Case{70, std::string(70, 'd')}, Case{71, std::string(66, 'd') + " ..."}}) {
        rig.element(kTime)->Description = std::string(c.length, 'd');
        rig.page->Site().InitLanguageDepended(9);
        EXPECT_EQ(rig.param("ctlTime").ValueToolTip(), c.shown + " (-> Shift+F1)") << c.length;
    }
}

TEST(ParamLinkEdges, ValidateWithoutAnEditDoesNothing)
{
    PageRig rig;
    rig.param("ctlTime").txtValue()->SetText("250");
    rig.page->Site().ValidateControls();
    EXPECT_EQ(platform::CDbl(rig.element(kTime)->TransientValue), 120.0);
    EXPECT_EQ(rig.gui->Count(kTime), 0);
}

TEST(ParamLinkEdges, ControlTypeChoice)
{
    PageRig rig;
    struct Case {
        int elementType;
        int valueType;
        int32_t mode;
        int designed;
        int expected;
    };
    const Case cases[] = {
        {3, 8, 0x90, 5, 5},  // a designed command button stays one
        {3, 8, 0x90, 0, 3},  // the element's type wins otherwise
        {0, 2, 0x90, 0, 3},  // open on both sides: by value type
        {0, 10, 0x90, 0, 2}, {0, 8, 0x90, 0, 1},
        {0, 3, 0x90, 0, 0},                       // value types 3 and 4 get no value control
        {0, 4, 0x90, 0, 0},  {0, 8, 0x94, 0, 5},  // a device command
        {0, 8, 0x90, 4, 4},                       // the control keeps its own type
    };
    auto e = rig.element(kMean);
    const auto saved = *e;
    for (const Case& c : cases) {
        e->ControlType(static_cast<tolvane::ctlType>(c.elementType));
        e->ValueType = c.valueType;
        e->ElementMode = c.mode;
        auto& ctl = rig.param("ctlNoTag");
        ctl.SetControlType(c.designed);
        ctl.SetParameterTag(kMean);
        auto link = std::dynamic_pointer_cast<tolvane::clsParamLink>(rig.templ->GetNewParamLink());
        link->InitLink(rig.context, rig.page->Ptr("ctlNoTag"), rig.page->Site().ImageListFDT(), "");
        EXPECT_EQ(ctl.ControlType(), c.expected) << c.elementType << "/" << c.valueType << "/" << c.designed;
        link->TerminateLink();
    }
    e->ValueType = saved.ValueType;
    e->ElementMode = saved.ElementMode;
    e->ControlType(saved.ControlType());
}

// A page that exits its controls (and so drops their links) the first time it hears a change.
class ExitingGui : public PageGui {
public:
    explicit ExitingGui(TestPage& page) : PageGui(page), page_(page) {}
    void ParameterChanged(const std::shared_ptr<runtime::IPrivateDataElement>&) override { Exit(); }
    void Exit()
    {
        if (page_.Site().HasLinkList()) page_.Site().ExitControls();
    }

private:
    TestPage& page_;
};

TEST(ParamLinkEdges, PageExitingItsControlsWhileTheLinkRunsEndsTheLinkCleanly)
{
    PageRig rig;
    auto exiting = std::make_shared<ExitingGui>(*rig.page);
    rig.services.messageBox->calls.clear();

    // During the change notification of a value the link takes.
    rig.context.GUIManager().RegisterGUI("{exiting}", exiting, false);
    auto& time = rig.param("ctlTime");
    time.StartEdit.Raise();
    time.txtValue()->SetText("200");
    time.EndEdit.Raise(true);
    EXPECT_FALSE(rig.page->Site().HasLinkList());
    EXPECT_EQ(platform::CDbl(rig.element(kTime)->TransientValue), 200.0);
    EXPECT_TRUE(rig.services.messageBox->calls.empty()) << rig.services.messageBox->calls[0].prompt;
    rig.context.GUIManager().UnregisterGUI("{exiting}");

    // While the confirmation of a command is open: the answer Yes starts nothing.
    rig.page->Site().InitControls(rig.context, "{page}", rig.templ);
    rig.services.messageBox->calls.clear();  // the control without element is reported again
    rig.services.messageBox->whileShown = [&](const platform::ScriptedMessageBox::Call&) { exiting->Exit(); };
    rig.services.messageBox->Script(platform::vbYes);
    rig.param("ctlCommand").Click.Raise();
    EXPECT_FALSE(rig.page->Site().HasLinkList());
    EXPECT_EQ(rig.services.messageBox->calls.size(), 1u);
    EXPECT_EQ(rig.processes->State(), 0);
    rig.services.messageBox->whileShown = nullptr;
}

// A page in German numbers: a decimal comma.
struct GermanPageRig : PageRig {
    GermanPageRig()
    {
        platform::AmbientProperties german;
        german.LocaleID = 1031;
        page->SetHostAmbient(german);
    }
};

TEST(ParamLinkEdges, ADecimalCommaPageTakesTheNumberAndStoresTheFixedForm)
{
    GermanPageRig rig;
    auto& mean = rig.param("ctlMean");
    auto element = rig.element(kMean);
    element->TransientValue = Variant(12.5f);
    rig.page->Site().UpdateParameter(element);
    EXPECT_EQ(mean.txtValue()->Text(), "12,5");

    mean.StartEdit.Raise();
    mean.txtValue()->SetText("30,25");
    mean.EndEdit.Raise(true);
    EXPECT_EQ(platform::CDbl(element->TransientValue), 30.25);
    EXPECT_EQ(platform::CStr(element->TransientValue), "30.25");

    // Numbers with grouping separators are refused, whichever separator comes first, and so is a
    // point where the comma is in force: "1.000" could be a thousand.
    for (const char* grouped : {"1.234,5", "1,234.5", "1.000", "3.5"}) {
        mean.StartEdit.Raise();
        mean.txtValue()->SetText(grouped);
        EXPECT_EQ(element->StatusFlags() & 0xF000, 0x2000) << grouped;
        mean.EndEdit.Raise(true);
        EXPECT_EQ(platform::CDbl(element->TransientValue), 30.25) << grouped;
    }
}

// A range refusal names its limits in words: "0,1..5" would read as a list where the decimal point is a
// comma. An open side is named as such.
TEST(ParamLinkEdges, ARangeRefusalNamesItsLimitsInWordsInTheLocalesNumbers)
{
    GermanPageRig rig;
    auto& mean = rig.param("ctlMean");
    auto element = rig.element(kMean);
    struct Case {
        Variant low, high;
        const char* typed;
        const char* tip;
    };
    for (const Case& c : {Case{Variant(0.1), Variant(5.0), "7", "The value is out of range, from 0,1 to 5"},
                          Case{Variant(0.1), Variant(), "-1", "The value is out of range, from 0,1"},
                          Case{Variant(), Variant(2.5), "7", "The value is out of range, up to 2,5"}}) {
        element->SetRange(0, c.low, c.high);
        mean.StartEdit.Raise();
        mean.txtValue()->SetText(c.typed);
        EXPECT_EQ(element->StatusFlags() & 0xF000, 0x4000) << c.tip;
        EXPECT_EQ(mean.StatusIconToolTip(), c.tip);
        mean.EndEdit.Raise(false);
    }
}

}  // namespace
