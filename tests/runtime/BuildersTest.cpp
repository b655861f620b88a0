/*
 * Runs the builders that turn a data set into XML, and for parameters back again, against elements
 * held in memory. DocElement writes and reads the small value form the tests exchange; the fixture
 * adds such elements to its context and points that context at a folder of the test's own, where
 * builders find their input files. The fixture's tests then compare names, values and flags picked
 * out of the built text. The import tests also look at the elements afterwards, since a refused
 * document must leave them unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "ExchangeTestSupport.h"
#include "TempFolder.h"
#include "platform/core/VbConv.h"
#include "platform/core/XmlHelpers.h"
#include "runtime/DocumentationBuilder.h"
#include "runtime/FdtDocument.h"
#include "runtime/FunctionListBuilder.h"
#include "runtime/InformationBuilder.h"
#include "runtime/ParameterDocument.h"
#include "runtime/XMLHelper.h"

namespace {

using namespace runtime;
using namespace runtime::exchangetest;

// An element that writes and reads its value as the display text, as the data element does.
class DocElement : public TestElement {
public:
    using TestElement::TestElement;

    // Writes the value as fdt:Value and fdt:Display, the same path ReadFromDtmVariable follows, so
    // an export can be fed back. writeAccess becomes the text "true" or "false" and stands ahead
    // of the display string; the read-only test searches backwards from the value to find it.
    bool WriteToDtmVariable(pugi::xml_node node, DTMContext* context) override
    {
        node.append_attribute("descriptor") = "d";
        pugi::xml_node value = node.append_child("fdt:Value");
        value.append_attribute("writeAccess") = Downloaded(context);
        value.append_child("fdt:Display").append_attribute("string") = platform::CStr(transient).c_str();
        if (!exportedStatus.empty()) node.append_attribute("statusFlag") = exportedStatus.c_str();
        return true;
    }
    std::string exportedStatus;  // the status the element exports; none when empty
    // Written by a download, itself or with its group: the write access it exports.
    bool Downloaded(DTMContext* context) const
    {
        constexpr int32_t kDownload = 2;
        if (GetElementMode() & kDownload) return true;
        const std::string name = GetName();
        // The element's own bit has been asked above; now its group decides, whose name runs up to
        // and including the last slash. "Obj/Flow" with mode 144 lacks the bit, but "Obj/" with
        // mode 3 has it, so Flow is writable. "DataStatus" has no slash and therefore no group.
        const size_t slash = name.rfind('/');
        if (!context || slash == std::string::npos) return false;
        const auto group = context->Parameters().Find(name.substr(0, slash + 1));
        return group && (group->GetElementMode() & kDownload) != 0;
    }
    // Takes the display text into transient. A missing string or the text "bad" returns false and
    // leaves transient as it was, which gives the tests a value they can have refused at will.
    bool ReadFromDtmVariable(pugi::xml_node node, DTMContext*) override
    {
        // The status is noted before the value is looked at, and an absent flag leaves the old one
        // in place, so a test that reads statusTaken clears it first.
        if (pugi::xml_attribute flag = node.attribute("statusFlag")) statusTaken = flag.value();
        pugi::xml_attribute s = node.child("fdt:Value").child("fdt:Display").attribute("string");
        if (!s || std::string(s.value()) == "bad") return false;
        transient = platform::Variant(std::string(s.value()));
        return true;
    }
    std::string statusTaken;
    bool WriteToDocVariable(pugi::xml_node node, DTMContext*) override
    {
        node.append_attribute("fdt:display") = platform::CStr(transient).c_str();
        return true;
    }
};

class BuildersTest : public ::testing::Test {
protected:
    // The body runs after all members are built, so folder can be used here although it is
    // declared below rig. The path is given with its closing slash.
    BuildersTest() { rig.context.XMLHelpers().SetPath(folder.string() + "/"); }

    // The calls to Add set the data set's order, which the expected lists follow. The element
    // stays shared with the caller, so a test can change or read it after an import.
    std::shared_ptr<DocElement> Add(const std::string& name, int32_t mode, const std::string& value)
    {
        auto e = std::make_shared<DocElement>(name, 3, 3, mode);
        e->transient = platform::Variant(value);
        rig.context.Parameters().Add(e);
        return e;
    }

    void Write(const std::string& file, const std::string& text) { std::ofstream(folder / file) << text; }

    // Collects one attribute from the elements of a name. An element without the attribute gives
    // an empty string and is not skipped, so the list also shows how many elements there are.
    // Names are given with their prefix, as in "fdt:Display".
    static std::vector<std::string> Attributes(const std::string& xml, const char* element,
                                               const char* attribute)
    {
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_string(xml.c_str())) << xml;
        std::vector<std::string> values;
        for (pugi::xml_node n : FdtDocument::Elements(doc, element))
            values.push_back(n.attribute(attribute).value());
        return values;
    }

    Rig rig;
    // Named after the running test, so the tests do not share files. folder is initialised from
    // temp and has to stay below it.
    const runtime::test::TempFolder temp{std::string("builders_") +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name()};
    const std::filesystem::path folder = temp.Path();
};

TEST_F(BuildersTest, ParameterDocumentListsTheDeviceParametersAndTakesThemBack)
{
    // The group has mode 3 and so makes both children writable, although neither 144 nor 1
    // contains bit 2. That is what lets the import below change Unit.
    Add("Obj/", 3, "");
    auto flow = Add("Obj/Flow", 144, "12.5");  // travels with its object
    auto unit = Add("Obj/Unit", 1, "m3/h");
    Add("DataStatus", 144, "1");
    Add("~/Tag", 144, "local");  // DTM-local: its group is no element
    ParameterDocument pd;

    const std::string all = pd.GetParameters(rig.context, "", ParameterDocument::kDeviceParameters);
    EXPECT_EQ(Attributes(all, "DtmVariable", "name"), (std::vector<std::string>{"Obj/Flow", "Obj/Unit"}));
    EXPECT_EQ(Attributes(all, "fdt:Display", "string"), (std::vector<std::string>{"12.5", "m3/h"}));
    // With 0 in place of the device filter, DataStatus and "~/Tag" join the list. "Obj/" is in
    // neither list: here a group only lends its mode to its children.
    EXPECT_EQ(Attributes(pd.GetParameters(rig.context, "", 0), "DtmVariable", "name"),
              (std::vector<std::string>{"Obj/Flow", "Obj/Unit", "DataStatus", "~/Tag"}));
    EXPECT_EQ(Attributes(pd.GetParameters(rig.context, "Obj/Unit", 64), "DtmVariable", "name"),
              (std::vector<std::string>{"Obj/Unit"}));
    EXPECT_TRUE(Attributes(pd.GetParameters(rig.context, "Other/", 64), "DtmVariable", "name").empty());

    // Back: every variable to its element, announced.
    flow->transient = platform::Variant("0");
    unit->transient = platform::Variant("l/s");
    // Both values were overwritten so that the old ones can only come from the document, and the
    // log is cleared so that it holds just what the import announces.
    rig.model->log.clear();
    EXPECT_TRUE(pd.SetParameters(all, rig.context, "", 64)) << pd.LastErrorText();
    EXPECT_EQ(platform::CStr(flow->transient), "12.5");
    EXPECT_EQ(platform::CStr(unit->transient), "m3/h");
    EXPECT_EQ(rig.model->log, (std::vector<std::string>{"changed Obj/Flow", "changed Obj/Unit"}));
}

// A value the export cannot write is left out and named, each one: the caller says the export lacks it.
TEST_F(BuildersTest, ParameterDocumentNamesEveryValueItCouldNotWrite)
{
    Add("Obj/", 3, "");
    Add("Obj/Flow", 144, "12.5");
    for (const char* name : {"Obj/List", "Obj/Other"})
        Add(name, 144, "")->transient = platform::Variant(platform::VariantArray{});  // no text of it
    ParameterDocument pd;
    const std::string all = pd.GetParameters(rig.context, "", ParameterDocument::kDeviceParameters);
    EXPECT_EQ(Attributes(all, "DtmVariable", "name"), (std::vector<std::string>{"Obj/Flow"}));
    for (const char* name : {"\"Obj/List\" could not be written", "\"Obj/Other\" could not be written"})
        EXPECT_NE(pd.LastErrorText().find(name), std::string::npos) << pd.LastErrorText();
    // The same pd is used again, this time without the two arrays, so the empty error text below
    // shows that an export starts its own list of failures.
    EXPECT_EQ(Attributes(pd.GetParameters(rig.context, "Obj/Flow", 0), "DtmVariable", "name"),
              (std::vector<std::string>{"Obj/Flow"}));
    EXPECT_EQ(pd.LastErrorText(), "") << "a later export that writes every value names none";
}

TEST_F(BuildersTest, ParameterDocumentReportsWhatItCouldNotApply)
{
    auto flow = Add("Obj/Flow", 3, "1");
    Add("DataStatus", 144, "1");
    ParameterDocument pd;
    const std::string doc =
        "<FDT><DtmVariables>"
        "<DtmVariable name='Nowhere/X'><fdt:Value><fdt:Display string='1'/></fdt:Value></DtmVariable>"
        "<DtmVariable name='Obj/Flow'><fdt:Value><fdt:Display string='7'/></fdt:Value></DtmVariable>"
        "<DtmVariable name='DataStatus'><fdt:Value><fdt:Display string='2'/></fdt:Value></DtmVariable>"
        "</DtmVariables></FDT>";
    EXPECT_FALSE(pd.SetParameters(doc, rig.context, "", 64));
    EXPECT_EQ(platform::CStr(flow->transient), "1") << "a refused document changes nothing";
    EXPECT_NE(pd.LastErrorText().find("Nowhere/X"), std::string::npos) << pd.LastErrorText();

    const std::string refused =
        "<FDT><DtmVariables><DtmVariable name='Obj/Flow'><fdt:Value><fdt:Display string='bad'/></fdt:Value>"
        "</DtmVariable></DtmVariables></FDT>";
    EXPECT_FALSE(pd.SetParameters(refused, rig.context, "", 64));
    EXPECT_NE(pd.LastErrorText().find("not taken"), std::string::npos) << pd.LastErrorText();

    // Two more ways to be refused: text that breaks off and cannot be parsed, and well-formed XML
    // without a DtmVariables element. Flow is still "1" after both.
    EXPECT_FALSE(pd.SetParameters("<FDT><DtmVariables>", rig.context, "", 64));
    EXPECT_NE(pd.LastErrorText().find("could not be read"), std::string::npos) << pd.LastErrorText();
    EXPECT_FALSE(pd.SetParameters("<FDT/>", rig.context, "", 64));
    EXPECT_EQ(platform::CStr(flow->transient), "1");
}

// Whatever refuses a document, every element ends as it was, each refused variable is named, and
// the caller's put-back runs once when anything had been applied.
TEST_F(BuildersTest, ARefusedDocumentLeavesEveryElementAsItWas)
{
    auto flow = Add("Obj/Flow", 3, "1");
    auto unit = Add("Obj/Unit", 3, "m3/h");
    Add("Obj/Serial", 1, "A-17");
    // Ends in a line break, so each variable has a line of its own and the line numbers in the
    // messages can be counted.
    auto variable = [](const std::string& name, const std::string& value) {
        return "<DtmVariable name='" + name + "'><fdt:Value><fdt:Display string='" + value +
               "'/></fdt:Value></DtmVariable>\n";
    };
    // The import goes on past a refusal: with "bad" for Flow and a good value for Unit, Unit is
    // still applied, so applies is true in either order. A repeated name is found before anything
    // is applied, so applies is false there, and refused holds the name twice, once for each line
    // it stands on.
    const struct {
        const char* what;
        std::string variables;
        std::vector<std::string> refused;
        bool applies;  // something was applied before the refusal
    } cases[] = {
        {"a refusal after a taken value",
         variable("Obj/Unit", "l/s") + variable("Obj/Flow", "bad"),
         {"Obj/Flow"},
         true},
        {"a refusal before a taken value",
         variable("Obj/Flow", "bad") + variable("Obj/Unit", "l/s"),
         {"Obj/Flow"},
         true},
        {"an unknown name", variable("Obj/Flow", "7") + variable("Nowhere/X", "1"), {"Nowhere/X"}, true},
        {"a new read-only value",
         variable("Obj/Flow", "7") + variable("Obj/Serial", "B"),
         {"Obj/Serial"},
         true},
        {"one name twice",
         variable("Obj/Flow", "7") + variable("Obj/Unit", "l/s") + variable("Obj/Flow", "8"),
         {"Obj/Flow", "Obj/Flow"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string doc = "<FDT><DtmVariables>\n" + c.variables + "</DtmVariables></FDT>";
        // The first round gives no putBack, so SetParameters has to restore the elements itself.
        // The second gives one that resets the same two elements, and counts how often it is
        // called.
        for (const bool own : {false, true}) {
            ParameterDocument pd;
            int putBacks = 0;
            ParameterDocument::Checks checks;
            if (own)
                checks.putBack = [&] {
                    ++putBacks;
                    flow->transient = platform::Variant("1");
                    unit->transient = platform::Variant("m3/h");
                };
            EXPECT_FALSE(pd.SetParameters(doc, rig.context, "", 64, checks));
            EXPECT_EQ(platform::CStr(flow->transient), "1");
            EXPECT_EQ(platform::CStr(unit->transient), "m3/h");
            std::vector<std::string> refused;
            for (const ExchangeFailure& r : pd.Refusals()) refused.push_back(r.element);
            EXPECT_EQ(refused, c.refused) << pd.LastErrorText();
            if (own) {
                EXPECT_EQ(putBacks, c.applies ? 1 : 0);
            }
        }
    }
    // Each line of a name given twice is named with its line.
    ParameterDocument pd;
    EXPECT_FALSE(pd.SetParameters("<FDT><DtmVariables>\n" + variable("Obj/Flow", "7") +
                                      variable("Obj/Flow", "8") + "</DtmVariables></FDT>",
                                  rig.context, "", 64));
    EXPECT_EQ(pd.LastErrorText(),
              "The parameter \"Obj/Flow\" is named more than once (line 2).\n"
              "The parameter \"Obj/Flow\" is named more than once (line 3).");
}

// Each refused variable carries the line it starts on, wherever the document breaks its lines.
TEST_F(BuildersTest, ARefusedVariableCarriesTheLineItStartsOn)
{
    Add("Obj/Flow", 3, "1");
    Add("Obj/Unit", 3, "m3/h");
    const auto variable = [](const std::string& name) {
        return "<DtmVariable name='" + name +
               "'><fdt:Value><fdt:Display string='7'/></fdt:Value></DtmVariable>";
    };
    const std::string threeLines =
        "<DtmVariable name='Obj/Unit'>\n<fdt:Value><fdt:Display string='l/s'/></fdt:Value>\n</DtmVariable>";
    const struct {
        const char* what;
        std::string variables;
        std::string refused;
    } cases[] = {
        {"repeats, the first on the document's first line",
         variable("Obj/Flow") + "\n" + threeLines + "\n\n" + variable("Obj/Flow") + variable("Obj/Flow"),
         "Obj/Flow 1\nObj/Flow 6\nObj/Flow 6"},
        {"unknown names after a variable of three lines",
         variable("Obj/Flow") + "\n" + threeLines + variable("Nowhere/X") + "\n\n" + variable("Nowhere/Y"),
         "Nowhere/X 4\nNowhere/Y 6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ParameterDocument pd;
        ParameterDocument::Checks checks;
        checks.wording = [](const ParameterDocument::Refused& r) {
            return ExchangeFailure{r.name, r.name + " " + std::to_string(r.line)};
        };
        EXPECT_FALSE(pd.SetParameters("<FDT><DtmVariables>" + c.variables + "\n</DtmVariables></FDT>",
                                      rig.context, "", 64, checks));
        EXPECT_EQ(pd.LastErrorText(), c.refused);
    }
}

// A document is one statement: its unit definitions are taken before any other value, the other values
// in the data set's order, whatever the order of its lines; refusals are named in the document's order.
TEST_F(BuildersTest, ADocumentTakesItsUnitsFirstAndItsValuesInTheDataSetsOrder)
{
    Add("Obj/Flow", 3, "1");
    Add("Obj/Unit", 3, "m3/h");
    Add("Obj/Total", 3, "2");
    Add("Obj/Scale", 3, "1");
    const auto variable = [](const std::string& name, const std::string& value) {
        return "<DtmVariable name='" + name + "'><fdt:Value><fdt:Display string='" + value +
               "'/></fdt:Value></DtmVariable>\n";
    };
    // Sorted to begin with, since next_permutation returns false once it has passed the last
    // order; starting from the first one, the loop visits all 24.
    std::vector<std::string> names = {"Obj/Flow", "Obj/Scale", "Obj/Total", "Obj/Unit"};
    do {
        std::string variables;
        for (const std::string& name : names) variables += variable(name, "5");
        SCOPED_TRACE(variables);
        std::vector<std::string> taken;
        ParameterDocument pd;
        ParameterDocument::Checks checks;
        checks.definesUnit = [](const IPrivateDataElement& e) {
            return e.GetName() == "Obj/Unit" || e.GetName() == "Obj/Scale";
        };
        checks.unitsDefined = [&] { taken.push_back("(units defined)"); };
        // Records the order in which values are taken and returns nullopt, which accepts them.
        // From the second round on the elements already hold "5", and the check is still asked for
        // each one.
        checks.valueCheck = [&](IPrivateDataElement& e,
                                const std::string&) -> std::optional<ExchangeFailure> {
            taken.push_back(e.GetName());
            return std::nullopt;
        };
        EXPECT_TRUE(pd.SetParameters("<FDT><DtmVariables>\n" + variables + "</DtmVariables></FDT>",
                                     rig.context, "", 64, checks))
            << pd.LastErrorText();
        EXPECT_EQ(taken, (std::vector<std::string>{"Obj/Unit", "Obj/Scale", "(units defined)", "Obj/Flow",
                                                   "Obj/Total"}));
    } while (std::next_permutation(names.begin(), names.end()));

    // Taken Flow first, the refusals still come in the document's order of lines.
    ParameterDocument pd;
    ParameterDocument::Checks checks;
    checks.definesUnit = [](const IPrivateDataElement& e) { return e.GetName() == "Obj/Unit"; };
    EXPECT_FALSE(pd.SetParameters("<FDT><DtmVariables>\n" + variable("Obj/Total", "bad") +
                                      variable("Nowhere/X", "1") + variable("Obj/Unit", "bad") +
                                      variable("Obj/Flow", "bad") + "</DtmVariables></FDT>",
                                  rig.context, "", 64, checks));
    std::vector<std::string> refused;
    for (const ExchangeFailure& r : pd.Refusals()) refused.push_back(r.element);
    // Unit is tried first, as the one that defines a unit, yet it is listed third, where its line
    // stands.
    EXPECT_EQ(refused, (std::vector<std::string>{"Obj/Total", "Nowhere/X", "Obj/Unit", "Obj/Flow"}));
    EXPECT_EQ(pd.LastErrorText(),
              "The value of \"Obj/Total\" was not taken.\n"
              "The parameter \"Nowhere/X\" is not in the data set.\n"
              "The value of \"Obj/Unit\" was not taken.\n"
              "The value of \"Obj/Flow\" was not taken.");
}

TEST_F(BuildersTest, ParameterDocumentRefusesReadOnlyValuesByNameAndKeepsTheStatusItsOwn)
{
    // Neither element has a group in the data set, so only its own mode counts: 3 makes Flow
    // writable, 1 leaves Serial read-only and exports it with writeAccess "false".
    auto flow = Add("Obj/Flow", 3, "1");
    auto serial = Add("Obj/Serial", 1, "A-17");  // only uploaded
    ParameterDocument pd;
    const std::string exported = pd.GetParameters(rig.context, "", ParameterDocument::kDeviceParameters);
    // What decides is the document's own marking, not whether the value differs: "B-99" passes
    // while marked "false" and is refused once marked "true".
    const struct {
        const char* what;
        std::string serialText;
        bool markedWritable;
        bool accepted;
    } cases[] = {
        {"a read-only value as exported comes back", "A-17", false, true},
        // The document itself marks it read-only: information, left as held; the rest is taken.
        {"a new value for a read-only variable", "B-99", false, true},
        {"an empty value for a read-only variable", "", false, true},
        {"a new value the document marks writable", "B-99", true, false},
        {"an empty value the document marks writable", "", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string doc = exported;
        const size_t at = doc.find("\"A-17\"");
        doc.replace(at, 6, "\"" + c.serialText + "\"");
        if (c.markedWritable) {
            // Searching back from the value finds the nearest writeAccess, which is Serial's own,
            // since the attribute stands on the element around the display string. 19 is the
            // length of writeAccess="false" with its quotes.
            const size_t access = doc.rfind("writeAccess=\"false\"", at);
            ASSERT_NE(access, std::string::npos);
            doc.replace(access, 19, "writeAccess=\"true\"");
        }
        flow->transient = platform::Variant("0");
        EXPECT_EQ(pd.SetParameters(doc, rig.context, "", 64), c.accepted) << pd.LastErrorText();
        EXPECT_EQ(platform::CStr(serial->transient), "A-17");
        EXPECT_EQ(platform::CStr(flow->transient), c.accepted ? "1" : "0")
            << "the writable one is taken only with the whole document";
        if (!c.accepted) {
            EXPECT_NE(pd.LastErrorText().find("\"Obj/Serial\" is read-only"), std::string::npos)
                << pd.LastErrorText();
        }
    }

    const std::string withStatus =
        "<FDT><DtmVariables><DtmVariable name='Obj/Flow' statusFlag='invalid'><fdt:Value>"
        "<fdt:Display string='5'/></fdt:Value></DtmVariable></DtmVariables></FDT>";
    // The element sees the document's status only where it is the one the element exports.
    for (const char* own : {"", "ok", "invalid"}) {
        SCOPED_TRACE(own);
        // With "" no status is exported and with "ok" a different one, so the document's "invalid"
        // is held back in both rounds; only an exported "invalid" lets it through. The value 5 is
        // taken in all three.
        flow->exportedStatus = own;
        flow->statusTaken.clear();
        EXPECT_TRUE(pd.SetParameters(withStatus, rig.context, "", 64)) << pd.LastErrorText();
        EXPECT_EQ(platform::CStr(flow->transient), "5");
        EXPECT_EQ(flow->statusTaken, std::string(own) == "invalid" ? "invalid" : "");
    }
}

TEST_F(BuildersTest, DocumentationSelectsElementsByTheirModeAndTheShownPagesBit)
{
    // Build's third argument selects by a bit of the mode: 0x800003 is 0x800000 with the usual 3,
    // so the mask 0x800000 finds Flow/Value and passes over Diag/State. The group "Flow/" has the
    // same mode and still gets no entry.
    Add("Flow/", 0x800003, "");
    Add("Flow/Value", 0x800003, "3.5");
    auto diag = Add("Diag/State", 0x100003, "ok");
    auto shown = Add("Page/Shown", 3, "x");
    // Its mode is only 3; the 0x400000 bit stands in status instead, and the build with that mask
    // still finds the element.
    shown->status = 0x400000;

    DocumentationBuilder builder;
    const std::string measured = builder.Build(rig.context, "DTMDoc", 0x800000, "");
    EXPECT_EQ(Attributes(measured, "DocumentVariable", "fdt:name"), (std::vector<std::string>{"Flow/Value"}));
    EXPECT_EQ(Attributes(measured, "DocumentVariable", "fdt:display"), (std::vector<std::string>{"3.5"}));
    EXPECT_EQ(Attributes(builder.Build(rig.context, "DTMDoc", 0x100000, ""), "DocumentVariable", "fdt:name"),
              (std::vector<std::string>{"Diag/State"}));
    EXPECT_EQ(Attributes(builder.Build(rig.context, "DTMDoc", 0x400000, ""), "DocumentVariable", "fdt:name"),
              (std::vector<std::string>{"Page/Shown"}));

    // The main documentation starts empty for the DTM's own entries.
    const std::string main = builder.Build(rig.context, "DTMDoc", 0x2000000, "note");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(main.c_str()));
    // No element here carries 0x2000000, so the list is present but empty while the header is
    // filled in. Documented() is 0 although the builds before it wrote entries, so it speaks for
    // the last build alone.
    EXPECT_TRUE(doc.child("FDT").child("DocumentVariables"));
    EXPECT_FALSE(doc.child("FDT").child("DocumentVariables").first_child());
    EXPECT_STREQ(doc.child("FDT").child("DocumentHeader").attribute("dtmName").value(), "Test");
    EXPECT_STREQ(doc.child("FDT").child("DocumentHeader").attribute("text").value(), "note");
    EXPECT_EQ(builder.Documented(), 0);
}

TEST_F(BuildersTest, FunctionListFollowsTheTreeAndTheSettings)
{
    // Trend is listed under its functionName "Observe"; Table, which has none, under its key.
    // Again repeats the id 40 and NoFunction has no id, so neither gets an entry.
    Write("NavTree.xml",
          "<treeview><node key='Root' functionId='10'>"
          "<node key='Trend' functionName='Observe' functionId='40'/>"
          "<node key='Table' functionId='41'/><node key='Again' functionId='40'/>"
          "<node key='Sim' functionName='Simulation' functionId='60'/>"
          "<node key='NoFunction'/></node></treeview>");
    FunctionListBuilder builder;
    builder.AddFunction(50, "Diagnosis");
    // Names match whatever their case: "observe" switches off the tree's Observe, and "simulation"
    // below takes back the setting made for "Simulation".
    builder.SetFunctionEnabled("observe", false, false);
    builder.SetFunctionEnabled("Diagnosis", false, false);
    builder.SetFunctionEnabled("Simulation", false, false);
    builder.RemoveFunction("simulation");  // takes the setting back: listed and enabled
    const std::string list = builder.Build(rig.context, "DTMFunctions");

    EXPECT_EQ(Attributes(list, "Function", "functionId"),
              (std::vector<std::string>{"10", "40", "41", "60", "50"}));
    EXPECT_EQ(Attributes(list, "Function", "name"),
              (std::vector<std::string>{"Root", "Observe", "Table", "Simulation", "Diagnosis"}));
    EXPECT_EQ(Attributes(list, "Status", "enabled"), (std::vector<std::string>{"1", "0", "1", "1", "0"}));

    // Without a tree file only the added functions are listed.
    std::filesystem::remove(folder / "NavTree.xml");
    // The same builder is used again, so the tree is looked up at each Build and not kept from the
    // first.
    EXPECT_EQ(Attributes(builder.Build(rig.context, "DTMFunctions"), "Function", "functionId"),
              (std::vector<std::string>{"50"}));
}

TEST_F(BuildersTest, InformationCarriesTheVersionAndTheSupportedDeviceTypes)
{
    // The file supplies the device types, which have to appear in the result; the version entry is
    // not in it and is added by Build.
    Write("DTMInformation.xml",
          "<FDT xmlns:fdt='x'><DtmInfo><DtmDeviceTypes><fdt:DtmDeviceType>"
          "<fdt:DeviceIdInformation manufacturerId='252' deviceTypeId='197'/>"
          "</fdt:DtmDeviceType></DtmDeviceTypes></DtmInfo></FDT>");
    InformationBuilder builder;
    const std::string info = builder.Build(rig.context);
    EXPECT_EQ(Attributes(info, "fdt:DeviceIdInformation", "manufacturerId"),
              (std::vector<std::string>{"252"}));
    EXPECT_EQ(Attributes(info, "fdt:VersionInformation", "name"), (std::vector<std::string>{"Test"}));
    EXPECT_TRUE(builder.LastErrorText().empty());

    // The helper gives "" for an empty date as well as for an absent one, so either satisfies this
    // line.
    EXPECT_EQ(Attributes(info, "fdt:VersionInformation", "date"), (std::vector<std::string>{""}))
        << "no date, no text";

    std::filesystem::remove(folder / "DTMInformation.xml");
    const std::string without = builder.Build(rig.context);
    EXPECT_EQ(Attributes(without, "fdt:VersionInformation", "name"), (std::vector<std::string>{"Test"}));
    EXPECT_FALSE(builder.LastErrorText().empty());
}

}  // namespace

namespace {

class DatedModel : public runtime::exchangetest::TestModel {
public:
    platform::Variant DTMDate() override
    {
        // Month and day have one digit each, so the expected "2026-03-07" also shows the padding,
        // and as 3 and 7 differ, a swapped order would be noticed.
        return platform::Variant::Date(platform::DateSerialOf(2026, 3, 7));
    }
};

TEST(InformationBuilderTest, TheDateIsWrittenInIsoFormWhateverTheLocale)
{
    runtime::DTMContext context;
    context.Init(nullptr, std::make_shared<DatedModel>(), nullptr, nullptr);
    const std::string info = runtime::InformationBuilder().Build(context);
    EXPECT_NE(info.find("date=\"2026-03-07\""), std::string::npos) << info;
}

}  // namespace
