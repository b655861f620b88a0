// The Help and Print buttons of the navigation toolbar.
#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "PageTestSupport.h"
#include "platform/core/FakeServices.h"
#include "runtime/Dictionary.h"
#include "runtime/FunctionCall.h"
#include "runtime/IPrivateFunctions.h"
#include "runtime/fdt/IFdtContainer.h"
#include "runtime/fdt/IFdtContainerNotifications.h"
#include "tolvane/datamodel/DataModelTestSupport.h"
#include "tolvane/dtm/DTMInformation.h"
#include "tolvane/pagehost/HelpAndPrintRequests.h"
#include "tolvane/pagehost/IPrivateGUIExtenstions.h"
#include "wayfell/frame/IPrivateStdToolbar.h"
#include "wayfell/frame/IPrivateStdToolbarPrintMenu.h"

namespace {

using platform::Variant;

// Stands in for the device's functions: a test sets the list that GetFunctions returns, and the
// other requests are declined or answered with empty text.
class Functions : public runtime::IPrivateFunctions {
public:
    bool OnGUIRequest(runtime::DTMContext&, const std::string&, runtime::GUIRequestCode,
                      const Variant&) override
    {
        return false;
    }
    std::string GetFunctions(runtime::DTMContext&, const runtime::OperationPhaseInfo&) override
    {
        ++asked;
        return list;
    }
    bool InvokeFunctionRequest(runtime::DTMContext&, const std::string&,
                               const runtime::FunctionCall&) override
    {
        return false;
    }
    std::string GetActiveXProgId(runtime::DTMContext&, const runtime::FunctionCall&) override { return {}; }
    std::string GetDocumentation(runtime::DTMContext&, const runtime::FunctionCall&) override { return {}; }
    std::string list = "<FDT><Functions/></FDT>";
    // Counts the queries, so a test can tell that the list was read even when there is no toolbar
    // to show the result.
    int asked = 0;
};

// Stands in for the frame application and records the requests to open a control; the data set
// locks are granted and the notifications ignored.
class Frame : public fdt::IFdtContainer, public fdt::IFdtContainerNotifications {
public:
    bool LockDataSet(const std::string&) override { return true; }
    bool UnlockDataSet(const std::string&) override { return true; }
    void OnUploadFinished(const std::string&, bool) override {}
    void OnDownloadFinished(const std::string&, bool) override {}
    void OnPreparedToRelease(const std::string&) override {}
    void OnPreparedToReleaseCommunication(const std::string&) override {}
    void OnFunctionChanged(const std::string&) override {}
    void OnInvokedFunctionFinished(const std::string&, bool) override {}
    // The request is recorded before the answer is given, so a refused one shows up in the lists
    // too.
    bool OpenActiveXControlRequest(const std::string& tag, const std::string& call) override
    {
        tags.push_back(tag);
        calls.push_back(call);
        return accept;
    }
    std::vector<std::string> tags;
    std::vector<std::string> calls;
    bool accept = true;
};

class MenuEntry : public wayfell::IPrivateStdToolbarPrintMenu {
public:
    void SetEnabled(bool) override {}
    bool Enabled() override { return true; }
    void SetVisible(bool) override {}
    bool Visible() override { return true; }
    void SetText(const std::string& t) override { text = t; }
    std::string Text() override { return text; }
    std::string text;
};

// A toolbar that keeps just its print menu, as entries by key, so a test can compare the whole
// menu after a click.
class Toolbar : public wayfell::IPrivateStdToolbar {
public:
    void SetScaleWidth(float) override {}
    void SetVisible(bool) override {}
    bool Visible() override { return true; }
    std::shared_ptr<wayfell::IPrivateStdToolbarButton> Buttons(wayfell::StdToolbarButtonConstants) override
    {
        return nullptr;
    }
    platform::ComObjectPtr ButtonsOfToolbar(wayfell::StdToolbarButtonConstants) override { return nullptr; }
    int32_t PrintMenuCount() override { return static_cast<int32_t>(entries.size()); }
    bool ReadWriteButtonsLocked() override { return false; }
    void SetReadWriteButtonsLocked(bool) override {}
    void SetBackColor(platform::OleColor) override {}
    platform::OleColor BackColor() override { return 0; }
    void ButtonClick(const std::string&) override {}
    void ClickPrintMenu(const std::string&) override {}
    void UpdateToolTips(bool) override {}
    // Looking up a key creates its entry, and a later lookup returns the same one. Filling the
    // menu twice therefore overwrites texts instead of adding entries, and a key that is merely
    // looked up appears in Texts() with an empty text.
    std::shared_ptr<wayfell::IPrivateStdToolbarPrintMenu> PrintMenus(const std::string& Key) override
    {
        auto& entry = entries[Key];
        if (!entry) entry = std::make_shared<MenuEntry>();
        return entry;
    }
    void ClearPrintMenus() override { entries.clear(); }
    void UpdateStdToolbarReadWriteButton() override {}

    std::map<std::string, std::string> Texts() const
    {
        std::map<std::string, std::string> texts;
        for (const auto& [key, entry] : entries) texts[key] = entry->text;
        return texts;
    }
    std::map<std::string, std::shared_ptr<MenuEntry>> entries;
};

// A displayed page that reports the elements it was given.
class ShownPage : public pagetest::TestPage, public tolvane::IPrivateGUIExtenstions {
public:
    ShownPage(runtime::DTMContext& context, std::vector<std::string> names)
        : TestPage(platform::FormTable{}), context_(context), names_(std::move(names))
    {
    }
    std::shared_ptr<platform::ComObject> GetParamHelpCtl() override { return nullptr; }
    // Elements are added in the order of names_, which the sort order expected by the test for the
    // current pages depends on.
    void GetDisplayedParameters(tolvane::ElementCollection& collPars) override
    {
        for (const auto& name : names_) collPars.Add(context_.Parameters().Item(name), name);
    }

private:
    // Held by reference: the context must outlive the page.
    runtime::DTMContext& context_;
    std::vector<std::string> names_;
};

// DOCPATH is a placeholder that the fixture's Dictionary() replaces before loading. %1 takes the
// path of the document in the two help messages, and the label of func_print names the standard
// function whose applicationId is "print".
constexpr const char* kDictionary = R"(<dictionary defaultLanguage="en"><language name="en" id="9">
  <section name="keys">
    <entry key="ctlNavigContainer_Toolbar_PrintAll" text="Whole device"/>
    <entry key="ctlNavigContainer_Toolbar_PrintCurGUIs" text="Pages shown"/>
    <entry key="ctlNavigContainer_Help_NotFound" text="Not found: %1"/>
    <entry key="ctlNavigContainer_Help_NotOpened" text="Not opened: %1"/>
  </section>
  <section name="DTMFunctions">
    <entry key="func_doc" path="DOCPATH"/>
    <entry key="func_print" label="Standard print"/>
  </section></language></dictionary>)";

// Sets up a context with a stub function list, a recording frame, four elements and a loaded
// dictionary. The temporary folder serves both as the install folder and as the folder of the fake
// services, whose message box and shell record what the code under test asks for.
class HelpAndPrint : public ::testing::Test {
protected:
    HelpAndPrint()
    {
        tolvane::SetTolvaneFolder(folder.Path());
        context.Init(nullptr, nullptr, nullptr, functions);
        context.SetContainer(frame);
        context.SetSystemTag("tag1");
        for (const char* name : {"A", "B", "C", "D"}) pagetest::AddElement(context, name);
        Dictionary("manual.pdf");
    }
    // The folder set in the constructor lies outside the fixture's own state, so it is reset here
    // and does not carry over into later tests.
    ~HelpAndPrint() override { tolvane::SetTolvaneFolder({}); }

    // Loads the dictionary anew with the given document path. The constructor calls it too:
    // ASSERT_TRUE returns from the function it stands in, which works in a void method but not
    // directly in a constructor.
    void Dictionary(const std::string& docPath)
    {
        std::string text = kDictionary;
        text.replace(text.find("DOCPATH"), 7, docPath);
        ASSERT_TRUE(context.Dictionary().LoadText(text));
    }
    void WriteDocument(const std::string& name) { std::ofstream(folder.Path() / name) << "manual"; }
    // Parses the i-th recorded request back into a function call. As the method returns a value it
    // can't use ASSERT; a missing request is marked as a failure, the index is not used, and an
    // empty call is returned.
    runtime::FunctionCall Requested(size_t i = 0)
    {
        runtime::FunctionCall call;
        EXPECT_LT(i, frame->calls.size());
        if (i < frame->calls.size()) {
            EXPECT_TRUE(call.Parse(frame->calls[i], context));
        }
        return call;
    }
    std::vector<std::string> ErrorBoxes() const
    {
        std::vector<std::string> prompts;
        for (const auto& call : services.messageBox->calls) prompts.push_back(call.prompt);
        return prompts;
    }
    int32_t Mode(const char* name) { return context.Parameters().Item(name)->GetElementMode(); }
    int32_t Order(const char* name)
    {
        return std::dynamic_pointer_cast<tolvane::clsDataElement>(context.Parameters().Item(name))
            ->TempSortOrder;
    }

    // The order of these members matters: services is built from the folder's path, so folder
    // comes first, and functions and frame are destroyed after the context that was given them.
    tolvane::test::TempFolder folder;
    platform::FakeServices services{folder.Path()};
    std::shared_ptr<Functions> functions = std::make_shared<Functions>();
    std::shared_ptr<Frame> frame = std::make_shared<Frame>();
    runtime::DTMContext context;
    Toolbar toolbar;
};

TEST_F(HelpAndPrint, HelpOpensTheDocumentationBesideTheLibrary)
{
    WriteDocument("manual.pdf");
    tolvane::HandleToolbarClick(context, &toolbar, wayfell::stbcHelpBtn);
    ASSERT_EQ(services.shellOpen->opened.size(), 1u);
    EXPECT_EQ(std::filesystem::path(services.shellOpen->opened[0].target).filename(), "manual.pdf");
    EXPECT_TRUE(ErrorBoxes().empty());
}

TEST_F(HelpAndPrint, AMissingDocumentIsReportedByNameAndNoFolderIsOpened)
{
    const std::string base = folder.Path().string() + "/";
    // The path is reported as the install folder plus the dictionary's text, unchanged:
    // "../outside.pdf" keeps its dots, and an empty text leaves the folder with its slash.
    const struct {
        const char* path;
        std::string reported;
    } cases[] = {
        {"manual.pdf", base + "manual.pdf"},  // named, not there
        {"", base},                           // no text in the dictionary: only the folder
        {"../outside.pdf", base + "../outside.pdf"},
    };
    for (const auto& c : cases) {
        Dictionary(c.path);
        // Cleared in each round so that the comparison sees this round's message alone. The opened
        // documents are not cleared, so the check after the loop covers all the cases.
        services.messageBox->calls.clear();
        EXPECT_FALSE(tolvane::OpenDocumentation(context)) << c.path;
        EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"Not found: " + c.reported}) << c.path;
    }
    EXPECT_TRUE(services.shellOpen->opened.empty());
}

TEST_F(HelpAndPrint, ADocumentTheDesktopRefusesIsReported)
{
    // A document reached through a link out of the install folder exists but is refused.
    tolvane::test::TempFolder elsewhere;
    // The file really exists behind the link, which is what separates "Not opened" from "Not
    // found". The message names the path through the link, not the link's target.
    std::ofstream(elsewhere.Path() / "manual.pdf") << "manual";
    std::filesystem::create_directory_symlink(elsewhere.Path(), folder.Path() / "docs");
    Dictionary("docs/manual.pdf");
    EXPECT_FALSE(tolvane::OpenDocumentation(context));
    EXPECT_EQ(ErrorBoxes(),
              std::vector<std::string>{"Not opened: " + folder.Path().string() + "/docs/manual.pdf"});
    EXPECT_TRUE(services.shellOpen->opened.empty());
}

TEST_F(HelpAndPrint, PrintFillsTheMenuWithThePrintableFunctions)
{
    // A Function is listed when printable reads as true ("true" or "1"), so 41 without the
    // attribute and 42 with "maybe" stay out. A StandardFunction is listed unless it says false,
    // so 43 without the attribute and 45 with "odd" are in and 44 is out. Functions inside a Group
    // count, while 47 is left out for its element name.
    functions->list = R"(<FDT><Functions>
        <Function functionId="40" label="Trend" printable="true"/>
        <Function functionId="41" label="Table"/>
        <Function functionId="42" label="Broken" printable="maybe"/>
        <StandardFunction functionId="43"><appId:ApplicationId applicationId="print"/></StandardFunction>
        <StandardFunction functionId="44" printableStandardFunction="false"/>
        <StandardFunction functionId="45" printableStandardFunction="odd"/>
        <Group><Function functionId="46" label="Nested" printable="1"/></Group>
        <Other functionId="47" printable="true"/>
      </Functions></FDT>)";
    tolvane::HandleToolbarClick(context, &toolbar, wayfell::stbcPrintbtn);
    // 45 has no ApplicationId: it keeps the label of the element before it.
    const std::map<std::string, std::string> expected = {
        {"All", "Whole device"},    {"Current", "Pages shown"}, {"ID40", "Trend"},
        {"ID43", "Standard print"}, {"ID45", "Standard print"}, {"ID46", "Nested"}};
    // Comparing the whole map also proves that 41, 42, 44 and 47 got no entry.
    EXPECT_EQ(toolbar.Texts(), expected);
    // A second click sets the same entries again.
    tolvane::HandleToolbarClick(context, &toolbar, wayfell::stbcPrintbtn);
    EXPECT_EQ(toolbar.Texts(), expected);
}

TEST_F(HelpAndPrint, AnUnreadableFunctionListIsReportedAfterTheFixedEntries)
{
    // The elements are left unclosed, so the list can't be parsed. The two fixed entries are still
    // there afterwards, and one message reports the failure.
    functions->list = "<FDT><Functions>";
    tolvane::HandleToolbarClick(context, &toolbar, wayfell::stbcPrintbtn);
    EXPECT_EQ(toolbar.entries.size(), 2u);
    EXPECT_EQ(services.messageBox->calls.size(), 1u);

    // Without a toolbar the list is still read and checked.
    functions->asked = 0;
    tolvane::HandleToolbarClick(context, nullptr, wayfell::stbcPrintbtn);
    EXPECT_EQ(functions->asked, 1);
    // The message list was not cleared, so 2 means one message from each of the two print clicks.
    EXPECT_EQ(services.messageBox->calls.size(), 2u);
    // A click on the read button must not query the function list, so the count stays at 1.
    tolvane::HandleToolbarClick(context, &toolbar, wayfell::stbcReadBtn);
    EXPECT_EQ(functions->asked, 1);
}

TEST_F(HelpAndPrint, PrintRequestsGoToTheFrameWithTheFunctionAndThePhase)
{
    // "All" stands for the fixed function 501, while "ID40" carries its function number after the
    // prefix.
    for (const auto& [key, id] : std::vector<std::pair<std::string, int32_t>>{{"All", 501}, {"ID40", 40}}) {
        frame->calls.clear();
        EXPECT_TRUE(tolvane::SendPrintRequest(context, {}, key));
        // The expected list is built to the length of the recorded one, so this checks each tag
        // whatever their number; tags are not cleared between rounds as calls are.
        EXPECT_EQ(frame->tags, std::vector<std::string>(frame->tags.size(), "tag1"));
        EXPECT_EQ(Requested().FunctionId(), id) << key;
        EXPECT_EQ(Requested().OperationPhase(), "engineering") << key;
    }
    frame->calls.clear();
    // Keys with no number after "ID", with something other than a number there, or with no known
    // name are turned down before the frame is asked, hence the empty list below.
    for (const char* key : {"ID", "IDx", "Other", ""})
        EXPECT_FALSE(tolvane::SendPrintRequest(context, {}, key)) << key;
    EXPECT_TRUE(frame->calls.empty());
    // The frame's refusal must come back to the caller as false.
    frame->accept = false;
    EXPECT_FALSE(tolvane::SendPrintRequest(context, {}, "All"));
}

TEST_F(HelpAndPrint, PrintCurrentMarksTheElementsOfThePagesShownInTheirOrder)
{
    // A starts with the print mark 0x400000 and one other bit. It is on none of the pages, so the
    // request must take the mark away and leave 0x10 as it was.
    context.Parameters().Item("A")->LetElementMode(0x400000 | 0x10);
    // The middle page can't report its elements and is passed over without breaking the numbering:
    // C and B of the first page get 1 and 2, and D of the last gets 3.
    const std::vector<std::shared_ptr<platform::Control>> pages = {
        std::make_shared<ShownPage>(context, std::vector<std::string>{"C", "B"}),
        std::make_shared<pagetest::TestPage>(platform::FormTable{}),
        std::make_shared<ShownPage>(context, std::vector<std::string>{"D"})};
    EXPECT_TRUE(tolvane::SendPrintRequest(context, pages, "Current"));
    EXPECT_EQ(Requested().FunctionId(), 502);
    EXPECT_EQ(Mode("A"), 0x10);
    for (const char* name : {"B", "C", "D"}) EXPECT_EQ(Mode(name), 0x400000) << name;
    EXPECT_EQ(Order("C"), 1);
    EXPECT_EQ(Order("B"), 2);
    EXPECT_EQ(Order("D"), 3);

    // No page shows parameters: every mark goes and 502 is still requested.
    EXPECT_TRUE(tolvane::SendPrintRequest(context, {}, "Current"));
    for (const char* name : {"A", "B", "C", "D"}) EXPECT_EQ(Mode(name) & 0x400000, 0) << name;
    // The first request is still in the frame's list, so this one is at index 1.
    EXPECT_EQ(Requested(1).FunctionId(), 502);
}

}  // namespace
