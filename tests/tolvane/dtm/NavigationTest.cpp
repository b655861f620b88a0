/*
 * Exercises clsNavigation against a real DTMContext, with a scripted function supplier and
 * recording user interfaces around it. The fixture writes NavTree.xml to a temporary folder,
 * points the context at that folder and attaches the navigation. Reading CurTreeStructure then
 * combines the stored tree with the function list of that moment, while UpdateCurTreeStructure
 * delivers the result to open navigation containers. Tests judge the outcome by the
 * invisibleStatus of single nodes, by how often the function list was asked for, and by the
 * message boxes collected in the fake services.
 */
#include <gtest/gtest.h>

#include "DtmTestSupport.h"
#include "platform/core/FakeServices.h"
#include "platform/core/ScriptedMessageBox.h"
#include "platform/core/VbError.h"
#include "runtime/DTMContext.h"
#include "runtime/FunctionCall.h"
#include "runtime/GUIManager.h"
#include "runtime/IPrivateFunctions.h"
#include "runtime/IPrivateGUI.h"
#include "runtime/XMLHelper.h"
#include "tolvane/dtm/INavigContainer.h"
#include "tolvane/dtm/NavHelpers.h"
#include "tolvane/dtm/clsNavigation.h"

namespace {

using namespace tolvane;
using namespace tolvane::dtmtest;

// Answers the function list request with whatever text the test last put in list, so a test can
// change the enabled functions between two reads. The counter shows whether, and how often, a
// derivation got as far as asking.
class ListedFunctions : public runtime::IPrivateFunctions {
public:
    bool OnGUIRequest(runtime::DTMContext&, const std::string&, runtime::GUIRequestCode,
                      const platform::Variant&) override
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
    std::string list;
    int asked = 0;
};

// A user interface that is no navigation container.
class OtherUi : public runtime::IPrivateGUI {
public:
    bool CloseGUI() override { return true; }
    void LockStateChanged(bool) override {}
    void ParameterChanged(const std::shared_ptr<runtime::IPrivateDataElement>&) override {}
    void ParameterSetChanged() override {}
    void ValidateParameters() override {}
    void SetLanguage(int32_t) override {}
};

// Being an INavigContainer as well as a private GUI is what makes this one a receiver of trees.
// Each push is appended, so a test can check both the number of pushes and their text.
class MainUi : public OtherUi, public INavigContainer {
public:
    void GuiTreeStructure(const std::string& tree) override { trees.push_back(tree); }
    std::vector<std::string> trees;
};

// N1 starts hidden, N2 and N3 share function 50 to show how a repeated id is treated, and N4 names
// function 99, which none of the function lists here contains.
constexpr const char* kTree =
    "<treeview><node key=\"N1\" functionId=\"40\" invisibleStatus=\"true\"/>"
    "<node key=\"N2\" functionId=\"50\"/><node key=\"N3\" functionId=\"50\"/>"
    "<node key=\"N4\" functionId=\"99\" invisibleStatus=\"true\"/></treeview>";

std::string FunctionList(const std::string& entries)
{
    return "<FDT><Functions>" + entries + "</Functions></FDT>";
}

class NavigationTest : public ::testing::Test {
protected:
    // A null tree leaves NavTree.xml unwritten, which sets up the missing file cases. The function
    // list may be filled in after this call, as long as that happens before the first derivation.
    void Attach(const char* tree)
    {
        if (tree) WriteText(folder.Path() / "NavTree.xml", tree);
        context->Init(nullptr, nullptr, nullptr, functions);
        context->XMLHelpers().SetPath(folder.Path().string() + "/");
        navigation.AttachDTMContext(context);
    }
    // Null pugixml handles yield empty text, so an empty result covers an absent attribute as well
    // as an empty one.
    std::string Invisible(const std::string& tree, const char* key)
    {
        pugi::xml_document doc;
        doc.load_string(tree.c_str());
        return NavHelpers::FindNodeByAttribute(doc, "key", key).attribute("invisibleStatus").value();
    }

    // Members are built in this order and destroyed in reverse, so the fake services exist before
    // the context and the navigation and outlast both.
    platform::FakeServices services;
    runtime::test::TempFolder folder{"navigation"};
    std::shared_ptr<runtime::DTMContext> context = std::make_shared<runtime::DTMContext>();
    std::shared_ptr<ListedFunctions> functions = std::make_shared<ListedFunctions>();
    clsNavigation navigation;
};

TEST_F(NavigationTest, FunctionNodesFollowTheFunctionList)
{
    Attach(kTree);
    // Function 40 is enabled, so N1 turns from "true" to "false". Function 50 has a Status without
    // an enabled attribute, which counts as disabled and hides N2. Function 77 has no node, and N4
    // keeps its stored "true" because 99 is not listed.
    functions->list = FunctionList(
        "<Function functionId=\"40\"><Status enabled=\"1\"/></Function>"
        "<StandardFunction functionId=\"50\"><Status/></StandardFunction>"
        "<Function functionId=\"77\"><Status enabled=\"1\"/></Function>");
    const std::string before = navigation.StoredTreeStructure();
    const std::string tree = navigation.CurTreeStructure();
    EXPECT_EQ(Invisible(tree, "N1"), "false");
    EXPECT_EQ(Invisible(tree, "N2"), "true");
    EXPECT_EQ(Invisible(tree, "N3"), "");  // only the first node of an id is marked
    EXPECT_EQ(Invisible(tree, "N4"), "true");
    // The marks go into the derived text only; the stored and the initial tree must read the same
    // as before the derivation.
    EXPECT_EQ(navigation.StoredTreeStructure(), before);
    EXPECT_EQ(navigation.InitialTreeStructure(), before);
}

TEST_F(NavigationTest, EachDerivationFollowsTheFunctionListAndTheStoredTreeOfTheMoment)
{
    Attach(kTree);
    const auto enabled = [](const char* id, bool on) {
        return std::string("<Function functionId=\"") + id + "\"><Status enabled=\"" + (on ? "1" : "0") +
               "\"/></Function>";
    };
    functions->list = FunctionList(enabled("40", true) + enabled("50", false));
    EXPECT_EQ(Invisible(navigation.CurTreeStructure(), "N1"), "false");
    EXPECT_EQ(Invisible(navigation.CurTreeStructure(), "N2"), "true");

    // Both states are swapped, so a result cached from the first list, or marks carried over from
    // it, would show up here.
    functions->list = FunctionList(enabled("40", false) + enabled("50", true));
    const std::string flipped = navigation.CurTreeStructure();
    EXPECT_EQ(Invisible(flipped, "N1"), "true");
    EXPECT_EQ(Invisible(flipped, "N2"), "false");

    // Passing a text replaces the stored tree. Function 40 is still disabled in the current list,
    // so N9, which has no invisibleStatus of its own, comes back as "true".
    navigation.CurTreeStructure("<treeview><node key=\"N9\" functionId=\"40\"/></treeview>");
    const std::string other = navigation.CurTreeStructure();
    EXPECT_EQ(Invisible(other, "N9"), "true");
    EXPECT_EQ(other.find("N1"), std::string::npos);

    // A list that cannot be read, or a function without status, fails every derivation, not only the
    // first after a good one.
    functions->list = "<FDT";
    EXPECT_EQ(navigation.CurTreeStructure(), "");
    EXPECT_EQ(navigation.CurTreeStructure(), "");
    // Each of the two failed reads reports for itself, hence two calls.
    EXPECT_EQ(services.messageBox->calls.size(), 2u);
    functions->list = FunctionList("<Function functionId=\"40\"/>");
    // A listed function without a Status raises an error to the caller instead of giving an empty
    // tree.
    EXPECT_THROW(navigation.CurTreeStructure(), platform::VbError);
    EXPECT_THROW(navigation.CurTreeStructure(), platform::VbError);
}

TEST_F(NavigationTest, ANewTreeIsPushedToEveryMainUserInterface)
{
    Attach(kTree);
    functions->list = FunctionList("");
    auto first = std::make_shared<MainUi>();
    auto second = std::make_shared<MainUi>();
    context->GUIManager().RegisterGUI("a", first, true);
    context->GUIManager().RegisterGUI("b", second, true);
    // Assigning the tree that is already stored is no change, so nothing is pushed.
    navigation.CurTreeStructure(navigation.StoredTreeStructure());
    EXPECT_TRUE(first->trees.empty());
    navigation.CurTreeStructure("<treeview><node key=\"X\"/></treeview>");
    ASSERT_EQ(first->trees.size(), 1u);
    // Comparing the whole vectors checks that the second interface got the same number of pushes
    // with the same text.
    EXPECT_EQ(second->trees, first->trees);
    EXPECT_NE(first->trees[0].find("key=\"X\""), std::string::npos);
}

TEST_F(NavigationTest, AMissingTreeIsReportedOnceAndGivesAnEmptyTree)
{
    Attach(nullptr);
    functions->list = FunctionList("");
    EXPECT_EQ(navigation.InitialTreeStructure(), "");
    EXPECT_EQ(navigation.CurTreeStructure(), "");
    navigation.UpdateCurTreeStructure();
    EXPECT_EQ(navigation.CurTreeStructure(), "");
    // Four accesses to the missing tree, one of them a rebuild, share a single report.
    ASSERT_EQ(services.messageBox->calls.size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this checks the
    // beginning of the prompt.
    EXPECT_EQ(services.messageBox->calls[0].prompt.rfind(
                  "Your XML Document failed to loaddue the following error.", 0),
              0u);
    EXPECT_NE(services.messageBox->calls[0].prompt.find("NavTree.xml"), std::string::npos);
}

TEST_F(NavigationTest, ATreeFileNestedTooDeepIsReportedOnceByNameAndGivesAnEmptyTree)
{
    std::string deep = "<treeview>";
    // Each node is opened inside the previous one and closed only in the next loop, giving 20000
    // nested levels below the root, far past the limit of 64 quoted in the prompt.
    for (int i = 0; i < 20000; ++i) deep += "<node key=\"N" + std::to_string(i) + "\">";
    for (int i = 0; i < 20000; ++i) deep += "</node>";
    deep += "</treeview>";
    Attach(deep.c_str());
    functions->list = FunctionList("");
    EXPECT_EQ(navigation.InitialTreeStructure(), "");
    navigation.UpdateCurTreeStructure();
    navigation.UpdateCurTreeStructure();
    EXPECT_EQ(navigation.CurTreeStructure(), "");
    ASSERT_EQ(services.messageBox->calls.size(), 1u);
    const std::string& prompt = services.messageBox->calls[0].prompt;
    EXPECT_NE(prompt.find("Elements nested deeper than 64 levels"), std::string::npos);
    EXPECT_NE(prompt.find("Document URL: " + (folder.Path() / "NavTree.xml").string()), std::string::npos);
}

TEST_F(NavigationTest, WithoutANavigationContainerARebuildDerivesAndReportsNothing)
{
    Attach(nullptr);
    functions->list = FunctionList("");
    context->GUIManager().RegisterGUI("other", std::make_shared<OtherUi>(), true);
    navigation.UpdateCurTreeStructure();
    navigation.UpdateCurTreeStructure();
    // The file is missing here too, yet no message appears, because without a container the
    // rebuild never gets to the tree.
    EXPECT_EQ(functions->asked, 0);
    EXPECT_TRUE(services.messageBox->calls.empty());

    // With a main user interface open the rebuild derives the tree once and reports the missing file.
    auto main = std::make_shared<MainUi>();
    context->GUIManager().RegisterGUI("main", main, true);
    navigation.UpdateCurTreeStructure();
    EXPECT_EQ(functions->asked, 0) << "an empty tree is not worth a function list";
    // The empty tree is still delivered, as one push of an empty text.
    EXPECT_EQ(main->trees, std::vector<std::string>{""});
    EXPECT_EQ(services.messageBox->calls.size(), 1u);
}

TEST_F(NavigationTest, AMainUserInterfaceGetsTheTreeDerivedOnce)
{
    Attach(kTree);
    functions->list = FunctionList("<Function functionId=\"40\"><Status enabled=\"1\"/></Function>");
    auto main = std::make_shared<MainUi>();
    // The plain interface is registered beside the main one, so the rebuild has to pass over it
    // and still derive only once.
    context->GUIManager().RegisterGUI("other", std::make_shared<OtherUi>(), true);
    context->GUIManager().RegisterGUI("main", main, true);
    navigation.UpdateCurTreeStructure();
    EXPECT_EQ(functions->asked, 1);
    ASSERT_EQ(main->trees.size(), 1u);
    EXPECT_EQ(Invisible(main->trees[0], "N1"), "false");
}

TEST_F(NavigationTest, AnUnreadableFunctionListGivesAnEmptyTree)
{
    Attach(kTree);
    functions->list = "<FDT";
    // The stored tree is intact, but without a readable list the result is empty rather than the
    // unmarked stored tree.
    EXPECT_EQ(navigation.CurTreeStructure(), "");
    EXPECT_EQ(services.messageBox->calls.size(), 1u);
}

TEST(NavHelpers, ParseErrorTextNamesThePlaceOfTheError)
{
    pugi::xml_document doc;
    NavHelpers::XmlLoadState state;
    // The end tag on the second line does not match the open element, so the load fails there and
    // fills the state that the text is made from.
    ASSERT_FALSE(NavHelpers::LoadXmlText(doc, "<a>\n  <b></c>\n</a>", state));
    const std::string text = NavHelpers::XmlParseErrorText(&state);
    EXPECT_NE(text.find("\r\nError #: "), std::string::npos);
    EXPECT_NE(text.find("Line #: 2\r\n"), std::string::npos);
    // One blank follows the colon and the other two are the indentation of the source line, which
    // is quoted unchanged.
    EXPECT_NE(text.find("Source Text:   <b></c>\r\n"), std::string::npos);
    EXPECT_EQ(NavHelpers::XmlParseErrorText(nullptr), "");
}

}  // namespace

namespace {

TEST_F(NavigationTest, EveryReadIsPrunedAfreshWhileTheSwitchIsOn)
{
    DtmFolder dtm("pruned", "[TreeView]\nHideNonActiveTreeElements=TRUE\n");
    Attach("<treeview><node key=\"Node198\" invisibleStatus=\"false\"/><node key=\"N9\"/></treeview>");
    functions->list = FunctionList("");
    // Node198 has no functionId and the function list is empty, so the change from "false" to
    // "true" comes from the switch alone.
    EXPECT_EQ(Invisible(navigation.CurTreeStructure(), "Node198"), "true");
    EXPECT_EQ(Invisible(navigation.CurTreeStructure(), "N9"), "");
    EXPECT_EQ(Invisible(navigation.StoredTreeStructure(), "Node198"), "false");
    // Only the ini text changes, with no new attach, so the next read must look the switch up
    // again and start from the unpruned stored tree.
    dtm.WriteIni("[TreeView]\nHideNonActiveTreeElements=FALSE\n");
    EXPECT_EQ(Invisible(navigation.CurTreeStructure(), "Node198"), "false");
}

}  // namespace
