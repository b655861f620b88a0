#pragma once
// The project of one upload of the simulated Corvex, made at first use and kept for the whole test
// program; tests open their sessions on copies of it.
#include <filesystem>
#include <memory>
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

}  // namespace frametest
