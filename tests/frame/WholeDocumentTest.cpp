// A parameter document is taken as a whole: its unit definitions are known before any of its values is
// read, so a project's export set into another project (other units, another factor and text of a user
// unit) gives the same project whatever the order of its lines, and a download sends what the exporting
// project sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "DeviceWrites.h"
#include "SetDocument.h"
#include "UploadedProject.h"
#include "frame/host/ActiveXHost.h"
#include "frame/host/ProjectStorage.h"
#include "platform/core/FakeServices.h"
#include "runtime/DTMContext.h"
#include "runtime/HartUnitTable.h"
#include "runtime/ParameterCollection.h"
#include "tests/runtime/TempFolder.h"
#include "tolvane/datamodel/ElementRuntime.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/datamodel/clsDataModel.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/dtm/DownloadCheck.h"
#include "tolvane/rules/UserUnits.h"

namespace {

using frame::FrameSession;
using namespace std::string_literals;
using tolvane::VeltrumDataModel_2::UserUnitQuantities;

const auto& kVolumeFlow = UserUnitQuantities()[0];
const auto& kMassFlow = UserUnitQuantities()[1];
constexpr const char* kSpeedUnit = "p42202_32_einheitxgeschwindigkeit/p42202_32_einheitxgeschwindigkeit";
// Range A of the volume flow, which follows the volume-flow unit.
constexpr const char* kRange =
    "s42409_32_messbereich_a_volumendurchfluss/p42204_32_100xxwert_volumendurchfluss_a";

struct Given {
    std::string name;
    std::string value;
};
using Givens = std::vector<Given>;

std::string Name(std::string_view name)
{
    return std::string(name);
}

// Volume flow in the user unit "hl/s" of factor 10, range A 100 l/s (1 hl/s).
const Givens kHectolitres = {{Name(kVolumeFlow.UnitElement), "245"},
                             {Name(kVolumeFlow.TextElement), "hl/s"},
                             {Name(kVolumeFlow.FactorElement), "10"},
                             {kRange, "100[l/s]"}};
// Other user units for volume and mass flow, and the speed in ft/s.
const Givens kOtherUnits = {{Name(kVolumeFlow.UnitElement), "245"},
                            {Name(kVolumeFlow.TextElement), "bbl/s"},
                            {Name(kVolumeFlow.FactorElement), "3.5"},
                            {Name(kMassFlow.UnitElement), "247"},
                            {Name(kMassFlow.TextElement), "t/d"},
                            {Name(kMassFlow.FactorElement), "0.0115741"},
                            {kSpeedUnit, "20"},
                            {kRange, "100[l/s]"}};

// The document with its variables in another order: as exported, reversed, or shuffled by a seed.
std::string Reordered(const std::string& document, int order)
{
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(document.c_str()));
    pugi::xml_node variables =
        doc.find_node([](pugi::xml_node n) { return std::string(n.name()) == "DtmVariables"; });
    std::vector<pugi::xml_node> nodes(variables.children("DtmVariable").begin(),
                                      variables.children("DtmVariable").end());
    if (order == 1) std::reverse(nodes.begin(), nodes.end());
    if (order > 1) std::shuffle(nodes.begin(), nodes.end(), std::mt19937(static_cast<unsigned>(order)));
    for (pugi::xml_node node : nodes) variables.append_move(node);
    std::ostringstream text;
    doc.save(text);
    return text.str();
}
constexpr int kOrders = 4;  // as exported, reversed, two shuffles
std::string OrderName(int order)
{
    return order == 0   ? "as exported"
           : order == 1 ? "reversed"
                        : "shuffled (seed " + std::to_string(order) + ")";
}

// Each variable of a document (or every element of a project) by name: its value and status.
using Values = std::map<std::string, std::string>;
std::string Stated(const pugi::xml_node& variable)
{
    return std::string(variable.child("fdt:Value").child("fdt:Display").attribute("string").value()) + " " +
           variable.attribute("statusFlag").value();
}
Values VariablesOf(const std::string& document)
{
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(document.c_str()));
    Values values;
    for (const pugi::xpath_node& v : doc.select_nodes("//DtmVariable"))
        values[v.node().attribute("name").value()] = Stated(v.node());
    return values;
}
Values Held(FrameSession& session)
{
    Values held;
    for (const auto& item : session.Dtm()->DTMContext()->Parameters().Elements()) {
        auto* e = dynamic_cast<tolvane::clsDataElement*>(item.get());
        if (!e) continue;
        pugi::xml_document scratch;
        pugi::xml_node node = scratch.append_child("DtmVariable");
        e->WriteToDtmVariable(node, session.Dtm()->DTMContext().get());
        held[e->Name] =
            Stated(node) + " unit " + std::to_string(e->nUnit) + " status " + std::to_string(e->StatusWord());
    }
    return held;
}
// The names whose values differ, each with both values.
std::vector<std::string> Differing(const Values& expected, const Values& actual)
{
    std::vector<std::string> differing;
    for (const auto& [name, value] : expected)
        if (const auto it = actual.find(name); it == actual.end() || it->second != value)
            differing.push_back(name + ": " + value + " / " + (it == actual.end() ? "(none)" : it->second));
    return differing;
}

class WholeDocumentTest : public frametest::UploadedProjectTest {
protected:
    // A session on a fresh copy of the uploaded project with `givens` set one by one.
    std::unique_ptr<FrameSession> Project(const Givens& givens)
    {
        frame::SessionOptions o;
        o.verb = "parameters";
        auto session = SessionOnCopy(folder_.Path(), out_, err_, o);
        EXPECT_TRUE(session->Open()) << err_.str();
        for (const Given& g : givens)
            EXPECT_TRUE(session->Dtm()->SetParameters("", frametest::SetDocument(g.name, g.value)))
                << g.name << " " << g.value << ": " << session->Dtm()->LastSetParametersError();
        return session;
    }

    // What a download of the session's project writes to the device.
    std::vector<std::string> Downloaded(FrameSession& session)
    {
        // The log goes on from the session's earlier transfers.
        const size_t mark = session.Log()->Logged();
        EXPECT_TRUE(session.Transfer(false)) << err_.str();
        return frametest::Writes(session, mark);
    }

    platform::FakeServices fakes_;
    runtime::test::TempFolder folder_{"whole_document"};
    std::ostringstream out_;
    std::ostringstream err_;
};

struct Case {
    const char* what;
    Givens exporter;
    Givens receiver;
    bool own = false;  // the receiver is the exporter's project
};
const Case kCases[] = {
    {"OwnExport", kHectolitres, kHectolitres, true},
    {"HectolitresIntoUserUnitOfFactor1",
     kHectolitres,
     {{Name(kVolumeFlow.UnitElement), "245"}, {Name(kVolumeFlow.FactorElement), "1"}}},
    {"HectolitresIntoCubicMetresPerHourFactor2", kHectolitres, {{Name(kVolumeFlow.FactorElement), "2"}}},
    {"OtherUnitsIntoHectolitres", kOtherUnits, kHectolitres},
};

class WholeDocumentOrders : public WholeDocumentTest, public ::testing::WithParamInterface<size_t> {};

// Set as exported, reversed and shuffled, the receiving project holds the same, states every value as the
// exporter does, and its download sends what the exporter's sends.
TEST_P(WholeDocumentOrders, AnExportSetInAnyOrderGivesTheSameProjectAndItsDownloadSendsWhatTheExporterSends)
{
    const Case& c = kCases[GetParam()];
    std::string exported;
    Values exporterHeld;
    std::vector<std::string> sent;
    {
        auto exporter = Project(c.exporter);
        exported = exporter->Dtm()->GetParameters("");
        exporterHeld = Held(*exporter);
        sent = Downloaded(*exporter);
        ASSERT_FALSE(sent.empty());
        EXPECT_TRUE(exporter->Close());
    }
    Values first;
    for (int order = 0; order < kOrders; ++order) {
        SCOPED_TRACE(OrderName(order));
        auto receiver = Project(c.receiver);
        ASSERT_TRUE(receiver->Dtm()->SetParameters("", Reordered(exported, order)))
            << receiver->Dtm()->LastSetParametersError();
        EXPECT_EQ(Differing(VariablesOf(exported), VariablesOf(receiver->Dtm()->GetParameters(""))),
                  std::vector<std::string>{})
            << "stated otherwise than the exporter states it";
        const Values held = Held(*receiver);
        if (order == 0) first = held;
        EXPECT_EQ(Differing(first, held), std::vector<std::string>{})
            << "held otherwise than set as exported";
        if (c.own) {
            EXPECT_EQ(Differing(exporterHeld, held), std::vector<std::string>{})
                << "the own export changed it";
        }
        // Every order holds the same: one download shows what they all send.
        if (order == kOrders - 1) {
            EXPECT_EQ(Downloaded(*receiver), sent);
        }
        EXPECT_TRUE(receiver->Close());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WholeDocumentOrders, ::testing::Range(size_t{0}, std::size(kCases)),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return kCases[info.param].what;
                         });

// Texts a free unit may have: code forms (with leading zeros, of each quantity's standard unit, of the
// free unit itself, none, beyond 255), texts of other units of its quantity and of others, brackets,
// blanks, "#" alone, other characters, the seven characters the device holds.
const std::vector<std::string> kFreeUnitTexts = {"#24",  "#19",  "#00024", "#70",  "#41",    "#60",  "#0",
                                                 "#7",   "#255", "#245",   "#256", "#",      "#x",   "l/s",
                                                 "kg/h", "l",    "g",      "m³/h", "ms",     "hl/s", "x[l/s",
                                                 "[x",   "l/s]", " ",      "µl/s", "1234567"};

// A document selecting every free unit with `text` and a factor of 2.
std::string FreeUnitsDocument(const std::string& text)
{
    pugi::xml_document doc;
    pugi::xml_node variables = doc.append_child("FDT").append_child("DtmVariables");
    for (size_t q = 0; q < 4; ++q) {
        const auto& quantity = UserUnitQuantities()[q];
        for (const auto& [name, value] :
             {std::pair{Name(quantity.TextElement), text}, std::pair{Name(quantity.FactorElement), "2"s},
              std::pair{Name(quantity.UnitElement), std::to_string(quantity.UserCode)}}) {
            pugi::xml_node v = variables.append_child("DtmVariable");
            v.append_attribute("name") = name.c_str();
            v.append_child("fdt:Value").append_child("fdt:Display").append_attribute("string") =
                value.c_str();
        }
    }
    std::ostringstream written;
    doc.save(written);
    return written.str();
}

TEST_F(WholeDocumentTest, AFreeUnitOfAnyTextComesBackAsItselfFromItsOwnExport)
{
    auto session = Project({});
    const std::filesystem::path before = folder_.Path() / "before.xml";
    const std::filesystem::path after = folder_.Path() / "after.xml";
    // The project's lines but the data state's (a set marks the data set changed, a save unchanged).
    const auto lines = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::vector<std::string> kept;
        for (std::string line; std::getline(in, line);)
            if (line.find("\"DataStatus\"") == std::string::npos) kept.push_back(line);
        return kept;
    };
    const auto values = [](FrameSession& s) {
        Values held = Held(s);
        held.erase("DataStatus");
        return held;
    };
    int walked = 0;
    for (const std::string& text : kFreeUnitTexts) {
        SCOPED_TRACE("free unit text \"" + text + "\"");
        ASSERT_TRUE(session->Dtm()->SetParameters("", FreeUnitsDocument(text)))
            << session->Dtm()->LastSetParametersError();
        const std::string exported = session->Dtm()->GetParameters("");
        const Values held = values(*session);
        ASSERT_TRUE(session->SaveProject(before.string())) << err_.str();
        for (int order = 0; order < kOrders; ++order) {
            SCOPED_TRACE(OrderName(order));
            ASSERT_TRUE(session->Dtm()->SetParameters("", Reordered(exported, order)))
                << session->Dtm()->LastSetParametersError();
            EXPECT_EQ(session->Dtm()->GetParameters(""), exported);
            EXPECT_EQ(Differing(held, values(*session)), std::vector<std::string>{});
        }
        ASSERT_TRUE(session->SaveProject(after.string())) << err_.str();
        const std::vector<std::string> saved = lines(before);
        const std::vector<std::string> again = lines(after);
        EXPECT_TRUE(saved == again) << "the project changed";
        ++walked;
    }
    EXPECT_EQ(walked, static_cast<int>(kFreeUnitTexts.size()));
    EXPECT_TRUE(session->Close());
}

// Every free unit named after each text a free unit may have (a unit of its own quantity at another size, a
// code form, a unit of another quantity, brackets, blanks): wherever a message or the documentation names
// the unit of a value held in it (the value beside its number, the unit element's value, the unit a range
// is given in, the value a unit change cannot take), the unit is named so that the reader reads it back as
// that unit: by its text where the text names it alone (as the export writes it), else by its code form
// followed by its text.
TEST_F(WholeDocumentTest, AFreeUnitIsNamedInEveryMessageAndTheDocumentationSoThatItReadsBackAsItself)
{
    auto session = Project({});
    runtime::DTMContext& context = *session->Dtm()->DTMContext();
    const auto model = std::dynamic_pointer_cast<tolvane::clsDataModel>(context.Parameters().DataModel());
    ASSERT_TRUE(model);
    const runtime::HartUnitTable& units = model->HartUnits();
    const auto element = [&](std::string_view name) {
        return std::dynamic_pointer_cast<tolvane::clsDataElement>(
            context.Parameters().Find(std::string(name)));
    };
    size_t walked = 0, coded = 0;
    for (const std::string& text : kFreeUnitTexts) {
        SCOPED_TRACE("free unit text \"" + text + "\"");
        ASSERT_TRUE(session->Dtm()->SetParameters("", FreeUnitsDocument(text)))
            << session->Dtm()->LastSetParametersError();
        for (size_t q = 0; q < 4; ++q) {
            const auto& quantity = UserUnitQuantities()[q];
            const int32_t code = quantity.UserCode;
            SCOPED_TRACE(code);
            const std::string named = tolvane::ElementRuntime::NamedUnit(units, code);
            // Its text where that reads back as the unit, else its code form and its text.
            const bool alone = units.WrittenUnit(code) == text;
            EXPECT_EQ(named,
                      alone ? text : "#" + std::to_string(code) + (text.empty() ? "" : " \"" + text + "\""));
            EXPECT_EQ(units.ReadUnitOf(alone ? text : "#" + std::to_string(code), code).code,
                      std::optional<int32_t>(code));
            coded += alone ? 0 : 1;
            const auto unit = element(quantity.UnitElement);
            ASSERT_TRUE(unit);
            EXPECT_EQ(unit->GetDisplayValue(platform::Variant(int16_t(code)), &context), named);
            for (const std::string& name : unit->UnitDependentNames()) {
                const auto e = element(name);
                if (!e || e->nUnit != code || (e->ValueType != 8 && e->ValueType != 9)) continue;
                SCOPED_TRACE(name);
                const std::string shown = e->GetDisplayValue(e->TransientValue, &context);
                EXPECT_TRUE(shown.ends_with(" [" + named + "]")) << shown;
                EXPECT_EQ(e->NamedUnit(&context), named);
                // A number beyond every float is out of range: the range is given in the unit, so named.
                if (const auto refusal = tolvane::DownloadCheck::DocumentValueRefusal(context, *e, "1e39");
                    refusal && refusal->reason.find("out of range, from") != std::string::npos) {
                    EXPECT_NE(refusal->reason.find("(in " + named + ", the unit the value is held in)"),
                              std::string::npos)
                        << refusal->reason;
                }
                ++walked;
            }
        }
    }
    RecordProperty("walked",
                   std::to_string(walked) + " values, " + std::to_string(coded) + " units named by code");
    EXPECT_GT(walked, kFreeUnitTexts.size() * 4);
    EXPECT_GT(coded, 10u);

    // The documentation and the load's message, on the free volume flow unit named m³/h: the values in it
    // are stated "#245" with the text, none by the bare text that names m³/h.
    ASSERT_TRUE(session->Dtm()->SetParameters("", FreeUnitsDocument("xyz")))
        << session->Dtm()->LastSetParametersError();
    ASSERT_TRUE(
        session->Dtm()->SetParameters("", frametest::SetDocument(Name(kVolumeFlow.TextElement), "m³/h")))
        << session->Dtm()->LastSetParametersError();
    const std::string documentation =
        session->Dtm()->GetDocumentation(frame::ActiveXHost::FunctionCallXml(10));
    EXPECT_NE(documentation.find("[#245 &quot;m³/h&quot;]"), std::string::npos) << documentation;
    EXPECT_NE(documentation.find("fdt:display=\"#245 &quot;m³/h&quot;\""), std::string::npos)
        << documentation;
    EXPECT_EQ(documentation.find("[m³/h]"), std::string::npos) << documentation;
    const std::filesystem::path saved = folder_.Path() / "named.xml";
    ASSERT_TRUE(session->SaveProject(saved.string())) << err_.str();
    EXPECT_TRUE(session->Close());
    frame::ProjectInstance project;
    std::string error;
    ASSERT_TRUE(frame::ProjectStorage::Load(saved.string(), project, error)) << error;
    project.bag.WriteProperty(kRange, platform::Variant());
    ASSERT_TRUE(frame::ProjectStorage::Save(project, saved.string(), error)) << error;
    err_.str({});
    frame::SessionOptions o;
    o.verb = "parameters";
    o.project = saved.string();
    FrameSession load(o, out_, err_);
    ASSERT_TRUE(load.Open()) << err_.str();
    EXPECT_NE(
        err_.str().find("p42204_32_100xxwert_volumendurchfluss_a): the project's lines of it hold no value "
                        "that can be read, it takes its initial value 0.3 [#245 \"m³/h\"]"),
        std::string::npos)
        << err_.str();
    EXPECT_TRUE(load.Close());
}

// The device half: a device holding the free units with a text is uploaded, the project's own export set
// back, and its download leaves the device as it was; a second download sends what the first did. A
// transfer is slow, so one text of every kind walks all four free units.
const std::vector<std::string> kDeviceFreeUnitTexts = {"#24",  "#00024", "#245",  "#256",   "#",    "l/s",
                                                       "kg/h", "g",      "x[l/s", "[]",     " l/s", " ",
                                                       "",     "µl/s",   "Ω",     "1234567"};

TEST_F(WholeDocumentTest, AFreeUnitOfAnyTextHeldByTheDeviceIsLeftAsItIsByTheDownloadOfItsUpload)
{
    auto session = Project({});
    const auto objects = [&session] { return frametest::DeviceObjects(*session->Device()); };
    for (const std::string& text : kDeviceFreeUnitTexts) {
        SCOPED_TRACE("free unit text \"" + text + "\"");
        // The device takes the text where the free unit allows it.
        session->Dtm()->SetParameters("", FreeUnitsDocument(text));
        Downloaded(*session);
        ASSERT_TRUE(session->Transfer(true)) << err_.str();
        ASSERT_TRUE(frametest::UploadedProject::StatePreambles(*session));
        const std::string exported = session->Dtm()->GetParameters("");
        ASSERT_TRUE(session->Dtm()->SetParameters("", exported)) << session->Dtm()->LastSetParametersError();
        EXPECT_EQ(session->Dtm()->GetParameters(""), exported);
        const std::string device = objects();
        const std::vector<std::string> first = Downloaded(*session);
        EXPECT_EQ(objects(), device) << "the download changed the device";
        EXPECT_EQ(Downloaded(*session), first) << "a second download sent other requests";
    }
    EXPECT_TRUE(session->Close());
}

// The document as builds before this one exported it: every value's unit by its text (its code form only
// for a unit without a text), whatever other unit that text names.
std::string AsEarlierBuildsExported(FrameSession& session, const std::string& exported)
{
    runtime::DTMContext* context = session.Dtm()->DTMContext().get();
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(exported.c_str()));
    for (const pugi::xpath_node& v : doc.select_nodes("//DtmVariable")) {
        auto* e = dynamic_cast<tolvane::clsDataElement*>(
            context->Parameters().Find(v.node().attribute("name").value()).get());
        pugi::xml_attribute text = v.node().child("fdt:Value").child("fdt:Display").attribute("string");
        const std::string value = text.value();
        if (!e || (e->ValueType != 8 && e->ValueType != 9) || value.empty() || value.back() != ']') continue;
        text.set_value((value.substr(0, value.rfind('[')) + "[" + e->UnitString(context) + "]").c_str());
    }
    std::ostringstream written;
    doc.save(written);
    return written.str();
}

// The document without the variables `names`.
std::string Without(const std::string& document, const std::set<std::string>& names)
{
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(document.c_str()));
    std::vector<pugi::xml_node> gone;
    for (const pugi::xpath_node& v : doc.select_nodes("//DtmVariable"))
        if (names.contains(v.node().attribute("name").value())) gone.push_back(v.node());
    for (pugi::xml_node node : gone) node.parent().remove_child(node);
    std::ostringstream written;
    doc.save(written);
    return written.str();
}

// An export an earlier build wrote of a project whose free units are named like a unit of their quantity,
// like one of another quantity or like a code form, set into that project: each value is read as it was
// meant, or refused as a text that names units of two sizes; nothing else is refused, and whatever is
// taken leaves the project as it was. Never another size.
TEST_F(WholeDocumentTest, AnEarlierBuildsExportIsReadAsMeantOrRefusedNeverAsAnotherSize)
{
    auto session = Project({});
    runtime::DTMContext& context = *session->Dtm()->DTMContext();
    const runtime::HartUnitTable published;
    // Of each quantity the first two units it offers, by their texts, and its first by its code form; the
    // DTM's own units, and a code form with leading zeros. (A free unit's text holds seven characters.)
    std::set<std::string> texts = {"ml", "mg", "#0024"};
    for (const auto& quantity : UserUnitQuantities()) {
        texts.insert("#" + std::to_string(quantity.StandardCodes.front()));
        for (const int16_t code : quantity.StandardCodes.first(2))
            if (const std::string text = published.UnitText(code); !text.empty() && text.size() <= 7)
                texts.insert(text);
    }
    size_t open = 0;
    for (const std::string& text : texts) {
        SCOPED_TRACE("free unit text \"" + text + "\"");
        ASSERT_TRUE(session->Dtm()->SetParameters("", FreeUnitsDocument(text)))
            << session->Dtm()->LastSetParametersError();
        const Values held = Held(*session);
        const std::string earlier = AsEarlierBuildsExported(*session, session->Dtm()->GetParameters(""));
        // The values the document leaves open, each with its reason.
        std::set<std::string> refused;
        for (const auto& [name, value] : VariablesOf(earlier)) {
            auto element = context.Parameters().Find(name);
            const std::string given = value.substr(0, value.rfind(' '));
            const auto refusal = element ? tolvane::DownloadCheck::DocumentValueRefusal(context, *element, given)
                                         : std::nullopt;
            if (!refusal) continue;
            EXPECT_NE(refusal->reason.find("names more than one unit of"), std::string::npos) << refusal->reason;
            refused.insert(name);
        }
        open += refused.size();
        EXPECT_EQ(session->Dtm()->SetParameters("", earlier), refused.empty())
            << session->Dtm()->LastSetParametersError();
        EXPECT_EQ(Differing(held, Held(*session)), std::vector<std::string>{}) << "refused, yet changed";
        ASSERT_TRUE(session->Dtm()->SetParameters("", Without(earlier, refused)))
            << session->Dtm()->LastSetParametersError();
        EXPECT_EQ(Differing(held, Held(*session)), std::vector<std::string>{}) << "read as another size";
    }
    RecordProperty("walked", std::to_string(texts.size()) + " texts, " + std::to_string(open) + " values left open");
    EXPECT_GT(open, 0u);
    EXPECT_TRUE(session->Close());
}

}  // namespace
