// The sample page on the uploaded session: set-up, binding to real elements, read and write against
// the simulated device, the runtime's notices, colours and release; and a picture after a read.
#include <gtest/gtest.h>

#include <QPixmap>
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "frame/host/TransactionLog.h"
#include "frame/sim/SimFault.h"
#include "paramix/ctlParamHelp.h"
#include "paramix/ctlParamSite.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbString.h"
#include "platform/forms/ControlCollection.h"
#include "runtime/GUIManager.h"
#include "runtime/ParameterCollection.h"
#include "runtime/RequestList.h"
#include "tests/support/TestTmp.h"
#include "tolvane/dtm/IPrivatePrint.h"
#include "tolvane/pagehost/PageHelpers.h"
#include "tolvane/pagehost/clsParamLink.h"
#include "tolvane/pages/PageSessionRig.h"
#include "tolvane/pages/samples/ctlExample1.h"
#include "tolvane/pages/samples/ctlExample2.h"
#include "tolvane/pages/samples/ctlSimulation.h"
#include "wayfell/frame/IPrivateGUIReadWriteSaveLoad.h"

namespace pagetest {
namespace {

using platform::Variant;
using tolvane::ctlExample2;
using Page = PlacedPage<ctlExample2>;

// Object command 128 for object 14004, sub-number 33.
constexpr const char* kTagRequest = "TX 128 36 B4 21";

std::filesystem::path PictureFolder()
{
    return testsupport::TestTmp();
}

// Trims the row's value, so that comparisons do not depend on blanks around the text.
std::string Shown(paramix::ctlParameter& row)
{
    return platform::Trim(platform::CStr(row.Value()));
}

// ReadParameter and WriteParameter only start the transfer, so a test has to let the session run
// here before it looks at rows, device or results. False means that the control was still busy
// when the wait ended, which is why callers assert on it.
bool WaitForReadWrite(Page& p)
{
    return Session().RunUntil([&] { return !p.page->ReadWrite()->IsBusy(); });
}

class SamplePage : public SessionTest {};

TEST_F(SamplePage, RegisteredByProgIdWithTheInterfacesOfTheSkeleton)
{
    for (const char* progId : {"Tolvane.ctlExample1", "Tolvane.ctlExample2", "Tolvane.ctlSimulation"}) {
        const auto object = platform::ClassRegistry::Global().Create(progId);
        ASSERT_NE(object, nullptr) << progId;
        EXPECT_NE(std::dynamic_pointer_cast<fdt::IDtmActiveXControl>(object), nullptr) << progId;
        EXPECT_NE(std::dynamic_pointer_cast<wayfell::IPrivateGUIReadWriteSaveLoad>(object), nullptr)
            << progId;
        EXPECT_NE(std::dynamic_pointer_cast<tolvane::IPrivateGUIStyleGuide>(object), nullptr) << progId;
        EXPECT_EQ(std::dynamic_pointer_cast<tolvane::IPrivatePrint>(object), nullptr) << progId;
    }
}

TEST_F(SamplePage, InitialisesRegistersAndBindsEveryRowToItsElement)
{
    Page p;
    ASSERT_TRUE(p.Init());
    runtime::GUIManager& gui = Session().Context().GUIManager();
    // Both sides are cast to the same interface, so the comparison is between like pointers and
    // proves that the registry hands out this very page.
    EXPECT_EQ(gui.GUI("{page}"), std::dynamic_pointer_cast<runtime::IPrivateGUI>(p.page));
    EXPECT_TRUE(gui.IsTopLevel("{page}"));
    EXPECT_NE(gui.GUI("{page}.1$"), nullptr) << "the orientation area is set up as the first nested widget";
    EXPECT_FALSE(gui.IsTopLevel("{page}.1$"));
    // Rows 0 to 10 are the eleven rows of the page. Each link must hold the session's own element
    // object, not an equal copy, because edits in a row and notices from the model meet in that
    // object.
    for (int i = 0; i <= 10; ++i) {
        auto link = std::dynamic_pointer_cast<tolvane::clsParamLink>(p.page->Site().GetParamLink(p.Row(i)));
        ASSERT_NE(link, nullptr) << i;
        ASSERT_NE(link->Element(), nullptr) << i;
        EXPECT_EQ(link->Element()->Name, p.Row(i).ParameterTag());
        EXPECT_EQ(link->Element(), Session().Element(p.Row(i).ParameterTag()));
        EXPECT_FALSE(link->bOnlineMode) << "the sample pages use the offline order";
    }
    EXPECT_EQ(Shown(p.Row(1)), kDeviceTag);
    EXPECT_EQ(p.page->Controls().Find("lblTag")->Caption(), "Tag");
    EXPECT_EQ(p.page->Controls().Find("lblDevice")->Caption(), "Device");
    EXPECT_TRUE(p.page->ReadWrite()->IsInitialized());
    EXPECT_EQ(p.page->GetParamHelpCtl().get(), static_cast<platform::ComObject*>(p.page->Help()));
    EXPECT_TRUE(Session().Messages().calls.empty());
}

TEST_F(SamplePage, AnIdEndingInDollarRegistersTheNestedPage)
{
    Page p;
    // The id alone makes the page nested: the default {page} is top level, and no outer {host} has
    // to be registered first.
    ASSERT_TRUE(p.Init("{host}.1$"));
    EXPECT_FALSE(Session().Context().GUIManager().IsTopLevel("{host}.1$"));
}

TEST_F(SamplePage, ReadsTheDeviceThroughItsReadWriteControl)
{
    Page p;
    ASSERT_TRUE(p.Init());
    // The device gets a text that differs from the one in the model, so the row can only show it
    // if the read really went to the device.
    ASSERT_TRUE(Session().Device().SetObjectText(14004, 33, "READ-ME"));
    int completed = 0;
    // Only results equal to successful are counted, so the expected 1 rules out both a failed read
    // and a second successful completion.
    platform::ScopedConnection c = p.page->ReadWrite()->ReadCompleted.Connect(
        [&](const std::string& result, const Variant&) { completed += result == "successful"; });
    const testsupport::LogMark before = Session().MarkLog();

    ASSERT_TRUE(p.page->ReadParameter());
    ASSERT_TRUE(WaitForReadWrite(p));

    EXPECT_EQ(Shown(p.Row(1)), "READ-ME");
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(p.page->ReadWrite()->LastFailures().empty());
    // The request in hex: 14004 is 36 B4 (54 * 256 + 180) and sub-number 33 is 21. A count of 1
    // also shows that the object was not asked for twice.
    EXPECT_EQ(before.Count(kTagRequest), 1u) << "the tag object was read with the object command";
    EXPECT_TRUE(Session().Messages().calls.empty());

    QPixmap picture = p.host.grab();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(
        picture.save(QString::fromStdString((PictureFolder() / "h28p-sample-page-after-read.png").string())));
    ASSERT_TRUE(Session().Device().SetObjectText(14004, 33, kDeviceTag));
}

TEST_F(SamplePage, AReadTheDeviceRefusesIsReportedAndTheRowKeepsItsValue)
{
    Page p;
    ASSERT_TRUE(p.Init());
    std::string result;
    platform::ScopedConnection c =
        p.page->ReadWrite()->ReadCompleted.Connect([&](const std::string& r, const Variant&) { result = r; });
    const std::string before = Shown(p.Row(1));
    // A new text on the device gives the later comparison its meaning: a row that took the refused
    // answer anyway would show NOT READ instead of its earlier text.
    ASSERT_TRUE(Session().Device().SetObjectText(14004, 33, "NOT READ"));
    Session().Device().AddFault({.kind = frame::SimFaultKind::CommandError, .command = 128, .count = -1});

    ASSERT_TRUE(p.page->ReadParameter());
    ASSERT_TRUE(WaitForReadWrite(p));
    // The device is restored before the checks, because an ASSERT that fails leaves the test at
    // once and would carry the fault and the changed text into later tests.
    Session().Device().ClearFaults();
    ASSERT_TRUE(Session().Device().SetObjectText(14004, 33, kDeviceTag));

    EXPECT_EQ(result, "failed");
    EXPECT_FALSE(p.page->ReadWrite()->LastFailures().empty());
    ASSERT_EQ(Session().Messages().calls.size(), 1u);
    const std::string& told = Session().Messages().calls[0].prompt;
    EXPECT_EQ(told.rfind("Reading from the device failed.", 0), 0u) << told;
    EXPECT_NE(told.find("response code 6 (Device-specific command error):"), std::string::npos) << told;
    EXPECT_NE(told.find(Session().Element(kTagElement)->Label), std::string::npos) << told;
    EXPECT_EQ(told.find("p14004"), std::string::npos) << "named by its label: " << told;
    EXPECT_EQ(Shown(p.Row(1)), before);
    EXPECT_EQ(p.page->ReadWrite()->Controls().Find("lblState")->Caption(), "Failed");
}

TEST_F(SamplePage, WritesTheRowValuesToTheDevice)
{
    Page p;
    ASSERT_TRUE(p.Init());
    const testsupport::LogMark before = Session().MarkLog();
    p.Row(1).SetValue(Variant("WRITTEN"));

    ASSERT_TRUE(p.page->WriteParameter());
    ASSERT_TRUE(WaitForReadWrite(p));

    // The reason of the first failure is read only when the expectation fails, since the streamed
    // part of a gtest check is not evaluated otherwise; an empty list is therefore not indexed.
    EXPECT_TRUE(p.page->ReadWrite()->LastFailures().empty()) << p.page->ReadWrite()->LastFailures()[0].reason;
    EXPECT_EQ(Session().DeviceText(14004), "WRITTEN");
    EXPECT_EQ(before.Count(kTagRequest), 1u) << "the tag object went out with the object command";
    EXPECT_EQ(platform::Trim(platform::CStr(Session().Element(kTagElement)->TransientValue)), "WRITTEN");

    // A second write through the page brings device and element back to the tag.
    p.Row(1).SetValue(Variant(kDeviceTag));
    ASSERT_TRUE(p.page->WriteParameter());
    ASSERT_TRUE(WaitForReadWrite(p));
}

TEST_F(SamplePage, LockNoticesDisableAndEnableRowsAndReadWrite)
{
    Page p;
    ASSERT_TRUE(p.Init());
    runtime::GUIManager& gui = Session().Context().GUIManager();
    gui.SetLockState(true);
    EXPECT_FALSE(p.Row(0).Enabled());
    EXPECT_FALSE(p.page->ReadWrite()->ControlEnabled());
    EXPECT_FALSE(p.page->ReadParameter()) << "a locked page starts no read";

    // This second page, with an id of its own, comes too late for the lock notice and has to take
    // over the state during its Init.
    Page created;
    ASSERT_TRUE(created.Init("{created}"));
    EXPECT_FALSE(created.Row(0).Enabled()) << "a page set up while locked starts disabled";
    EXPECT_FALSE(created.page->ReadWrite()->ControlEnabled());

    gui.SetLockState(false);
    EXPECT_TRUE(p.Row(0).Enabled());
    EXPECT_TRUE(p.page->ReadWrite()->ControlEnabled());
    EXPECT_TRUE(created.Row(0).Enabled());
}

TEST_F(SamplePage, ParameterNoticesRefreshTheRows)
{
    Page p;
    ASSERT_TRUE(p.Init());
    auto message = Session().Element("UC012");
    const Variant saved = message->TransientValue;
    // The value goes into the element first and the notice follows; the row takes its text from
    // the element when told, so the reverse order would show the old text.
    message->LetTransientValue(Variant("CHANGED IN MODEL"));
    Session().Context().Parameters().NotifyChanged(message, "");
    EXPECT_EQ(Shown(p.Row(2)), "CHANGED IN MODEL");

    // Assigning the member directly sends no notice, so the row keeps its text until
    // ParameterSetChanged makes the page read its elements again.
    message->TransientValue = Variant("SET QUIETLY");
    EXPECT_EQ(Shown(p.Row(2)), "CHANGED IN MODEL");
    p.page->ParameterSetChanged();
    EXPECT_EQ(Shown(p.Row(2)), "SET QUIETLY");
    message->LetTransientValue(saved);
}

TEST_F(SamplePage, LanguageNoticesRetranslateTheCaptions)
{
    Page p;
    platform::Control& heading = *p.page->Controls().Find("lblTag");
    // A marker text: it stays exactly as long as nothing translates the captions, so each step
    // below shows whether a translation took place.
    heading.SetCaption("untranslated");
    platform::AmbientProperties german;
    german.LocaleID = 1031;
    p.page->SetHostAmbient(german);
    EXPECT_EQ(heading.Caption(), "untranslated") << "before Init an ambient change does nothing";

    ASSERT_TRUE(p.Init());
    heading.SetCaption("untranslated");
    // 0x0409 is US English and 2057, which is 0x0809, is British English. Both share the primary
    // language 09 and lead to the same caption, although one comes as a direct call and the other
    // as an ambient change.
    p.page->SetLanguage(0x0409);
    EXPECT_EQ(heading.Caption(), "Tag");

    heading.SetCaption("untranslated");
    platform::AmbientProperties british;
    british.LocaleID = 2057;
    p.page->SetHostAmbient(british);
    EXPECT_EQ(heading.Caption(), "Tag");
    EXPECT_EQ(p.page->ReadWrite()->Controls().Find("cmdRead")->Caption(), "Read");
}

TEST_F(SamplePage, RecoloursForTheStyleGuideInForce)
{
    struct Case {
        int16_t styleGuide;
        platform::OleColor page;
        platform::OleColor rows;
    };
    // Guide 1 paints the page in the light colour and the rows white; 0 and 3 use the button face
    // for both. The shape and the label checked below take the colour of the rows, not that of the
    // page.
    const Case cases[] = {{1, tolvane::StyleGuideLightColor(), platform::vbWhite},
                          {0, platform::vbButtonFace, platform::vbButtonFace},
                          {3, platform::vbButtonFace, platform::vbButtonFace}};
    for (const Case& c : cases) {
        Session().Context().Parameters().Item("UsedStyleGuide")->LetTransientValue(Variant(c.styleGuide));
        Page p;
        ASSERT_TRUE(p.Init());
        EXPECT_EQ(p.page->BackColor(), c.page) << c.styleGuide;
        EXPECT_EQ(p.Row(3).BackColor(), c.rows) << c.styleGuide;
        EXPECT_EQ(p.page->Controls().Find("Shape", 0)->BackColor(), c.rows) << c.styleGuide;
        EXPECT_EQ(p.page->Controls().Find("lblDevice")->BackColor(), c.rows) << c.styleGuide;
    }
}

TEST_F(SamplePage, ReleaseGivesEverythingBackAndASecondInitSetsItUpAgain)
{
    Page p;
    ASSERT_TRUE(p.Init());
    ASSERT_TRUE(p.page->PrepareToRelease());
    // A release has to undo what Init did: both registrations, the link list, the read and write
    // control, the id and the DTM reference. The nested area goes with its page, without a release
    // of its own from the caller.
    EXPECT_EQ(Session().Context().GUIManager().GUI("{page}"), nullptr);
    EXPECT_EQ(Session().Context().GUIManager().GUI("{page}.1$"), nullptr);
    EXPECT_FALSE(p.page->Site().HasLinkList());
    EXPECT_FALSE(p.page->ReadWrite()->IsInitialized());
    EXPECT_TRUE(p.page->InvokeId().empty());
    EXPECT_EQ(p.page->Dtm(), nullptr);
    EXPECT_FALSE(p.page->Widget()->isVisible());
    EXPECT_TRUE(p.page->PrepareToRelease()) << "a released page releases again";

    ASSERT_TRUE(p.Init());
    EXPECT_NE(Session().Context().GUIManager().GUI("{page}"), nullptr);
    EXPECT_TRUE(p.page->Site().HasLinkList());
}

TEST_F(SamplePage, RefusedInitsRegisterNothing)
{
    Page p;
    // An empty id and a missing DTM are refused separately, each with the other argument valid, so
    // each check is tested on its own.
    EXPECT_FALSE(p.page->Init("", "", Session().Dtm()));
    EXPECT_FALSE(p.page->Init("{page}", "", nullptr));
    EXPECT_EQ(Session().Context().GUIManager().GUI("{page}"), nullptr);
    // InitDone answers true here although both Inits were refused, so it does not tell whether a
    // page is bound; the registry does.
    EXPECT_TRUE(p.page->InitDone());
    EXPECT_TRUE(p.page->PrepareToRelease());
}

TEST_F(SamplePage, CloseGuiAnswersWhatTheReleaseAnswers)
{
    Page p;
    EXPECT_TRUE(p.page->CloseGUI()) << "a page without invoke id is closed";
    ASSERT_TRUE(p.Init());
    EXPECT_TRUE(p.page->CloseGUI());
    EXPECT_EQ(Session().Context().GUIManager().GUI("{page}"), nullptr);
}

TEST_F(SamplePage, FocusChangesReachTheGuiManager)
{
    Page p;
    p.page->RaiseEnterFocus();
    EXPECT_EQ(Session().Context().GUIManager().FocusedInvokeId(), "") << "no invoke id yet";
    ASSERT_TRUE(p.Init());
    p.page->RaiseEnterFocus();
    EXPECT_EQ(Session().Context().GUIManager().FocusedInvokeId(), "{page}");
    p.page->RaiseExitFocus();
    EXPECT_EQ(Session().Context().GUIManager().FocusedInvokeId(), "");
}

TEST_F(SamplePage, DisplayedParametersComeInScreenOrder)
{
    Page p;
    ASSERT_TRUE(p.Init());
    tolvane::ElementCollection shown;
    p.page->GetDisplayedParameters(shown);
    ASSERT_EQ(shown.Count(), 11);
    EXPECT_EQ(shown.Keys().front(), p.Row(0).ParameterTag());
    EXPECT_EQ(shown.Keys().back(), "HardRevStr");
}

TEST_F(SamplePage, TheFirstSampleKeepsItsDesignTopsAndTheSimulationCollectsNothing)
{
    PlacedPage<tolvane::ctlExample1> first(600, 500);
    ASSERT_TRUE(first.Init("{first}"));
    // Twips, at 15 to the pixel: 2490 is pixel 166, the designed position. The width follows the
    // host instead: 600 * 15 + 10 = 9010.
    EXPECT_EQ(first.page->Controls().Find("Shape", 1)->Top(), 2490);
    EXPECT_EQ(first.page->Controls().Find("Shape", 1)->Width(), 600 * 15 + 10);

    PlacedPage<tolvane::ctlSimulation> simulation;
    ASSERT_TRUE(simulation.Init("{simulation}"));
    int collected = 0;
    platform::ScopedConnection c = simulation.page->ReadWrite()->CollectReadParameters.Connect(
        [&](runtime::RequestList& list, Variant&) {
            // The 1 added for each call lets one number tell three cases apart: 0 if the event is
            // not raised, 1 if it is raised once with an empty list, and more if the list holds
            // requests or the event comes again.
            collected += static_cast<int>(list.RequestCount()) + 1;
        });
    EXPECT_TRUE(simulation.page->ReadParameter()) << "nothing to read is done at once";
    EXPECT_EQ(collected, 1) << "the page itself adds no request";
}

}  // namespace
}  // namespace pagetest
