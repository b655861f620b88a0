// Importing parameters at a user level: a document that would change an element needing a higher
// level is refused whole, names those elements, and nothing of it reaches the data set, the project
// or the device.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frame/app/session/FrameSession.h"
#include "frame/host/TransactionLog.h"
#include "frame/sim/SimulatedDevice.h"
#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"
#include "runtime/UserInfo.h"
#include "tests/frame/UploadedProject.h"
#include "tests/runtime/TempFolder.h"
#include "tolvane/dtm/DTMMain.h"

namespace {

using frame::FrameSession;
using frame::SessionOptions;

// Needs user level 2; 19 is the delivered unit, 17 another of its list.
constexpr const char* kUnit = "p42206_32_einheitxvolumendurchfluss/p42206_32_einheitxvolumendurchfluss";
// The same object twice over: 42206 is hex A4DE, the bytes "A4 DE" in the logged telegrams, and
// the key under which the last test looks up the device's memory.
constexpr uint16_t kUnitObject = 42206;
// Needs user level 1.
constexpr const char* kTimeConstant = "p38954_32_zaehler_c_zeitkonstante/p38954_32_zaehler_c_zeitkonstante";

// Name and value go into the XML unescaped, so callers must pass text without quotes, ampersands
// or angle brackets.
std::string Variable(const std::string& name, const std::string& value)
{
    return "<DtmVariable name=\"" + name + "\"><fdt:Value><fdt:Display string=\"" + value +
           "\"/></fdt:Value></DtmVariable>";
}

// Keeps the order given, which lets a case put a permitted change ahead of a forbidden one.
std::string Document(const std::vector<std::string>& variables)
{
    std::string doc = "<FDT><DtmParameter><DtmVariables>";
    for (const std::string& v : variables) doc += v;
    return doc + "</DtmVariables></DtmParameter></FDT>";
}

// Binary mode keeps line ends as stored, so two reads compare byte for byte.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class UserLevelImport : public ::testing::Test {
protected:
    // Runs once for the suite, so both tests work on the same copy of the project. The upload is
    // checked before the copy because its path is empty after a failure.
    static void SetUpTestSuite()
    {
        folder_ = std::make_unique<runtime::test::TempFolder>("user_level_import");
        project_ = (folder_->Path() / "project.xml").string();
        const frametest::UploadedProject& uploaded = frametest::UploadedProject::Get();
        ASSERT_FALSE(uploaded.path.empty()) << uploaded.errors;
        std::filesystem::copy_file(uploaded.path, project_);
    }
    static void TearDownTestSuite() { folder_.reset(); }

    // Reads `project_`, so it is usable only once SetUpTestSuite has run.
    static SessionOptions Options(const std::string& verb, int32_t level)
    {
        SessionOptions o;
        o.verb = verb;
        o.project = project_;
        o.userLevel = level;
        return o;
    }
    // Gives the session's current value as text, which is why the tests compare with strings such
    // as "19".
    static std::string Value(FrameSession& session, const std::string& name)
    {
        return platform::CStr(session.Dtm()->DTMContext()->Parameters().Item(name)->GetTransientValue());
    }

    static std::unique_ptr<runtime::test::TempFolder> folder_;
    static std::string project_;
    std::ostringstream out;
    std::ostringstream err;
};

std::unique_ptr<runtime::test::TempFolder> UserLevelImport::folder_;
std::string UserLevelImport::project_;

TEST_F(UserLevelImport, ADocumentChangingAnElementAboveTheUsersLevelIsRefusedWhole)
{
    FrameSession session(Options("parameters", 1), out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    tolvane::DTMMain& dtm = *session.Dtm();
    runtime::DTMContext& context = *dtm.DTMContext();
    const std::string unit = Value(session, kUnit);
    const std::string time = Value(session, kTimeConstant);
    ASSERT_EQ(unit, "19");
    // Were the time constant 7.5 already, a refused import could not be told from one that was
    // taken.
    ASSERT_NE(time, "7.5");
    struct Case {
        const char* what;
        int32_t level;
        std::vector<std::string> variables;
        bool taken;
        const char* unit;  // the values after the import
        // Null means the value read before the first case.
        const char* time;
    };
    // In the first case the time constant comes first and would be allowed at level 1 on its own.
    // Only the unit after it needs level 2, so finding the old time constant afterwards shows that
    // the earlier change was not kept either.
    const Case cases[] = {
        {"level 1 changes a level-2 element and a level-1 one",
         1,
         {Variable(kTimeConstant, "7.5"), Variable(kUnit, "17")},
         false,
         "19",
         nullptr},
        {"level 0 is refused before anything", 0, {Variable(kTimeConstant, "7.5")}, false, "19", nullptr},
        {"level 1 sends the level-2 element back unchanged", 1, {Variable(kUnit, "19")}, true, "19", nullptr},
        {"level 1 changes a level-1 element only", 1, {Variable(kTimeConstant, "7.5")}, true, "19", "7.5"},
        {"level 2 changes both",
         2,
         {Variable(kTimeConstant, "7.5"), Variable(kUnit, "17")},
         true,
         "17",
         "7.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The level is changed on the open session, replacing the 1 it was started with, so one
        // session serves all cases.
        context.UserInfo().SetUserLevel(c.level);
        EXPECT_EQ(dtm.SetParameters("", Document(c.variables)), c.taken) << dtm.LastSetParametersError();
        EXPECT_EQ(Value(session, kUnit), c.unit);
        EXPECT_EQ(Value(session, kTimeConstant), c.time ? c.time : time);
        // A refusal must not blame the time constant: level 1 may change it, and level 0 is turned
        // away without naming elements.
        if (!c.taken) {
            EXPECT_EQ(dtm.LastSetParametersError().find(kTimeConstant), std::string::npos);
        }
        // The level 0 document does not contain the unit, so its name is expected only at level 1.
        if (!c.taken && c.level == 1) {
            EXPECT_NE(dtm.LastSetParametersError().find(std::string("\"") + kUnit + "\""), std::string::npos)
                << dtm.LastSetParametersError();
        }
        // Back to the uploaded values for the next case.
        context.UserInfo().SetUserLevel(2);
        // Level 2 is set first because putting the unit back needs it. A failure ends the test, as
        // later cases would start from wrong values.
        ASSERT_TRUE(dtm.SetParameters("", Document({Variable(kUnit, unit), Variable(kTimeConstant, time)})));
    }
    EXPECT_TRUE(session.Close());
}

TEST_F(UserLevelImport, TheSetVerbAtLevelOneLeavesTheProjectAndTheDeviceAsTheyWere)
{
    const std::filesystem::path document = folder_->Path() / "unit.xml";
    // The temporary stream closes at the end of this statement, so the document is complete on
    // disk before the session reads it.
    std::ofstream(document, std::ios::binary) << Document({Variable(kUnit, "17")});
    const std::string projectBefore = ReadFile(project_);
    {
        // The block ends this session before the project file is read again and opened by the
        // download.
        SessionOptions o = Options("set", 1);
        o.verbFile = document.string();
        FrameSession session(o, out, err);
        ASSERT_TRUE(session.Open()) << err.str();
        EXPECT_FALSE(session.RunVerb());
        EXPECT_NE(err.str().find("corvex-frame: set " + document.string() + ": User level 1 may not change "),
                  std::string::npos)
            << err.str();
        // The message is meant for the person at the command line, so it must not carry the
        // internal method name.
        EXPECT_EQ(err.str().find("SetParameters"), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(kUnit), std::string::npos) << err.str();
        EXPECT_TRUE(session.Close());
        EXPECT_EQ(session.Log()->Lines().size(), 0u) << "nothing went to the device";
    }
    EXPECT_EQ(ReadFile(project_), projectBefore);

    // A download of that project, at any level, sends the unit the project held.
    FrameSession session(Options("download", 4), out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    ASSERT_TRUE(session.RunVerb()) << err.str();
    size_t unitWrites = 0;
    for (const std::string& line : session.Log()->Lines()) {
        // `rfind` from position 0 matches only at the start of the line. A4 DE is object 42206 and
        // 21 the index used in the lookup below.
        if (line.rfind("TX 128 A4 DE 21 C1", 0) != 0) continue;
        ++unitWrites;
        // The telegram's last byte is the unit in hex: 13 is 19, while the refused 17 would show
        // as 11.
        EXPECT_EQ(line.substr(line.size() - 2), "13") << line;
    }
    EXPECT_EQ(unitWrites, 1u);
    // Looks at the device's own memory as well, since a logged telegram alone does not show that
    // the value was stored.
    const auto* object = session.Device()->Objects().Find(kUnitObject, 0x21);
    ASSERT_NE(object, nullptr);
    ASSERT_FALSE(object->data.empty());
    EXPECT_EQ(object->data.back(), 19);
    EXPECT_TRUE(session.Close());
}

}  // namespace
