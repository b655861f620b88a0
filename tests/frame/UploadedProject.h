#pragma once
// The project of one upload of the simulated Corvex, made at first use and kept for the whole test
// program; tests open their sessions on copies of it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "frame/app/session/FrameSession.h"
#include "frame/host/ProjectStorage.h"
#include "platform/core/FakeServices.h"
#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "tests/runtime/TempFolder.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMMain.h"

namespace frametest {

struct UploadedProject {
    std::filesystem::path path;  // empty when the upload failed
    std::string errors;

    static const UploadedProject& Get()
    {
        static const runtime::test::TempFolder folder("uploaded_project");
        static const UploadedProject project = [] {
            UploadedProject made;
            platform::FakeServices fakes;
            std::ostringstream out, err;
            frame::SessionOptions o;
            o.verb = "upload";
            frame::FrameSession session(o, out, err);
            const std::filesystem::path file = folder.Path() / "project.xml";
            const bool saved = session.Open() && session.Transfer(true) && StatePreambles(session) &&
                               session.SaveProject(file.string());
            if (session.Close() && saved) made.path = file;
            made.errors = err.str();
            return made;
        }();
        return project;
    }

    // No upload reads the response preambles (the device only takes them): the person states the
    // device's 5, so that the project holds every value a download writes.
    static bool StatePreambles(frame::FrameSession& session)
    {
        auto* preambles = dynamic_cast<tolvane::clsDataElement*>(
            session.Dtm()->DTMContext()->Parameters().Find("CC059").get());
        if (!preambles) return false;
        preambles->MarkHeld();
        return true;
    }
};

// The ".Flags" entry a stored project holds for `element`; 0 when it holds none.
inline int32_t StoredFlags(const std::string& project, const std::string& element)
{
    frame::ProjectInstance stored;
    std::string error;
    EXPECT_TRUE(frame::ProjectStorage::Load(project, stored, error)) << error;
    return platform::CLng(stored.bag.ReadProperty(element + ".Flags", platform::Variant(int32_t{0})));
}

// Fixtures on the uploaded project: the program's one upload must have worked.
class UploadedProjectTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_FALSE(UploadedProject::Get().path.empty()) << UploadedProject::Get().errors;
    }
    // A session on a fresh copy of the uploaded project in `folder`, not opened yet; `options` without a
    // verb opens the user interface.
    static std::unique_ptr<frame::FrameSession> SessionOnCopy(const std::filesystem::path& folder,
                                                              std::ostream& out, std::ostream& err,
                                                              frame::SessionOptions options = {})
    {
        const std::filesystem::path project = folder / "project.xml";
        std::filesystem::copy_file(UploadedProject::Get().path, project,
                                   std::filesystem::copy_options::overwrite_existing);
        if (options.verb.empty()) options.verb = "open";
        options.project = project.string();
        return std::make_unique<frame::FrameSession>(options, out, err);
    }
};

}  // namespace frametest
