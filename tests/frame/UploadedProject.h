#pragma once
// The project of one upload of the simulated Corvex, made at first use and kept for the whole test
// program; tests open their sessions on copies of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "frame/app/session/FrameSession.h"
#include "platform/core/FakeServices.h"
#include "tests/runtime/TempFolder.h"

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
            const bool saved = session.Open() && session.Transfer(true) && session.SaveProject(file.string());
            if (session.Close() && saved) made.path = file;
            made.errors = err.str();
            return made;
        }();
        return project;
    }
};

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
