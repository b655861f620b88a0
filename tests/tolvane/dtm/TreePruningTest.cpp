// Pruning the delivered navigation tree by the data set of the real data model.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "DtmTestSupport.h"
#include "platform/core/FakeServices.h"
#include "platform/core/Variant.h"
#include "runtime/DTMContext.h"
#include "runtime/GUIManager.h"
#include "runtime/IPrivateGUI.h"
#include "runtime/ParameterCollection.h"
#include "runtime/UserInfo.h"
#include "tolvane/datamodel/DataModelTestSupport.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/dtm/INavigContainer.h"
#include "tolvane/dtm/NavHelpers.h"
#include "tolvane/dtm/PruneTreeByHardware.h"

namespace {

using platform::Variant;
using Keys = std::set<std::string>;

constexpr const char* kCode = "3852";

// The values one pruning depends on. The defaults mean nothing fitted, no code entered and user
// level 2, so a case names only what differs, in the order of declaration that designated
// initialisers require.
struct Inputs {
    int a = 0, b = 0, c = 0, d = 0;
    int counter1 = 0;
    int hartMode = 0;
    int communication = 0;
    const char* password = "";
    int userLevel = 2;
};

// The real data model with a new data set. The tests of the fixture share one instance, so values
// set by one case are still there when the next begins.
struct Model : tolvane::test::ModelContext {
    Model()
    {
        model->CreateModel(context);
        context.InitNewDataSet();
    }
    void Set(const char* tag, const Variant& value) { Element(tag)->TransientValue = value; }
    // Writes every input, zeros and the empty password included, so that nothing of an earlier
    // case remains in the shared model. The values are stored directly, without a change
    // notification; the pruning is called by hand afterwards.
    void Apply(const Inputs& in)
    {
        Set("p42096_32_hardware_a/p42096_32_hardware_a", Variant(int32_t(in.a)));
        Set("p42097_32_hardware_b/p42097_32_hardware_b", Variant(int32_t(in.b)));
        Set("p42098_32_hardware_c/p42098_32_hardware_c", Variant(int32_t(in.c)));
        Set("p42099_32_hardware_d/p42099_32_hardware_d", Variant(int32_t(in.d)));
        Set("p43330_32_zaehler_1_auswahl/p43330_32_zaehler_1_auswahl", Variant(int32_t(in.counter1)));
        Set("P14021_32_hart_op_mode/P14021_32_hart_op_mode", Variant(int32_t(in.hartMode)));
        Set("p43333_32_communication_select/p43333_32_communication_select",
            Variant(int32_t(in.communication)));
        Set("ServicePassword", Variant(std::string(in.password)));
        context.UserInfo().SetUserLevel(in.userLevel);
    }
};

// A test writes the settings with Ini, gets a pruned copy of the delivered tree from Pruned, and
// compares it either by its hidden keys or by its whole text. The folder and the model are shared,
// so a test has to write its own settings before it prunes.
class TreePruning : public tolvane::test::SharedFixture<Model> {
protected:
    static std::string DeliveredTree()
    {
        return tolvane::test::ReadFile(std::filesystem::path(CORVEX_SOURCE_DIR) / "data" / "XMLData" /
                                       "NavTree.xml");
    }
    static void Ini(const std::string& treeView)
    {
        Shared().folder.WriteIni("[TimeCritical]\nTrace=Off\n[TreeView]\n" + treeView);
    }
    // Parses the delivered tree anew on each call, because the pruning marks nodes in place and
    // marks of an earlier call would otherwise add up.
    static pugi::xml_document Pruned(const Inputs& in)
    {
        Shared().Apply(in);
        pugi::xml_document tree;
        EXPECT_TRUE(tree.load_string(DeliveredTree().c_str()));
        tolvane::PruneTreeByHardware(Shared().context, tree);
        return tree;
    }
    // Only the exact value "true" counts as hidden; a node with "false" or without the attribute
    // is taken as shown.
    static Keys Hidden(const pugi::xml_document& tree)
    {
        Keys keys;
        for (const pugi::xpath_node& found : tree.select_nodes("//node[@invisibleStatus='true']"))
            keys.insert(found.node().attribute("key").value());
        return keys;
    }
    // The whole document as text, for tests that must also notice a change Hidden would not see,
    // such as an added attribute with the value "false".
    static std::string Text(const pugi::xml_document& tree)
    {
        std::ostringstream out;
        tree.save(out);
        return out.str();
    }
};

constexpr const char* kOn = "HideNonActiveTreeElements=TRUE\nServiceAccessCode=3852\n";

// Every node the pruning decides on, hidden.
const Keys kAllPruned = {"Node198",  "Node199",  "Node221",  "Node242",  "Node264", "Node297", "Node300",
                         "Node313",  "Node314",  "Node336",  "Node357",  "Node379", "Node412", "Node425",
                         "Node432",  "Node433",  "Node455",  "Node491",  "Node506", "Node527", "Node549",
                         "Node584",  "Node598",  "Node659",  "Node721",  "Node784", "Node785", "Node1430",
                         "Node1432", "Node1433", "Node1434", "Node1409", "Node1410"};
// The part of kAllPruned that depends on the service code. These nodes stay hidden without the
// right code even when the hiding switch is off.
const std::vector<std::string_view> kServiceNodes = {"Node1430", "Node1432", "Node1433",
                                                     "Node1434", "Node1409", "Node1410"};
// Hidden in addition for user levels 0 and 1. Node199, Node314 and Node433 are in kAllPruned too:
// they need both the fitted module and level 2.
const Keys kLowLevel = {"Node92", "Node93", "Node94", "Node199", "Node314", "Node433", "Node1357"};

// The expected hidden keys: kAllPruned without the shown ones, then the extra ones, which win if a
// key is in both. With 3 of the 33 keys shown and kLowLevel added, 30 remain and 4 are new, which
// gives 34. set_difference needs sorted input, which the sets provide.
Keys AllBut(const Keys& shown, const Keys& plus = {})
{
    Keys hidden;
    std::set_difference(kAllPruned.begin(), kAllPruned.end(), shown.begin(), shown.end(),
                        std::inserter(hidden, hidden.end()));
    hidden.insert(plus.begin(), plus.end());
    return hidden;
}

struct Case {
    const char* name;
    Inputs in;
    Keys hidden;
};

TEST_F(TreePruning, HidesExactlyTheNodesThatDoNotApplyToTheDevice)
{
    Ini(kOn);
    // Node1432, Node1433 and Node1434 need more than the code: each also needs the value 1 in a, b
    // or c, in that order. So the case with only b at 1 shows Node1433 alone of the three. Node784
    // and Node785 need hartMode 1 and the matching communication choice.
    const Case cases[] = {
        {"nothing fitted, no code, operator", {.userLevel = 1}, AllBut({}, kLowLevel)},
        // A code not listed for a terminal (6 in C) shows nothing there; a calibration page needs level 2.
        {"operator with outputs",
         {.a = 1, .b = 4, .c = 6, .d = 0, .counter1 = 3, .hartMode = 1, .communication = 2, .userLevel = 1},
         AllBut({"Node198", "Node379", "Node659"}, kLowLevel)},
        {"maintenance with the service code",
         {.a = 1,
          .b = 1,
          .c = 1,
          .d = 2,
          .counter1 = 1,
          .hartMode = 1,
          .communication = 1,
          .password = kCode},
         AllBut({"Node198", "Node199", "Node313", "Node314", "Node432", "Node433", "Node506", "Node598",
                 "Node721", "Node784", "Node1430", "Node1432", "Node1433", "Node1434", "Node1409",
                 "Node1410"})},
        {"service code, current output in B only",
         {.a = 2,
          .b = 1,
          .c = 4,
          .d = 5,
          .counter1 = 2,
          .hartMode = 1,
          .communication = 2,
          .password = kCode},
         AllBut({"Node221", "Node313", "Node314", "Node455", "Node584", "Node659", "Node1430", "Node1433",
                 "Node1409", "Node1410"})},
        {"the HART mode not chosen",
         {.a = 1, .c = 1, .hartMode = 0, .communication = 1},
         AllBut({"Node198", "Node199", "Node432", "Node433"})},
        {"HART terminal C",
         {.a = 1, .c = 1, .hartMode = 1, .communication = 2},
         AllBut({"Node198", "Node199", "Node432", "Node433", "Node785"})},
    };
    // The sets must be equal, so a node hidden too many fails the case just as one hidden too few.
    for (const Case& c : cases) EXPECT_EQ(Hidden(Pruned(c.in)), c.hidden) << c.name;
}

TEST_F(TreePruning, OnlyTheRightCodeShowsTheServiceNodes)
{
    Ini(kOn);
    // Node1433 and Node1434 are left out, because only a is fitted here and they would stay hidden
    // even with the right code.
    const Keys service = {"Node1430", "Node1432", "Node1409", "Node1410"};
    // A shortened code, a lengthened one and one with a leading blank must all fail: the entry has
    // to match as a whole, without trimming.
    for (const char* wrong : {"", "3853", "385", "38521", " 3852", "0000"}) {
        const Keys hidden = Hidden(Pruned({.a = 1, .password = wrong}));
        for (const std::string& key : service) EXPECT_TRUE(hidden.count(key)) << wrong << " " << key;
    }
    const Keys granted = Hidden(Pruned({.a = 1, .password = kCode}));
    for (const std::string& key : service) EXPECT_FALSE(granted.count(key)) << key;
}

TEST_F(TreePruning, TheCodeComesFromTheSettingsAndNoSettingGrantsNothing)
{
    // A code with letters shows that the comparison is by text and that the value comes from the
    // ini, since the usual code is refused on the next check.
    Ini("HideNonActiveTreeElements=TRUE\nServiceAccessCode=7q1z\n");
    EXPECT_FALSE(Hidden(Pruned({.password = "7q1z"})).count("Node1430"));
    EXPECT_TRUE(Hidden(Pruned({.password = kCode})).count("Node1430"));
    for (const char* setting :
         {"HideNonActiveTreeElements=TRUE\n", "HideNonActiveTreeElements=TRUE\nServiceAccessCode=\n"}) {
        Ini(setting);
        // An empty entry equals an empty setting, yet it must not open the service nodes; a
        // missing or empty setting grants nothing.
        for (const char* entered : {"", kCode})
            EXPECT_TRUE(Hidden(Pruned({.password = entered})).count("Node1430")) << setting << entered;
    }
}

TEST_F(TreePruning, TheSwitchDecidesWhetherTheTreeIsTouched)
{
    const Inputs observer = {.userLevel = 0};
    for (const char* on : {"true", "True", "TRUE"}) {
        // The switch ignores case. No service code is set here, so the service nodes are among the
        // hidden ones as well.
        Ini(std::string("HideNonActiveTreeElements=") + on + "\n");
        EXPECT_EQ(Hidden(Pruned(observer)), AllBut({}, kLowLevel)) << on;
    }
    pugi::xml_document delivered;
    delivered.load_string(DeliveredTree().c_str());
    // Off, only the service nodes are hidden, as long as the service code has not been entered.
    pugi::xml_document withoutService;
    withoutService.reset(delivered);
    // Marked by the program's own function, so that the attribute is written the same way and the
    // two texts can be compared whole.
    tolvane::SetNodesInvisible(kServiceNodes, withoutService);
    for (const char* off : {"HideNonActiveTreeElements=1\n", "HideNonActiveTreeElements=YES\n",
                            "HideNonActiveTreeElements=\n", "Other=TRUE\n"}) {
        Ini(off);
        EXPECT_EQ(Text(Pruned(observer)), Text(withoutService)) << off;
    }
    // With hiding off and the right code entered, even a level 0 user gets the delivered tree
    // unchanged.
    Ini("HideNonActiveTreeElements=NO\nServiceAccessCode=3852\n");
    EXPECT_EQ(Text(Pruned({.password = kCode, .userLevel = 0})), Text(delivered));
}

TEST_F(TreePruning, SettingsThatCannotBeReadKeepTheServiceNodesHiddenWhateverIsEntered)
{
    pugi::xml_document delivered;
    delivered.load_string(DeliveredTree().c_str());
    // Starts from what the delivered file itself marks as hidden. Neither the fitted modules nor
    // kLowLevel are considered, because unreadable settings leave the hiding switch off.
    Keys expected = Hidden(delivered);
    for (std::string_view key : kServiceNodes) expected.emplace(key);
    const std::filesystem::path ini = Shared().folder.Path() / "Resources" / "DTM.ini";
    struct Case {
        const char* what;
        std::optional<std::string> text;  // none: no file
    };
    // The binary text begins with a valid switch and the right code, so a reader that used the
    // lines before the zero byte would hide other nodes and show the service nodes.
    const Case cases[] = {
        {"missing", std::nullopt},
        {"empty", ""},
        {"binary", std::string("[TreeView]\nHideNonActiveTreeElements=TRUE\nServiceAccessCode=3852\n") +
                       std::string(1, '\0') + "\x7F\x01"},
        {"not settings", "\x89PNG garbage without sections"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removed for every case, so that "missing" does not find the file the case or test before
        // it left.
        std::filesystem::remove(ini);
        if (c.text) Shared().folder.WriteIni(*c.text);
        // A level-1 user with the code that a default build would know, and every module fitted.
        EXPECT_EQ(Hidden(Pruned({.a = 1, .b = 1, .c = 1, .d = 2, .password = kCode, .userLevel = 1})),
                  expected);
    }
}

TEST_F(TreePruning, KeysWithoutANodeArePassedOver)
{
    pugi::xml_document tree;
    tree.load_string(
        "<treeview><node key=\"Node92\"/><node key=\"Other\" invisibleStatus=\"false\"/></treeview>");
    // The unknown key comes first, which shows that the walk goes on after it and still reaches
    // Node92.
    tolvane::SetNodesInvisible({"Missing", "Node92"}, tree);
    EXPECT_EQ(Hidden(tree), Keys{"Node92"});
}

}  // namespace

namespace {

// The rebuilt tree reaches the open main user interfaces when an input of the pruning changes.

class MainUi : public runtime::IPrivateGUI, public tolvane::INavigContainer {
public:
    bool CloseGUI() override { return true; }
    void LockStateChanged(bool) override {}
    void ParameterChanged(const std::shared_ptr<runtime::IPrivateDataElement>&) override {}
    void ParameterSetChanged() override {}
    void ValidateParameters() override {}
    void SetLanguage(int32_t) override {}
    // Keeps every tree pushed to this interface, in order; the tests look at the last one.
    void GuiTreeStructure(const std::string& tree) override { trees.push_back(tree); }
    std::vector<std::string> trees;
};

// Gives the attribute's text. A missing attribute reads as empty, so a test that expects "false"
// needs the value to be written in the tree.
std::string InvisibleIn(const std::string& tree, const char* key)
{
    pugi::xml_document doc;
    doc.load_string(tree.c_str());
    return tolvane::NavHelpers::FindNodeByAttribute(doc, "key", key).attribute("invisibleStatus").value();
}

TEST(TreePruningFollowsTheDataSet, ServiceCodeAndHartModeChangesPushAFreshTree)
{
    platform::FakeServices services;
    tolvane::dtmtest::DtmFolder folder("pruning",
                                       std::string("[TimeCritical]\nTrace=Off\n[TreeView]\n") + kOn);
    auto dtm = tolvane::DTMMain::Create();
    ASSERT_TRUE(dtm->Environment("Tag1", std::make_shared<tolvane::dtmtest::RecordingContainer>()));
    ASSERT_TRUE(dtm->InitNew(tolvane::dtmtest::kDeviceType));
    runtime::DTMContext& context = *dtm->DTMContext();
    context.UserInfo().SetUserLevel(2);
    auto ui = std::make_shared<MainUi>();
    // Registered before the first change, since the trees reach only interfaces that are open.
    context.GUIManager().RegisterGUI("main", ui, true);
    // Sets a value, announces it and returns the latest tree. If a change pushed nothing, the tree
    // before it would come back, so the checks below alternate between hidden and shown to catch
    // that.
    const auto change = [&](const char* tag, const Variant& value) {
        const auto element = context.Parameters().Item(tag);
        element->LetTransientValue(value);
        context.Parameters().NotifyChanged(element, "");
        return ui->trees.empty() ? std::string() : ui->trees.back();
    };

    EXPECT_EQ(InvisibleIn(change("ServicePassword", Variant(std::string("1111"))), "Node1430"), "true");
    EXPECT_EQ(InvisibleIn(change("ServicePassword", Variant(std::string(kCode))), "Node1430"), "false");
    // Module and communication choice are set first, so that the HART mode alone decides about
    // Node784 in the two checks that follow.
    change("p42096_32_hardware_a/p42096_32_hardware_a", Variant(int32_t(1)));
    change("p43333_32_communication_select/p43333_32_communication_select", Variant(int32_t(1)));
    EXPECT_EQ(
        InvisibleIn(change("P14021_32_hart_op_mode/P14021_32_hart_op_mode", Variant(int32_t(1))), "Node784"),
        "false");
    EXPECT_EQ(
        InvisibleIn(change("P14021_32_hart_op_mode/P14021_32_hart_op_mode", Variant(int32_t(0))), "Node784"),
        "true");
    context.GUIManager().UnregisterGUI("main");
}

TEST(TreePruningFollowsTheDataSet, SettingsThatCannotBeReadAreShownOnceNamingTheFile)
{
    struct Case {
        const char* what;
        std::optional<std::string> text;  // none: removed after the DTM was made
        const char* says;
    };
    const Case cases[] = {
        {"missing", std::nullopt, "is missing or cannot be read"},
        {"binary", std::string("[TreeView]\nHideNonActiveTreeElements=TRUE\n") + std::string(1, '\0'),
         "is damaged: it is not a text file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::FakeServices services;
        // Each case has its own services and folder, so the message count starts at zero. The
        // "missing" case also gets a file first, which is deleted before the DTM is created.
        tolvane::dtmtest::DtmFolder folder(std::string("pruning_") + c.what, c.text.value_or(""));
        const std::filesystem::path ini = folder.Path() / "Resources" / "DTM.ini";
        if (!c.text) std::filesystem::remove(ini);
        auto dtm = tolvane::DTMMain::Create();
        ASSERT_TRUE(dtm->Environment("Tag1", std::make_shared<tolvane::dtmtest::RecordingContainer>()));
        ASSERT_TRUE(dtm->InitNew(tolvane::dtmtest::kDeviceType));
        runtime::DTMContext& context = *dtm->DTMContext();
        context.UserInfo().SetUserLevel(1);
        auto ui = std::make_shared<MainUi>();
        context.GUIManager().RegisterGUI("main", ui, true);
        // The entry differs from the one before each time, so three changes are announced and
        // three chances to show the message again arise.
        for (const char* entered : {"3852", "1111", "3852"}) {
            const auto element = context.Parameters().Item("ServicePassword");
            element->LetTransientValue(Variant(std::string(entered)));
            context.Parameters().NotifyChanged(element, "");
            ASSERT_FALSE(ui->trees.empty());
            EXPECT_EQ(InvisibleIn(ui->trees.back(), "Node1430"), "true") << entered;
        }
        // One message for the whole run of the case, although the settings could not be used for
        // any of the three entries.
        ASSERT_EQ(services.messageBox->calls.size(), 1u);
        const std::string& prompt = services.messageBox->calls[0].prompt;
        EXPECT_NE(prompt.find(ini.string()), std::string::npos) << prompt;
        EXPECT_NE(prompt.find(c.says), std::string::npos) << prompt;
        context.GUIManager().UnregisterGUI("main");
    }
}

}  // namespace
