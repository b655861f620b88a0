// A download is checked whole before its first write: a data set with values that fail refuses it
// and names them, a user level that may not write an element leaves it out and says so, and a level
// that may write nothing fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "DeviceWrites.h"
#include "UploadedProject.h"
#include "frame/host/FrameContainer.h"
#include "frame/host/ProjectStorage.h"
#include "frame/host/TransactionLog.h"
#include "platform/core/FakeServices.h"
#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "runtime/HartUnitTable.h"
#include "runtime/ParameterCollection.h"
#include "runtime/ProcessManager.h"
#include "tests/runtime/TempFolder.h"
#include "tolvane/datamodel/DataModelHelpers.h"
#include "tolvane/datamodel/ElementFlags.h"
#include "tolvane/datamodel/ElementRuntime.h"
#include "tolvane/datamodel/HartCoding.h"
#include "tolvane/datamodel/HartEnvironment.h"
#include "tolvane/datamodel/LanguageHelpers.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/datamodel/clsDataModel.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/dtm/DownloadCheck.h"
#include "tolvane/rules/UserUnits.h"
#include "tolvane/widgets/ExchangeFailureText.h"
#include "tolvane/widgets/ctlVelProgBar.h"

namespace {

using frame::FrameSession;
using frame::SessionOptions;
using platform::Variant;
using Element = tolvane::clsDataElement;

constexpr const char* kVolumeFlowUnit = "p42206_32_einheitxvolumendurchfluss/";

std::optional<bool> DownloadFinished(FrameSession& session)
{
    std::optional<bool> result;
    for (const auto& n : session.Container()->Notifications())
        if (n.name == "OnDownloadFinished") result = n.success.value_or(false);
    return result;
}

using frametest::DeviceObjects;
using frametest::Writes;

// A request logged that starts so.
bool Wrote(FrameSession& session, const std::string& start)
{
    for (const std::string& line : session.Log()->Lines())
        if (line.rfind(start, 0) == 0) return true;
    return false;
}

class DownloadCheckTest : public frametest::UploadedProjectTest {
protected:
    // Changes the stored entries; the elements of the data set tell what each entry is.
    using Change = std::function<void(const std::vector<const Element*>&, platform::PropertyBag&)>;

    // A copy of the uploaded project with `change` applied.
    std::string Damaged(const std::string& name, const Change& change)
    {
        std::ostringstream out, err;
        auto session = SessionOnCopy(folder_.Path(), out, err, Options("parameters"));
        EXPECT_TRUE(session->Open()) << err.str();
        frame::ProjectInstance project;
        std::string error;
        EXPECT_TRUE(frame::ProjectStorage::Load((folder_.Path() / "project.xml").string(), project, error));
        std::vector<const Element*> elements;
        for (const auto& item : session->Dtm()->DTMContext()->Parameters().Elements())
            if (const auto* e = dynamic_cast<const Element*>(item.get()); e && project.bag.Contains(e->Name))
                elements.push_back(e);
        change(elements, project.bag);
        EXPECT_TRUE(session->Close());
        const std::string path = (folder_.Path() / (name + ".xml")).string();
        EXPECT_TRUE(frame::ProjectStorage::Save(project, path, error)) << error;
        return path;
    }

    // Sets the stored values of the elements `pick` chooses, the n-th chosen to `value(n)`.
    static Change Each(std::function<bool(const Element&)> pick, std::function<Variant(size_t)> value)
    {
        return [pick, value](const std::vector<const Element*>& elements, platform::PropertyBag& bag) {
            size_t n = 0;
            for (const Element* e : elements)
                if (pick(*e)) bag.WriteProperty(e->Name, value(n++));
        };
    }

    static SessionOptions Options(const std::string& verb, int32_t userLevel = 2)
    {
        SessionOptions o;
        o.verb = verb;
        o.userLevel = userLevel;
        return o;
    }

    std::unique_ptr<FrameSession> Download(const std::string& project, int32_t userLevel = 2,
                                           std::vector<std::string> faults = {},
                                           const std::string& revision = {},
                                           const std::string& verb = "download")
    {
        SessionOptions o = Options(verb, userLevel);
        o.project = project;
        o.simFaults = std::move(faults);
        o.simRevision = revision;
        return std::make_unique<FrameSession>(o, out, err);
    }

    static Change Set(const std::string& name, Variant value)
    {
        return [name, value](const std::vector<const Element*>&, platform::PropertyBag& bag) {
            bag.WriteProperty(name, value);
        };
    }

    platform::FakeServices fakes;
    runtime::test::TempFolder folder_{"download_check"};
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(DownloadCheckTest, ADataSetWithValuesThatFailIsRefusedWholeAndEveryOneIsNamed)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const auto isFactor = [](const std::string& name) {
        for (const auto& q : tolvane::VeltrumDataModel_2::UserUnitQuantities())
            if (name.rfind(std::string(q.FactorElement), 0) == 0 && !name.ends_with("header")) return true;
        return false;
    };
    const auto bytes = [](const std::vector<const Element*>&, platform::PropertyBag& bag) {
        for (const std::string& name : bag.Names())
            if (bag.ReadProperty(name).Get<uint8_t>()) bag.WriteProperty(name, Variant(uint8_t{255}));
    };
    const auto half = [](const std::vector<const Element*>&, platform::PropertyBag& bag) {
        const std::vector<std::string> names = bag.Names();
        for (size_t i = 0; i < names.size(); i += 2) bag.Remove(names[i]);
    };
    bool dateTaken = false;
    struct Case {
        const char* what;
        Change change;
        const char* said = "The download was not started and nothing was written";
    };
    const Case cases[] = {
        {"a date of NaN",
         Each(
             [&](const Element& e) {
                 return e.ValueType >= 11 && e.ValueType <= 13 && !std::exchange(dateTaken, true);
             },
             [](size_t) { return Variant::Date(std::numeric_limits<double>::quiet_NaN()); })},
        {"every byte 255", bytes},
        {"every single NaN, infinite or 0", Each([](const Element& e) { return e.ValueType == 8; },
                                                 [&](size_t n) {
                                                     const float values[] = {nan, inf, -inf, 0.0f};
                                                     return Variant(values[n % 4]);
                                                 })},
        {"half of the properties removed", half, "Do you want to write these initial values to the device?"},
        {"user-unit factors 0, NaN or -1", Each([&](const Element& e) { return isFactor(e.Name); },
                                                [&](size_t n) {
                                                    const float values[] = {0.0f, nan, -1.0f};
                                                    return Variant(values[n % 3]);
                                                })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        out.str({});
        err.str({});
        auto session = Download(Damaged("damaged", c.change));
        ASSERT_TRUE(session->Open()) << err.str();
        EXPECT_FALSE(session->RunVerb());
        EXPECT_EQ(DownloadFinished(*session), std::optional<bool>(false));
        EXPECT_EQ(Writes(*session), std::vector<std::string>{});
        const auto& failures = session->Dtm()->LastTransferFailures();
        ASSERT_FALSE(failures.empty()) << err.str();
        // After the boxes, the run says once that nothing was written, and every reason.
        const size_t said =
            err.str().find("corvex-frame: The download was not started, nothing was written to the device:");
        ASSERT_NE(said, std::string::npos) << err.str();
        for (const auto& failure : failures) {
            EXPECT_EQ(failure.reason.find("download_"), std::string::npos) << failure.reason;
            EXPECT_NE(err.str().find(failure.reason, said), std::string::npos) << err.str();
        }
        EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
        EXPECT_TRUE(session->Close());
    }
}

TEST_F(DownloadCheckTest, AnElementAboveTheUserLevelIsLeftOutAndNamedWhereverTheLevelSits)
{
    const std::string project = Damaged(
        "unit17",
        Each([](const Element& e) { return e.Name.rfind(kVolumeFlowUnit, 0) == 0 && e.ValueType == 2; },
             [](size_t) { return Variant(uint8_t{17}); }));
    struct Case {
        int32_t level;
        bool unitWritten;
    };
    for (const Case c : {Case{1, false}, Case{2, true}, Case{4, true}}) {
        SCOPED_TRACE(c.level);
        err.str({});
        auto session = Download(project, c.level);
        ASSERT_TRUE(session->Open()) << err.str();
        const bool done = session->RunVerb();
        bool unitWritten = false;
        for (const std::string& line : Writes(*session))
            if (line.rfind("TX 128 A4 DE 21 C1", 0) == 0) unitWritten = true;
        EXPECT_EQ(unitWritten, c.unitWritten);
        EXPECT_FALSE(Writes(*session).empty());
        const bool named = err.str().find("left out, writing it needs user level 2") != std::string::npos;
        EXPECT_EQ(named, !c.unitWritten) << err.str();
        EXPECT_EQ(done, c.unitWritten) << "a download that left out a changed value has failed";
        EXPECT_EQ(DownloadFinished(*session), std::optional<bool>(c.unitWritten));
        EXPECT_TRUE(session->Close());
    }
}

TEST_F(DownloadCheckTest, ALevelThatMayWriteNothingSaysSoAndFails)
{
    auto session = Download(frametest::UploadedProject::Get().path.string(), 0);
    ASSERT_TRUE(session->Open()) << err.str();
    EXPECT_FALSE(session->RunVerb());
    EXPECT_EQ(DownloadFinished(*session), std::optional<bool>(false));
    EXPECT_EQ(Writes(*session), std::vector<std::string>{});
    EXPECT_NE(err.str().find("Nothing of the data set may be written to the device at user level 0"),
              std::string::npos)
        << err.str();
    EXPECT_TRUE(session->Close());
}

TEST_F(DownloadCheckTest, ARefusalNamesTheElementThatIsWrongAndWhy)
{
    const std::string descriptor = "p14006_32_hart_description/p14006_32_hart_description";
    struct Case {
        const char* what;
        Change change;
        std::string element;  // the one element named
        std::string reason;
    };
    const Case cases[] = {
        {"a unit code no conversion knows", Set("CC059.Unit", Variant(uint8_t{255})), "CC059",
         "Number of preambles in the device responses: the unit code 255 fails its check: it is no unit this "
         "value can be given in"},
        {"a text over its length", Set(descriptor, Variant(std::string(17, 'W'))), descriptor,
         "Descriptor of the device: the text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        err.str({});
        auto session = Download(Damaged("named", c.change));
        ASSERT_TRUE(session->Open()) << err.str();
        EXPECT_FALSE(session->RunVerb());
        EXPECT_EQ(Writes(*session), std::vector<std::string>{});
        const auto& failures = session->Dtm()->LastTransferFailures();
        ASSERT_FALSE(failures.empty()) << err.str();
        EXPECT_EQ(failures[0].element, c.element);
        EXPECT_NE(failures[0].reason.find(c.reason), std::string::npos) << failures[0].reason;
        const std::string label = c.reason.substr(0, c.reason.find(':'));
        for (const auto& failure : failures) EXPECT_EQ(failure.reason.rfind(label, 0), 0u) << failure.reason;
        EXPECT_NE(err.str().find(failures.size() == 1 ? "one value of the data set fails its check"
                                                      : "values of the data set fail their check"),
                  std::string::npos)
            << err.str();
        EXPECT_TRUE(session->Close());
    }
}

// The objects that keep a copy of the volume-flow unit follow the unit: with the unit stored with no
// value they would all be written with its initial unit. The question names the one value the project
// lacks, not the copies, which the project holds unmarked; without a Yes nothing is written, and a Yes
// writes the unit's own object with the copies.
TEST_F(DownloadCheckTest, ALackedUnitIsNamedOnceAndNotByTheCopiesThatFollowIt)
{
    const std::string unit = std::string(kVolumeFlowUnit) + "p42206_32_einheitxvolumendurchfluss";
    for (const Variant& stored : {Variant(), Variant::Null()}) {
        SCOPED_TRACE(stored.IsNull() ? "Null" : "Empty");
        err.str({});
        auto session = Download(Damaged("unit", Set(unit, stored)));
        ASSERT_TRUE(session->Open()) << err.str();
        EXPECT_FALSE(session->RunVerb());
        EXPECT_EQ(Writes(*session), std::vector<std::string>{});
        const auto& failures = session->Dtm()->LastTransferFailures();
        ASSERT_EQ(failures.size(), 1u) << err.str();
        EXPECT_EQ(failures[0].element, unit);
        EXPECT_EQ(failures[0].reason,
                  "Unit of the volume flow values: the project's lines of it hold no value that can be read, "
                  "its initial "
                  "value m³/h would be written");
        EXPECT_NE(err.str().find("Do you want to write this initial value to the device?"), std::string::npos)
            << err.str();
        EXPECT_EQ(err.str().find("marked by the project as lacked"), std::string::npos) << err.str();
        EXPECT_TRUE(session->Close());

        // The Yes writes the unit itself with its copies: the device is left with one unit.
        err.str({});
        SessionOptions o = Options("download");
        o.project = Damaged("unit", Set(unit, stored));
        o.answers = {{"write-initial", platform::vbYes}};
        FrameSession agreed(o, out, err);
        ASSERT_TRUE(agreed.Open()) << err.str();
        EXPECT_TRUE(agreed.RunVerb()) << err.str();
        EXPECT_TRUE(Wrote(agreed, "TX 128 A4 DE 21 C1 01 13")) << "the unit's object, m³/h";
        EXPECT_TRUE(Wrote(agreed, "TX 128 A5 A9 21 C1 09")) << "a copy's object";
        EXPECT_EQ(err.str().find("Unit of the volume flow values: left out"), std::string::npos) << err.str();
        EXPECT_TRUE(agreed.Close());
    }
}

// A device the DTM does not support (its firmware revision) is cancelled when it is validated: the
// refusal says so in words, as for a device that does not answer, for an upload as for a download.
TEST_F(DownloadCheckTest, ADeviceThatCannotBeConnectedIsNamedWithTheCauseAndNothingIsWritten)
{
    struct Case {
        std::vector<std::string> faults;
        const char* cause;
        const char* revision = "";
        bool upload = false;
    };
    const char* cancelled = "the connection was cancelled when the device was validated";
    const Case cases[] = {
        {{"noanswer:0:*"}, "no device answers at polling address 0"},
        {{"busy:0:*"},
         "the device was not identified in 4 tries of its identification (command 0): 0 without an "
         "answer, 4 answered busy (response code 32)"},
        {{"noanswer:0:3", "busy:0:2"},
         "the device was not identified in 4 tries of its identification (command 0): 3 "
         "without an answer, 1 answered busy (response code 32)"},
        {{"short:0:1:0"},
         "the device's answer to its identification (command 0) is too short: 0 of its 12 data "
         "bytes came"},
        {{"error:0:1:16"},
         "the device refused its identification (command 0) with response code 16 (Access restricted)"},
        {{"error:0:1:9"},
         "the device refused its identification (command 0) with response code 9 (Command-specific error)"},
        {{"error:0:1:200"},
         "the device refused its identification (command 0) with response code 200 (a code the frame knows "
         "no "
         "meaning of)"},
        {{}, cancelled, "0.0"},
        {{}, cancelled, "9.9", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.faults.empty() ? std::string(c.revision) : c.faults[0]);
        err.str({});
        auto session = Download(frametest::UploadedProject::Get().path.string(), 2, c.faults, c.revision,
                                c.upload ? "upload" : "download");
        ASSERT_TRUE(session->Open()) << err.str();
        EXPECT_FALSE(session->RunVerb());
        EXPECT_EQ(Writes(*session), std::vector<std::string>{}) << "the identification is no write";
        const std::string refused = c.upload
                                        ? "The upload was not started: "
                                        : "The download was not started, nothing was written to the device: ";
        EXPECT_EQ(DownloadFinished(*session), c.upload ? std::nullopt : std::optional<bool>(false));
        EXPECT_NE(err.str().find("corvex-frame: " + refused +
                                 "the device could not be connected: " + std::string(c.cause)),
                  std::string::npos)
            << err.str();
        EXPECT_EQ(err.str().find("TC_C_"), std::string::npos) << err.str();
        EXPECT_TRUE(session->Close());
    }
}

// The volume-flow range 100 % and its object, and a customer trim point, as the device takes them.
constexpr const char* kRange =
    "s42409_32_messbereich_a_volumendurchfluss/p42204_32_100xxwert_volumendurchfluss_a";
constexpr const char* kRangeWrite = "TX 128 A5 A9 21 C1 09 00 00 00 00 9A 99 19 3E";
constexpr const char* kTrim = "p23557_32_customer_calibration_point_1/p23557_32_customer_calibration_point_1";
constexpr const char* kTrimWrite = "TX 128 5C 05 21 C1 04";

std::function<void(const std::vector<const Element*>&, platform::PropertyBag&)> Removed(
    std::vector<std::string> keys)
{
    return [keys](const std::vector<const Element*>&, platform::PropertyBag& bag) {
        for (const std::string& key : keys) bag.Remove(key);
    };
}

platform::Variant DataStatus(FrameSession& session)
{
    return session.Dtm()->DTMContext()->Parameters().Find("DataStatus")->GetTransientValue();
}

// A request that writes a lacked value beside values the project holds (the range's object) asks and
// writes only after a Yes; one whose values the project all lacks (the trim point's object) is left
// out without a question, and the rest of the download goes on.
TEST_F(DownloadCheckTest, AValueTheProjectLacksIsNamedOnLoadAndWrittenOnlyAfterAYes)
{
    struct Case {
        const char* what;
        std::vector<std::string> removed;
        std::map<std::string, int> answers;
        const char* element;  // the one named
        const char* written;  // its write, once agreed
        bool asks;            // else it is left out
    };
    const Case cases[] = {
        {"the range's unit, no answer", {std::string(kRange) + ".Unit"}, {}, kRange, kRangeWrite, true},
        {"the range's unit, no",
         {std::string(kRange) + ".Unit"},
         {{"write-initial", platform::vbNo}},
         kRange,
         kRangeWrite,
         true},
        {"the range's unit, yes",
         {std::string(kRange) + ".Unit"},
         {{"write-initial", platform::vbYes}},
         kRange,
         kRangeWrite,
         true},
        {"the range's value, its unit kept", {kRange}, {}, kRange, kRangeWrite, true},
        {"the trim point, no answer", {kTrim}, {}, kTrim, kTrimWrite, false},
        {"the trim point, yes", {kTrim}, {{"write-initial", platform::vbYes}}, kTrim, kTrimWrite, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        err.str({});
        SessionOptions o = Options("download");
        o.project = Damaged("lacking", Removed(c.removed));
        o.answers = c.answers;
        FrameSession session(o, out, err);
        ASSERT_TRUE(session.Open()) << err.str();
        EXPECT_NE(err.str().find("The project does not hold one value of the data set"), std::string::npos)
            << err.str();
        EXPECT_TRUE(DataStatus(session).SameAs(Variant(int16_t{0})))
            << "the marks a load finds are no change";
        const bool agreed = c.answers.size() == 1 && c.answers.begin()->second == platform::vbYes;
        EXPECT_EQ(session.RunVerb(), agreed || !c.asks);
        EXPECT_EQ(DownloadFinished(session), std::optional<bool>(agreed || !c.asks));
        EXPECT_EQ(err.str().find("The project does not hold one value that the download writes") !=
                      std::string::npos,
                  c.asks)
            << err.str();
        EXPECT_EQ(err.str().find("The project lacks one value that the download writes: it was left out, "
                                 "and the device keeps its own value.") != std::string::npos,
                  !c.asks)
            << err.str();
        EXPECT_EQ(Wrote(session, c.written), agreed && c.asks);
        if (agreed || !c.asks) {
            EXPECT_TRUE(session.Dtm()->LastTransferFailures().empty());
            EXPECT_FALSE(Writes(session).empty());
        } else {
            EXPECT_TRUE(session.Log()->Lines().empty()) << "refused before the device is asked anything";
            ASSERT_EQ(session.Dtm()->LastTransferFailures().size(), 1u);
            EXPECT_EQ(session.Dtm()->LastTransferFailures()[0].element, c.element);
        }
        EXPECT_TRUE(session.Close());
    }
}

// The person gives the range a value of their own.
void EditRange(FrameSession& session)
{
    runtime::ParameterCollection& parameters = session.Dtm()->DTMContext()->Parameters();
    const auto range = parameters.Find(kRange);
    ASSERT_TRUE(range);
    range->LetTransientValue(Variant(600.0f));
    parameters.NotifyChanged(range, {});
}

TEST_F(DownloadCheckTest, AValueTheProjectLackedIsNoLongerAskedForOnceItIsGivenOne)
{
    SessionOptions o = Options("download");
    o.project = Damaged("lacking", Removed({kRange}));
    FrameSession session(o, out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    EditRange(session);
    EXPECT_TRUE(session.RunVerb()) << err.str();
    EXPECT_EQ(err.str().find("that the download writes"), std::string::npos) << err.str();
    EXPECT_TRUE(session.Close());
}

TEST_F(DownloadCheckTest, ValuesOnlyTheProjectMarksAsNotInTheDeviceAreNamedAndFailTheDownload)
{
    const auto flagsOf = [](const std::string& prefix) {
        return [prefix](const std::vector<const Element*>&, platform::PropertyBag& bag) {
            for (const std::string& name : bag.Names())
                if (name.rfind(prefix, 0) == 0 && name.ends_with(".Flags"))
                    bag.WriteProperty(name, Variant(0));
        };
    };
    struct Case {
        const char* what;
        Change change;
        bool success;
        bool rangeWritten;
    };
    const Case cases[] = {
        {"as uploaded: what the rules leave out is no loss", flagsOf("none"), true, true},
        {"the range object's flags 0", flagsOf("s42409_32_messbereich_a_volumendurchfluss/"), false, false},
        {"every flags entry 0", flagsOf(""), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        err.str({});
        auto session = Download(Damaged("invalid", c.change));
        ASSERT_TRUE(session->Open()) << err.str();
        EXPECT_EQ(session->RunVerb(), c.success);
        EXPECT_EQ(DownloadFinished(*session), std::optional<bool>(c.success));
        EXPECT_EQ(Wrote(*session, kRangeWrite), c.rangeWritten);
        // The display's ranges share the name: the object is told by the tag of its value so named.
        const std::string named =
            "Value of the volume flow at 0 % of the output (s42409_32_messbereich_a_volumendurchfluss/"
            "p42205_32_0xxwert_volumendurchfluss_a): left out, the project marks it as "
            "not present in the device";
        EXPECT_EQ(err.str().find(named) != std::string::npos, !c.success) << err.str();
        bool rangeFailed = false;
        for (const auto& failure : session->Dtm()->LastTransferFailures())
            rangeFailed = rangeFailed || failure.element == "s42409_32_messbereich_a_volumendurchfluss/";
        EXPECT_EQ(rangeFailed, !c.success);
        EXPECT_TRUE(session->Close());
    }
}

}  // namespace

namespace {

std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using frametest::StoredFlags;

}  // namespace

// A value the project lacks stays lacked until the element is given one of its own: a save by `set` of
// another value keeps the mark of a value whose line is missing, and the lines as they stand of a value
// whose unit is missing; the download still leaves it out (the trim point's object) or asks for it
// (beside held values of the range's object).
TEST_F(DownloadCheckTest, AValueTheProjectLacksStaysMarkedThroughASetAndTheNextLoad)
{
    const std::string document = folder_.Path() / "message.xml";
    std::ofstream(document) << "<FDT><DtmVariables><DtmVariable name=\"UC012\"><fdt:Value>"
                               "<fdt:Display string=\"NEW MESSAGE\"/></fdt:Value></DtmVariable>"
                               "</DtmVariables></FDT>";
    struct Case {
        const char* what;
        std::string removed;
        const char* element;
        const char* written;
        bool asks;
        bool kept;  // its value line stays: the lines are saved as they stand
    };
    const Case cases[] = {
        {"the trim point", kTrim, kTrim, kTrimWrite, false, false},
        {"the range's unit", std::string(kRange) + ".Unit", kRange, kRangeWrite, true, true},
    };
    const auto lineOf = [](const std::string& text, const std::string& name) {
        const size_t at = text.find("<Property name=\"" + name + "\" ");
        return at == std::string::npos ? std::string() : text.substr(at, text.find('>', at) + 1 - at);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string project = Damaged("lacking", Removed({c.removed}));
        const std::string before = FileText(project);
        SessionOptions o = Options("set");
        o.project = project;
        o.verbFile = document;
        ASSERT_EQ(FrameSession(o, out, err).Run(), 0) << err.str();
        const std::string saved = FileText(project);
        if (c.kept) {
            for (const std::string& line : {std::string(c.element), std::string(c.element) + ".Unit",
                                            std::string(c.element) + ".Flags"})
                EXPECT_EQ(lineOf(saved, line), lineOf(before, line)) << "saved as it stands";
        } else {
            EXPECT_EQ(StoredFlags(project, c.element) & tolvane::StatusBits::Needed,
                      tolvane::StatusBits::Needed)
                << "saved with its mark";
        }

        err.str({});
        auto session = Download(project);
        ASSERT_TRUE(session->Open()) << err.str();
        EXPECT_EQ(err.str().find("MESSAGE") == std::string::npos, !c.kept)
            << "a value the project marks is named by the download alone; one it states no unit of by the "
               "load too";
        EXPECT_TRUE(DataStatus(*session).SameAs(Variant(int16_t{0}))) << "as stored";
        EXPECT_EQ(session->RunVerb(), !c.asks);
        const char* asked =
            !c.asks ? "The project lacks one value that the download writes: it was left out"
            : c.kept
                ? "The project does not hold one value that the download writes: its initial value would be "
                  "written"
                : "The project lacks one value that the download writes: the value named would be written";
        EXPECT_NE(err.str().find(asked), std::string::npos) << err.str();
        EXPECT_FALSE(Wrote(*session, c.written));
        ASSERT_EQ(session->Dtm()->LastTransferFailures().size(), c.asks ? 1u : 0u);
        if (c.asks) {
            const auto& failure = session->Dtm()->LastTransferFailures()[0];
            EXPECT_EQ(failure.element, c.element);
            // A marked value is named as marked, never as one the project holds.
            EXPECT_EQ(failure.reason.find(": marked by the project as lacked; the project's ") != std::string::npos,
                      !c.kept)
                << failure.reason;
        }
        EXPECT_TRUE(session->Close());
        EXPECT_EQ(FileText(project), saved) << "the download leaves the project and its marks";
    }
}

// A data set that was neither loaded nor uploaded holds nothing of the device: its download asks
// first, and without a yes writes nothing and makes no project file.
TEST_F(DownloadCheckTest, AProjectThatDoesNotExistIsDownloadedOnlyAfterAYes)
{
    const std::filesystem::path missing = folder_.Path() / "missing.xml";
    const std::filesystem::path link = folder_.Path() / "dangling.xml";
    std::filesystem::create_symlink(folder_.Path() / "nowhere.xml", link);
    struct Case {
        const char* what;
        std::string project;
        std::map<std::string, int> answers;
        std::string text;
    };
    const std::string initial = " every value would be the DTM's initial value";
    const Case cases[] = {
        {"missing file",
         missing.string(),
         {},
         "The project " + missing.string() + " does not exist:" + initial},
        {"missing file, no",
         missing.string(),
         {{"empty-project", platform::vbNo}},
         "does not exist:" + initial},
        {"no project", "", {}, "No project is open:" + initial},
        {"dangling link", link.string(), {}, "The project " + link.string() + " does not exist:" + initial},
        {"missing file, yes",
         missing.string(),
         {{"empty-project", platform::vbYes}},
         "does not exist:" + initial},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        err.str({});
        SessionOptions o = Options("download");
        o.project = c.project;
        o.answers = c.answers;
        FrameSession session(o, out, err);
        ASSERT_TRUE(session.Open()) << err.str();
        const bool agreed = c.answers.size() == 1 && c.answers.begin()->second == platform::vbYes;
        EXPECT_EQ(session.RunVerb(), agreed) << err.str();
        EXPECT_NE(err.str().find("MESSAGE Corvex: "), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(c.text), std::string::npos) << err.str();
        EXPECT_EQ(DownloadFinished(session), std::optional<bool>(agreed));
        EXPECT_EQ(Writes(session).empty(), !agreed);
        if (!agreed) {
            EXPECT_TRUE(session.Log()->Lines().empty()) << "refused before the device is asked anything";
            const std::string said = err.str();
            const size_t failed = said.find("corvex-frame: The download was not started");
            ASSERT_NE(failed, std::string::npos) << said;
            EXPECT_NE(said.find(c.text, failed), std::string::npos) << "the refusal says why: " << said;
        }
        EXPECT_TRUE(session.Close());
        EXPECT_EQ(std::filesystem::exists(missing), agreed && c.project == missing.string());
        EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "nowhere.xml"));
    }
}

// A project whose bag is empty is of the device type this DTM supports: `set` saves it with that type,
// and the next download leaves out what it lacks as for any project, never refused by the device's
// validation.
TEST_F(DownloadCheckTest, AnEmptyProjectKeepsTheDeviceTypeThroughASet)
{
    const std::string project = (folder_.Path() / "empty.xml").string();
    std::ofstream(project)
        << "<?xml version=\"1.0\"?>\n<CorvexProject version=\"1\"><Instance systemTag=\"Corvex_1\">"
           "<PropertyBag/></Instance></CorvexProject>\n";
    const std::string document = (folder_.Path() / "message.xml").string();
    std::ofstream(document) << "<FDT><DtmVariables><DtmVariable name=\"UC012\"><fdt:Value>"
                               "<fdt:Display string=\"NEW MESSAGE\"/></fdt:Value></DtmVariable>"
                               "</DtmVariables></FDT>";
    SessionOptions o = Options("set");
    o.project = project;
    o.verbFile = document;
    ASSERT_EQ(FrameSession(o, out, err).Run(), 0) << err.str();
    frame::ProjectInstance stored;
    std::string error;
    ASSERT_TRUE(frame::ProjectStorage::Load(project, stored, error)) << error;
    EXPECT_TRUE(stored.bag.ReadBag("DeviceType")) << "saved with its device type";

    err.str({});
    auto session = Download(project);
    ASSERT_TRUE(session->Open()) << err.str();
    EXPECT_TRUE(session->RunVerb()) << err.str();
    EXPECT_NE(err.str().find("that the download writes: they were left out"), std::string::npos) << err.str();
    EXPECT_EQ(err.str().find("is not the device type of this DTM"), std::string::npos) << err.str();
    EXPECT_EQ(err.str().find("TC_C_"), std::string::npos) << err.str();
    EXPECT_EQ(Writes(*session).size(), 1u) << "the message alone";
    EXPECT_TRUE(session->Close());
}

// `set` into a project that does not exist makes a project that holds only what the document gave:
// every other value the device holds is saved as lacked (a value the document only repeats included),
// so the next download leaves them out as for any project that lacks values; one that holds nothing
// the download writes is refused.
class SetIntoMissingProject : public DownloadCheckTest, public ::testing::WithParamInterface<int> {};

TEST_P(SetIntoMissingProject, KeepsTheOtherValuesAskedFor)
{
    constexpr const char* kTag = "p14004_32_hart_tag/p14004_32_hart_tag";
    const auto document = [this](const std::string& name, const std::string& variables) {
        const std::string path = (folder_.Path() / name).string();
        std::ofstream(path) << "<FDT><DtmVariables>" << variables << "</DtmVariables></FDT>";
        return path;
    };
    const auto variable = [](const std::string& name, const std::string& text) {
        return "<DtmVariable name=\"" + name + "\"><fdt:Value><fdt:Display string=\"" + text +
               "\"/></fdt:Value></DtmVariable>";
    };
    const std::string message = document("message.xml", variable("UC012", "NEW MESSAGE"));
    const std::string empty = document("empty.xml", "");
    const std::string repeated =
        document("repeated.xml", variable("UC012", "NEW MESSAGE") + variable(kTag, "HART TAG"));
    const std::filesystem::path missing = folder_.Path() / "missing.xml";
    const std::filesystem::path link = folder_.Path() / "dangling.xml";
    const std::filesystem::path target = folder_.Path() / "nowhere.xml";
    std::filesystem::create_symlink(target, link);
    struct Case {
        const char* what;
        std::filesystem::path project, stored;
        std::string document;
        std::vector<std::string> held, lacked;
    };
    const Case cases[] = {
        {"missing file", missing, missing, message, {"UC012"}, {kTag, kTrim}},
        {"dangling link", link, target, message, {"UC012"}, {kTag, kTrim}},
        {"empty document", missing, missing, empty, {}, {"UC012", kTag, kTrim}},
        {"the initial value stated", missing, missing, repeated, {"UC012", kTag}, {kTrim}},
    };
    // One case a test: each is a set and two downloads, long under the sanitizers.
    {
        const Case& c = cases[GetParam()];
        SCOPED_TRACE(c.what);
        std::filesystem::remove(c.stored);
        err.str({});
        SessionOptions o = Options("set");
        o.project = c.project.string();
        o.verbFile = c.document;
        ASSERT_EQ(FrameSession(o, out, err).Run(), 0) << err.str();
        ASSERT_TRUE(std::filesystem::exists(c.stored));
        const std::string stored = c.stored.string();
        for (const std::string& name : c.held)
            EXPECT_EQ(StoredFlags(stored, name) & tolvane::StatusBits::Needed, 0) << name;
        for (const std::string& name : c.lacked)
            EXPECT_EQ(StoredFlags(stored, name) & tolvane::StatusBits::Needed, tolvane::StatusBits::Needed)
                << name;
        const std::string saved = FileText(stored);

        // A Yes changes nothing: nothing is asked.
        for (const std::map<std::string, int>& answers :
             {std::map<std::string, int>{}, std::map<std::string, int>{{"write-lacked", platform::vbYes}}}) {
            err.str({});
            SessionOptions d = Options("download");
            d.project = c.project.string();
            d.answers = answers;
            FrameSession download(d, out, err);
            ASSERT_TRUE(download.Open()) << err.str();
            EXPECT_EQ(download.RunVerb(), !c.held.empty()) << err.str();
            EXPECT_NE(err.str().find("the device keeps its own values"), std::string::npos) << err.str();
            EXPECT_EQ(Writes(download).empty(), c.held.empty());
            EXPECT_EQ(err.str().find("Yes/No"), std::string::npos) << err.str();
            std::set<std::string> named;
            for (const auto& failure : download.Dtm()->LastTransferFailures()) named.insert(failure.element);
            for (const std::string& name : c.held) EXPECT_FALSE(named.contains(name)) << name;
            for (const std::string& name : c.lacked) EXPECT_EQ(named.contains(name), c.held.empty()) << name;
            EXPECT_TRUE(download.Close());
            if (c.held.empty()) {
                EXPECT_EQ(FileText(stored), saved) << "a refused download leaves the project";
            }
        }
    }
}

namespace {

std::string SetIntoMissingProjectCase(const ::testing::TestParamInfo<int>& info)
{
    static const char* const names[] = {"MissingFile", "DanglingLink", "EmptyDocument", "InitialValueStated"};
    return names[info.param];
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(DownloadCheckTest, SetIntoMissingProject, ::testing::Range(0, 4),
                         SetIntoMissingProjectCase);

// A session on a project that does not exist holds nothing of the device: a value edited there and
// saved is held, every other one stays asked for.
TEST_F(DownloadCheckTest, ASessionOnAProjectThatDoesNotExistSavesOnlyItsEditsAsHeld)
{
    const std::string missing = (folder_.Path() / "edited.xml").string();
    {
        SessionOptions o = Options("open");
        o.project = missing;
        FrameSession session(o, out, err);
        ASSERT_TRUE(session.Open()) << err.str();
        EditRange(session);
        ASSERT_TRUE(session.SaveProject(missing)) << err.str();
        EXPECT_TRUE(session.Close());
    }
    EXPECT_EQ(StoredFlags(missing, kRange) & tolvane::StatusBits::Needed, 0);
    EXPECT_EQ(StoredFlags(missing, kTrim) & tolvane::StatusBits::Needed, tolvane::StatusBits::Needed);
    auto refused = Download(missing);
    ASSERT_TRUE(refused->Open()) << err.str();
    EXPECT_FALSE(refused->RunVerb());
    EXPECT_TRUE(Writes(*refused).empty());
    std::set<std::string> named;
    for (const auto& failure : refused->Dtm()->LastTransferFailures()) named.insert(failure.element);
    EXPECT_FALSE(named.contains(kRange));
    EXPECT_FALSE(named.contains(kTrim)) << "its object holds nothing else: left out, not asked for";
    EXPECT_TRUE(refused->Close());
}

namespace {

// The boxes' texts as the console prints them (a line break as "\n"), each box a line.
std::vector<std::string> Boxes(const std::string& said)
{
    std::vector<std::string> boxes;
    std::istringstream lines(said);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("MESSAGE ", 0) == 0) boxes.push_back(line);
    return boxes;
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// The second value of a row with two values shows no label of its own: the load's box and the
// download's closing box name each value of the row by its own descriptor, as the export does.
TEST_F(DownloadCheckTest, ARowsSecondValueIsNamedByItsOwnDescriptorInTheLoadAndTheDownload)
{
    constexpr const char* kCentre = "s14404_32_skalierung_y/p_14401_32_skalierung_y_mittelwert";
    constexpr const char* kSpan = "s14404_32_skalierung_y/p_14402_32_skalierung_y_bereich";
    constexpr const char* kCentreName = "Centre value of the y axis, in percent of the range";
    constexpr const char* kSpanName = "Span of the y axis either side of the centre value, in percent";
    const auto emptied = [](const std::vector<const Element*>&, platform::PropertyBag& bag) {
        bag.WriteProperty(kCentre, Variant());
        bag.WriteProperty(kSpan, Variant());
    };
    auto session = Download(Damaged("graphic", emptied));
    ASSERT_TRUE(session->Open()) << err.str();
    const std::vector<std::string> loaded = Boxes(err.str());
    ASSERT_EQ(loaded.size(), 1u) << err.str();
    for (const char* name : {kCentreName, kSpanName})
        EXPECT_NE(loaded[0].find(std::string("\\n") + name +
                                 ": the project's lines of it hold no value that can be read"),
                  std::string::npos)
            << loaded[0];
    EXPECT_EQ(loaded[0].find("(span)"), std::string::npos) << loaded[0];
    EXPECT_TRUE(session->RunVerb()) << err.str();
    const std::string closing = Boxes(err.str()).back();
    EXPECT_NE(closing.find(kSpanName), std::string::npos) << closing;
    EXPECT_EQ(closing.find("(span)"), std::string::npos) << closing;
    EXPECT_TRUE(session->Close());
}

}  // namespace

// The load box names each value the project does not hold once, with the initial value it took; a
// value the project holds marked as lacked is known to it: no box. The download leaves each out and
// names it once. A value of a list by its text.
TEST_F(DownloadCheckTest, AValueTheProjectLacksIsNamedOnceWithWhatIsTrueOfIt)
{
    constexpr const char* kTerminal = "p42096_32_hardware_a/p42096_32_hardware_a";
    const auto markedAt = [](float value) {
        return [value](const std::vector<const Element*>&, platform::PropertyBag& bag) {
            bag.WriteProperty(kTrim, Variant(value));
            const int32_t flags = platform::CLng(bag.ReadProperty(std::string(kTrim) + ".Flags", Variant(0)));
            bag.WriteProperty(std::string(kTrim) + ".Flags", Variant(flags | tolvane::StatusBits::Needed));
        };
    };
    struct Case {
        const char* what;
        Change change;
        std::string loaded;  // the load box's title and line; empty: no box
        const char* notSaid;
        std::string label;
    };
    // Current output B's trim shares the name: the trim is named with its tag.
    const std::string trim = "Customer calibration point at 4 mA (" + std::string(kTrim) + ")";
    const Case cases[] = {
        {"the trim point not in the project", Removed({kTrim}),
         "The project does not hold one value of the data set: it takes its initial value. A download leaves "
         "it out, or asks before it writes it.\\n" +
             trim +
             ": the project's lines of it hold no value that "
             "can be read, it takes its initial value 4 [mA]",
         "4.01", trim},
        {"the project's own trim point marked as lacked", markedAt(4.01f), "", "initial value", trim},
        {"the initial trim point marked as lacked", markedAt(4.0f), "", "not in the project", trim},
        {"a value of a list", Removed({kTerminal}),
         "\\nModule fitted in terminal A: the project's lines of it hold no value that can be read, it takes "
         "its initial value Current output",
         "value 1", "Module fitted in terminal A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        err.str({});
        auto session = Download(Damaged("lacking", c.change));
        ASSERT_TRUE(session->Open()) << err.str();
        EXPECT_TRUE(session->RunVerb());
        const std::vector<std::string> boxes = Boxes(err.str());
        ASSERT_EQ(boxes.size(), c.loaded.empty() ? 1u : 2u) << err.str();
        if (!c.loaded.empty()) {
            EXPECT_NE(boxes[0].find(c.loaded), std::string::npos) << boxes[0];
        }
        EXPECT_NE(
            boxes.back().find("The project lacks one value that the download writes: it was left out, and "
                              "the device keeps its own value.\\n" +
                              c.label + ": left out, the device keeps its own value"),
            std::string::npos)
            << boxes.back();
        for (const std::string& box : boxes) {
            EXPECT_EQ(box.find(c.notSaid), std::string::npos) << box;
            EXPECT_EQ(Count(box, "\\n" + c.label + ": "), 1u) << box;
        }
        EXPECT_TRUE(session->Close());
    }
}

// A number whose unit entry states no unit is lacked as a number stored with no value is: it is never
// written unasked in another unit. The unit's code in a wider kind is that code.
TEST_F(DownloadCheckTest, ANumberWhoseUnitIsStoredWithNoUnitIsLackedAndNeverWrittenInAnotherUnit)
{
    const std::string range =
        "s42409_32_messbereich_a_volumendurchfluss/p42204_32_100xxwert_volumendurchfluss_a";
    const std::pair<const char*, Variant> cases[] = {
        {"Empty", Variant()},          {"Null", Variant::Null()},     {"an empty text", Variant("")},
        {"blanks", Variant("   ")},    {"bytes", Variant::Bytes({})}, {"Long 19", Variant(int32_t{19})},
        {"Single 19", Variant(19.0f)},
    };
    for (const auto& [what, unit] : cases) {
        SCOPED_TRACE(what);
        err.str({});
        const bool held = unit.Get<int32_t>() || unit.Get<float>();
        auto session =
            Download(Damaged("unit", [&](const std::vector<const Element*>&, platform::PropertyBag& bag) {
                bag.WriteProperty(range, Variant(150.0f));
                bag.WriteProperty(range + ".Unit", unit);
            }));
        ASSERT_TRUE(session->Open()) << err.str();
        const auto* e =
            dynamic_cast<const Element*>(session->Dtm()->DTMContext()->Parameters().Find(range).get());
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->FellBackOnLoad(), !held);
        EXPECT_EQ(Boxes(err.str()).empty(), held) << err.str();
        session->RunVerb();
        // 150 as a float is 00 00 16 43: in m³/s, not the project's m³/h.
        for (const std::string& line : Writes(*session))
            EXPECT_EQ(line.find("00 00 16 43"), std::string::npos) << line;
        EXPECT_EQ(Wrote(*session, "TX 128 A5 A9"), held) << err.str();
        EXPECT_TRUE(session->Close());
    }
}

// Values left out that share a label (the time constants of the outputs and counters) are each named
// with the tag `set` and `parameters` know them by, as in the load box.
TEST_F(DownloadCheckTest, ValuesLeftOutThatShareALabelNameTheirTags)
{
    std::vector<std::string> constants;
    for (const char* object :
         {"p38004_32_stromausgang_a_zeitkonstante", "p38054_32_pulsausgang_a_zeitkonstante",
          "p38154_32_zaehler_a_zeitkonstante", "p38704_32_stromausgang_b_zeitkonstante"})
        constants.push_back(std::string(object) + "/" + object);
    auto session = Download(Damaged("constants", Removed(constants)));
    ASSERT_TRUE(session->Open()) << err.str();
    EXPECT_TRUE(session->RunVerb());
    const std::vector<std::string> boxes = Boxes(err.str());
    ASSERT_FALSE(boxes.empty());
    const std::string& closing = boxes.back();
    EXPECT_EQ(Count(closing, "\\nTime constant: "), 0u) << closing;
    runtime::DTMContext& context = *session->Dtm()->DTMContext();
    for (const std::string& tag : constants) {
        const auto e = std::dynamic_pointer_cast<Element>(context.Parameters().Find(tag));
        ASSERT_TRUE(e) << tag;
        const std::string name = tolvane::LanguageHelpers::DescriptorName(context, *e);
        EXPECT_EQ(Count(closing, "\\n" + name + " (" + tag + "): left out, the device keeps its own value"),
                  1u)
            << closing;
    }
    EXPECT_TRUE(session->Close());
}

// Every value whose label another value shares (the label of its own, or its row's "second value") is
// named by its descriptor with its tag in every message that names values and is no page's: the load's lines,
// the download's refusal and `set`'s, a transfer's failure, and a Read or Write box that names no rows.
TEST_F(DownloadCheckTest, EveryValueWhoseLabelIsSharedIsNamedWithItsTag)
{
    std::ostringstream sessionOut, sessionErr;
    auto session = SessionOnCopy(folder_.Path(), sessionOut, sessionErr, Options("parameters"));
    ASSERT_TRUE(session->Open()) << sessionErr.str();
    runtime::DTMContext& context = *session->Dtm()->DTMContext();
    std::map<std::string, std::vector<std::shared_ptr<Element>>> byName;
    for (const auto& item : context.Parameters().Elements())
        if (auto e = std::dynamic_pointer_cast<Element>(item); e && !e->Name.ends_with('/'))
            if (std::string name = tolvane::LanguageHelpers::ValueName(context, *e); !name.empty())
                byName[name].push_back(e);
    size_t walked = 0;
    tolvane::DownloadCheck::ValueNames names(context);
    for (const auto& [name, elements] : byName) {
        if (elements.size() < 2) continue;
        for (const auto& e : elements) {
            SCOPED_TRACE(name + " / " + e->Name);
            const std::string tagged =
                tolvane::LanguageHelpers::DescriptorName(context, *e) + " (" + e->Name + ")";
            const int32_t flags = e->StatusFlags();
            e->StatusFlags(flags | tolvane::StatusBits::InputOutOfRange);
            const auto refusals = tolvane::DownloadCheck::Refusals(context, {{e->Name, {}}});
            e->StatusFlags(flags);
            ASSERT_FALSE(refusals.empty());
            EXPECT_EQ(refusals.front().reason.rfind(tagged + ": ", 0), 0u) << refusals.front().reason;
            const runtime::ExchangeFailure unanswered{e->Name, "", runtime::ExchangeFailure::Cause::NoAnswer, 128, 0};
            const std::string worded = tolvane::DownloadCheck::Worded(context, unanswered, names).reason;
            EXPECT_EQ(worded.rfind(tagged + ": ", 0), 0u) << worded;
            const std::string box = tolvane::ExchangeFailureText::Make(context, {unanswered}, true).text;
            EXPECT_NE(box.find(tagged), std::string::npos) << box;
            ++walked;
        }
    }
    EXPECT_GT(walked, 40u);
    EXPECT_GT(byName["Limit"].size(), 10u);
    EXPECT_GE(byName["Limitation (second value)"].size(), 2u);
    EXPECT_TRUE(session->Close());
}

// The names are counted once for the data set: every name asked for later takes that count, until an
// element comes or goes or a label is set anew (a language); then the names are those of the data set now.
TEST_F(DownloadCheckTest, TheNamesAreCountedOnceAndAgainWhenTheDataSetChanges)
{
    std::ostringstream sessionOut, sessionErr;
    auto session = SessionOnCopy(folder_.Path(), sessionOut, sessionErr, Options("parameters"));
    ASSERT_TRUE(session->Open()) << sessionErr.str();
    runtime::DTMContext& context = *session->Dtm()->DTMContext();
    runtime::ParameterCollection& parameters = context.Parameters();
    tolvane::NameCounts& counts = session->Dtm()->DataModel()->ValueNameCounts();
    // The count the data model keeps now; a look at it counts nothing.
    const auto kept = [&] {
        return counts.Get(parameters, [] {
            ADD_FAILURE() << "the data model kept no count";
            return tolvane::NameCounts::Counts{};
        });
    };
    const auto nameOf = [&](const Element& e) { return tolvane::DownloadCheck::NameOf(context, e); };
    std::map<std::string, int> uses;
    for (const auto& item : parameters.Elements())
        if (auto e = std::dynamic_pointer_cast<Element>(item); e && !e->Name.ends_with('/'))
            ++uses[tolvane::LanguageHelpers::ValueName(context, *e)];
    // A value whose label no other value has, named by its descriptor alone.
    std::shared_ptr<Element> value;
    std::string descriptor;
    for (const auto& item : parameters.Elements()) {
        auto e = std::dynamic_pointer_cast<Element>(item);
        if (!e || e->Name.ends_with('/') || e->Label.empty()) continue;
        const std::string name = tolvane::LanguageHelpers::ValueName(context, *e);
        descriptor = tolvane::LanguageHelpers::DescriptorName(context, *e);
        if (name == e->Label && uses[name] == 1 && descriptor != e->Label && nameOf(*e) == descriptor) {
            value = e;
            break;
        }
    }
    ASSERT_TRUE(value);
    const std::string label = value->Label;
    const auto first = kept();
    for (int call = 0; call < 3; ++call) {
        nameOf(*value);
        tolvane::DownloadCheck::ValueNames names(context);
        names(*value);
    }
    EXPECT_EQ(kept(), first) << "every name took the count made once";

    // Another value whose row has that label: both are named with their tags, until it goes again.
    const auto namesake =
        tolvane::DataModelHelpers::AddDataElement(parameters, "Namesake", Variant(1.0f), 8, -1);
    namesake->Label = label;
    EXPECT_EQ(nameOf(*value), descriptor + " (" + value->Name + ")");
    EXPECT_EQ(nameOf(*namesake), label + " (Namesake)");
    parameters.Remove("Namesake");
    EXPECT_EQ(nameOf(*value), descriptor);

    // Another language sets every label anew: the names are counted again in it.
    const auto english = kept();
    ASSERT_TRUE(session->Dtm()->SetLanguage(0x0407));
    EXPECT_FALSE(nameOf(*value).empty());
    EXPECT_NE(kept(), english);
    ASSERT_TRUE(session->Dtm()->SetLanguage(0x0409));
    EXPECT_EQ(nameOf(*value), descriptor);
    EXPECT_TRUE(session->Close());
}

// A value the project stores with no value (Empty, Null, a number as an empty text) is one it lacks:
// the load names it and takes the initial value, marked, no download writes it unasked (never a 0 or
// blanks) and the device keeps its own. A text stored as an empty text or as blanks is the person's own.
TEST_F(DownloadCheckTest, AValueStoredWithNoValueIsLackedAndNeverWrittenUnasked)
{
    constexpr const char* kTimeConstant =
        "p38004_32_stromausgang_a_zeitkonstante/p38004_32_stromausgang_a_zeitkonstante";
    constexpr const char* kTerminal = "p42096_32_hardware_a/p42096_32_hardware_a";
    constexpr const char* kDate = "p14008_32_hart_date/p14008_32_hart_date";
    constexpr const char* kDescriptor = "p14006_32_hart_description/p14006_32_hart_description";
    constexpr const char* kUnitText =
        "p32391_32_user_unit_text_volumenfluss/p32391_32_user_unit_text_volumenfluss";
    struct Case {
        const char* what;
        const char* element;
        Variant stored;
        const char* named;  // the load box's line and the closing box's label, or none: held
        const char* write;  // the start of the request that writes the value
    };
    const Case cases[] = {
        {"the trim point stored Empty", kTrim, Variant(),
         "Customer calibration point at 4 mA "
         "(p23557_32_customer_calibration_point_1/p23557_32_customer_calibration_point_1): the "
         "project's lines of it hold no value that can be read",
         "128 5C 05"},
        {"the trim point stored as an empty text", kTrim, Variant(""),
         "Customer calibration point at 4 mA "
         "(p23557_32_customer_calibration_point_1/p23557_32_customer_calibration_point_1): the "
         "project's lines of it hold no value that can be read",
         "128 5C 05"},
        {"the trim point stored Null", kTrim, Variant::Null(),
         "Customer calibration point at 4 mA "
         "(p23557_32_customer_calibration_point_1/p23557_32_customer_calibration_point_1): the "
         "project's lines of it hold no value that can be read",
         "128 5C 05"},
        {"the time constant stored Empty", kTimeConstant, Variant(),
         "Time constant of the output "
         "(p38004_32_stromausgang_a_zeitkonstante/p38004_32_stromausgang_a_zeitkonstante): the "
         "project's lines of it hold no value that can be read",
         "128 94 74"},
        {"Terminal A stored Empty", kTerminal, Variant(),
         "Module fitted in terminal A: the project's lines of it hold no value that can be read",
         "128 A4 70"},
        {"the date stored as an empty text", kDate, Variant(""),
         "Date kept in the device: the project's lines of it hold no value that can be read", "128 36 F8"},
        {"the descriptor stored Empty", kDescriptor, Variant(),
         "Descriptor of the device: the project's lines of it hold no value that can be read", "128 36 B6"},
        {"the descriptor stored Null", kDescriptor, Variant::Null(),
         "Descriptor of the device: the project's lines of it hold no value that can be read", "128 36 B6"},
        {"the message stored Empty", "UC012", Variant(),
         "Message kept in the device: the project's lines of it hold no value that can be read", "17 "},
        {"the user unit text stored Empty", kUnitText, Variant(),
         "Text of the free volume flow unit "
         "(p32391_32_user_unit_text_volumenfluss/p32391_32_user_unit_text_volumenfluss): the "
         "project's lines of it hold no value that can be read",
         "128 7E 87"},
        {"the descriptor stored as an empty text", kDescriptor, Variant(""), nullptr, "128 36 B6"},
        {"the message stored as an empty text", "UC012", Variant(""), nullptr, "17 "},
        {"the user unit text stored as blanks", kUnitText, Variant("    "), nullptr, "128 7E 87"},
        // Stored in a kind the value cannot hold: no value of it either.
        {"the user unit text stored as bytes", kUnitText, Variant::Bytes({}),
         "Text of the free volume flow unit "
         "(p32391_32_user_unit_text_volumenfluss/p32391_32_user_unit_text_volumenfluss): the "
         "project's lines of it hold no value that can be read",
         "128 7E 87"},
        {"the descriptor stored as bytes", kDescriptor, Variant::Bytes({}),
         "Descriptor of the device: the project's lines of it hold no value that can be read", "128 36 B6"},
        {"the date stored as blanks", kDate, Variant("   "),
         "Date kept in the device: the project's lines of it hold no value that can be read", "128 36 F8"},
        {"the date stored as bytes", kDate, Variant::Bytes({}),
         "Date kept in the device: the project's lines of it hold no value that can be read", "128 36 F8"},
        {"the trim point stored as bytes", kTrim, Variant::Bytes({}),
         "Customer calibration point at 4 mA "
         "(p23557_32_customer_calibration_point_1/p23557_32_customer_calibration_point_1): the "
         "project's lines of it hold no value that can be read",
         "128 5C 05"},
        {"the trim point stored as a text that is no number", kTrim, Variant("12,5"),
         "Customer calibration point at 4 mA "
         "(p23557_32_customer_calibration_point_1/p23557_32_customer_calibration_point_1): the "
         "project's lines of it hold no value that can be read",
         "128 5C 05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        err.str({});
        auto session = Download(Damaged("emptied", Set(c.element, c.stored)));
        ASSERT_TRUE(session->Open()) << err.str();
        const auto* e =
            dynamic_cast<const Element*>(session->Dtm()->DTMContext()->Parameters().Find(c.element).get());
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->FellBackOnLoad(), c.named != nullptr);
        const std::vector<std::string> loaded = Boxes(err.str());
        if (c.named) {
            ASSERT_EQ(loaded.size(), 1u) << err.str();
            EXPECT_NE(loaded[0].find(std::string("\\n") + c.named + ", it takes its initial value"),
                      std::string::npos)
                << loaded[0];
        } else {
            EXPECT_TRUE(loaded.empty()) << err.str();
        }
        EXPECT_TRUE(session->RunVerb()) << err.str();
        EXPECT_EQ(Wrote(*session, std::string("TX ") + c.write), c.named == nullptr);
        if (c.named) {
            const std::string label = std::string(c.named).substr(0, std::string(c.named).find(':'));
            EXPECT_NE(
                Boxes(err.str()).back().find("\\n" + label + ": left out, the device keeps its own value"),
                std::string::npos)
                << err.str();
        }
        EXPECT_TRUE(session->Close());
    }
}

// What the device's answers give back is known before the first write, for every value the download
// writes: a value the coding changes (a text stored with trailing blanks, the message's packed text)
// takes the forecast value, every other one stays as the project holds it, and the saved project holds
// them so.
TEST_F(DownloadCheckTest, EveryValueTheAnswersGiveBackIsForecastBeforeTheFirstWrite)
{
    const auto text = [](const Element& e) {
        return e.ValueType == tolvane::ValueTypes::Text && e.HARTParamWriteCommand >= 0 && !e.Internal();
    };
    const std::string project =
        Damaged("answered", Each(text, [](size_t) { return Variant(std::string("AB  ")); }));
    auto session = Download(project);
    ASSERT_TRUE(session->Open()) << err.str();
    runtime::ParameterCollection& parameters = session->Dtm()->DTMContext()->Parameters();
    const auto answered = session->Dtm()->ValuesDownloadAnswersChange();
    const std::map<std::string, Variant> forecast(answered.begin(), answered.end());
    EXPECT_TRUE(forecast.contains("UC012"));
    // Every value the download writes, as the data set holds it before.
    std::map<std::string, Variant> before;
    for (const auto& request : session->Dtm()->Processes()->TransferRequests(true)) {
        const auto* group = dynamic_cast<const Element*>(request.element.get());
        ASSERT_NE(group, nullptr);
        std::vector<std::shared_ptr<runtime::IPrivateDataElement>> written{request.element};
        if (group->Name.ends_with('/')) written = parameters.GetGroupMembers(group->Name);
        for (const auto& item : written)
            if (const auto* e = dynamic_cast<const Element*>(item.get());
                e && !e->Internal() && e->HARTParamWriteCommand == group->HARTParamWriteCommand &&
                e->WriteRequestPosition >= 0)
                before[e->Name] = e->TransientValue;
    }
    EXPECT_GT(before.size(), 300u);
    ASSERT_TRUE(session->RunVerb()) << err.str();
    const auto quoted = [](const Variant& value) {
        try {
            return "\"" + platform::CStr(value) + "\"";
        } catch (const std::exception&) {
            return std::string("(no text)");
        }
    };
    for (const auto& [name, held] : before) {
        const auto* e = dynamic_cast<const Element*>(parameters.Find(name).get());
        const auto found = forecast.find(name);
        const Variant& expected = found == forecast.end() ? held : found->second;
        EXPECT_TRUE(e->TransientValue.SameAs(expected))
            << name << " holds " << quoted(e->TransientValue) << ", forecast " << quoted(expected);
    }
    EXPECT_TRUE(session->Close()) << err.str();
    frame::ProjectInstance stored;
    std::string error;
    ASSERT_TRUE(frame::ProjectStorage::Load(project, stored, error)) << error;
    EXPECT_TRUE(stored.bag.ReadProperty("UC012").SameAs(Variant(std::string("AB"))));
}

// A download that the project alone keeps from writing every value (the 4 mA trim it marks as not in
// the device) ends with status 1 after writing, and keeps what reached the device as a whole download
// does: the 0 % range the project lacked, written after a Yes, is held from then on. The run says how
// many write requests the device took and whether the project was saved.
TEST_F(DownloadCheckTest, ADownloadThatDidNotWriteEveryValueKeepsWhatReachedTheDevice)
{
    constexpr const char* kZero =
        "s42409_32_messbereich_a_volumendurchfluss/p42205_32_0xxwert_volumendurchfluss_a";
    struct Case {
        const char* what;
        std::vector<std::string> removed;
        const char* said;
    };
    const Case cases[] = {
        {"the 0 % range lacked, written after a yes", {kZero}, "was saved with what they wrote"},
        {"nothing lacked", {}, "already stated what they wrote and is left as it is"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        err.str({});
        SessionOptions o = Options("download");
        o.project = Damaged("partly", [&c](const std::vector<const Element*>&, platform::PropertyBag& bag) {
            // Every entry of the trim's object: not in the device (its header's line states nothing of
            // the device: a header is coding).
            for (const std::string& name : bag.Names())
                if (name.starts_with("p23557_32_customer_calibration_point_1/") && name.ends_with(".Flags") &&
                    !name.ends_with("/header.Flags"))
                    bag.WriteProperty(name, Variant(0));
            for (const std::string& key : c.removed) bag.Remove(key);
        });
        if (!c.removed.empty()) o.answers = {{"write-initial", platform::vbYes}};
        FrameSession session(o, out, err);
        EXPECT_EQ(session.Run(), 1) << err.str();
        EXPECT_NE(
            err.str().find(
                "corvex-frame: The download did not write every value: Customer calibration point at 4 mA (" +
                std::string(kTrim) + "): left out"),
            std::string::npos)
            << err.str();
        const int32_t taken = session.Summary().requestsWritten;
        EXPECT_GT(taken, 300);
        EXPECT_NE(
            err.str().find("corvex-frame: The device took " + std::to_string(taken) +
                           " of the download's write requests; the project " + o.project + " " + c.said),
            std::string::npos)
            << err.str();
        EXPECT_EQ(frametest::StoredFlags(o.project, kTrim) & tolvane::StatusBits::Validity, 0);
        if (!c.removed.empty()) {
            EXPECT_TRUE(Wrote(session, "TX 128 A5 A9 21 C1"));
            const int32_t flags = frametest::StoredFlags(o.project, kZero);
            EXPECT_NE(flags, 0);
            EXPECT_EQ(flags & tolvane::StatusBits::Needed, 0) << "held from now on";
        }
    }
}

namespace {

// The start of the write request of `object` (its name with the slash), from the header `project` stores.
std::string ObjectWrite(const std::string& project, const std::string& object)
{
    frame::ProjectInstance stored;
    std::string error;
    EXPECT_TRUE(frame::ProjectStorage::Load(project, stored, error)) << error;
    const std::string header = platform::CStr(stored.bag.ReadProperty(object + "header"));
    if (header.size() < 6) return "?";
    return "TX 128 " + header.substr(0, 2) + " " + header.substr(2, 2) + " " + header.substr(4, 2) + " C1";
}

// The statusFlag the export gives the element; empty when it exports none.
std::string ExportedStatus(const std::string& exported, const std::string& name)
{
    const size_t at = exported.find("name=\"" + name + "\"");
    if (at == std::string::npos) return {};
    const std::string tail = exported.substr(at, exported.find("</DtmVariable>", at) - at);
    const size_t flag = tail.find("statusFlag=\"");
    return flag == std::string::npos ? std::string()
                                     : tail.substr(flag + 12, tail.find('"', flag + 12) - flag - 12);
}

}  // namespace

// Each stored form of a value is judged once, at the load, with the user units the project itself
// defines: a value the load holds is exported "ok", written by a download and shown by its page as the
// project's; one it lacks is named by the load with what is true of its lines, exported "invalid", left
// out by a download unasked and marked by its page; one the project alone marks as not in the device is
// named by the load, exported "invalid" and left out by a download.
TEST_F(DownloadCheckTest, AStoredFormIsJudgedAlikeByTheLoadTheExportTheDownloadAndThePage)
{
    constexpr const char* kUnitText =
        "p32391_32_user_unit_text_volumenfluss/p32391_32_user_unit_text_volumenfluss";
    constexpr const char* kTimeConstant = "p33162_32_zeitkonstante/p33162_32_zeitkonstante";
    const std::string range(kRange);
    enum class Judged { Held, Lacked, NotInDevice };
    struct Case {
        const char* what;
        const char* element;
        Change change;
        Judged judged;
        const char* loadLine;  // the load box's line for the value; none: no box
    };
    const auto lines = [](std::vector<std::pair<std::string, Variant>> set,
                          std::vector<std::string> removed) {
        return [set, removed](const std::vector<const Element*>&, platform::PropertyBag& bag) {
            for (const auto& [name, value] : set) bag.WriteProperty(name, value);
            for (const std::string& name : removed) bag.Remove(name);
        };
    };
    const Case cases[] = {
        {"a unit stated by the text of the project's own user unit", kRange,
         lines({{kUnitText, Variant("MYU")}, {range + ".Unit", Variant("MYU")}}, {}), Judged::Held, nullptr},
        {"a unit stated by a text the project's user unit does not have", kRange,
         lines({{range + ".Unit", Variant("MYU")}}, {}), Judged::Lacked,
         "Value of the volume flow at 100 % of the output (s42409_32_messbereich_a_volumendurchfluss/"
         "p42204_32_100xxwert_volumendurchfluss_a): the project's lines of it hold no value that can be "
         "read"},
        {"a Boolean for a number", kRange, lines({{range, Variant(true)}}, {}), Judged::Lacked,
         "Value of the volume flow at 100 % of the output (s42409_32_messbereich_a_volumendurchfluss/"
         "p42204_32_100xxwert_volumendurchfluss_a): the project's lines of it hold no value that can be "
         "read"},
        {"flags without a value", kRange, lines({}, {range}), Judged::Lacked,
         "Value of the volume flow at 100 % of the output (s42409_32_messbereich_a_volumendurchfluss/"
         "p42204_32_100xxwert_volumendurchfluss_a): the project's lines of it hold no value that can be "
         "read"},
        {"no line of it", kRange, lines({}, {range, range + ".Unit", range + ".Flags"}), Judged::Lacked,
         "Value of the volume flow at 100 % of the output (s42409_32_messbereich_a_volumendurchfluss/"
         "p42204_32_100xxwert_volumendurchfluss_a): not in the project"},
        {"flags 0 on the value line alone", kTimeConstant,
         lines({{std::string(kTimeConstant) + ".Flags", Variant(int32_t{0})}}, {}), Judged::NotInDevice,
         "Damping of the measured value (p33162_32_zeitkonstante/p33162_32_zeitkonstante): marked by the "
         "project as not present in the device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string project = Damaged("judged", c.change);
        const std::string name = c.element;
        const std::string object = name.substr(0, name.find('/') + 1);
        const bool held = c.judged == Judged::Held;
        // The load, and what the page shows of the value: the element's needed mark.
        err.str({});
        auto session = Download(project);
        ASSERT_TRUE(session->Open()) << err.str();
        const auto* e =
            dynamic_cast<const Element*>(session->Dtm()->DTMContext()->Parameters().Find(name).get());
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->FellBackOnLoad(), c.judged == Judged::Lacked);
        EXPECT_EQ((e->StatusFlags() & tolvane::StatusBits::Needed) != 0, c.judged == Judged::Lacked);
        EXPECT_EQ(e->NotValidByProject(), c.judged == Judged::NotInDevice);
        const std::vector<std::string> loaded = Boxes(err.str());
        if (c.loadLine) {
            ASSERT_EQ(loaded.size(), 1u) << err.str();
            EXPECT_NE(loaded[0].find(std::string("\\n") + c.loadLine), std::string::npos) << loaded[0];
        } else {
            EXPECT_TRUE(loaded.empty()) << err.str();
        }
        // The download, unasked.
        session->RunVerb();
        EXPECT_EQ(Wrote(*session, ObjectWrite(project, object)), held) << err.str();
        EXPECT_EQ(err.str().find("marked by the project as lacked"), std::string::npos) << err.str();
        EXPECT_TRUE(session->Close());
        // The export.
        SessionOptions o = Options("parameters");
        o.project = project;
        std::ostringstream exported;
        err.str({});
        FrameSession(o, exported, err).Run();
        EXPECT_EQ(ExportedStatus(exported.str(), name), held ? "ok" : "invalid");
    }
}

// The device type the project keeps: a name or revision stored in a kind the load does not take is
// kept as it stands by the save of another value and by an upload; an entry the DTM copies from its
// supported device type (languages, entry properties) is kept so by the save of another value, and an
// upload gives it the supported device type's value again.
TEST_F(DownloadCheckTest, AnUnreadDeviceTypeEntryIsKeptAsItStands)
{
    const std::vector<std::pair<std::string, std::string>> forms = {
        {"a Single beyond its kind", R"(type="Single" value="1e39")"},
        {"no value", R"(type="Long")"},
        {"a kind no reader knows", R"(type="Currency" value="1")"},
        {"a number for a text", R"(type="Long" value="5")"},
    };
    const std::string uploaded =
        Damaged("device_type", [](const std::vector<const Element*>&, platform::PropertyBag&) {});
    std::ifstream in(uploaded, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const size_t bag = text.find("name=\"DeviceType\"");
    ASSERT_NE(bag, std::string::npos);
    const std::string document = (folder_.Path() / "tag.xml").string();
    std::ofstream(document)
        << "<FDT><DtmVariables><DtmVariable name=\"p14004_32_hart_tag/p14004_32_hart_tag\">"
           "<fdt:Value><fdt:Display string=\"OTHER\"/></fdt:Value></DtmVariable>"
           "</DtmVariables></FDT>";
    for (const std::string key : {"VendorName", "DeviceTypeName", "DeviceRevision"})
        for (const auto& [what, attributes] : forms) {
            if (key == "DeviceRevision" && what == "a number for a text") continue;
            SCOPED_TRACE(key + ": " + what);
            const size_t at = text.find("<Property name=\"" + key + "\"", bag);
            ASSERT_NE(at, std::string::npos);
            const std::string line = "<Property name=\"" + key + "\" " + attributes + " />";
            const std::string path = (folder_.Path() / "device_type_edited.xml").string();
            std::ofstream(path, std::ios::binary | std::ios::trunc)
                << text.substr(0, at) + line + text.substr(text.find('>', at) + 1);
            for (const char* verb : {"set", "upload"}) {
                SessionOptions o = Options(verb);
                o.project = path;
                if (std::string(verb) == "set") o.verbFile = document;
                err.str({});
                EXPECT_EQ(FrameSession(o, out, err).Run(), 0) << verb << ": " << err.str();
                std::ifstream saved(path, std::ios::binary);
                const std::string now{std::istreambuf_iterator<char>(saved),
                                      std::istreambuf_iterator<char>()};
                EXPECT_NE(now.find(line), std::string::npos) << verb;
            }
        }
    // The copied entries, each round every entry in another unreadable form (a number is a value of them).
    const std::vector<std::string> copied = {"Languages", "EntryPropertyA", "EntryPropertyB",
                                             "EntryPropertyC"};
    for (size_t round = 0; round + 1 < forms.size(); ++round) {
        std::string edited = text;
        std::vector<std::pair<std::string, std::string>> lines;  // as edited, as uploaded
        for (size_t i = 0; i < copied.size(); ++i) {
            const size_t at =
                edited.find("<Property name=\"" + copied[i] + "\"", edited.find("name=\"DeviceType\""));
            ASSERT_NE(at, std::string::npos);
            const size_t end = edited.find('>', at) + 1;
            const std::string line = "<Property name=\"" + copied[i] + "\" " +
                                     forms[(round + i) % (forms.size() - 1)].second + " />";
            lines.emplace_back(line, edited.substr(at, end - at));
            edited = edited.substr(0, at) + line + edited.substr(end);
        }
        const std::string path = (folder_.Path() / "device_type_copied.xml").string();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << edited;
        for (const char* verb : {"set", "upload"}) {
            SCOPED_TRACE(std::string(verb) + ", round " + std::to_string(round));
            SessionOptions o = Options(verb);
            o.project = path;
            if (std::string(verb) == "set") o.verbFile = document;
            err.str({});
            EXPECT_EQ(FrameSession(o, out, err).Run(), 0) << err.str();
            std::ifstream saved(path, std::ios::binary);
            const std::string now{std::istreambuf_iterator<char>(saved), std::istreambuf_iterator<char>()};
            const bool upload = std::string(verb) == "upload";
            for (const auto& [line, uploadedLine] : lines)
                EXPECT_NE(now.find(upload ? uploadedLine : line), std::string::npos) << line;
        }
    }
}

// A value the load holds that fails its check is named with what a download does with it: one it sends
// refuses the download before the first write; one it leaves out (marked as lacked) does not.
TEST_F(DownloadCheckTest, ALoadedValueThatFailsItsCheckIsNamedWithWhatTheDownloadDoesWithIt)
{
    constexpr const char* kDate = "p14008_32_hart_date/p14008_32_hart_date";
    const auto markedLacked = [](const std::vector<const Element*>&, platform::PropertyBag& bag) {
        bag.WriteProperty("CC059", Variant(uint8_t{21}));
        const int32_t flags = platform::CLng(bag.ReadProperty("CC059.Flags", Variant(0)));
        bag.WriteProperty("CC059.Flags", Variant(flags | tolvane::StatusBits::Needed));
    };
    struct Case {
        const char* what;
        const char* element;
        Change change;
        std::string said;
        bool refused;
    };
    const Case cases[] = {
        {"a date before 1900", kDate, Set(kDate, Variant::Date(-18260.0)),
         "corvex-frame: project: Date kept in the device: the value \"1850-01-01\" fails its check: the date "
         "is not within "
         "1900-01-01 to 2155-12-31; the download is refused until it is corrected",
         true},
        {"response preambles beyond their range, marked as lacked", "CC059", markedLacked,
         "corvex-frame: project: Number of preambles in the device responses: the value \"21\" fails its "
         "check: it is out of range, "
         "from 2 to 20; a download leaves it out",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string project = Damaged("failing", c.change);
        err.str({});
        auto session = Download(project);
        ASSERT_TRUE(session->Open()) << err.str();
        EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
        EXPECT_EQ(session->RunVerb(), !c.refused) << err.str();
        EXPECT_EQ(Writes(*session).empty(), c.refused);
        EXPECT_TRUE(session->Close());
        SessionOptions o = Options("parameters");
        o.project = project;
        std::ostringstream exported;
        FrameSession(o, exported, err).Run();
        EXPECT_EQ(ExportedStatus(exported.str(), c.element), "invalid");
    }
}

// A number that its range and its type hold as given, but that a 4-byte float cannot hold once converted:
// into the unit the device holds it in (1e-37 m³/h is 2.8E-41 m³/s), or into the unit the value is held
// in. Walked over every float a download writes that follows a unit, given in every unit of its quantity
// that makes such a number: the reason names that conversion, the unit as the reader reads it back and
// the number so converted, never a range that holds the number. The coding agrees that it cannot carry
// the value, the refusal says it fails its check, and a value stored so is named alike by the load.
// A refusal's first line says that the values fail their check only where each named does (out of its range
// or list, or with characters it may not hold); a value refused for its kind, its unit or a unit's
// definition is not taken, and the line says only that. Walked over each kind of refusal, alone and with
// one that fails its check, for `set` and for a download.
TEST_F(DownloadCheckTest, ARefusalSaysTheValuesFailTheirCheckOnlyWhereEachDoes)
{
    auto session = SessionOnCopy(folder_.Path(), out, err, Options("parameters"));
    ASSERT_TRUE(session->Open()) << err.str();
    runtime::DTMContext& context = *session->Dtm()->DTMContext();
    const std::string range =
        "s42409_32_messbereich_a_volumendurchfluss/p42204_32_100xxwert_volumendurchfluss_a";
    const std::string assembly = "p14007_32_hart_final_assembly_nr/p14007_32_hart_final_assembly_nr";
    const std::string polarity = "p33137_32_polaritaet/p33137_32_polaritaet";
    const std::string message = "UC012";  // the device's message, in capitals
    struct Kind {
        std::string element;
        std::string given;
        bool fails;  // fails its check
    };
    const Kind kinds[] = {
        {range, "1e39", true},     {range, "1e-42", true},        {assembly, "12.5", true},
        {polarity, "7", true},     {message, "lower case", true}, {range, "abc", true},
        {range, "5[m3/h]", false}, {range, "200[ms]", false},     {assembly, "5[s]", false},
    };
    const auto refusalOf = [&](const Kind& k) {
        auto element = context.Parameters().Find(k.element);
        EXPECT_TRUE(element) << k.element;
        auto refusal =
            element ? tolvane::DownloadCheck::DocumentValueRefusal(context, *element, k.given) : std::nullopt;
        EXPECT_TRUE(refusal) << k.given;
        return refusal.value_or(runtime::ExchangeFailure{});
    };
    const runtime::ExchangeFailure failing = refusalOf(kinds[0]);
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.element + " " + k.given);
        const runtime::ExchangeFailure refusal = refusalOf(k);
        EXPECT_EQ(tolvane::DownloadCheck::FailsItsCheck(refusal), k.fails) << refusal.reason;
        // The headline counts a value as its own line words it.
        EXPECT_EQ(refusal.reason.find(" fails its check: ") != std::string::npos, k.fails) << refusal.reason;
        for (const char* title : {"set_values_refused", "download_refused"}) {
            for (const auto& refusals : {std::vector<runtime::ExchangeFailure>{refusal},
                                         std::vector<runtime::ExchangeFailure>{failing, refusal}}) {
                const std::string key = tolvane::DownloadCheck::RefusalTitle(title, refusals);
                EXPECT_EQ(key, k.fails ? std::string(title) : std::string(title) + "_not_taken");
                const std::string head = tolvane::DownloadCheck::Listed(context, key, refusals).head;
                EXPECT_EQ(head.find("fail") == std::string::npos, !k.fails) << head;
                EXPECT_EQ(head.find('%'), std::string::npos) << head;
            }
        }
    }
    EXPECT_TRUE(session->Close());
}

TEST_F(DownloadCheckTest, ANumberAFloatHoldsOnlyBeforeItIsConvertedIsRefusedForThatConversion)
{
    auto session = SessionOnCopy(folder_.Path(), out, err, Options("parameters"));
    ASSERT_TRUE(session->Open()) << err.str();
    runtime::DTMContext& context = *session->Dtm()->DTMContext();
    const auto model = std::dynamic_pointer_cast<tolvane::clsDataModel>(context.Parameters().DataModel());
    ASSERT_TRUE(model);
    const runtime::HartUnitTable& units = model->HartUnits();
    const tolvane::HartEnvironment env = tolvane::CodingEnvironmentOf(&context);
    constexpr double kSmallest = std::numeric_limits<float>::denorm_min(),
                     kLargest = std::numeric_limits<float>::max();
    // A float holds every number but those beyond it and those it would turn into 0.
    const auto single = [&](double v) {
        return v != 0.0 && std::fabs(v) <= kLargest && static_cast<float>(v) != 0.0f;
    };
    const auto text = [](double v) {
        char digits[32];
        std::snprintf(digits, sizeof digits, "%.6e", v);
        return std::string(digits);
    };
    struct Stored {
        std::string name;
        float value;
        std::string said;
    };
    std::vector<Stored> stored;
    size_t device = 0, held = 0;
    for (const auto& item : context.Parameters().Elements()) {
        auto* e = dynamic_cast<Element*>(item.get());
        if (!e || e->ValueType != 8 || e->nInitUnit == 0 || e->nUnit == 0 ||
            !tolvane::DownloadCheck::DownloadSends(context, *e))
            continue;
        const runtime::HartUnit* own = units.Find(e->nUnit);
        if (!own || own->offset != 0) continue;  // a value and its conversions stay proportional
        for (const int32_t unit : units.UnitsOfValue(e->nUnit)) {
            const runtime::HartUnit* in = units.Find(unit);
            if (!in || in->offset != 0 || !units.HoldsValue(unit) || !e->TakesNumberIn(&context, unit))
                continue;
            SCOPED_TRACE(e->Name + " given in #" + std::to_string(unit));
            // Per 1 of the unit given: the number held, and the number the write codes.
            const double perHeld = units.Convert(1.0, unit, e->nUnit);
            const tolvane::HartCoding::CodedNumber perCoded =
                tolvane::HartCoding::CodedNumberOf(env, *e, perHeld);
            // Aimed beyond the float's edge on the side the conversions make smaller or larger: below half its
            // smallest step away from 0, or beyond its largest.
            double number = 0;
            if (perHeld < 1.0 && single(0.37 * kSmallest / perHeld))
                number = 0.37 * kSmallest / perHeld;
            else if (perCoded.value < 1.0 && perCoded.value > 0.0)
                number = 0.37 * kSmallest / perCoded.value;
            else if (perCoded.value > 1.0)
                number = 2.7 * kLargest / perCoded.value;
            number = std::strtod(text(number).c_str(), nullptr);
            const double inHeld = units.Convert(number, unit, e->nUnit);
            // Beyond a float in the unit the value is held in, the number is beyond the range stated there.
            if (!single(number) || std::fabs(inHeld) > kLargest ||
                !e->RangeTakes(&context, Variant(number), unit))
                continue;
            const double coded =
                tolvane::HartCoding::CodedNumberOf(env, *e, static_cast<float>(inHeld)).value;
            const bool inDevice = single(inHeld) && !single(coded);
            if (single(inHeld) && single(coded)) continue;
            // The coding itself cannot carry it: else it is taken, and no reason is given.
            if (tolvane::HartCoding::CarriesValue(env, *e, Variant(inHeld)) && !inDevice) continue;
            EXPECT_FALSE(inDevice &&
                         tolvane::HartCoding::CarriesValue(env, *e, Variant(static_cast<float>(inHeld))));
            const std::string given = text(number) + "[" + units.WrittenUnit(unit) + "]";
            const auto refusal = tolvane::DownloadCheck::DocumentValueRefusal(context, *e, given);
            ASSERT_TRUE(refusal) << given;
            const std::string named =
                tolvane::ElementRuntime::NamedUnit(units, inDevice ? perCoded.unit : e->nUnit);
            const std::string said = "fails its check: once converted to " + named +
                                     (inDevice ? ", the unit the device holds it in, it is "
                                               : ", the unit the value is held in, it is ");
            EXPECT_NE(refusal->reason.find(said), std::string::npos) << refusal->reason;
            EXPECT_NE(refusal->reason.find(std::fabs(inDevice ? coded : inHeld) < kSmallest
                                               ? ": nearer to 0 than a 4-byte float can hold"
                                               : ": beyond what a 4-byte float can hold"),
                      std::string::npos)
                << refusal->reason;
            EXPECT_EQ(refusal->reason.find("out of range"), std::string::npos) << refusal->reason;
            EXPECT_TRUE(tolvane::DownloadCheck::FailsItsCheck(*refusal));
            ++(inDevice ? device : held);
            // Stored in the unit the value is held in, the load names it so.
            if (unit == e->nUnit &&
                stored.end() == std::find_if(stored.begin(), stored.end(),
                                             [&](const Stored& x) { return x.name == e->Name; }))
                stored.push_back({e->Name, static_cast<float>(number), said});
        }
    }
    EXPECT_TRUE(session->Close());
    RecordProperty("walked", std::to_string(device) + " in the device's unit, " + std::to_string(held) +
                                 " in the unit held in, " + std::to_string(stored.size()) + " stored");
    EXPECT_GE(device, 20u);
    EXPECT_GE(held, 1u);
    ASSERT_FALSE(stored.empty());
    // 1e-42 for range A in m³/h: a number the range holds that the device's m³/s cannot.
    EXPECT_TRUE(std::any_of(stored.begin(), stored.end(), [](const Stored& x) {
        return x.name == "s42409_32_messbereich_a_volumendurchfluss/p42204_32_100xxwert_volumendurchfluss_a";
    }));
    const std::string project =
        Damaged("unheld", [&](const std::vector<const Element*>&, platform::PropertyBag& bag) {
            for (const Stored& x : stored) bag.WriteProperty(x.name, Variant(x.value));
        });
    err.str({});
    auto load = Download(project);
    ASSERT_TRUE(load->Open()) << err.str();
    for (const Stored& x : stored) {
        const std::string value = "the value \"" + platform::CStr(Variant(x.value)) + "\" " + x.said;
        EXPECT_NE(err.str().find(value), std::string::npos) << x.name << ": " << value << "\n" << err.str();
    }
    EXPECT_EQ(err.str().find("out of range, from -3.402823E+38 to 3.402823E+38"), std::string::npos)
        << err.str();
    EXPECT_FALSE(load->RunVerb());
    EXPECT_NE(err.str().find("values of the data set fail their check"), std::string::npos) << err.str();
    EXPECT_TRUE(load->Close());
}

namespace {

// The flags a stored word states: its validity, its needed mark and whether it is optional and in use (an
// element that is not optional is in use whatever its bit says).
std::string FlagsStated(const platform::Variant& word)
{
    namespace bits = tolvane::StatusBits;
    int32_t flags = 0;
    try {
        flags = platform::CLng(word);
    } catch (const std::exception&) {
        return "?";
    }
    const bool optional = (flags & bits::Optional) != 0;
    return std::string("valid ") + ((flags & bits::Validity) != 0 ? "1" : "0") + ", needed " +
           ((flags & bits::Needed) != 0 ? "1" : "0") + ", optional " + (optional ? "1" : "0") + ", in use " +
           ((flags & bits::InUse) != 0 || !optional ? "1" : "0");
}

// The value, unit and flags lines a stored project holds of each of `elements`, as a text to compare (a
// value keeps the kind the project stored it in, the flags what they state).
std::map<std::string, std::string> StoredLines(const std::string& project,
                                               const std::vector<std::string>& elements)
{
    frame::ProjectInstance stored;
    std::string error;
    EXPECT_TRUE(frame::ProjectStorage::Load(project, stored, error)) << error;
    std::map<std::string, std::string> all;
    for (const std::string& element : elements) {
        std::string lines;
        for (const std::string& key : {element, element + ".Unit", element + ".Flags"}) {
            if (!stored.bag.Contains(key)) {
                lines += key + " missing\n";
                continue;
            }
            const platform::Variant value = stored.bag.ReadProperty(key);
            std::string text;
            try {
                text = key.ends_with(".Flags") ? FlagsStated(value) : platform::CStr(value);
            } catch (const std::exception&) {
                text = "?";
            }
            lines += key + " " + text + "\n";
        }
        all[element] = lines;
    }
    return all;
}

std::string StoredLines(const std::string& project, const std::string& element)
{
    return StoredLines(project, std::vector<std::string>{element})[element];
}

// The elements of `elements` the project marks as not held (an upload into no project so marks what it
// does not read).
std::set<std::string> MarkedLacked(const std::string& project, const std::vector<std::string>& elements)
{
    frame::ProjectInstance stored;
    std::string error;
    EXPECT_TRUE(frame::ProjectStorage::Load(project, stored, error)) << error;
    std::set<std::string> lacked;
    for (const std::string& element : elements) {
        const std::string flags = element + ".Flags";
        if (stored.bag.Contains(flags) &&
            (platform::CLng(stored.bag.ReadProperty(flags)) & tolvane::StatusBits::Needed) != 0)
            lacked.insert(element);
    }
    return lacked;
}

// The elements whose stored lines differ between two projects.
std::vector<std::string> ChangedElements(const std::string& from, const std::string& to,
                                         const std::vector<std::string>& elements)
{
    const auto before = StoredLines(from, elements), after = StoredLines(to, elements);
    std::vector<std::string> changed;
    for (const std::string& e : elements)
        if (before.at(e) != after.at(e)) changed.push_back(e);
    return changed;
}

}  // namespace

// Whatever form the project stores a value in, an upload that reads it stores what the device answered,
// and a download of that project writes the device as it was.
class UploadRepairTest : public DownloadCheckTest {
protected:
    struct Case {
        const char* what;
        const char* element;  // none: every value the change gave other lines
        Change change;
        bool noDate = false;  // the device holds its no-date marker in its date
    };
    static constexpr const char* kDate = "p14008_32_hart_date/p14008_32_hart_date";

    static Change Lines(std::vector<std::pair<std::string, Variant>> set)
    {
        return [set](const std::vector<const Element*>&, platform::PropertyBag& bag) {
            for (const auto& [name, value] : set) bag.WriteProperty(name, value);
        };
    }

    // The device memory of the uploaded project, and what an upload of it into no project holds.
    struct Device {
        std::filesystem::path state;
        std::string fresh, freshExport;
    };

    Device DeviceOf(bool noDate)
    {
        Device device;
        const std::string name = noDate ? "no-date" : "intact";
        device.state = folder_.Path() / (name + ".state");
        {
            SessionOptions o = Options("parameters");
            o.simState = device.state.string();
            FrameSession(o, out, err).Run();
        }
        std::string text;
        {
            std::ifstream in(device.state);
            text.assign(std::istreambuf_iterator<char>(in), {});
        }
        const size_t at = text.find("number=\"14008\" sub=");
        EXPECT_NE(at, std::string::npos) << text;
        if (noDate && at != std::string::npos) {
            text.replace(text.find("data=\"", at) + 6, 6, "FAFAFA");
            std::ofstream(device.state) << text;
        }
        device.fresh = (folder_.Path() / (name + "-fresh.xml")).string();
        const std::filesystem::path state = folder_.Path() / "fresh.state";
        std::filesystem::copy_file(device.state, state, std::filesystem::copy_options::overwrite_existing);
        SessionOptions o = Options("upload");
        o.project = device.fresh;
        o.simState = state.string();
        EXPECT_EQ(FrameSession(o, out, err).Run(), 0) << err.str();
        o = Options("parameters");
        o.project = device.fresh;
        std::ostringstream exported;
        FrameSession(o, exported, err).Run();
        device.freshExport = exported.str();
        return device;
    }

    // The upload of the project the case made, its download and its export, each value the case changed
    // against what an upload into no project holds of it.
    void ExpectRepaired(const std::vector<Case>& cases)
    {
        std::optional<Device> intact, noDate;
        const std::string uploaded = (folder_.Path() / "uploaded.xml").string();
        std::filesystem::copy_file(frametest::UploadedProject::Get().path, uploaded,
                                   std::filesystem::copy_options::overwrite_existing);
        std::vector<std::string> names;
        {
            frame::ProjectInstance stored;
            std::string error;
            ASSERT_TRUE(frame::ProjectStorage::Load(uploaded, stored, error)) << error;
            for (const std::string& name : stored.bag.Names())
                if (!name.ends_with(".Unit") && !name.ends_with(".Flags") &&
                    stored.bag.Contains(name + ".Flags"))
                    names.push_back(name);
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            std::optional<Device>& device = c.noDate ? noDate : intact;
            if (!device) device = DeviceOf(c.noDate);
            const std::string project = Damaged("repaired", c.change);
            // The values the change gave other lines and the upload reads.
            std::vector<std::string> changed =
                c.element ? std::vector<std::string>{c.element} : ChangedElements(uploaded, project, names);
            const std::set<std::string> lacked = MarkedLacked(device->fresh, changed);
            std::erase_if(changed, [&](const std::string& name) { return lacked.contains(name); });
            // An object's container and header are read when one of its values is (a device command's
            // header alone is not: its lines stay as the project states them).
            std::erase_if(changed, [&](const std::string& name) {
                const bool header = name.ends_with("/header");
                if (!name.ends_with('/') && !header) return false;
                const std::string object = header ? name.substr(0, name.size() - 6) : name;
                return std::none_of(changed.begin(), changed.end(), [&](const std::string& m) {
                    return m.size() > object.size() && m.starts_with(object) && !m.ends_with("/header");
                });
            });
            if (!c.element) {
                EXPECT_GT(changed.size(), 150u);
            }
            const std::filesystem::path state = folder_.Path() / "device.state";
            std::filesystem::copy_file(device->state, state,
                                       std::filesystem::copy_options::overwrite_existing);
            // The upload: the lines of each value are the device's answer, as an upload into no project has
            // them.
            err.str({});
            SessionOptions o = Options("upload");
            o.project = project;
            o.simState = state.string();
            EXPECT_EQ(FrameSession(o, out, err).Run(), 0) << err.str();
            const auto now = StoredLines(project, changed), expected = StoredLines(device->fresh, changed);
            for (const std::string& name : changed) {
                EXPECT_EQ(now.at(name), expected.at(name));
            }
            // The device's no-date is held as the empty date.
            if (c.noDate) {
                EXPECT_EQ(StoredLines(project, kDate).rfind(std::string(kDate) + " 00:00:00\n", 0), 0u);
            }
            // The download of it: whole, and the device as it was.
            const std::string before = DeviceObjects(state);
            err.str({});
            o = Options("download");
            o.project = project;
            o.simState = state.string();
            EXPECT_EQ(FrameSession(o, out, err).Run(), 0) << err.str();
            EXPECT_EQ(DeviceObjects(state), before);
            // The export states each value as the export of the device's answer does.
            o = Options("parameters");
            o.project = project;
            std::ostringstream exported;
            FrameSession(o, exported, err).Run();
            for (const std::string& name : changed) {
                EXPECT_EQ(ExportedStatus(exported.str(), name), ExportedStatus(device->freshExport, name))
                    << name;
            }
        }
    }
};

TEST_F(UploadRepairTest, AnUploadReplacesEveryStoredFormOfAValueWithWhatTheDeviceAnswered)
{
    constexpr const char* kTimeConstant =
        "p38004_32_stromausgang_a_zeitkonstante/p38004_32_stromausgang_a_zeitkonstante";
    constexpr const char* kTimeConstantHeader = "p38004_32_stromausgang_a_zeitkonstante/header";
    constexpr const char* kUnitCopy =
        "s42409_32_messbereich_a_volumendurchfluss/p42206_32_einheitxvolumendurchfluss";
    const std::string range(kRange);
    const double inf = std::numeric_limits<double>::infinity();
    ExpectRepaired({
        {"NaN", kTimeConstant, Lines({{kTimeConstant, Variant(std::nanf(""))}})},
        {"infinity", kRange, Lines({{range, Variant(static_cast<float>(inf))}})},
        {"minus infinity as a Double", kTimeConstant, Lines({{kTimeConstant, Variant(-inf)}})},
        {"NaN as a text", kRange, Lines({{range, Variant("nan")}})},
        {"flags 0 on the value line", kTimeConstant,
         Lines({{std::string(kTimeConstant) + ".Flags", Variant(int32_t{0})}})},
        {"flags 0 on the header line", kTimeConstantHeader,
         Lines({{std::string(kTimeConstantHeader) + ".Flags", Variant(int32_t{0})}})},
        {"flags 0 on a unit copy's line", kUnitCopy,
         Lines({{std::string(kUnitCopy) + ".Flags", Variant(int32_t{0})}})},
        {"a unit of another quantity", kTimeConstant,
         Lines({{std::string(kTimeConstant) + ".Unit", Variant(uint8_t{32})}})},
        {"S/m, a unit the DTM adds, on a time", kTimeConstant,
         Lines({{std::string(kTimeConstant) + ".Unit", Variant(uint8_t{243})},
                {kTimeConstant, Variant(2000.0f)}})},
        {"a stray unit on a date", kDate, Lines({{std::string(kDate) + ".Unit", Variant(uint8_t{24})}})},
        {"the device's no-date", kDate, Lines({}), true},
    });
}

// The device's date as its bytes stand, a calendar day or not: the export states them as the device has
// them (a day, the no-date as no text, other bytes as themselves), `set` of that export changes nothing,
// `set` of another bytes' text is refused, and a download then leaves the device's bytes as they were.
TEST_F(UploadRepairTest, TheDevicesDateBytesComeBackAsTheyWereWhateverTheyAre)
{
    const struct {
        const char* bytes;
        const char* exported;
    } cases[] = {
        {"1D027C", "2024-02-29"}, {"FAFAFA", ""},         {"1F027D", "0x1F027D"},
        {"FA00FA", "0xFA00FA"},   {"000000", "0x000000"}, {"FFFFFF", "0xFFFFFF"},
    };
    const Device intact = DeviceOf(false);
    std::string base;
    {
        std::ifstream in(intact.state);
        base.assign(std::istreambuf_iterator<char>(in), {});
    }
    const size_t data = base.find("data=\"", base.find("number=\"14008\" sub=")) + 6;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const std::filesystem::path state = folder_.Path() / "date.state";
        std::string text = base;
        text.replace(data, 6, c.bytes);
        std::ofstream(state) << text;
        const std::string devicesBefore = DeviceObjects(state);
        const std::string project = (folder_.Path() / "date.xml").string();
        std::filesystem::copy_file(frametest::UploadedProject::Get().path, project,
                                   std::filesystem::copy_options::overwrite_existing);
        SessionOptions o = Options("upload");
        o.project = project;
        o.simState = state.string();
        ASSERT_EQ(FrameSession(o, out, err).Run(), 0) << err.str();
        o = Options("parameters");
        o.project = project;
        std::ostringstream exported;
        ASSERT_EQ(FrameSession(o, exported, err).Run(), 0) << err.str();
        const std::string document = (folder_.Path() / "date-export.xml").string();
        std::ofstream(document) << exported.str();
        const size_t at = exported.str().find("name=\"" + std::string(kDate) + "\"");
        ASSERT_NE(at, std::string::npos);
        const size_t value = exported.str().find("string=\"", at) + 8;
        EXPECT_EQ(exported.str().substr(value, exported.str().find('"', value) - value), c.exported);
        EXPECT_EQ(ExportedStatus(exported.str(), kDate), "ok");
        const std::string uploaded = FileText(project);
        err.str({});
        o = Options("set");
        o.project = project;
        o.verbFile = document;
        ASSERT_EQ(FrameSession(o, out, err).Run(), 0) << err.str();
        EXPECT_EQ(FileText(project), uploaded);
        // The text of other bytes, or of these in another form, is no date: it would write a day that is
        // no day. The project stays as it is.
        const size_t length = exported.str().find('"', value) - value;
        for (const std::string other :
             {"0x1F027D", "0x000000", "0xFFFFFF", "0xFA0101", "0x1f027d", "0XFA00FA"}) {
            if (other == c.exported) continue;
            SCOPED_TRACE(other);
            std::string given = exported.str();
            given.replace(value, length, other);
            std::ofstream(document) << given;
            err.str({});
            EXPECT_EQ(FrameSession(o, out, err).Run(), 1);
            EXPECT_NE(err.str().find("\"" + other + "\" fails its check: it is not a date"),
                      std::string::npos)
                << err.str();
            EXPECT_EQ(FileText(project), uploaded);
        }
        o = Options("download");
        o.project = project;
        o.simState = state.string();
        EXPECT_EQ(FrameSession(o, out, err).Run(), 0) << err.str();
        EXPECT_EQ(DeviceObjects(state), devicesBefore);
    }
}

// Not a number, infinity and the project's mark "not present in the device", on every value the upload
// reads at once (the mark on every line: value, header and unit copy alike).
TEST_F(UploadRepairTest, AnUploadReplacesNotANumberInfinityAndTheNotInDeviceMarkOfEveryValue)
{
    // The value line of every number the upload reads, replaced by `value(float?)`.
    const auto everyNumber = [](std::function<Variant(bool)> value) -> Change {
        return [value](const std::vector<const Element*>& elements, platform::PropertyBag& bag) {
            for (const Element* e : elements) {
                const Variant stored = bag.ReadProperty(e->Name);
                if (e->HARTParamReadCommand < 0 || !stored.IsNumericType() ||
                    stored.Type() == platform::VarType::Date || stored.Type() == platform::VarType::Boolean)
                    continue;
                bag.WriteProperty(e->Name, value(stored.Type() == platform::VarType::Single));
            }
        };
    };
    const double inf = std::numeric_limits<double>::infinity();
    const auto everyFlags = [](const std::vector<const Element*>& elements, platform::PropertyBag& bag) {
        for (const Element* e : elements)
            if (e->HARTParamReadCommand >= 0 && bag.Contains(e->Name + ".Flags"))
                bag.WriteProperty(e->Name + ".Flags", Variant(int32_t{0}));
    };
    ExpectRepaired({
        {"NaN", nullptr,
         everyNumber([](bool single) { return single ? Variant(std::nanf("")) : Variant(std::nan("")); })},
        {"infinity", nullptr, everyNumber([inf](bool single) {
             return single ? Variant(static_cast<float>(inf)) : Variant(-inf);
         })},
        {"NaN as a text", nullptr, everyNumber([](bool) { return Variant("nan"); })},
        {"flags 0 on every line", nullptr, everyFlags},
    });
}

// A unit line that states another unit than the device codes the value in, on every value the upload
// reads at once: each then stands in the device's unit (a value of no unit in none).
TEST_F(UploadRepairTest, AnUploadReplacesAStrayUnitOfEveryValueWithTheUnitTheDeviceAnswersIn)
{
    // The unit line of every value the upload reads, stated as `unit` gives it (nothing: left as it is).
    using StrayUnit = std::function<std::optional<Variant>(const Element&)>;
    const auto everyUnit = [](StrayUnit unit) -> Change {
        return [unit](const std::vector<const Element*>& elements, platform::PropertyBag& bag) {
            for (const Element* e : elements)
                if (e->HARTParamReadCommand >= 0)
                    if (const std::optional<Variant> stated = unit(*e))
                        bag.WriteProperty(e->Name + ".Unit", *stated);
        };
    };
    using runtime::UnitQuantity;
    const runtime::HartUnitTable table;
    const auto quantity = [&table](int32_t code) {
        const runtime::HartUnit* unit = table.Find(code);
        return unit ? unit->quantity : UnitQuantity::Unspecified;
    };
    const auto otherQuantity = [&quantity](const Element& e) {
        return quantity(e.nInitUnit) == UnitQuantity::Temperature ? 51 : 32;
    };
    // Another unit of the value's own quantity than the one it has and the one it stands in.
    const auto ownQuantity = [&table, &quantity](const Element& e) -> std::optional<Variant> {
        const UnitQuantity own = quantity(e.nInitUnit);
        if (own == UnitQuantity::Unspecified || own == UnitQuantity::None) return std::nullopt;
        for (int32_t code = 1; code < 256; ++code)
            if (code != e.nInitUnit && code != e.nUnit && table.Find(code) && quantity(code) == own)
                return Variant(static_cast<uint8_t>(code));
        return std::nullopt;
    };
    ExpectRepaired({
        {"a unit of another quantity", nullptr,
         everyUnit([&](const Element& e) { return Variant(static_cast<uint8_t>(otherQuantity(e))); })},
        {"a unit of another quantity stated by its text", nullptr,
         everyUnit([&](const Element& e) { return Variant(table.UnitText(otherQuantity(e))); })},
        {"a code no unit has", nullptr, everyUnit([](const Element&) { return Variant(uint8_t{200}); })},
        // The DTM's own units: ms on every value but a time, S/m on a time.
        {"a unit the DTM adds, of another quantity", nullptr, everyUnit([&](const Element& e) {
             const bool time = quantity(e.nInitUnit) == UnitQuantity::Time || e.nInitUnit == 249;
             return Variant(static_cast<uint8_t>(time ? 243 : 249));
         })},
        {"another unit of the value's own quantity", nullptr, everyUnit(ownQuantity)},
    });
}

namespace {

constexpr const char* kDataSetOrderCode = "TC_C_Number_Detected/C_NUMBER_DETECTED";
constexpr const char* kDescriptor = "p14006_32_hart_description/p14006_32_hart_description";

// Every line a stored project holds, each with the kind its value is stored in (a flags word as it
// stands), keyed by its name.
std::map<std::string, std::string> EveryLine(const std::string& project)
{
    frame::ProjectInstance stored;
    std::string error;
    EXPECT_TRUE(frame::ProjectStorage::Load(project, stored, error)) << error;
    std::map<std::string, std::string> lines;
    for (const std::string& name : stored.bag.Names()) {
        const Variant value = stored.bag.ReadProperty(name);
        std::string text;
        try {
            text = platform::CStr(value);
        } catch (const std::exception&) {
            text = "?";
        }
        lines[name] = std::to_string(static_cast<int>(value.Type())) + " " + text;
    }
    return lines;
}

}  // namespace

// A text stored as a number, a flag or a date is no text the person gave: the load does not hold it, the
// download leaves it out (never sends the number's text), and an upload gives it the device's text.
TEST_F(UploadRepairTest, ATextStoredAsANumberIsNotHeldLeftOutByADownloadAndRepairedByAnUpload)
{
    const std::vector<std::pair<const char*, Variant>> forms = {
        {"not-a-number", Variant(std::nan(""))},
        {"infinity as a Single", Variant(std::numeric_limits<float>::infinity())},
        {"1e300", Variant(1e300)},
        {"a whole number", Variant(int32_t{7})},
        {"a flag", Variant(true)},
    };
    const Device device = DeviceOf(false);
    for (const auto& [what, value] : forms) {
        SCOPED_TRACE(what);
        const std::string project = Damaged("text", Lines({{kDescriptor, value}}));
        const std::filesystem::path state = folder_.Path() / "device.state";
        std::filesystem::copy_file(device.state, state, std::filesystem::copy_options::overwrite_existing);
        const std::string before = DeviceObjects(state);
        err.str({});
        SessionOptions o = Options("download");
        o.project = project;
        o.simState = state.string();
        // Left out, or asked for (its request writes other values too) and so not written headless.
        FrameSession(o, out, err).Run();
        EXPECT_EQ(DeviceObjects(state), before);
        EXPECT_NE(err.str().find("Descriptor"), std::string::npos) << err.str();
    }
    // The upload, for a number and a flag (the load takes every form above alike).
    ExpectRepaired({{"not-a-number", kDescriptor, Lines({{kDescriptor, forms[0].second}})},
                    {"a flag", kDescriptor, Lines({{kDescriptor, forms[4].second}})}});
}

// The project's own order code that is none: a text of other than 10 capital letters and digits, or one
// stored as another kind (a number, even of 10 digits, a flag, no value). The load names it alone,
// quoted as the file states it (not the positions the rules split out of it), and the export states it
// "invalid". A download is refused before anything is written and names the one step out: an upload,
// which takes the device's order code into the project; `set` takes no order code (it is only read from
// the device).
TEST_F(UploadRepairTest, AnOrderCodeTheProjectCannotReadRefusesADownloadAndAnUploadRepairsIt)
{
    constexpr const char* kNamed =
        "Order code (C number) detected in the device (TC_C_Number_Detected/C_NUMBER_DETECTED)";
    struct Form {
        Variant stored;
        const char* quoted;
        bool repaired;  // an upload and a `set` repair it (a few forms: each upload reads the device)
    };
    const Form forms[] = {
        {Variant(), "", true},
        {Variant(std::string()), "", false},
        {Variant("XYZ"), "XYZ", false},
        {Variant("TX5201110"), "TX5201110", false},
        {Variant("TX520111000"), "TX520111000", false},
        {Variant("TX520111  "), "TX520111  ", false},
        {Variant(" TX5201110"), " TX5201110", false},
        {Variant("TX52011-00"), "TX52011-00", false},
        {Variant("TX5201 100"), "TX5201 100", true},
        {Variant("tx52011100"), "tx52011100", true},
        {Variant(int32_t{5}), "5", true},
        {Variant(int32_t{1234567890}), "1234567890", false},
        {Variant(5.0), "5", true},
        {Variant(std::nanf("")), "NaN", true},
        {Variant(true), "True", false},
    };
    const Device device = DeviceOf(false);
    const std::string deviceLine = EveryLine(device.fresh).at(kDataSetOrderCode);
    const std::filesystem::path document = folder_.Path() / "device-code.xml";
    std::ofstream(document)
        << "<FDT xmlns=\"x-schema:DTMParameterSchema.xml\" "
           "xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\"><DtmVariables>"
           "<DtmVariable name=\"TC_C_Number_Detected/C_NUMBER_DETECTED\" statusFlag=\"ok\">"
           "<fdt:Value readAccess=\"true\" writeAccess=\"false\">"
           "<fdt:Display string=\"TX52011100\" /></fdt:Value></DtmVariable>"
           "</DtmVariables></FDT>\n";
    for (const Form& form : forms) {
        SCOPED_TRACE("stored \"" + std::string(form.quoted) + "\"");
        const std::string project = Damaged("code", Lines({{kDataSetOrderCode, form.stored}}));
        const auto lines = EveryLine(project);
        err.str({});
        SessionOptions o = Options("parameters");
        o.project = project;
        std::ostringstream exported;
        EXPECT_EQ(FrameSession(o, exported, err).Run(), 0) << err.str();
        EXPECT_EQ(ExportedStatus(exported.str(), kDataSetOrderCode), "invalid");
        EXPECT_NE(err.str().find("corvex-frame: project: " + std::string(kNamed) + ": the order code \"" +
                                 form.quoted +
                                 "\" fails its check: an order code has 10 capital letters and digits; a "
                                 "download is refused until the project holds an order code: an upload takes "
                                 "the device's, where that is one\n"),
                  std::string::npos)
            << err.str();
        EXPECT_EQ(err.str().find("Position"), std::string::npos) << err.str();
        EXPECT_EQ(err.str().find("project: "), err.str().rfind("project: ")) << "named once: " << err.str();

        const std::filesystem::path state = folder_.Path() / "device.state";
        std::filesystem::copy_file(device.state, state, std::filesystem::copy_options::overwrite_existing);
        const std::string before = DeviceObjects(state);
        err.str({});
        o = Options("download");
        o.project = project;
        o.simState = state.string();
        EXPECT_EQ(FrameSession(o, out, err).Run(), 1);
        EXPECT_NE(err.str().find("The download was not started, nothing was written to the device: the order "
                                 "code the project holds (\"" +
                                 std::string(form.quoted) + "\") cannot be read"),
                  std::string::npos)
            << err.str();
        EXPECT_NE(err.str().find("with an upload"), std::string::npos) << err.str();
        EXPECT_EQ(err.str().find("does not fit"), std::string::npos) << err.str();
        EXPECT_EQ(DeviceObjects(state), before);
        EXPECT_EQ(EveryLine(project), lines);
        if (!form.repaired) continue;

        // Only an upload does: the order code is only read from the device, so `set` leaves a document's as
        // information, whatever the project stores (its line stays as it was).
        for (const char* verb : {"upload", "set"}) {
            SCOPED_TRACE(verb);
            const bool upload = std::string(verb) == "upload";
            const std::string copy = (folder_.Path() / "code-repaired.xml").string();
            std::filesystem::copy_file(project, copy, std::filesystem::copy_options::overwrite_existing);
            std::filesystem::copy_file(device.state, state,
                                       std::filesystem::copy_options::overwrite_existing);
            err.str({});
            std::ostringstream said;
            o = Options(verb);
            o.project = copy;
            o.simState = state.string();
            o.verbFile = document.string();
            EXPECT_EQ(FrameSession(o, said, err).Run(), 0) << err.str();
            if (upload) {
                EXPECT_NE(said.str().find("the project " + copy + " was saved"), std::string::npos)
                    << said.str();
                EXPECT_EQ(EveryLine(copy).at(kDataSetOrderCode), deviceLine);
            } else {
                EXPECT_EQ(EveryLine(copy).at(kDataSetOrderCode), lines.at(kDataSetOrderCode));
            }
            // The next load finds an order code after an upload; after `set` it names the project's again.
            err.str({});
            o = Options("parameters");
            o.project = copy;
            std::ostringstream again;
            EXPECT_EQ(FrameSession(o, again, err).Run(), 0) << err.str();
            EXPECT_EQ(err.str().find("order code") == std::string::npos, upload) << err.str();
        }
    }
}

// An upload leaves the project as an upload into no project does, line for line and kind for kind,
// whatever form the project stored the values the upload reads in (the values it does not read stay as
// the project states them).
TEST_F(UploadRepairTest, AnUploadLeavesEveryLineItReadsAsAnUploadIntoNoProjectDoes)
{
    const auto everyRead = [](std::function<void(const Element&, platform::PropertyBag&)> change) -> Change {
        return [change](const std::vector<const Element*>& elements, platform::PropertyBag& bag) {
            for (const Element* e : elements)
                if (e->HARTParamReadCommand >= 0 && (e->ElementMode & tolvane::ElementMode::Upload) != 0 &&
                    (e->ElementMode & tolvane::ElementMode::DeviceCommand) == 0)
                    change(*e, bag);
        };
    };
    const Device device = DeviceOf(false);
    const auto fresh = EveryLine(device.fresh);
    struct Form {
        const char* what;
        Change change;
    };
    const Form forms[] = {
        {"flags 0 on every line", everyRead([](const Element& e, platform::PropertyBag& bag) {
             if (bag.Contains(e.Name + ".Flags")) bag.WriteProperty(e.Name + ".Flags", Variant(int32_t{0}));
         })},
        {"every float stored as a Double", everyRead([](const Element& e, platform::PropertyBag& bag) {
             const Variant stored = bag.ReadProperty(e.Name);
             if (const auto* f = stored.Get<float>())
                 bag.WriteProperty(e.Name, Variant(static_cast<double>(*f)));
         })},
        {"a stray unit on the address", Lines({{"~/Address.Unit", Variant(uint8_t{32})}})},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.what);
        const std::string project = Damaged("every-line", form.change);
        const std::filesystem::path state = folder_.Path() / "device.state";
        std::filesystem::copy_file(device.state, state, std::filesystem::copy_options::overwrite_existing);
        err.str({});
        SessionOptions o = Options("upload");
        o.project = project;
        o.simState = state.string();
        EXPECT_EQ(FrameSession(o, out, err).Run(), 0) << err.str();
        const auto now = EveryLine(project);
        std::vector<std::string> names;
        for (const auto& [name, line] : fresh) names.push_back(name);
        // What an upload into no project marks as not held, it did not read.
        const std::set<std::string> unread = MarkedLacked(device.fresh, names);
        size_t differ = 0;
        for (const auto& [name, line] : fresh) {
            const std::string element =
                name.substr(0, name.rfind(".Flags") == name.size() - 6 ? name.size() - 6
                               : name.ends_with(".Unit")               ? name.size() - 5
                                                                       : name.size());
            // The device's status bytes state its last answer and the session's communication state its
            // own run: no value the upload stores.
            if (unread.contains(element) || element.starts_with("Cmd48_") || element == "DevState" ||
                element == "CommStatus")
                continue;
            const auto at = now.find(name);
            const std::string got = at == now.end() ? "missing" : at->second;
            if (got != line && ++differ <= 20) ADD_FAILURE() << name << ": " << got << " instead of " << line;
        }
        EXPECT_EQ(differ, 0u);
    }
}


// A value the project states as not valid where the data set's rules make it valid (the response
// preambles, which no upload reads, with flags 0) is no value of the device the project holds: the load
// names it, a download leaves it out, before and after an upload alike, and a value given ends the mark.
TEST_F(UploadRepairTest, AValueStatedNotValidWhereTheRulesMakeItValidIsNeverWrittenUnasked)
{
    const Device device = DeviceOf(false);
    std::string memory;
    {
        std::ifstream in(device.state);
        memory.assign(std::istreambuf_iterator<char>(in), {});
    }
    const size_t at = memory.find("responsePreambles=\"");
    ASSERT_NE(at, std::string::npos);
    memory.replace(at, memory.find('"', at + 19) + 1 - at, "responsePreambles=\"8\"");
    const std::filesystem::path document = folder_.Path() / "given-preambles.xml";
    std::ofstream(document) << "<?xml version=\"1.0\"?>\n"
                               "<FDT xmlns=\"x-schema:DTMParameterSchema.xml\" "
                               "xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\"><DtmVariables>"
                               "<DtmVariable name=\"CC059\" statusFlag=\"ok\"><fdt:Value writeAccess=\"true\">"
                               "<fdt:Display string=\"7\" /></fdt:Value></DtmVariable></DtmVariables></FDT>\n";
    const char* const kNamedOnLoad =
        "Number of preambles in the device responses: marked by the project as not present in the device, "
        "which holds it";
    enum class First { Nothing, Upload, Given };
    for (const First first : {First::Nothing, First::Upload, First::Given}) {
        SCOPED_TRACE(first == First::Nothing ? "as loaded" : first == First::Upload ? "after an upload" : "given");
        const std::string project = Damaged("preambles", Lines({{"CC059.Flags", Variant(int32_t{0})}}));
        const auto lines = EveryLine(project);
        const std::filesystem::path state = folder_.Path() / "device.state";
        std::ofstream(state) << memory;
        err.str({});
        SessionOptions o = Options(first == First::Given ? "set" : "upload");
        o.project = project;
        o.simState = state.string();
        o.verbFile = document.string();
        if (first != First::Nothing) {
            EXPECT_EQ(FrameSession(o, out, err).Run(), 0) << err.str();
            EXPECT_NE(err.str().find(kNamedOnLoad), std::string::npos) << err.str();
            // Not read, so not repaired: its lines stay as the project states them until a value is given.
            if (first == First::Upload) {
                EXPECT_EQ(EveryLine(project).at("CC059.Flags"), lines.at("CC059.Flags"));
            } else {
                // Given, it is valid and in use, and no longer lacked.
                EXPECT_EQ(EveryLine(project).at("CC059.Flags"),
                          std::to_string(static_cast<int>(platform::VarType::Long)) + " " +
                              std::to_string(tolvane::StatusBits::Validity | tolvane::StatusBits::InUse));
            }
        }
        const std::string before = DeviceObjects(state);
        err.str({});
        o.verb = "download";
        FrameSession session(o, out, err);
        EXPECT_EQ(session.Run(), 0) << err.str();
        EXPECT_EQ(err.str().find(kNamedOnLoad) != std::string::npos, first != First::Given) << err.str();
        if (first == First::Given) {
            EXPECT_TRUE(Wrote(session, "TX 59 07")) << err.str();
        } else {
            EXPECT_FALSE(Wrote(session, "TX 59")) << err.str();
            EXPECT_NE(err.str().find("Number of preambles in the device responses: left out"),
                      std::string::npos)
                << err.str();
            std::ifstream in(state);
            const std::string after((std::istreambuf_iterator<char>(in)), {});
            EXPECT_NE(after.find("responsePreambles=\"8\""), std::string::npos);
        }
        EXPECT_EQ(DeviceObjects(state), before);
    }
}
