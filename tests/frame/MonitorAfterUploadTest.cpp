// The communication monitor open during an upload from the simulated device, pictured for a look.
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <cstdlib>
#include <sstream>

#include "frame/app/session/FrameSession.h"
#include "platform/core/FakeServices.h"
#include "platform/forms/RichTextBox.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/pagehost/ctlMonitor.h"
#include "tests/support/TestTmp.h"

namespace {

// Counts overlapping matches too, because each search resumes one character after the last hit:
// "aa" is found twice in "aaa".
size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(MonitorAfterUpload, LogsTheUploadsCallsAndObjectHeaders)
{
    // Declared ahead of the session, so it is destroyed after it; the same holds for the two
    // streams the session is given.
    platform::FakeServices services;
    std::ostringstream out;
    std::ostringstream err;
    frame::SessionOptions options;
    options.verb = "upload";
    frame::FrameSession session(options, out, err);
    ASSERT_TRUE(session.Open()) << err.str();

    QWidget host;
    host.resize(594, 340);
    auto monitor = std::make_shared<tolvane::ctlMonitor>();
    monitor->Create(&host);
    // The host's pixel size times 15, so 8910 by 5100, makes the monitor fill the host.
    monitor->Move(0, 0, 594 * 15.0f, 340 * 15.0f);
    ASSERT_TRUE(monitor->Init("monitor", "<FDT><FunctionCall functionId=\"102\"/></FDT>", session.Dtm()));
    monitor->SetShown(true);
    host.show();

    // The monitor is initialised with the session's DTM before this runs, so its log can cover the
    // upload from the first call.
    ASSERT_TRUE(session.Transfer(true)) << err.str();
    const std::string log = monitor->RichTextBoxComm().Text();
    EXPECT_EQ(Count(log, "IDtmOnlineParameter_UploadRequest()"), 1u);
    EXPECT_GT(Count(log, " CmdNr = 128"), 10u);
    // Each command 128 must be accounted for once, by an object number or by the incomplete-header
    // note: 12 commands could give 11 and 1.
    EXPECT_EQ(Count(log, " CmdNr = 128"),
              Count(log, " ObjNr = ") + Count(log, "OBX Command Header incomplete"));
    EXPECT_EQ(log, monitor->Log().Text());

    const QString file = QString::fromStdString(testsupport::TestTmpFile("ctlMonitor_after_upload.png"));
    EXPECT_TRUE(host.grab().save(file, "PNG")) << file.toStdString();
    // The monitor is let go while the session whose DTM it was given is still open.
    EXPECT_TRUE(monitor->PrepareToRelease());
    monitor->Unload();
    EXPECT_TRUE(session.Close()) << err.str();
}

}  // namespace
