// A parameter document that is refused changes nothing: every value, unit, status and derived value
// of the data set and its data state are as before, and each refused variable is named by its label
// with the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frame/app/session/FrameSession.h"
#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"
#include "tests/runtime/TempFolder.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMMain.h"

namespace {

using frame::FrameSession;
using frame::SessionOptions;

constexpr const char* kSpeedUnit = "p42202_32_einheitxgeschwindigkeit/p42202_32_einheitxgeschwindigkeit";
// Follows the speed unit; 0 to 10 m/s, which is 0 to 32.8 ft/s.
constexpr const char* kCutoff = "s42406_32_smu/p33163_32_smuschwelle";
// 19 values show this label: a refusal names the value with its tag as well.
constexpr const char* kCutoffNamed =
    "Flow velocity below which the flow is taken as zero (s42406_32_smu/p33163_32_smuschwelle)";
constexpr const char* kAssembly = "p14007_32_hart_final_assembly_nr/p14007_32_hart_final_assembly_nr";
constexpr const char* kPassword = "p43160_32_passwort_quick_setup/p43160_32_passwort_quick_setup";
// A 4-byte float in the unit of its volume-flow unit (the family's 100 % value).
constexpr const char* kRange =
    "s42409_32_messbereich_a_volumendurchfluss/p42204_32_100xxwert_volumendurchfluss_a";

// Name and value go in without escaping, so neither may contain a quote, & or <. A unit follows
// its number in brackets, as in "150[l/s]". The line break at the end puts each variable on a line
// of its own, which the line numbers in a refusal rely on.
std::string Variable(const std::string& name, const std::string& value)
{
    return "<DtmVariable name=\"" + name + "\"><fdt:Value><fdt:Display string=\"" + value +
           "\"/></fdt:Value></DtmVariable>\n";
}

std::string Document(const std::vector<std::string>& variables)
{
    std::string doc = "<FDT><DtmParameter><DtmVariables>\n";
    for (const std::string& v : variables) doc += v;
    return doc + "</DtmVariables></DtmParameter></FDT>";
}

// Everything of an element a refused document might have touched.
struct ElementState {
    platform::Variant transient, persistent, device;
    int unit = 0;
    int32_t status = 0;
    std::string description;
    bool operator==(const ElementState& o) const
    {
        return transient.SameAs(o.transient) && persistent.SameAs(o.persistent) && device.SameAs(o.device) &&
               unit == o.unit && status == o.status && description == o.description;
    }
};

struct DataSetState {
    std::map<std::string, ElementState> elements;
    int32_t modification = 0;
};

// Takes a snapshot to compare with a later one. Elements that are not a clsDataElement are passed
// over, so Differing() says nothing about them. The values in braces must keep the order of the
// members of ElementState.
DataSetState StateOf(runtime::DTMContext& context)
{
    DataSetState state;
    for (const auto& item : context.Parameters().Elements()) {
        const auto* e = dynamic_cast<const tolvane::clsDataElement*>(item.get());
        if (!e) continue;
        state.elements[e->Name] = {e->TransientValue, e->PersistentValue, e->DeviceValue,
                                   e->nUnit,          e->StatusWord(),    e->Description};
    }
    state.modification = context.Parameters().ModificationState();
    return state;
}

// Returns names instead of a yes or no, so a failed comparison with an empty list prints which
// elements changed. An element that has vanished counts as changed.
std::vector<std::string> Differing(const DataSetState& before, const DataSetState& after)
{
    std::vector<std::string> names;
    for (const auto& [name, state] : before.elements) {
        const auto it = after.elements.find(name);
        if (it == after.elements.end() || !(it->second == state)) names.push_back(name);
    }
    if (before.modification != after.modification) names.push_back("(modification state)");
    return names;
}

// The project file is made once and shared by the tests of the suite. A test that writes to a
// project has to work on a copy, or the others would start from its changes.
class RefusedDocument : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = std::make_unique<runtime::test::TempFolder>("refused_document");
        project_ = (folder_->Path() / "project.xml").string();
        std::ostringstream out, err;
        SessionOptions o;
        o.verb = "upload";
        FrameSession session(o, out, err);
        // The steps depend on each other, and the chain stops at the first one that fails; err
        // then holds what the session reported.
        EXPECT_TRUE(session.Open() && session.Transfer(true) && session.SaveProject(project_)) << err.str();
        EXPECT_TRUE(session.Close());
    }
    // Lets go of the folder after the last test of the suite instead of at the end of the program.
    static void TearDownTestSuite() { folder_.reset(); }

    static std::unique_ptr<runtime::test::TempFolder> folder_;
    static std::string project_;
    std::ostringstream out;
    std::ostringstream err;
};

std::unique_ptr<runtime::test::TempFolder> RefusedDocument::folder_;
std::string RefusedDocument::project_;

TEST_F(RefusedDocument, LeavesTheDataSetAsItWasAndNamesEachRefusal)
{
    SessionOptions o;
    o.verb = "parameters";
    o.project = project_;
    FrameSession session(o, out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    tolvane::DTMMain& dtm = *session.Dtm();
    runtime::DTMContext& context = *dtm.DTMContext();
    // The speed in ft/s: the cutoff of 30 fits there, not in m/s.
    ASSERT_TRUE(dtm.SetParameters("", Document({Variable(kSpeedUnit, "20")})))
        << dtm.LastSetParametersError();
    // Read after the unit was set, so this is the cutoff in ft/s. Each refused document has to
    // leave exactly this text.
    const std::string cutoff = platform::CStr(context.Parameters().Item(kCutoff)->GetTransientValue());

    struct Case {
        const char* what;
        std::vector<std::string> variables;
        std::vector<std::string> said;  // in the refusal, in this order
    };
    // In the first three cases the unit code 21 is fine by itself. It would show as a change from
    // 20 if a document were applied up to the value that fails. In the first case 30 lies within
    // the 32.8 allowed in ft/s but not within the range under code 21, so it is refused only when
    // checked against the unit named earlier in the same document.
    const Case cases[] = {
        {"a value checked against the unit set before it",
         {Variable(kSpeedUnit, "21"), Variable(kCutoff, "30")},
         {"Nothing of the parameter document was set: one value fails its check.",
          std::string(kCutoffNamed) + ": the value \"30\" fails its check: it is out of range"}},
        {"one parameter twice",
         {Variable(kCutoff, "1"), Variable(kSpeedUnit, "21"), Variable(kCutoff, "2")},
         // Named twice, no value fails its check: neither is taken.
         {"Nothing of the parameter document was set: 2 of its values cannot be taken.",
          std::string(kCutoffNamed) + ": named more than once", "line 2 gives \"1\"", "line 4 gives \"2\""}},
        {"a name the data set lacks after a value taken",
         {Variable(kSpeedUnit, "21"), Variable("Nowhere/X", "1")},
         {"\"Nowhere/X\": the data set holds no parameter of this name"}},
        {"a unit code of no list", {Variable(kSpeedUnit, "20.5")}, {"it is no value of its list"}},
        {"no number, beside a number out of range",
         {Variable(kCutoff, "abc"), Variable(kAssembly, "13.5")},
         {"2 values fail their check", "the value \"abc\" fails its check: it is not a number"}},
        {"a fraction for a whole number, and a float beyond a single in a unit",
         {Variable(kAssembly, "13.5"), Variable(kPassword, "0.5"), Variable(kRange, "3.5e38[m\xC2\xB3/h]")},
         {"3 values fail their check",
          "Final assembly number of the device: the value \"13.5\" fails its check: it is not a whole number",
          "Password of the device's quick setup menu (0 to 9999): the value \"0.5\" fails its check: it is "
          "not a whole number",
          "the value \"3.5e38[m\xC2\xB3/h]\" fails its check: it is out of range"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DataSetState before = StateOf(context);
        EXPECT_FALSE(dtm.SetParameters("", Document(c.variables)));
        EXPECT_EQ(Differing(before, StateOf(context)), std::vector<std::string>{});
        EXPECT_EQ(platform::CStr(context.Parameters().Item(kCutoff)->GetTransientValue()), cutoff);
        const std::string& why = dtm.LastSetParametersError();
        size_t at = 0;
        for (const std::string& text : c.said) {
            // Searching on from the last match is what enforces the order. Once a text is missing,
            // at stays at npos and the texts after it are reported as well.
            at = why.find(text, at);
            EXPECT_NE(at, std::string::npos) << text << "\n in: " << why;
        }
        EXPECT_EQ(why.find("was not taken"), std::string::npos) << why;
        // The headline says "fail(s) their/its check" exactly when every value named does.
        std::istringstream lines(why);
        std::string headline, line;
        // The first line sums up the refusal; the lines after it each have to name a failed check
        // for everyLineFails to stay true.
        std::getline(lines, headline);
        bool everyLineFails = true;
        while (std::getline(lines, line)) everyLineFails &= line.find(" fails its check: ") != std::string::npos;
        const bool saysFails = headline.find("its check") != std::string::npos ||
                               headline.find("their check") != std::string::npos;
        // For the parameter named twice, the headline says "cannot be taken" and the lines say
        // "named more than once", so both flags are false and agree. A message without this
        // headline is not compared.
        if (headline.find("Nothing of the parameter document was set") != std::string::npos) {
            EXPECT_EQ(saysFails, everyLineFails) << why;
        }
    }
    // Every refused value is named, however many: a fraction for each of 25 whole numbers.
    std::vector<std::string> fractions;
    for (const auto& item : context.Parameters().Elements()) {
        const auto* e = dynamic_cast<const tolvane::clsDataElement*>(item.get());
        // Takes the first 25 elements of a whole-number type that have a write command and are
        // neither internal nor secret. 2.5 cannot be right for any of them.
        if (fractions.size() < 25 && e && e->ValueType >= 3 && e->ValueType <= 7 &&
            e->HARTParamWriteCommand > 0 && !e->Internal() && !e->Secret())
            fractions.push_back(Variable(e->Name, "2.5"));
    }
    ASSERT_EQ(fractions.size(), 25u);
    EXPECT_FALSE(dtm.SetParameters("", Document(fractions)));
    const std::string& why = dtm.LastSetParametersError();
    // A headline and 25 lines without a break at the end make 25 line breaks.
    EXPECT_EQ(std::count(why.begin(), why.end(), '\n'), 25) << why;
    // The list must not be cut short with a count of further values. A name given twice would also
    // bring in this word, but here each name comes once.
    EXPECT_EQ(why.find("more"), std::string::npos) << why;
    // The same values one after the other are taken: the cutoff in the unit it meets.
    EXPECT_TRUE(dtm.SetParameters("", Document({Variable(kSpeedUnit, "21"), Variable(kCutoff, "3")})))
        << dtm.LastSetParametersError();
    EXPECT_EQ(platform::CStr(context.Parameters().Item(kCutoff)->GetTransientValue()), "3");
    EXPECT_TRUE(session.Close());
}

}  // namespace

namespace {

// Read as binary, so line ends are not translated and the comparison really is byte for byte.
std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// A unit that one value of its family cannot be given in is refused by `set` whole: the run fails, names
// the value, and the project stays byte for byte; in a unit every value fits, each one follows.
TEST_F(RefusedDocument, AUnitAValueCannotFollowLeavesTheProjectAsItWas)
{
    constexpr const char* kFlowUnit = "p42206_32_einheitxvolumendurchfluss/p42206_32_einheitxvolumendurchfluss";
    constexpr const char* kUpper =
        "s42409_32_messbereich_a_volumendurchfluss/p42204_32_100xxwert_volumendurchfluss_a";
    const std::string project = (folder_->Path() / "unit_family.xml").string();
    // This test saves into the project, so it leaves the shared one alone.
    std::filesystem::copy_file(project_, project, std::filesystem::copy_options::overwrite_existing);
    // Runs one complete `set` session for a single variable and returns its exit code: 0 when the
    // value is taken, 1 when it is refused. err is emptied first, so its text belongs to the
    // latest run.
    const auto set = [&](const std::string& name, const std::string& value) {
        const std::string document = (folder_->Path() / "unit_family_set.xml").string();
        std::ofstream(document, std::ios::trunc) << Document({Variable(name, value)});
        SessionOptions o;
        o.verb = "set";
        o.project = project;
        o.verbFile = document;
        err.str({});
        return FrameSession(o, out, err).Run();
    };
    // Opens the project anew, so the answer comes from the file and not from the session that
    // wrote it. The text joins the value and its unit code: "540 #19" is 540 in unit 19. It is put
    // together before the session closes, while the element is still there.
    const auto stored = [&](const std::string& name) {
        SessionOptions o;
        o.verb = "parameters";
        o.project = project;
        FrameSession session(o, out, err);
        EXPECT_TRUE(session.Open()) << err.str();
        const auto* e = dynamic_cast<const tolvane::clsDataElement*>(
            session.Dtm()->DTMContext()->Parameters().Item(name).get());
        const std::string text = platform::CStr(e->TransientValue) + " #" + std::to_string(e->nUnit);
        EXPECT_TRUE(session.Close());
        return text;
    };
    ASSERT_EQ(set(kFlowUnit, "24"), 0) << err.str();
    // Fits a 4-byte float, whose largest value is about 3.4e38, as long as the unit stays l/s.
    ASSERT_EQ(set(kUpper, "1e38[l/s]"), 0) << err.str();
    const std::string before = FileText(project);

    // 1e38 l/s is 3.6e38 m³/h, beyond every 4-byte float.
    EXPECT_EQ(set(kFlowUnit, "19"), 1);
    EXPECT_NE(err.str().find("the unit m³/h was not taken and nothing was changed: the value 1E+38 [l/s]"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(FileText(project), before);
    EXPECT_EQ(stored(kUpper), "1E+38 #24");
    // The unit parameter holds the code as its value and has no unit of its own, hence the 0.
    EXPECT_EQ(stored(kFlowUnit), "24 #0");

    // 150 l/s times 3.6 is 540 m³/h. The unit change refused before now succeeds, which shows that
    // the large value stood in its way and not the unit code.
    ASSERT_EQ(set(kUpper, "150[l/s]"), 0) << err.str();
    EXPECT_EQ(set(kFlowUnit, "19"), 0) << err.str();
    EXPECT_EQ(stored(kUpper), "540 #19");
}
