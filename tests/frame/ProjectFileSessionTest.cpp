// What runs of corvex-frame do to the project file: verbs that only read and runs that fail leave it
// alone; values in it that fail their check are named and never written to the device.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "frame/app/session/FrameSession.h"
#include "frame/host/FileKind.h"
#include "frame/host/HartChannel.h"
#include "frame/host/ProjectStorage.h"
#include "frame/host/TransactionLog.h"
#include "frame/sim/SimulatedDevice.h"
#include "platform/core/FileCache.h"
#include "platform/core/IMessageBox.h"
#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"
#include "tests/frame/LockingRun.h"
#include "tests/runtime/TempFolder.h"
#include "tolvane/datamodel/LanguageHelpers.h"
#include "tolvane/datamodel/ValueListCheck.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMMain.h"

namespace {

using frame::FrameSession;
using frame::ProjectInstance;
using frame::SessionOptions;

// In one read: a project near the largest file read is 64 MB.
std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    std::string text(in ? static_cast<size_t>(in.tellg()) : 0, '\0');
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    return text;
}

ino_t InodeOf(const std::filesystem::path& file)
{
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

mode_t ModeOf(const std::filesystem::path& file)
{
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A parameter document of (name, value text) pairs.
std::string Document(const std::vector<std::pair<std::string, std::string>>& values)
{
    std::string doc = "<FDT><DtmVariables>";
    for (const auto& [name, value] : values)
        doc += "<DtmVariable name=\"" + name + "\"><fdt:Value><fdt:Display string=\"" + value +
               "\"/></fdt:Value></DtmVariable>";
    return doc + "</DtmVariables></FDT>";
}

// Downloaded itself or with its object.
bool Downloaded(const tolvane::clsDataElement& e, runtime::DTMContext& context)
{
    if (e.IsDownloadParam(&context)) return true;
    const size_t slash = e.Name.rfind('/');
    if (slash == std::string::npos || slash + 1 == e.Name.size()) return false;
    const auto group = context.Parameters().Find(e.Name.substr(0, slash + 1));
    return group && group->IsDownloadParam(&context);
}

// A downloadable float with a bounded range, as the factor of the fault report.
std::string BoundedFactor(runtime::DTMContext& context)
{
    for (const auto& item : context.Parameters().Elements()) {
        const auto e = std::dynamic_pointer_cast<tolvane::clsDataElement>(item);
        platform::Variant low, high;
        if (e && e->ValueType == tolvane::ValueTypes::Float && e->HARTParamWriteCommand >= 0 &&
            e->GetRange(0, low, high) && !high.IsEmpty() && platform::CDbl(high) < 1e6 &&
            Downloaded(*e, context))
            return e->Name;
    }
    return {};
}

class ProjectFileSessionTest : public ::testing::Test {
protected:
    // One uploaded project and device memory for the whole suite; each test works on copies.
    static void SetUpTestSuite()
    {
        shared_ = std::make_unique<runtime::test::TempFolder>("project_file_session");
        std::ostringstream out, err;
        SessionOptions o;
        o.verb = "upload";
        o.project = (shared_->Path() / "project.xml").string();
        o.simState = (shared_->Path() / "device.xml").string();
        FrameSession session(o, out, err);
        ASSERT_TRUE(session.Open()) << err.str();
        ASSERT_TRUE(session.RunVerb()) << err.str();
        factor_ = BoundedFactor(*session.Dtm()->DTMContext());
        ASSERT_TRUE(session.Close()) << err.str();
    }
    static void TearDownTestSuite() { shared_.reset(); }

    void SetUp() override
    {
        for (const char* file : {"project.xml", "device.xml"})
            std::filesystem::copy_file(shared_->Path() / file, folder.Path() / file);
    }

    SessionOptions Options(const std::string& verb) const
    {
        SessionOptions o;
        o.verb = verb;
        o.project = Project().string();
        o.simState = (folder.Path() / "device.xml").string();
        return o;
    }
    std::filesystem::path Project() const { return folder.Path() / "project.xml"; }

    int Run(const SessionOptions& o)
    {
        FrameSession session(o, out, err);
        return session.Run();
    }

    // `set` of the document, with the project's file as it was before the run.
    // A set of the document, written to set.xml beside the project.
    SessionOptions SetOptions(const std::string& document)
    {
        const std::filesystem::path file = folder.Path() / "set.xml";
        std::ofstream(file) << document;
        SessionOptions o = Options("set");
        o.verbFile = file.string();
        return o;
    }
    int Set(const std::string& document) { return Run(SetOptions(document)); }
    static ProjectInstance Stored(const std::filesystem::path& file)
    {
        ProjectInstance project;
        std::string error;
        EXPECT_TRUE(frame::ProjectStorage::Load(file.string(), project, error)) << error;
        return project;
    }

    static std::unique_ptr<runtime::test::TempFolder> shared_;
    static std::string factor_;
    runtime::test::TempFolder folder{"project_file_session_test"};
    std::ostringstream out;
    std::ostringstream err;
};

std::unique_ptr<runtime::test::TempFolder> ProjectFileSessionTest::shared_;
std::string ProjectFileSessionTest::factor_;

TEST_F(ProjectFileSessionTest, VerbsThatOnlyReadAndFailedRunsLeaveTheProjectFileAlone)
{
    const std::string before = ReadAll(Project());
    const ino_t inode = InodeOf(Project());
    const std::filesystem::path unknown = folder.Path() / "unknown.xml";
    std::ofstream(unknown) << "<FDT><DtmVariables><DtmVariable name=\"NoSuchParameter\"><fdt:Value>"
                              "<fdt:Display string=\"1\"/></fdt:Value></DtmVariable></DtmVariables></FDT>";
    struct Case {
        const char* what;
        const char* verb;
        std::string file;
        int status;
    } const cases[] = {
        {"parameters", "parameters", "", 0},
        {"information", "information", "", 0},
        {"documentation", "documentation", "", 0},
        {"functions", "functions", "", 0},
        {"set of a file that does not exist", "set", (folder.Path() / "missing.xml").string(), 1},
        {"set of an unknown parameter", "set", unknown.string(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SessionOptions o = Options(c.verb);
        o.verbFile = c.file;
        EXPECT_EQ(Run(o), c.status) << err.str();
        EXPECT_EQ(InodeOf(Project()), inode) << "the file was not replaced";
        EXPECT_TRUE(ReadAll(Project()) == before);
    }
}

TEST_F(ProjectFileSessionTest, ASetThatFailsPartWaySavesNoneOfIt)
{
    ASSERT_FALSE(factor_.empty());
    const std::string before = ReadAll(Project());
    // The first variable would be taken; the second cannot be.
    const std::filesystem::path file = folder.Path() / "set.xml";
    std::ofstream(file) << "<FDT><DtmVariables><DtmVariable name=\"" << factor_
                        << "\"><fdt:Value><fdt:Display string=\"1.5[]\"/></fdt:Value></DtmVariable>"
                           "<DtmVariable name=\"NoSuchParameter\"><fdt:Value><fdt:Display string=\"1\"/>"
                           "</fdt:Value></DtmVariable></DtmVariables></FDT>";
    SessionOptions o = Options("set");
    o.verbFile = file.string();
    EXPECT_EQ(Run(o), 1) << err.str();
    EXPECT_TRUE(ReadAll(Project()) == before);

    // The same value alone is taken and saved.
    std::ofstream(file) << "<FDT><DtmVariables><DtmVariable name=\"" << factor_
                        << "\"><fdt:Value><fdt:Display string=\"1.5[]\"/></fdt:Value></DtmVariable>"
                           "</DtmVariables></FDT>";
    EXPECT_EQ(Run(o), 0) << err.str();
    ProjectInstance saved;
    std::string error;
    ASSERT_TRUE(frame::ProjectStorage::Load(Project().string(), saved, error)) << error;
    EXPECT_TRUE(saved.bag.ReadProperty(factor_).SameAs(platform::Variant(1.5f)));
}

TEST_F(ProjectFileSessionTest, AProjectValueThatFailsItsCheckIsNamedAndNeverDownloaded)
{
    ASSERT_FALSE(factor_.empty());
    ProjectInstance project;
    std::string error;
    ASSERT_TRUE(frame::ProjectStorage::Load(Project().string(), project, error)) << error;
    const platform::Variant kept = project.bag.ReadProperty(factor_);
    project.bag.WriteProperty(factor_, platform::Variant(1e30f));
    ASSERT_TRUE(frame::ProjectStorage::Save(project, Project().string(), error)) << error;

    FrameSession session(Options("download"), out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    const auto element = session.Dtm()->DTMContext()->Parameters().Find(factor_);
    ASSERT_TRUE(element);
    // Named by its descriptor and reason with its range, never by its tag.
    const std::string label = tolvane::LanguageHelpers::DescriptorName(
        *session.Dtm()->DTMContext(), *std::dynamic_pointer_cast<tolvane::clsDataElement>(element));
    ASSERT_FALSE(label.empty());
    EXPECT_NE(
        err.str().find("corvex-frame: project: " + label +
                       ": the value \"1E+30\" fails its check: it is out "
                       "of range, from -100 to 100 (in %, the unit the value is held in); the download is "
                       "refused until it is corrected"),
        std::string::npos)
        << err.str();
    EXPECT_EQ(err.str().find(factor_), std::string::npos) << err.str();
    EXPECT_EQ(element->GetStatusFlags() & 0xF000, 0x4000) << "loaded with its range error";
    EXPECT_TRUE(element->GetTransientValue().SameAs(platform::Variant(1e30f))) << "kept to be corrected";
    session.RunVerb();
    session.Close();

    // What the device holds now, read back by a fresh upload without the project.
    SessionOptions o = Options("upload");
    o.project.clear();
    FrameSession reader(o, out, err);
    ASSERT_TRUE(reader.Open()) << err.str();
    ASSERT_TRUE(reader.RunVerb()) << err.str();
    const platform::Variant onDevice =
        reader.Dtm()->DTMContext()->Parameters().Find(factor_)->GetTransientValue();
    EXPECT_FALSE(onDevice.SameAs(platform::Variant(1e30f)));
    EXPECT_TRUE(onDevice.SameAs(kept)) << platform::CStr(onDevice) << " instead of " << platform::CStr(kept);
    reader.Close();
}

TEST_F(ProjectFileSessionTest, AValueOutsideItsValueListFailsItsCheckOnLoadAndIsNeverWritten)
{
    constexpr const char* kUnit = "p42206_32_einheitxvolumendurchfluss/p42206_32_einheitxvolumendurchfluss";
    ProjectInstance project;
    std::string error;
    ASSERT_TRUE(frame::ProjectStorage::Load(Project().string(), project, error)) << error;
    size_t bytes = 0;
    // The values only: their units are another matter.
    for (const std::string& name : project.bag.Names())
        if (!name.ends_with(".Unit") && project.bag.ReadProperty(name).Get<uint8_t>()) {
            project.bag.WriteProperty(name, platform::Variant(uint8_t{255}));
            ++bytes;
        }
    ASSERT_GT(bytes, 50u);
    ASSERT_TRUE(frame::ProjectStorage::Save(project, Project().string(), error)) << error;

    FrameSession session(Options("download"), out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    runtime::DTMContext& context = *session.Dtm()->DTMContext();
    // Every list whose keys lack 255 fails like a range error; a byte without a list keeps its check.
    size_t listed = 0;
    for (const std::string& name : project.bag.Names()) {
        const auto e = std::dynamic_pointer_cast<tolvane::clsDataElement>(context.Parameters().Find(name));
        const auto* byte = e ? e->TransientValue.Get<uint8_t>() : nullptr;
        if (!byte || *byte != 255) continue;
        const bool list = e->ControlType() == tolvane::ctltList && !e->bBitEncoding &&
                          !e->ValueList().empty() && !tolvane::InValueList(*e, e->TransientValue);
        if (!list) continue;
        ++listed;
        EXPECT_EQ(e->StatusFlags() & 0xF000, 0x4000) << name;
        // Named by its descriptor, with its tag only where other values share the name.
        const std::string reason = ": the value \"255\" fails its check: it is no value of its list";
        const std::string named = tolvane::LanguageHelpers::DescriptorName(context, *e);
        const bool byLabel = err.str().find("corvex-frame: project: " + named + reason) != std::string::npos;
        const bool withTag = err.str().find("corvex-frame: project: " + named + " (" + name + ")" + reason) !=
                             std::string::npos;
        if (!named.empty()) {
            EXPECT_TRUE(byLabel != withTag) << name;
        }
        if (!withTag) {
            EXPECT_EQ(err.str().find(name), std::string::npos) << "named by its label, not its tag: " << name;
        }
    }
    EXPECT_GT(listed, 20u);
    const auto unit = std::dynamic_pointer_cast<tolvane::clsDataElement>(context.Parameters().Find(kUnit));
    EXPECT_EQ(unit->StatusFlags() & 0xF000, 0x4000);

    // The download refuses what fails its check, naming it; the device keeps its unit.
    const auto* object = session.Device()->Objects().Find(42206, 0x21);
    ASSERT_NE(object, nullptr);
    const std::vector<uint8_t> unitBefore = object->data;
    EXPECT_FALSE(session.RunVerb());
    bool named = false;
    for (const runtime::ExchangeFailure& failure : session.Dtm()->LastTransferFailures()) {
        EXPECT_EQ(failure.reason.find("Unknown HART unit code"), std::string::npos) << failure.reason;
        named = named || failure.reason.find("fails its check") != std::string::npos;
    }
    EXPECT_TRUE(named) << err.str();
    EXPECT_EQ(object->data, unitBefore);
    for (const std::string& line : session.Log()->Lines())
        EXPECT_NE(line.rfind("TX 128 A4 DE 21 C1", 0), 0u) << line;
    session.Close();
}

TEST_F(ProjectFileSessionTest, EveryValueKeepsItsKindThroughLoadAndSave)
{
    ProjectInstance first;
    std::string error;
    ASSERT_TRUE(frame::ProjectStorage::Load(Project().string(), first, error)) << error;

    // Load and save twice: what the second save writes is what the upload saved.
    for (int round = 0; round < 2; ++round) {
        FrameSession session(Options("upload"), out, err);
        ASSERT_TRUE(session.Open()) << err.str();
        ASSERT_TRUE(session.SaveProject(Project().string())) << err.str();
        session.Close();
    }
    ProjectInstance again;
    ASSERT_TRUE(frame::ProjectStorage::Load(Project().string(), again, error)) << error;
    size_t compared = 0;
    for (const std::string& name : first.bag.Names()) {
        if (name == "DataStatus" || name == "CommStatus") continue;  // the session's own
        const platform::Variant a = first.bag.ReadProperty(name);
        const platform::Variant b = again.bag.ReadProperty(name);
        ++compared;
        EXPECT_EQ(static_cast<int>(b.Type()), static_cast<int>(a.Type()))
            << name << ": " << platform::CStr(a) << " came back as " << platform::CStr(b);
    }
    EXPECT_GT(compared, 100u);
}

// What the project stores of an element keeps its type whatever filled it last: the upload, a
// download of the same project, or a parameter document of the data set's own values.
TEST_F(ProjectFileSessionTest, EveryStoredValueKeepsItsTypeThroughUploadDownloadAndSet)
{
    const ProjectInstance uploaded = Stored(Project());
    ASSERT_EQ(Run(Options("download")), 0) << err.str();
    const ProjectInstance downloaded = Stored(Project());
    std::string document;
    {
        FrameSession session(Options("parameters"), out, err);
        ASSERT_TRUE(session.Open() && session.RunVerb()) << err.str();
        document = session.Output();
        session.Close();
    }
    ASSERT_EQ(Set(document), 0) << err.str();
    const ProjectInstance set = Stored(Project());

    const struct {
        const char* after;
        const ProjectInstance& project;
    } stages[] = {{"a download", downloaded}, {"a set", set}};
    size_t compared = 0;
    for (const std::string& name : uploaded.bag.Names()) {
        if (name.starts_with("DataStatus") || name.starts_with("CommStatus")) continue;  // the session's own
        const platform::Variant before = uploaded.bag.ReadProperty(name);
        ++compared;
        for (const auto& stage : stages) {
            ASSERT_TRUE(stage.project.bag.Contains(name)) << name << " after " << stage.after;
            const platform::Variant now = stage.project.bag.ReadProperty(name);
            EXPECT_EQ(static_cast<int>(now.Type()), static_cast<int>(before.Type()))
                << name << " " << platform::CStr(before) << " after " << stage.after << ": "
                << platform::CStr(now);
        }
    }
    EXPECT_GT(compared, 1000u);
    EXPECT_TRUE(uploaded.bag.ReadProperty("CC059").Get<uint8_t>()) << "a byte as the device codes it";
}

// `set` checks each value as the load and the download do. A document with values that fail names
// every one by its label with the reason, and nothing of it is set or saved.
TEST_F(ProjectFileSessionTest, ASetWithValuesThatFailTheirCheckNamesEachAndSetsNothing)
{
    constexpr const char* kUnit = "p42206_32_einheitxvolumendurchfluss/p42206_32_einheitxvolumendurchfluss";
    constexpr const char* kMessage = "UC012";
    ASSERT_FALSE(factor_.empty());
    std::string unitLabel, messageLabel;
    {
        FrameSession session(Options("parameters"), out, err);
        ASSERT_TRUE(session.Open()) << err.str();
        runtime::DTMContext& context = *session.Dtm()->DTMContext();
        const auto nameOf = [&](const char* name) {
            return tolvane::LanguageHelpers::DescriptorName(
                context,
                *std::dynamic_pointer_cast<tolvane::clsDataElement>(context.Parameters().Find(name)));
        };
        unitLabel = nameOf(kUnit);
        messageLabel = nameOf(kMessage);
        session.Close();
    }
    ASSERT_FALSE(unitLabel.empty());
    const std::string before = ReadAll(Project());
    const ino_t inode = InodeOf(Project());
    const auto fails = [](const std::string& label, const std::string& value, const std::string& reason) {
        return label + ": the " + (reason.starts_with("it holds") ? "text" : "value") + " \"" + value +
               "\" fails its check: " + reason;
    };
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> values;
        std::vector<std::string> named;
    } cases[] = {
        {"unit 0", {{factor_, "1.5[]"}, {kUnit, "0"}}, {fails(unitLabel, "0", "it is no value of its list")}},
        {"unit 255",
         {{kUnit, "255"}, {factor_, "1.5[]"}},
         {fails(unitLabel, "255", "it is no value of its list")}},
        {"unit 19.5, no key though coded as 20",
         {{kUnit, "19.5"}},
         {fails(unitLabel, "19.5", "it is no value of its list")}},
        {"two elements",
         {{kMessage, "lower case"}, {factor_, "1.5[]"}, {kUnit, "0"}},
         {fails(messageLabel, "lower case", "it holds a character that is not allowed"),
          fails(unitLabel, "0", "it is no value of its list")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        err.str("");
        EXPECT_EQ(Set(Document(c.values)), 1);
        const std::string title = c.named.size() == 1
                                      ? std::string("one value fails its check.")
                                      : std::to_string(c.named.size()) + " values fail their check.";
        EXPECT_NE(err.str().find("Nothing of the parameter document was set: " + title), std::string::npos)
            << err.str();
        for (const std::string& named : c.named)
            EXPECT_NE(err.str().find(named), std::string::npos) << err.str();
        EXPECT_EQ(err.str().find("was not taken"), std::string::npos) << err.str();
        EXPECT_EQ(InodeOf(Project()), inode);
        EXPECT_TRUE(ReadAll(Project()) == before);
    }

    // Not even the value that passes reaches the data set.
    FrameSession session(SetOptions(Document(cases[0].values)), out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    runtime::ParameterCollection& parameters = session.Dtm()->DTMContext()->Parameters();
    const platform::Variant factor = parameters.Find(factor_)->GetTransientValue();
    EXPECT_FALSE(session.RunVerb());
    EXPECT_TRUE(parameters.Find(factor_)->GetTransientValue().SameAs(factor));
    session.Close();
}

// Saving keeps the file where and as it is; what is no regular file is named as what it is and
// neither read, waited for nor replaced.
TEST_F(ProjectFileSessionTest, PathsThatAreNoRegularFileAreNamedAsWhatTheyAreAndNothingIsWritten)
{
    const std::string fifo = (folder.Path() / "fifo").string();
    const std::string sub = (folder.Path() / "folder").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);  // nobody opens its other end
    std::filesystem::create_directory(sub);
    const std::string before = ReadAll(Project());
    const ino_t inode = InodeOf(Project());
    const struct {
        const char* what;
        const char* verb;
        std::string setFile, log, project;
        std::string said;
    } cases[] = {
        {"set from a FIFO", "set", fifo, "", "", fifo + " is a FIFO (named pipe), not a regular file"},
        {"set from a device", "set", "/dev/zero", "", "",
         "/dev/zero is a character device, not a regular file"},
        {"set from a folder", "set", sub, "", "", sub + " is a folder, not a regular file"},
        {"a FIFO as the log", "parameters", "", fifo, "",
         fifo + " is a FIFO (named pipe), not a regular file"},
        {"a folder as the log", "parameters", "", sub, "", sub + " is a folder, not a regular file"},
        {"a folder as the project", "parameters", "", "", sub, sub + " is a folder, not a regular file"},
        {"a FIFO as the project", "upload", "", "", fifo,
         fifo + " is a FIFO (named pipe), not a regular file"},
        {"a device as the project", "upload", "", "", "/dev/null",
         "/dev/null is a character device, not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        err.str("");
        SessionOptions o = Options(c.verb);
        o.verbFile = c.setFile;
        o.log = c.log;
        if (!c.project.empty()) o.project = c.project;
        EXPECT_EQ(Run(o), 1);
        EXPECT_NE(err.str().find("corvex-frame: "), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
        EXPECT_EQ(err.str().find("does not exist"), std::string::npos) << err.str();
        EXPECT_EQ(InodeOf(Project()), inode);
        EXPECT_TRUE(ReadAll(Project()) == before);
        EXPECT_EQ(frame::FileKind::Of(fifo), frame::FileKind::Kind::Fifo);
        EXPECT_TRUE(std::filesystem::is_directory(sub));
    }
}

TEST_F(ProjectFileSessionTest, AReadOnlyProjectIsNamedAndLeftAsItIs)
{
    ASSERT_FALSE(factor_.empty());
    ASSERT_EQ(::chmod(Project().c_str(), 0444), 0);
    const std::string before = ReadAll(Project());
    const ino_t inode = InodeOf(Project());
    EXPECT_EQ(Set(Document({{factor_, "1.5[]"}})), 1);
    EXPECT_NE(err.str().find(Project().string() + " is read-only; it is left as it is"), std::string::npos)
        << err.str();
    EXPECT_EQ(InodeOf(Project()), inode);
    EXPECT_TRUE(ReadAll(Project()) == before);
    EXPECT_EQ(ModeOf(Project()), 0444u);
    // Reading it is no trouble.
    EXPECT_EQ(Run(Options("parameters")), 0) << err.str();
    ::chmod(Project().c_str(), 0644);
}

// An upload fills the project: one that could not be saved is told before the transfer starts, and
// nothing is created or changed to find out.
TEST_F(ProjectFileSessionTest, AnUploadIntoAProjectThatCannotBeSavedIsRefusedBeforeTheTransfer)
{
    const std::filesystem::path base = folder.Path();
    std::ofstream(base / "file") << "x";
    std::filesystem::create_symlink("missing/project.xml", base / "dangling.xml");
    std::filesystem::create_directory(base / "locked");
    std::filesystem::copy_file(Project(), base / "locked" / "project.xml");
    const struct {
        const char* what;
        std::string project;
        std::string said;
        bool asRoot;  // root writes into any folder
    } cases[] = {
        {"a read-only project", Project().string(), Project().string() + " is read-only; it is left as it is",
         true},
        {"a link into a missing folder", (base / "dangling.xml").string(),
         (base / "dangling.xml").string() + " cannot be saved: its folder " + (base / "missing").string() +
             " does not exist",
         true},
        {"a project below a file", (base / "file" / "project.xml").string(),
         (base / "file" / "project.xml").string() + " cannot be saved: " + (base / "file").string() +
             " is not a folder",
         true},
        {"a project in a read-only folder", (base / "locked" / "project.xml").string(),
         (base / "locked" / "project.xml").string() + " cannot be saved: its folder " +
             (base / "locked").string() + " cannot be written (Permission denied)",
         false},
    };
    ASSERT_EQ(::chmod(Project().c_str(), 0444), 0);
    ASSERT_EQ(::chmod((base / "locked").c_str(), 0555), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.asRoot && ::geteuid() == 0) continue;
        std::vector<std::pair<std::filesystem::path, std::string>> before;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(base))
            before.emplace_back(entry.path(), entry.is_regular_file() ? ReadAll(entry.path()) : "");
        SessionOptions o = Options("upload");
        o.project = c.project;
        err.str("");
        FrameSession session(o, out, err);
        EXPECT_EQ(session.Run(), 1);
        EXPECT_NE(err.str().find("corvex-frame: The upload was not started: " + c.said), std::string::npos)
            << err.str();
        ASSERT_TRUE(session.Channel());
        EXPECT_EQ(session.Channel()->Transactions(), 0u);
        std::vector<std::pair<std::filesystem::path, std::string>> after;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(base))
            after.emplace_back(entry.path(), entry.is_regular_file() ? ReadAll(entry.path()) : "");
        EXPECT_EQ(after, before);
    }
    ::chmod((base / "locked").c_str(), 0755);
    ::chmod(Project().c_str(), 0644);
}

// A download is refused before its first write when the project as it would leave it cannot be saved,
// and every way it changes the project is known by then: the values it lacked that a Yes writes become
// held; the device's answers give a text back without its trailing blanks; the order code the device
// gives is read first, and the save it leads to is decided before the first write. A download that
// leaves the project as it is (or changes only how it states a lacked value) needs no save. Each case
// read-only first, then writable: then the download goes through and the project holds what the
// device holds.
TEST_F(ProjectFileSessionTest, ADownloadThatWouldChangeAProjectThatCannotBeSavedIsRefusedBeforeTheTransfer)
{
    const std::string rangeUnit =
        "s42409_32_messbereich_a_volumendurchfluss/p42204_32_100xxwert_volumendurchfluss_a.Unit";
    constexpr const char* kMessage = "UC012";
    constexpr const char* kOrderCode = "TC_C_Number_Detected_For_Downl_Req/C_NUMBER_DETECTED";
    const struct {
        const char* what;
        std::vector<std::string> removed;
        std::vector<std::string> storedEmpty;
        std::vector<std::pair<std::string, platform::Variant>> stored;
        std::string orderCode;  // the device's, when it is not the project's
        // The project after a download into it, as the device holds it; none: the project is left as it is.
        std::optional<std::pair<std::string, platform::Variant>> after;
    } cases[] = {
        {"as uploaded: the preambles are left out", {}, {}, {}, "", std::nullopt},
        {"the preambles stored with no value: a save would only store their lack otherwise",
         {},
         {"CC059"},
         {},
         "",
         std::nullopt},
        {"lacking the range's unit, written after a yes",
         {rangeUnit},
         {},
         {},
         "",
         std::pair{rangeUnit, platform::Variant()}},
        {"the message with trailing blanks, given back without them",
         {},
         {},
         {{kMessage, platform::Variant(std::string("ABC   "))}},
         "",
         std::pair{std::string(kMessage), platform::Variant(std::string("ABC"))}},
        {"the message all blanks, given back empty",
         {},
         {},
         {{kMessage, platform::Variant(std::string(24, ' '))}},
         "",
         std::pair{std::string(kMessage), platform::Variant(std::string())}},
        {"another order code in the device, written after a yes",
         {},
         {},
         {},
         "TX52011200",
         std::pair{std::string(kOrderCode), platform::Variant(std::string("TX52011200"))}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectInstance project = Stored(shared_->Path() / "project.xml");
        for (const std::string& key : c.removed) project.bag.Remove(key);
        for (const std::string& key : c.storedEmpty) project.bag.WriteProperty(key, platform::Variant());
        for (const auto& [key, value] : c.stored) project.bag.WriteProperty(key, value);
        std::string error;
        ::chmod(Project().c_str(), 0644);
        ASSERT_TRUE(frame::ProjectStorage::Save(project, Project().string(), error)) << error;
        const std::string before = ReadAll(Project());
        const std::string memory = ReadAll(folder.Path() / "device.xml");
        SessionOptions o = Options("download");
        o.answers = {{"write-initial", platform::vbYes}};
        if (!c.orderCode.empty()) {
            o.simOrderCode = c.orderCode;
            o.answers["hardware-mismatch"] = platform::vbYes;
        }
        for (const bool writable : {false, true}) {
            SCOPED_TRACE(writable ? "writable" : "read-only");
            ASSERT_EQ(::chmod(Project().c_str(), writable ? 0644 : 0444), 0);
            err.str("");
            FrameSession session(o, out, err);
            const bool refused = !writable && c.after;
            EXPECT_EQ(session.Run(), refused ? 1 : 0) << err.str();
            ASSERT_TRUE(session.Channel());
            if (!writable) {
                EXPECT_EQ(ReadAll(Project()), before);
            } else if (!c.after) {
                // Nothing of the person's changes; the lack may be restated.
            } else if (c.after->second.IsEmpty()) {
                // The lacked unit is held from now on: it is stored with its value, the value's mark gone.
                EXPECT_NE(ReadAll(Project()), before);
            } else {
                EXPECT_TRUE(Stored(Project()).bag.ReadProperty(c.after->first).SameAs(c.after->second))
                    << platform::CStr(Stored(Project()).bag.ReadProperty(c.after->first));
            }
            if (!refused) continue;
            EXPECT_NE(err.str().find("corvex-frame: The download was not started: " + Project().string() +
                                     " is read-only; it is left as it is"),
                      std::string::npos)
                << err.str();
            EXPECT_EQ(err.str().find("went through"), std::string::npos) << err.str();
            // Nothing written: at most the device was identified and its order code read.
            for (const std::string& line : session.Log()->Lines())
                if (line.starts_with("TX ")) {
                    EXPECT_TRUE(line == "TX 0" || line == "TX 128 7F 09 1D C0 00") << line;
                }
            // What the project holds is known before any request; the device's order code after its read.
            if (c.orderCode.empty()) {
                EXPECT_EQ(ReadAll(folder.Path() / "device.xml"), memory) << "nothing written";
                EXPECT_EQ(err.str().find("that the download writes"), std::string::npos)
                    << "refused before the question";
                EXPECT_EQ(session.Channel()->Transactions(), 0u);
            }
        }
    }
    ::chmod(Project().c_str(), 0644);
}

// A file larger than any run reads is never written. What a transfer would save is known before its
// first request: a download's values that become held, and for an upload the most every value's text
// could take. A download that leaves the project as it is writes next to the bound.
TEST_F(ProjectFileSessionTest, ATransferWhoseSaveCouldPassTheLargestFileIsRefusedBeforeItsFirstRequest)
{
    const std::string rangeUnit =
        "s42409_32_messbereich_a_volumendurchfluss/p42204_32_100xxwert_volumendurchfluss_a.Unit";
    const std::string most = " (at most 64 MB)";
    const struct {
        const char* what;
        const char* verb;
        std::vector<std::string> removed;
        int status;
        std::string said;
    } cases[] = {
        {"a download as uploaded: the preambles are left out", "download", {}, 0, ""},
        {"a download that writes the range's unit the project lacked",
         "download",
         {rangeUnit},
         1,
         "corvex-frame: The download was not started: " + Project().string() +
             " would be larger than any file this frame reads" + most},
        {"an upload",
         "upload",
         {},
         1,
         "corvex-frame: The upload was not started: " + Project().string() +
             " could become larger than any file this frame reads" + most},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Entries of another program fill the file to 100 bytes below the bound.
        ProjectInstance project = Stored(shared_->Path() / "project.xml");
        for (const std::string& key : c.removed) project.bag.Remove(key);
        project.bag.WriteProperty("zz_other_program", platform::Variant(std::string()));
        const size_t size = frame::ProjectStorage::Text(project).size();
        ASSERT_LT(size, frame::FileKind::kLargestRead);
        project.bag.WriteProperty("zz_other_program", platform::Variant(std::string(
                                                          frame::FileKind::kLargestRead - 100 - size, 'x')));
        std::string error;
        ASSERT_TRUE(frame::ProjectStorage::Save(project, Project().string(), error)) << error;
        ASSERT_EQ(std::filesystem::file_size(Project()), frame::FileKind::kLargestRead - 100);
        const std::string before = ReadAll(Project());
        const std::string memory = ReadAll(folder.Path() / "device.xml");
        // Refused before any question: the check takes the person's yes for granted.
        err.str("");
        FrameSession session(Options(c.verb), out, err);
        EXPECT_EQ(session.Run(), c.status) << err.str();
        EXPECT_TRUE(ReadAll(Project()) == before);
        if (c.status == 0) continue;
        EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
        ASSERT_TRUE(session.Channel());
        EXPECT_EQ(session.Channel()->Transactions(), 0u);
        EXPECT_EQ(ReadAll(folder.Path() / "device.xml"), memory);
    }
}

// A save that cannot be written names the project and the cause, not the temporary file beside it.
TEST_F(ProjectFileSessionTest, ASaveThatCannotBeWrittenNamesTheProjectAndTheCause)
{
    ASSERT_FALSE(factor_.empty());
    const std::string before = ReadAll(Project());
    FrameSession session(SetOptions(Document({{factor_, "1.5[]"}})), out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    ASSERT_TRUE(session.RunVerb()) << err.str();
    // Files end at 4 kB, as a full disk would end them.
    rlimit limit{}, small{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    small = limit;
    small.rlim_cur = 4096;
    const auto signal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = session.SaveProject(Project().string());
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, signal);
    EXPECT_FALSE(saved);
    EXPECT_NE(err.str().find("corvex-frame: project " + Project().string() + ": cannot write " +
                             Project().string() + ": " + std::strerror(EFBIG) + "; it is left as it was"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(err.str().find("/." + Project().filename().string() + "."), std::string::npos) << err.str();
    EXPECT_TRUE(ReadAll(Project()) == before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 3)
        << "no temporary file left beside it";
    session.Close();
}

// The log of a download that runs out of room loses lines, not the download: the device was written.
TEST_F(ProjectFileSessionTest, ADownloadWhoseLogCannotBeWrittenSaysTheDeviceWasWritten)
{
    for (const char* verb : {"download", "upload"}) {
        SCOPED_TRACE(verb);
        SessionOptions o = Options(verb);
        o.log = "/dev/full";
        err.str("");
        EXPECT_EQ(Run(o), 1);
        EXPECT_NE(
            err.str().find("corvex-frame: cannot write the log file /dev/full: No space left on device"),
            std::string::npos)
            << err.str();
        const bool download = std::string(verb) == "download";
        EXPECT_EQ(err.str().find("corvex-frame: The download went through: the device was written (") !=
                      std::string::npos,
                  download)
            << err.str();
    }
}

TEST_F(ProjectFileSessionTest, AProjectGivenAsALinkIsSavedIntoItsFileAndStaysALink)
{
    ASSERT_FALSE(factor_.empty());
    std::filesystem::create_directory(folder.Path() / "real");
    std::filesystem::rename(Project(), folder.Path() / "real" / "project.xml");
    std::filesystem::create_symlink("real/project.xml", Project());
    EXPECT_EQ(Set(Document({{factor_, "1.5[]"}})), 0) << err.str();
    ASSERT_TRUE(std::filesystem::is_symlink(Project()));
    EXPECT_EQ(std::filesystem::read_symlink(Project()), "real/project.xml");
    EXPECT_TRUE(Stored(folder.Path() / "real" / "project.xml")
                    .bag.ReadProperty(factor_)
                    .SameAs(platform::Variant(1.5f)));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path() / "real"), {}), 1)
        << "no temporary file left beside it";
}

// A project of this frame holds one DTM instance, named by the file: another name stays, a second
// instance is never cut away.
TEST_F(ProjectFileSessionTest, AnotherSystemTagIsKeptAndASecondInstanceRefusedWithAMessage)
{
    ASSERT_FALSE(factor_.empty());
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(Project().c_str()));
    pugi::xml_node instance = doc.child("CorvexProject").child("Instance");
    instance.attribute("systemTag").set_value("Plant_7");
    ASSERT_TRUE(doc.save_file(Project().c_str()));
    EXPECT_EQ(Set(Document({{factor_, "1.5[]"}})), 0) << err.str();
    const ProjectInstance saved = Stored(Project());
    EXPECT_EQ(saved.systemTag, "Plant_7");
    EXPECT_TRUE(saved.bag.ReadProperty(factor_).SameAs(platform::Variant(1.5f)));

    ASSERT_TRUE(doc.load_file(Project().c_str()));
    pugi::xml_node root = doc.child("CorvexProject");
    root.append_copy(root.child("Instance")).attribute("systemTag").set_value("Plant_8");
    ASSERT_TRUE(doc.save_file(Project().c_str()));
    const std::string before = ReadAll(Project());
    for (const char* verb : {"set", "upload", "parameters"}) {
        SCOPED_TRACE(verb);
        err.str("");
        const int status =
            std::string(verb) == "set" ? Set(Document({{factor_, "2.5[]"}})) : Run(Options(verb));
        EXPECT_EQ(status, 1);
        EXPECT_NE(err.str().find(Project().string() + " holds more than one DTM instance"), std::string::npos)
            << err.str();
        EXPECT_TRUE(ReadAll(Project()) == before);
    }
}

TEST_F(ProjectFileSessionTest, AnUploadReadsTheDataFilesAtMostOnce)
{
    // Earlier sessions of this process have read them already; none is read again without a change.
    const size_t before = platform::FileCache::DiskReads();
    SessionOptions o = Options("upload");
    o.project.clear();
    FrameSession session(o, out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    ASSERT_TRUE(session.RunVerb()) << err.str();
    session.Close();
    EXPECT_EQ(platform::FileCache::DiskReads() - before, 0u);
}

// Entries the DTM does not know (a newer version's, a frame's) stay as they were through a save.
TEST_F(ProjectFileSessionTest, EntriesTheDtmDoesNotKnowAreKeptByASave)
{
    ASSERT_FALSE(factor_.empty());
    ProjectInstance project = Stored(Project());
    project.bag.WriteProperty("MyNote", platform::Variant(std::string("checked on site")));
    platform::PropertyBag newer;
    newer.WriteProperty("Level", platform::Variant(int32_t{3}));
    project.bag.WriteBag("NewerSettings", newer);
    std::string error;
    ASSERT_TRUE(frame::ProjectStorage::Save(project, Project().string(), error)) << error;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(Project().c_str()));
    pugi::xml_node instance = doc.child("CorvexProject").child("Instance");
    platform::PropertyBag frameBag;
    frameBag.WriteProperty("Window", platform::Variant(std::string("left")));
    frameBag.SaveXml(instance);
    instance.last_child().prepend_attribute("name") = "FrameNotes";
    ASSERT_TRUE(doc.save_file(Project().c_str()));

    EXPECT_EQ(Set(Document({{factor_, "1.5[]"}})), 0) << err.str();
    const ProjectInstance saved = Stored(Project());
    EXPECT_TRUE(saved.bag.ReadProperty(factor_).SameAs(platform::Variant(1.5f)));
    EXPECT_TRUE(saved.bag.ReadProperty("MyNote").SameAs(platform::Variant(std::string("checked on site"))));
    ASSERT_NE(saved.bag.ReadBag("NewerSettings"), nullptr);
    EXPECT_TRUE(*saved.bag.ReadBag("NewerSettings") == newer);
    ASSERT_TRUE(doc.load_file(Project().c_str()));
    platform::PropertyBag keptFrameBag;
    EXPECT_TRUE(keptFrameBag.LoadXml(doc.child("CorvexProject")
                                         .child("Instance")
                                         .find_child_by_attribute("PropertyBag", "name", "FrameNotes")));
    EXPECT_TRUE(keptFrameBag == frameBag);
    // A run with nothing to change still writes nothing.
    const ino_t inode = InodeOf(Project());
    EXPECT_EQ(Set(Document({{factor_, "1.5[]"}})), 0) << err.str();
    EXPECT_EQ(InodeOf(Project()), inode);
}

// What a newer build keeps in the data set's bag stays through every save, at every depth and in the
// DTM's own bags too; what the DTM drops on purpose (a secret, the state of a running method) still goes.
TEST_F(ProjectFileSessionTest, EntriesTheDtmDoesNotKnowAreKeptAtEveryDepthByEverySave)
{
    ASSERT_FALSE(factor_.empty());
    const platform::Variant kept(std::string("keep me"));
    platform::PropertyBag deeper;
    deeper.WriteProperty("NewerBuildEntry", kept);
    platform::PropertyBag newer;
    newer.WriteProperty("NewerBuildEntry", kept);
    newer.WriteBag("Deeper", deeper);
    const ProjectInstance uploaded = Stored(Project());
    ASSERT_NE(uploaded.bag.ReadBag("DeviceType"), nullptr);
    // Where each entry stands: a path of bags and the entry's name.
    const std::vector<std::vector<std::string>> places = {
        {"NewerBuildEntry"},
        {"NewerBag"},
        {"DeviceType", "NewerBuildEntry"},
        {"DeviceType", "NewerBag"},
        {"DeviceType", "NewerBag", "Deeper", "NewerBuildEntry"},
    };
    // A secret and the flag of a running method, with entries as a save writes them.
    const std::vector<std::pair<std::string, platform::Variant>> dropped = {
        {"ServicePassword", platform::Variant(std::string("1234"))},
        {"IsMethodRunning", platform::Variant(true)}};

    struct Case {
        const char* verb;
        bool factorChanged;  // the project holds another factor than the device
    } const cases[] = {{"set", false}, {"download", true}, {"upload", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verb);
        ProjectInstance project = uploaded;
        project.bag.WriteProperty("NewerBuildEntry", kept);
        project.bag.WriteBag("NewerBag", newer);
        platform::PropertyBag deviceType = *uploaded.bag.ReadBag("DeviceType");
        deviceType.WriteProperty("NewerBuildEntry", kept);
        deviceType.WriteBag("NewerBag", newer);
        project.bag.WriteBag("DeviceType", deviceType);
        for (const auto& [name, value] : dropped) {
            project.bag.WriteProperty(name, value);
            for (const std::string suffix : {".Unit", ".Flags"})
                project.bag.WriteProperty(name + suffix, uploaded.bag.ReadProperty(factor_ + suffix));
        }
        if (c.factorChanged) project.bag.WriteProperty(factor_, platform::Variant(1.5f));
        std::string error;
        ASSERT_TRUE(frame::ProjectStorage::Save(project, Project().string(), error)) << error;
        const ino_t inode = InodeOf(Project());

        SessionOptions o =
            c.verb == std::string("set") ? SetOptions(Document({{factor_, "1.5[]"}})) : Options(c.verb);
        EXPECT_EQ(Run(o), 0) << err.str();
        EXPECT_NE(InodeOf(Project()), inode) << "the project was saved";
        const ProjectInstance saved = Stored(Project());
        for (const std::vector<std::string>& place : places) {
            std::string shown;
            const platform::PropertyBag* bag = &saved.bag;
            for (size_t i = 0; bag && i + 1 < place.size(); ++i) {
                shown += place[i] + "/";
                bag = bag->ReadBag(place[i]);
            }
            shown += place.back();
            ASSERT_NE(bag, nullptr) << shown;
            if (const platform::PropertyBag* stored = bag->ReadBag(place.back()))
                EXPECT_TRUE(*stored == newer) << shown;
            else
                EXPECT_TRUE(bag->ReadProperty(place.back()).SameAs(kept)) << shown;
        }
        EXPECT_TRUE(saved.bag.ReadBag("DeviceType")
                        ->ReadProperty("ManufacturerId")
                        .SameAs(uploaded.bag.ReadBag("DeviceType")->ReadProperty("ManufacturerId")));
        for (const auto& [name, value] : dropped)
            for (const std::string& key : {name, name + ".Unit", name + ".Flags"})
                EXPECT_FALSE(saved.bag.Contains(key)) << key;
    }
}

// A project that another run saved since this one loaded it is not overwritten: its change would be
// lost without a word.
TEST_F(ProjectFileSessionTest, AProjectChangedSinceItWasLoadedIsLeftAsItIsAndNamed)
{
    ASSERT_FALSE(factor_.empty());
    FrameSession session(SetOptions(Document({{factor_, "1.5[]"}})), out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    ASSERT_TRUE(session.RunVerb()) << err.str();
    // Another run's save comes between.
    ProjectInstance other = Stored(Project());
    other.bag.WriteProperty(factor_, platform::Variant(2.5f));
    std::string error;
    ASSERT_TRUE(frame::ProjectStorage::Save(other, Project().string(), error)) << error;
    const std::string meanwhile = ReadAll(Project());
    EXPECT_FALSE(session.Close());
    EXPECT_NE(err.str().find("corvex-frame: " + Project().string() +
                             " was changed by another program since it was read; it is left as it is"),
              std::string::npos)
        << err.str();
    EXPECT_TRUE(ReadAll(Project()) == meanwhile);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 3)
        << "project, device memory, set document: no temporary file left";
}

// A save keeps the file's owner, group and mode; a file with a second name is left alone and named.
TEST_F(ProjectFileSessionTest, ASaveKeepsOwnerGroupModeAndLinksOrLeavesTheFileAlone)
{
    ASSERT_FALSE(factor_.empty());
    uid_t owner = ::geteuid();
    gid_t group = ::getegid();
    if (owner == 0) {
        owner = 65534;  // nobody:nogroup
        group = 65534;
        ASSERT_EQ(::chown(Project().c_str(), owner, group), 0);
    }
    ASSERT_EQ(::chmod(Project().c_str(), 0640), 0);
    EXPECT_EQ(Set(Document({{factor_, "1.5[]"}})), 0) << err.str();
    struct stat st {};
    ASSERT_EQ(::stat(Project().c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, owner);
    EXPECT_EQ(st.st_gid, group);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_TRUE(Stored(Project()).bag.ReadProperty(factor_).SameAs(platform::Variant(1.5f)));

    const std::filesystem::path second = folder.Path() / "second-name.xml";
    std::filesystem::create_hard_link(Project(), second);
    const std::string before = ReadAll(Project());
    for (const char* verb : {"set", "upload"}) {
        SCOPED_TRACE(verb);
        err.str("");
        const int status =
            std::string(verb) == "set" ? Set(Document({{factor_, "2.5[]"}})) : Run(Options(verb));
        EXPECT_EQ(status, 1);
        EXPECT_NE(err.str().find(Project().string() + " has more than one hard link"), std::string::npos)
            << err.str();
        EXPECT_TRUE(ReadAll(Project()) == before);
        EXPECT_TRUE(ReadAll(second) == before);
        EXPECT_EQ(std::filesystem::hard_link_count(Project()), 2u);
    }
}

// The device memory is written whole and only when the run changed it; what is no regular file is
// named as what it is, and a file that could not be loaded is never replaced.
TEST_F(ProjectFileSessionTest, TheDeviceMemoryIsWrittenOnlyWhenItChangedAndNeverOverAnUnusableFile)
{
    const std::filesystem::path memory = folder.Path() / "device.xml";
    const std::string before = ReadAll(memory);
    const ino_t inode = InodeOf(memory);
    for (const char* verb : {"parameters", "upload", "functions"}) {
        SCOPED_TRACE(verb);
        EXPECT_EQ(Run(Options(verb)), 0) << err.str();
        EXPECT_EQ(InodeOf(memory), inode) << "not written";
        EXPECT_TRUE(ReadAll(memory) == before);
    }

    const std::string fifo = (folder.Path() / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string sub = (folder.Path() / "folder").string();
    std::filesystem::create_directory(sub);
    const std::string broken = (folder.Path() / "broken.xml").string();
    std::ofstream(broken) << before.substr(0, 8192);
    const struct {
        std::string path, said;
    } cases[] = {
        {fifo, "device memory: " + fifo + " is a FIFO (named pipe), not a regular file"},
        {sub, "device memory: " + sub + " is a folder, not a regular file"},
        {"/dev/null", "device memory: /dev/null is a character device, not a regular file"},
        {broken, "device memory " + broken + ": XML file \"" + broken + "\": "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        err.str("");
        SessionOptions o = Options("parameters");
        o.simState = c.path;
        EXPECT_EQ(Run(o), 1);
        EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
        EXPECT_EQ(err.str().find("does not exist"), std::string::npos) << err.str();
    }
    EXPECT_EQ(frame::FileKind::Of(fifo), frame::FileKind::Kind::Fifo);
    EXPECT_TRUE(std::filesystem::is_directory(sub));
    EXPECT_TRUE(ReadAll(broken) == before.substr(0, 8192)) << "not replaced by a fresh memory";
}

// A transfer whose save would meet a file another program changed since the run read it is refused
// before its first request: the project the download or upload saves, and the device memory a download
// writes. The other program's file stays as it made it.
TEST_F(ProjectFileSessionTest, ATransferWhoseFileWasChangedSinceItWasReadIsRefusedBeforeItsFirstRequest)
{
    const std::filesystem::path memory = folder.Path() / "device.xml";
    const struct {
        const char* what;
        const char* verb;
        std::filesystem::path changed;
        std::string said;  // before the file's path
    } cases[] = {
        {"the project a download saves", "download", Project(), "The download was not started: "},
        {"the device memory a download writes", "download", memory,
         "The download was not started: device memory: "},
        {"the project an upload fills", "upload", Project(), "The upload was not started: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* file : {"project.xml", "device.xml"}) std::filesystem::remove(folder.Path() / file);
        SetUp();
        // The message stored with trailing blanks comes back without them: the download changes the project.
        ProjectInstance project = Stored(shared_->Path() / "project.xml");
        project.bag.WriteProperty("UC012", platform::Variant(std::string("ABC   ")));
        std::string error;
        ASSERT_TRUE(frame::ProjectStorage::Save(project, Project().string(), error)) << error;
        err.str("");
        FrameSession session(Options(c.verb), out, err);
        ASSERT_TRUE(session.Open()) << err.str();
        std::ofstream(c.changed, std::ios::app) << "<!-- another program's -->\n";
        const std::string meanwhile = ReadAll(c.changed);
        EXPECT_FALSE(session.RunVerb());
        session.Close();
        EXPECT_NE(err.str().find(c.said + c.changed.string() +
                                 " was changed by another program since this run read it"),
                  std::string::npos)
            << err.str();
        EXPECT_EQ(session.Channel()->Transactions(), 0u) << "nothing sent";
        EXPECT_TRUE(ReadAll(c.changed) == meanwhile);
    }
}

// A download refused before its first write (the project it would change cannot be saved, the device's
// order code refused) shows nothing of a download that ran: no box of values
// left out, which a download of this project shows when it runs.
TEST_F(ProjectFileSessionTest, ADownloadRefusedBeforeItsFirstWriteShowsNoBoxOfADownloadThatRan)
{
    constexpr const char* kLeftOut = "it was left out, and the device keeps its own value";
    {
        err.str("");
        EXPECT_EQ(Run(Options("download")), 0) << err.str();
        EXPECT_NE(err.str().find(kLeftOut), std::string::npos)
            << "shown by a download that ran: " << err.str();
    }
    const struct {
        const char* what;
        bool readOnly;
        int hardwareAnswer;  // 0: the device's order code is the project's
        bool changedMeanwhile;
        const char* said;
    } cases[] = {
        {"the project read-only, the device's order code another", true, platform::vbYes, false,
         " is read-only; it is left as it is"},
        {"the device's order code refused", false, platform::vbNo, false, "The download was not started"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::chmod(Project().c_str(), 0644);
        for (const char* file : {"project.xml", "device.xml"}) {
            std::filesystem::remove(folder.Path() / file);
            std::filesystem::copy_file(shared_->Path() / file, folder.Path() / file);
        }
        const std::string memory = ReadAll(folder.Path() / "device.xml");
        SessionOptions o = Options("download");
        if (c.hardwareAnswer) {
            o.simOrderCode = "TX52011200";
            o.answers["hardware-mismatch"] = c.hardwareAnswer;
        }
        if (c.readOnly) {
            ASSERT_EQ(::chmod(Project().c_str(), 0444), 0);
        }
        err.str("");
        FrameSession session(o, out, err);
        ASSERT_TRUE(session.Open()) << err.str();
        if (c.changedMeanwhile) std::ofstream(Project(), std::ios::app) << "<!-- another program's -->\n";
        EXPECT_FALSE(session.RunVerb());
        session.Close();
        EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
        EXPECT_EQ(err.str().find(kLeftOut), std::string::npos) << err.str();
        for (const std::string& line : session.Log()->Lines())
            if (line.starts_with("TX ")) {
                EXPECT_TRUE(line == "TX 0" || line == "TX 128 7F 09 1D C0 00") << line;
            }
        // Another order code is the simulated device's own from the start.
        if (!c.hardwareAnswer) {
            EXPECT_TRUE(ReadAll(folder.Path() / "device.xml") == memory) << "nothing written";
        }
    }
    ::chmod(Project().c_str(), 0644);
}

}  // namespace

namespace {

// The project's text with the line of `key` stating `attributes` instead; a key it lacks gets a new line
// at the end of the data set.
std::string WithLine(std::string text, const std::string& key, const std::string& attributes)
{
    const std::string line = "<Property name=\"" + key + "\" " + attributes + " />";
    const size_t at = text.find("<Property name=\"" + key + "\" ");
    if (at == std::string::npos) return text.insert(text.rfind("</PropertyBag>"), line);
    return text.replace(at, text.find('>', at) + 1 - at, line);
}

}  // namespace

// A value the project states in a form its element does not take as it stands, or on a line no reader
// takes, is lacked alike by the load, the close of a session and a download, as if stored with no value:
// nothing edited, nothing to save; a download into the read-only project does what it does with the
// line stated Empty; an upload holds the device's value again. An entry of no element on such a line is
// kept as it stands.
TEST_F(ProjectFileSessionTest, AValueStoredInAFormItsElementDoesNotTakeIsLackedAlikeEverywhere)
{
    const std::string range =
        "s42409_32_messbereich_a_volumendurchfluss/p42204_32_100xxwert_volumendurchfluss_a";
    const std::string zero =
        "s42409_32_messbereich_a_volumendurchfluss/p42205_32_0xxwert_volumendurchfluss_a";
    const std::string time = "p14403_32_skalierung_zeit/p14403_32_skalierung_zeit";
    const std::string assembly = "p14007_32_hart_final_assembly_nr/p14007_32_hart_final_assembly_nr";
    const std::string date = "p14008_32_hart_date/p14008_32_hart_date";
    const struct {
        const char* what;
        std::string key;
        std::string attributes;
        std::string lacked;  // the element whose value is lacked; none for an entry of no element
    } cases[] = {
        {"a Boolean for a number", range, R"(type="Boolean" value="True")", range},
        {"a fraction for an integer", assembly, R"(type="Double" value="12.5")", assembly},
        {"a Boolean for a date", date, R"(type="Boolean" value="True")", date},
        {"a unit stated as a text no unit has", time + ".Unit", R"(type="String" value="xyz")", time},
        {"a Single beyond its kind", zero, R"(type="Single" value="1e39")", zero},
        {"a Long without value", zero, R"(type="Long")", zero},
        {"a kind no reader knows", zero, R"(type="Currency" value="1")", zero},
        {"flags of no kind", zero + ".Flags", R"(value="83886080")", zero},
        {"an entry of no element in a kind no reader knows", "zz_newer_program",
         R"(type="Currency" value="1")", ""},
    };
    const std::string uploaded = ReadAll(Project());
    const std::string memory = ReadAll(folder.Path() / "device.xml");
    struct Outcome {
        int status = -1;
        std::string memory;
    };
    // A download into the read-only project: its exit status and what the device holds after it.
    const auto download = [&](const std::string& text) {
        ::chmod(Project().c_str(), 0644);
        std::ofstream(Project(), std::ios::binary | std::ios::trunc) << text;
        std::ofstream(folder.Path() / "device.xml", std::ios::binary | std::ios::trunc) << memory;
        EXPECT_EQ(::chmod(Project().c_str(), 0444), 0);
        err.str("");
        Outcome outcome;
        outcome.status = Run(Options("download"));
        EXPECT_TRUE(ReadAll(Project()) == text);
        outcome.memory = ReadAll(folder.Path() / "device.xml");
        ::chmod(Project().c_str(), 0644);
        return outcome;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = WithLine(uploaded, c.key, c.attributes);
        ASSERT_NE(text, uploaded);
        const Outcome stated = download(text);
        const Outcome empty =
            download(c.lacked.empty() ? uploaded : WithLine(uploaded, c.key, R"(type="Empty")"));
        EXPECT_EQ(stated.status, empty.status) << err.str();
        EXPECT_TRUE(stated.memory == empty.memory)
            << "the device gets what it gets with the line stated Empty";

        std::ofstream(Project(), std::ios::binary | std::ios::trunc) << text;
        {
            err.str("");
            FrameSession session(Options("parameters"), out, err);
            ASSERT_TRUE(session.Open()) << err.str();
            const auto e = std::dynamic_pointer_cast<tolvane::clsDataElement>(
                session.Dtm()->DTMContext()->Parameters().Find(c.lacked.empty() ? range : c.lacked));
            ASSERT_TRUE(e);
            EXPECT_EQ(e->FellBackOnLoad(), !c.lacked.empty());
            EXPECT_FALSE(session.ProjectWouldChange()) << "nothing edited, nothing to save";
            EXPECT_TRUE(session.Close()) << err.str();
        }
        // A save after a change of another value keeps the line as the file stated it.
        err.str("");
        EXPECT_EQ(Set("<FDT><DtmVariables><DtmVariable name=\"p14004_32_hart_tag/p14004_32_hart_tag\">"
                      "<fdt:Value><fdt:Display string=\"OTHER\"/></fdt:Value></DtmVariable>"
                      "</DtmVariables></FDT>"),
                  0)
            << err.str();
        const std::string saved = ReadAll(Project());
        EXPECT_NE(saved, text) << "the tag is saved";
        EXPECT_NE(saved.find("<Property name=\"" + c.key + "\" " + c.attributes + " />"), std::string::npos)
            << "the stated line is kept";
        err.str("");
        EXPECT_EQ(Run(Options("upload")), 0) << err.str();
        const std::string repaired = ReadAll(Project());
        EXPECT_EQ(Stored(Project()).bag.Unread(c.key), c.lacked.empty());
        if (c.lacked.empty()) {
            EXPECT_NE(repaired.find("<Property name=\"" + c.key + "\" " + c.attributes + " />"),
                      std::string::npos);
            continue;
        }
        const std::string line = uploaded.substr(uploaded.find("<Property name=\"" + c.key + "\" "));
        EXPECT_NE(repaired.find(line.substr(0, line.find('>') + 1)), std::string::npos) << "as uploaded";
    }
}

// A transfer that will save takes the turns of the folders it saves into before its first write (a
// download) or request (an upload), waiting at most the bound and saying so, and holds them to its
// saves; when another run keeps one, it is refused before that write, as into a read-only project,
// and lets go of the turns it took. A download that needs no save takes none.
TEST_F(ProjectFileSessionTest, ATransferWhoseFolderAnotherRunKeepsIsRefusedBeforeItsFirstWrite)
{
    const std::filesystem::path elsewhere = folder.Path() / "memory";
    const std::filesystem::path memoryElsewhere = elsewhere / "device.xml";
    const struct {
        const char* what;
        const char* verb;
        bool projectChanges;  // the message stored with trailing blanks comes back without them
        bool memoryElsewhere;
        bool memoryLocked;  // the other run holds the memory's folder, else the project's
        bool letGo;         // the other run lets go while this one waits
        int status;
        std::string said;  // "": nothing is said of a wait
    } cases[] = {
        {"a download that must save its project", "download", true, false, false, false, 1,
         "The download was not started: " + Project().string() +
             ": another run kept the lock of its folder " + folder.Path().string() +
             " for more than 0.05 s; it is left as it is"},
        {"a download whose turn comes while it waits", "download", true, false, false, true, 0,
         "the download waits before its first write: another run holds the lock of the folder " +
             folder.Path().string() + ", where this run saves "},
        {"a download that needs no save", "download", false, false, false, false, 0, ""},
        {"a download whose device memory's folder is kept", "download", true, true, true, false, 1,
         "The download was not started: device memory: " + memoryElsewhere.string() +
             ": another run kept the lock of its folder " + elsewhere.string()},
        {"an upload", "upload", false, false, false, false, 1,
         "The upload was not started: " + Project().string() + ": another run kept the lock of its folder"},
    };
    const auto boundBefore = frame::FileReplace::SetLockWait(std::chrono::milliseconds(50));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* file : {"project.xml", "device.xml"}) std::filesystem::remove(folder.Path() / file);
        SetUp();
        frame::FileReplace::SetLockWait(std::chrono::milliseconds(c.letGo ? 10000 : 50));
        if (c.projectChanges) {
            ProjectInstance project = Stored(shared_->Path() / "project.xml");
            project.bag.WriteProperty("UC012", platform::Variant(std::string("ABC   ")));
            std::string error;
            ASSERT_TRUE(frame::ProjectStorage::Save(project, Project().string(), error)) << error;
        }
        SessionOptions o = Options(c.verb);
        if (c.memoryElsewhere) {
            std::filesystem::create_directories(elsewhere);
            std::filesystem::remove(memoryElsewhere);
            std::filesystem::copy_file(folder.Path() / "device.xml", memoryElsewhere);
            o.simState = memoryElsewhere.string();
        } else if (!c.projectChanges) {
            o.simState.clear();
        }
        const std::string project = ReadAll(Project()),
                          memory = ReadAll(o.simState.empty() ? Project() : std::filesystem::path(o.simState));
        frametest::LockingRun other(c.memoryLocked ? elsewhere : folder.Path());
        ASSERT_TRUE(other.Held());
        const frame::FileReplace::WaitPause pauseBefore =
            frame::FileReplace::SetWaitPause([&](std::chrono::milliseconds span) {
                if (c.letGo) other.LetGo();
                std::this_thread::sleep_for(span);
            });
        err.str("");
        {
            FrameSession session(o, out, err);
            ASSERT_TRUE(session.Open()) << err.str();
            EXPECT_EQ(session.RunVerb(), c.status == 0) << err.str();
            if (c.letGo) {
                EXPECT_FALSE(frametest::TurnFree(folder.Path())) << "held through the transfer to its save";
            }
            if (c.memoryLocked) {
                EXPECT_TRUE(frametest::TurnFree(folder.Path()))
                    << "the turn taken before the refusal is let go";
            }
            EXPECT_EQ(session.Close(), true) << err.str();
            if (c.status != 0) {
                for (const std::string& line : session.Log()->Lines())
                    if (line.starts_with("TX ")) {
                        EXPECT_TRUE(line == "TX 0" || line == "TX 128 7F 09 1D C0 00") << line;
                    }
                EXPECT_TRUE(ReadAll(Project()) == project) << "nothing saved";
                EXPECT_TRUE(ReadAll(o.simState.empty() ? Project() : std::filesystem::path(o.simState)) == memory)
                    << "nothing written";
                if (std::string(c.verb) == "upload") {
                    EXPECT_EQ(session.Channel()->Transactions(), 0u);
                }
            }
        }
        frame::FileReplace::SetWaitPause(pauseBefore);
        other.LetGo();
        EXPECT_TRUE(frametest::TurnFree(folder.Path()) &&
                    (!std::filesystem::exists(elsewhere) || frametest::TurnFree(elsewhere)))
            << "every turn let go";
        if (c.said.empty()) {
            EXPECT_EQ(err.str().find(" waits"), std::string::npos) << err.str();
        } else {
            EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
            EXPECT_NE(err.str().find(std::string("corvex-frame: the ") + c.verb + " waits before"),
                      std::string::npos)
                << err.str();
        }
        EXPECT_EQ(err.str().find("went through"), std::string::npos) << err.str();
        if (c.letGo) {
            EXPECT_TRUE(
                Stored(Project()).bag.ReadProperty("UC012").SameAs(platform::Variant(std::string("ABC"))));
        }
    }
    frame::FileReplace::SetLockWait(boundBefore);
}
