// Data files beside the library that are missing or damaged: the verbs that need them fail, and the
// message names the file and what is wrong with it, once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "frame/app/session/FrameSession.h"
#include "frame/host/TransactionLog.h"
#include "tests/runtime/TempFolder.h"
#include "tolvane/dtm/DTMInformation.h"

namespace {

using frame::FrameSession;
using frame::SessionOptions;

size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// A file's damage (none: the file is missing) and what the message says of it.
struct DamageCase {
    const char* what;
    std::optional<std::string> text;
    const char* problem;
};

// A tree of `levels` nested nodes below the document element.
std::string Nested(int levels)
{
    std::string text = "<treeview>";
    for (int i = 0; i < levels; ++i) text += "<node key=\"Node" + std::to_string(i) + "\">";
    for (int i = 0; i < levels; ++i) text += "</node>";
    return text + "</treeview>";
}

// The library folder of the DTM is a copy of the delivered one while this lives.
class DamagedDataFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        shipped_ = tolvane::TolvaneFolder();
        for (const char* sub : {"XMLData", "Resources"})
            std::filesystem::copy(shipped_ / sub, folder_.Path() / sub,
                                  std::filesystem::copy_options::recursive);
        tolvane::SetTolvaneFolder(folder_.Path());
    }
    void TearDown() override { tolvane::SetTolvaneFolder({}); }

    // Replaces a file of the copy; none removes it.
    void Damage(const std::string& relative, const std::optional<std::string>& text)
    {
        const std::filesystem::path file = folder_.Path() / relative;
        std::filesystem::remove(file);
        if (text) std::ofstream(file, std::ios::binary) << *text;
    }
    std::filesystem::path File(const std::string& relative) const { return folder_.Path() / relative; }

    // Runs one verb in a session of its own; the result, what it wrote to the error stream and how many
    // requests went to the device.
    bool Run(const std::string& verb, std::string& err, size_t* sent = nullptr)
    {
        std::ostringstream out, errors;
        SessionOptions o;
        o.verb = verb;
        FrameSession session(o, out, errors);
        bool ok = session.Open();
        if (ok) ok = session.RunVerb();
        ok = session.Close() && ok;
        err = errors.str();
        if (sent && session.Log()) {
            const auto& lines = session.Log()->Lines();
            *sent = std::count_if(lines.begin(), lines.end(),
                                  [](const std::string& line) { return line.starts_with("TX "); });
        }
        return ok;
    }

    runtime::test::TempFolder folder_{"damaged_data_files"};
    std::filesystem::path shipped_;
};

TEST_F(DamagedDataFiles, ANavigationFileThatCannotBeReadFailsTheVerbsThatNeedItNamingTheFile)
{
    const DamageCase cases[] = {
        {"missing", std::nullopt, "the file is missing or cannot be read"},
        {"empty", "", "No document element found"},
        {"malformed", "<treeview><node key=\"Node0\" caption=\"Device\">", "Start-end tags mismatch"},
        {"nested too deep", Nested(70), "Elements nested deeper than 64 levels at byte "},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        Damage("XMLData/NavTree.xml", c.text);
        for (const char* verb : {"functions", "documentation", "open"}) {
            SCOPED_TRACE(verb);
            std::string err;
            EXPECT_FALSE(Run(verb, err));
            EXPECT_EQ(Count(err, "MESSAGE "), 1u) << err;
            EXPECT_NE(
                err.find("The navigation file " + File("XMLData/NavTree.xml").string() + " cannot be read"),
                std::string::npos)
                << err;
            EXPECT_NE(err.find(c.problem), std::string::npos) << err;
        }
    }
    // The verbs that do not need it still work.
    std::string err;
    EXPECT_TRUE(Run("information", err)) << err;
}

TEST_F(DamagedDataFiles, AnIdentityFileThatCannotBeReadIsNamedOnce)
{
    const DamageCase cases[] = {
        {"missing", std::nullopt, "does not exist or cannot be read"},
        {"malformed", "<FDT><DtmInfo>", "Start-end tags mismatch"},
        {"without its version", "<FDT><DtmInfo/></FDT>", "holds no FDT/DtmInfo"},
    };
    // Without the device types it supports the DTM identifies no device: what needs one fails.
    struct VerbCase {
        const char* verb;
        bool done;
        const char* failure;
    };
    const VerbCase verbs[] = {
        {"functions", true, ""},
        {"information", false, "corvex-frame: The DTM's information lists no device type it supports."},
        {"upload", false,
         "corvex-frame: The upload was not started: This DTM does not support the device type (manufacturer "
         "252, device type 197, device revision 2)."},
        {"download", false,
         "corvex-frame: The download was not started, nothing was written to the device: This DTM does not "
         "support the device type"},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        Damage("XMLData/DTMInformation.xml", c.text);
        for (const VerbCase& v : verbs) {
            SCOPED_TRACE(v.verb);
            std::string err;
            size_t sent = 0;
            EXPECT_EQ(Run(v.verb, err, &sent), v.done) << err;
            const std::string named = "XML file \"" + File("XMLData/DTMInformation.xml").string() + "\"";
            EXPECT_EQ(Count(err, named), 1u) << err;
            EXPECT_EQ(Count(err, "MESSAGE "), 1u) << err;
            EXPECT_NE(err.find(c.problem), std::string::npos) << err;
            EXPECT_NE(err.find("The DTM cannot name itself"), std::string::npos) << err;
            EXPECT_NE(err.find(v.failure), std::string::npos) << err;
            EXPECT_EQ(sent, 0u) << "nothing goes to a device the DTM cannot identify";
        }
    }
}

TEST_F(DamagedDataFiles, ASettingsFileThatIsNoTextIsNamedOnce)
{
    std::string binary(200000, '\0');
    for (size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>((i * 7919) % 251);
    Damage("Resources/DTM.ini", binary);
    std::string err;
    EXPECT_TRUE(Run("documentation", err)) << err;
    EXPECT_EQ(Count(err, "MESSAGE "), 1u) << err;
    EXPECT_NE(err.find("The settings file " + File("Resources/DTM.ini").string() +
                       " is damaged: it is not a text file"),
              std::string::npos)
        << err;
}

}  // namespace
