// What `parameters` exports is what `set` takes back: every element the export offers as writable takes a
// value as given (or refuses it by its check), every other one takes nothing but what the export states of
// it, and the project's own unchanged export leaves the project file byte for byte.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <tuple>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "frame/app/session/FrameSession.h"
#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "runtime/ParameterDocument.h"
#include "tests/frame/SetDocument.h"
#include "tests/frame/UploadedProject.h"
#include "tests/runtime/TempFolder.h"
#include "tolvane/datamodel/DataSetSnapshot.h"
#include "tolvane/datamodel/ValueListText.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/dtm/DownloadCheck.h"

namespace {

using frame::FrameSession;
using frame::SessionOptions;

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Exported {
    std::string name;
    std::string value;
    bool writable = false;
    bool hasValue = false;
};

std::vector<Exported> ExportedOf(const std::string& document)
{
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(document.c_str()));
    std::vector<Exported> out;
    for (const pugi::xpath_node& found : doc.select_nodes("//DtmVariable")) {
        const pugi::xml_node v = found.node();
        const pugi::xml_node value = v.child("fdt:Value");
        const pugi::xml_attribute text = value.child("fdt:Display").attribute("string");
        out.push_back({v.attribute("name").value(), text.value(), value.attribute("writeAccess").as_bool(),
                       static_cast<bool>(text)});
    }
    return out;
}

std::string ExportedValue(tolvane::DTMMain& dtm, const std::string& name)
{
    for (const Exported& e : ExportedOf(dtm.GetParameters(name)))
        if (e.name == name) return e.value;
    return "(not exported)";
}

// Another value of the element's kind than `exported`: another key of its list, half the number, another
// text, day or byte; the element's check may still refuse it.
std::string OtherValue(const tolvane::clsDataElement& e, const std::string& exported)
{
    using namespace tolvane::ValueTypes;
    if (e.ControlType() == tolvane::ctltList && !e.bBitEncoding)
        for (const tolvane::ValueListText::Entry& entry : tolvane::ValueListText::SplitEntries(e.ValueList()))
            if (const int64_t key = tolvane::ValueListText::KeyOf(entry);
                key >= 0 && std::to_string(key) != exported)
                return std::to_string(key);
    switch (e.ValueType) {
        case Float:
        case Double: {
            const size_t open = exported.rfind('[');
            const double number = platform::Val(exported.substr(0, open));
            const std::string unit = open == std::string::npos ? "[]" : exported.substr(open);
            const platform::Variant half = e.ValueType == Float
                                               ? platform::Variant(static_cast<float>(number / 2))
                                               : platform::Variant(number / 2);
            return (number == 0 ? "1" : platform::CStrRoundTrip(half)) + unit;
        }
        case Text:
            return exported == "A" ? "B" : "A";
        case ByteString:
            return exported.empty() ? "00" : (exported[0] == '0' ? "1" : "0") + exported.substr(1);
        case Date:
        case Date12:
        case Date13:
            return exported == "2020-01-01" ? "2020-01-02" : "2020-01-01";
        case FlagByte:
            return exported == "True" ? "False" : "True";
        default:
            return exported == "1" ? "2" : "1";
    }
}

class ExportedAccess : public frametest::UploadedProjectTest {
protected:
    runtime::test::TempFolder folder_{"exported_access"};
    std::ostringstream out;
    std::ostringstream err;
};

// Every exported element, given its exported value and another value: one the export offers as
// writable takes what it is given, as given, or names it as failing its check; one it offers as read-only
// takes its exported value as no change and refuses any other, naming it, with the data set unchanged.
TEST_F(ExportedAccess, WhatTheExportOffersAsWritableIsWhatSetTakes)
{
    std::unique_ptr<FrameSession> session = SessionOnCopy(folder_.Path(), out, err, [] {
        SessionOptions o;
        o.verb = "parameters";
        return o;
    }());
    ASSERT_TRUE(session->Open()) << err.str();
    tolvane::DTMMain& dtm = *session->Dtm();
    runtime::DTMContext& context = *dtm.DTMContext();
    const std::string exported = dtm.GetParameters("");
    // Each value given as exported is taken (the whole export at once: see the test below).
    ASSERT_TRUE(dtm.SetParameters("", exported)) << dtm.LastSetParametersError();
    ASSERT_EQ(dtm.GetParameters(""), exported);
    // One variable at a time through the DTM's own checks and wording; a refused one is put back by the
    // document itself, a taken one by its exported value again (a unit, with its dependents, by a snapshot).
    runtime::ParameterDocument::Checks checks;
    checks.valueCheck = [&context](runtime::IPrivateDataElement& e, const std::string& text) {
        return tolvane::DownloadCheck::DocumentValueRefusal(context, e, text);
    };
    checks.wording = [&context](const runtime::ParameterDocument::Refused& r) {
        return tolvane::DownloadCheck::DocumentRefusal(context, r);
    };
    const auto set = [&](const std::string& name, const std::string& value, std::string& why) {
        runtime::ParameterDocument document;
        const bool taken = document.SetParameters(frametest::SetDocument(name, value), context, "",
                                                  runtime::ParameterDocument::kDeviceParameters, checks);
        why = document.LastErrorText();
        return taken;
    };
    int writable = 0, taken = 0, refusedByCheck = 0, heldByHardware = 0, readOnly = 0;
    for (const Exported& variable : ExportedOf(exported)) {
        SCOPED_TRACE(variable.name + " exported as \"" + variable.value + "\"");
        const auto element =
            std::dynamic_pointer_cast<tolvane::clsDataElement>(context.Parameters().Find(variable.name));
        ASSERT_TRUE(element);
        ASSERT_TRUE(variable.hasValue);
        tolvane::DataSetSnapshot kept;
        if (element->IsUnit() || element->IsCoupled()) kept.Take(context);
        const std::string otherValue = OtherValue(*element, variable.value);

        std::string why;
        const bool wasSet = set(variable.name, otherValue, why);
        const std::string after = ExportedValue(dtm, variable.name);
        if (variable.writable) {
            ++writable;
            if (wasSet) {
                ++taken;
                EXPECT_EQ(after, otherValue) << "taken, but not as given";
            } else {
                // Refused by its check, or held at its initial value by the fitted hardware (the
                // next load would put it back).
                const bool held = why.find("is not taken: while ") != std::string::npos;
                ++(held ? heldByHardware : refusedByCheck);
                EXPECT_TRUE(held || why.find("fails its check") != std::string::npos) << why;
                EXPECT_EQ(after, variable.value);
            }
        } else {
            ++readOnly;
            EXPECT_FALSE(wasSet) << "\"" << otherValue
                                 << "\" taken by a value the export offers as read-only";
            EXPECT_NE(why.find("is not taken"), std::string::npos) << why;
            EXPECT_EQ(after, variable.value);
        }
        if (!wasSet) continue;
        if (kept.Taken())
            kept.Restore(context, [](const std::string&) { return true; });
        else
            ASSERT_TRUE(set(variable.name, variable.value, why)) << why;
    }
    EXPECT_EQ(dtm.GetParameters(""), exported) << "the data set is back as it was";
    // The walk sees both kinds, most writable values taking another value.
    EXPECT_GT(readOnly, 100);
    EXPECT_GT(taken, writable / 2) << refusedByCheck << " refused by their check";
    std::cout << writable << " writable (" << taken << " took another value, " << refusedByCheck
              << " refused it by their check, " << heldByHardware << " held by the hardware), " << readOnly
              << " read-only\n";
    EXPECT_TRUE(session->Close());
}

// A date is given as a calendar day of the years its coding carries, and a refusal speaks of a date: the
// empty text the export gives the device's no-date (or "00:00:00", which older exports gave it) is that
// no-date, which this date's coding carries as its marker; 1899-12-30 is a day outside the coding, and a
// time alone is no date. A device's own bytes are taken only as the project holds them.
TEST_F(ExportedAccess, ADateIsTakenOnlyAsADateOfItsCodingsYears)
{
    constexpr const char* kDate = "p14008_32_hart_date/p14008_32_hart_date";
    SessionOptions o;
    o.verb = "parameters";
    std::unique_ptr<FrameSession> session = SessionOnCopy(folder_.Path(), out, err, o);
    ASSERT_TRUE(session->Open()) << err.str();
    tolvane::DTMMain& dtm = *session->Dtm();
    const std::string uploaded = ExportedValue(dtm, kDate);
    ASSERT_EQ(uploaded, "2025-01-01");
    const struct {
        const char* given;
        const char* refusal;  // none: taken
        const char* exported = nullptr;  // as taken, when not as given
    } cases[] = {
        {"2025-02-12", nullptr},
        {"1900-01-01", nullptr},
        {"2155-12-31", nullptr},
        {"00:00:00", nullptr, ""},
        {"", nullptr, ""},
        {"0x1F027D", "it is not a date"},  // the text of device bytes the project does not hold
        {"1899-12-30", "the date is not within 1900-01-01 to 2155-12-31"},
        {"00:00", "it is not a date"},
        {"0:00", "it is not a date"},
        {"12:00", "it is not a date"},
        {"2025-02-12 00:00:00", "it is not a date"},
        {"0xFAFAFA", "it is not a date"},
        {"1899-12-31", "the date is not within 1900-01-01 to 2155-12-31"},
        {"2156-01-01", "the date is not within 1900-01-01 to 2155-12-31"},
        {"45700", "it is not a date"},
        {"2025-02-12 18:00:00", "it is not a date"},
        {"2025-02-30", "it is not a date"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        const bool taken = dtm.SetParameters("", frametest::SetDocument(kDate, c.given));
        EXPECT_EQ(taken, c.refusal == nullptr) << dtm.LastSetParametersError();
        EXPECT_EQ(ExportedValue(dtm, kDate), c.refusal ? uploaded : c.exported ? c.exported : c.given);
        if (c.refusal) {
            EXPECT_NE(dtm.LastSetParametersError().find(c.refusal), std::string::npos)
                << dtm.LastSetParametersError();
        }
        ASSERT_TRUE(dtm.SetParameters("", frametest::SetDocument(kDate, uploaded))) << dtm.LastSetParametersError();
    }
    EXPECT_TRUE(session->Close());
}

// B's phase shift and D's synchronisation, by the module fitted in terminal B: a value `set` takes is
// what the saved project holds and what the next load exports; one the hardware's rule would put back
// to its initial value at that load is refused, named with the hardware, and the project is unchanged.
TEST_F(ExportedAccess, AValueTheFittedHardwareWouldPutBackIsRefusedNotSilentlyLost)
{
    constexpr const char* kHardwareB = "p42097_32_hardware_b/p42097_32_hardware_b";
    const struct {
        const char* name;
        std::vector<int> keys;
    } elements[] = {
        {"p38823_32_puls_b_phasenverschiebung/p38823_32_puls_b_phasenverschiebung", {0, 1}},
        {"p38829_32_pulsausgang_d_ctrl_synchronisati/p38829_32_pulsausgang_d_ctrl_synchronisati",
         {0, 1, 2, 3}},
    };
    const std::filesystem::path project = folder_.Path() / "project.xml";
    const std::filesystem::path document = folder_.Path() / "set.xml";
    int taken = 0, refused = 0;
    for (const int hardware : {2, 4}) {  // a frequency output, a status output
        for (const auto& element : elements) {
            for (const int key : element.keys) {
                SCOPED_TRACE(std::string(element.name) + " = " + std::to_string(key) + " with terminal B " +
                             std::to_string(hardware));
                {
                    std::unique_ptr<FrameSession> copy = SessionOnCopy(folder_.Path(), out, err);
                }
                std::string text = ReadFile(project);
                const std::string line = std::string("name=\"") + kHardwareB + "\" type=\"Byte\" value=\"";
                const size_t at = text.find(line);
                ASSERT_NE(at, std::string::npos);
                text.replace(at + line.size(), 1, std::to_string(hardware));
                std::ofstream(project, std::ios::binary) << text;
                std::ofstream(document, std::ios::binary) << frametest::SetDocument(element.name, std::to_string(key));
                SessionOptions o;
                o.verb = "set";
                o.project = project.string();
                o.verbFile = document.string();
                bool wasSet = false;
                {
                    FrameSession session(o, out, err);
                    ASSERT_TRUE(session.Open()) << err.str();
                    err.str("");
                    wasSet = session.RunVerb();
                    EXPECT_TRUE(session.Close()) << err.str();
                }
                const bool pulseOutput = hardware == 2 || hardware == 3;
                EXPECT_EQ(wasSet, pulseOutput || key == 0) << err.str();
                if (!wasSet) {
                    ++refused;
                    EXPECT_NE(err.str().find("is not taken: while Module fitted in terminal B is"),
                              std::string::npos)
                        << err.str();
                    EXPECT_EQ(ReadFile(project), text) << "the project changed";
                    continue;
                }
                ++taken;
                SessionOptions p;
                p.verb = "parameters";
                p.project = project.string();
                FrameSession reloaded(p, out, err);
                ASSERT_TRUE(reloaded.Open()) << err.str();
                EXPECT_EQ(ExportedValue(*reloaded.Dtm(), element.name), std::to_string(key))
                    << "the next load exports another value than the one taken";
                EXPECT_TRUE(reloaded.Close());
            }
        }
    }
    EXPECT_EQ(taken, 6 + 2);
    EXPECT_EQ(refused, 4);
}

// `set` of the project's own export, as the program runs it: the project file stays byte for byte, so
// no value moved (a float by one unit in its last place) and the data state is unchanged.
TEST_F(ExportedAccess, TheProjectsOwnExportSetBackLeavesTheProjectByteForByte)
{
    const std::filesystem::path project = folder_.Path() / "project.xml";
    const std::filesystem::path document = folder_.Path() / "parameters.xml";
    {
        SessionOptions o;
        o.verb = "parameters";
        std::unique_ptr<FrameSession> session = SessionOnCopy(folder_.Path(), out, err, o);
        ASSERT_TRUE(session->Open()) << err.str();
        std::ofstream(document, std::ios::binary) << session->Dtm()->GetParameters("");
        EXPECT_TRUE(session->Close());
    }
    const std::string before = ReadFile(project);
    SessionOptions o;
    o.verb = "set";
    o.project = project.string();
    o.verbFile = document.string();
    FrameSession session(o, out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    ASSERT_TRUE(session.RunVerb()) << err.str();
    EXPECT_FALSE(session.ProjectWouldChange());
    EXPECT_TRUE(session.Close()) << err.str();
    EXPECT_TRUE(ReadFile(project) == before) << "the project file changed";
}

// A document's own read-only values are information: after the device moved on (measured values,
// counters), the project's earlier export set back takes its writable values and leaves each value it
// marks `writeAccess="false"` as the project holds it, saying in one line how many; the log (--log) names
// each. A value the document marks writable that `set` cannot take still refuses the whole document.
TEST_F(ExportedAccess, ReadOnlyValuesTheDocumentMarksSoAreLeftAndTheRestIsTaken)
{
    const std::filesystem::path project = folder_.Path() / "project.xml";
    const std::filesystem::path document = folder_.Path() / "moved.xml";
    std::string changedText;    // a writable value the document changes
    std::string readOnlyName;   // a read-only value it gives otherwise
    std::map<std::string, std::string> readOnlyBefore;
    std::vector<std::string> movedNames;  // by tag
    std::vector<std::string> leftLines;   // each moved value as the log names it
    size_t moved = 0;
    pugi::xml_document doc;
    {
        SessionOptions o;
        o.verb = "parameters";
        std::unique_ptr<FrameSession> session = SessionOnCopy(folder_.Path(), out, err, o);
        ASSERT_TRUE(session->Open()) << err.str();
        runtime::DTMContext& context = *session->Dtm()->DTMContext();
        const std::string exported = session->Dtm()->GetParameters("");
        ASSERT_TRUE(doc.load_string(exported.c_str()));
        for (const pugi::xpath_node& found : doc.select_nodes("//DtmVariable")) {
            pugi::xml_node variable = found.node();
            const std::string name = variable.attribute("name").value();
            pugi::xml_node value = variable.child("fdt:Value");
            pugi::xml_attribute display = value.child("fdt:Display").attribute("string");
            const auto element =
                std::dynamic_pointer_cast<tolvane::clsDataElement>(context.Parameters().Find(name));
            ASSERT_TRUE(element) << name;
            if (!value.attribute("writeAccess").as_bool()) {
                readOnlyBefore[name] = display.value();
                display = OtherValue(*element, display.value()).c_str();
                if (readOnlyName.empty() && readOnlyBefore[name] != display.value()) readOnlyName = name;
                if (readOnlyBefore[name] != display.value()) movedNames.push_back(name);
                moved += readOnlyBefore[name] != display.value();
            } else if (changedText.empty() && element->ValueType == tolvane::ValueTypes::Text) {
                changedText = name;
                display = OtherValue(*element, display.value()).c_str();
            }
        }
        EXPECT_TRUE(session->Close());
    }
    ASSERT_FALSE(changedText.empty());
    ASSERT_GT(moved, 10u);
    const std::filesystem::path log = folder_.Path() / "set.log";
    const auto runSet = [&](std::string& said) {
        std::ofstream(document, std::ios::binary | std::ios::trunc) << [&] {
            std::ostringstream text;
            doc.save(text);
            return text.str();
        }();
        std::ostringstream setOut, setErr;
        SessionOptions o;
        o.verb = "set";
        o.project = project.string();
        o.verbFile = document.string();
        o.log = log.string();
        FrameSession session(o, setOut, setErr);
        EXPECT_TRUE(session.Open()) << setErr.str();
        const bool ran = session.RunVerb();
        said = setErr.str();
        leftLines.clear();
        for (const std::string& name : movedNames)
            if (const auto element = session.Dtm()->DTMContext()->Parameters().Find(name))
                leftLines.push_back(
                    "NOTE set " + document.string() +
                    ": only read from the device, left as the project holds it: " +
                    tolvane::DownloadCheck::NameOf(*session.Dtm()->DTMContext(),
                                                   dynamic_cast<tolvane::clsDataElement&>(*element)) +
                    "\n");
        std::map<std::string, std::string> now;
        for (const Exported& e : ExportedOf(session.Dtm()->GetParameters(""))) now[e.name] = e.value;
        for (const auto& [name, value] : readOnlyBefore) EXPECT_EQ(now[name], value) << name;
        const std::string text = now[changedText];
        EXPECT_TRUE(session.Close()) << setErr.str();
        return std::make_pair(ran, text);
    };
    pugi::xml_node changed = doc.find_node([&](const pugi::xml_node& n) {
        return std::string(n.name()) == "DtmVariable" && n.attribute("name").value() == changedText;
    });
    const std::string given = changed.child("fdt:Value").child("fdt:Display").attribute("string").value();

    std::string said;
    auto [ran, text] = runSet(said);
    EXPECT_TRUE(ran) << said;
    EXPECT_EQ(text, given) << "the writable value is taken";
    // One line says how many were left and where they are named; the log names each (its label, and its
    // tag where another value has that label), a line for each.
    EXPECT_EQ(said, "corvex-frame: set " + document.string() + ": the file states " + std::to_string(moved) +
                        " values that are only read from the device (writeAccess=\"false\") otherwise than "
                        "the project holds them: they are information, not requests, and were left as the "
                        "project holds them; the other values were set (the log " +
                        log.string() + " names them)\n");
    ASSERT_EQ(leftLines.size(), moved);
    const std::string logged = ReadFile(log);
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), static_cast<std::ptrdiff_t>(moved)) << logged;
    for (const std::string& line : leftLines)
        EXPECT_NE(logged.find(line), std::string::npos) << line << logged;

    // Marked writable, the same moved value refuses the document: nothing of it is taken.
    const std::string before = ReadFile(project);
    changed.child("fdt:Value").child("fdt:Display").attribute("string") = "Z";
    pugi::xml_node readOnly = doc.find_node([&](const pugi::xml_node& n) {
        return std::string(n.name()) == "DtmVariable" && n.attribute("name").value() == readOnlyName;
    });
    readOnly.child("fdt:Value").attribute("writeAccess") = "true";
    std::tie(ran, text) = runSet(said);
    EXPECT_FALSE(ran);
    EXPECT_EQ(text, given) << "nothing of a refused document is taken";
    EXPECT_NE(said.find("is not taken: this value is only read from the device"), std::string::npos) << said;
    EXPECT_TRUE(ReadFile(project) == before) << "the project file changed";
}

}  // namespace
