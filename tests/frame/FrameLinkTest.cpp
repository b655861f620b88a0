// The frame's Connect and Disconnect, taken by the DTM through its channel: the runtime, the status bar
// and the status window of the main user interface show one state, with tool tips that say it, through
// connects and disconnects and the connections a Read or Write opens on its own; commands run once
// connected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/host/TransactionLog.h"
#include "paramix/ctlParameter.h"
#include "platform/forms/UserControl.h"
#include "runtime/CommunicationManager.h"
#include "runtime/ContextServices.h"
#include "tests/frame/OpenSessionRig.h"
#include "tests/frame/ToolbarClicks.h"
#include "wayfell/container/ctlNavigation.h"

namespace {

using frametest::ConnectDisplays;
using frametest::kShownConnected;
using frametest::kShownDisconnected;

class FrameLink : public frametest::OpenSessionRig {
protected:
    bool Connected() const { return runtime::ContextServices::Communication(Context())->IsConnected(); }
    bool Press(frame::FrameWindow& window, int32_t button) const
    {
        return frametest::PressToolbarButton(*session, window.Host(), button);
    }
};

TEST_F(FrameLink, EveryDisplayShowsTheStateTheLinkIsIn)
{
    frame::FrameWindow* main = windows->OpenMain();
    ASSERT_NE(main, nullptr) << err.str();
    EXPECT_EQ(Displays(*main), kShownDisconnected) << "as opened";
    ASSERT_TRUE(session->SelectNode(main->Host(), "Node659")) << "a page with values to read and write";

    struct Step {
        const char* what;
        std::function<bool()> act;
        bool sends;  // something goes over the wire
        bool connected;
        ConnectDisplays shown;
    };
    const std::vector<Step> steps = {
        {"Connect", [&] { return RequestLink(true); }, true, true, kShownConnected},
        {"Read while connected", [&] { return Press(*main, frametest::kReadButton); }, true, true,
         kShownConnected},
        {"Disconnect", [&] { return RequestLink(false); }, false, false, kShownDisconnected},
        // A transfer connects for itself and lets go again: it ends where it began.
        {"Read while disconnected", [&] { return Press(*main, frametest::kReadButton); }, true, false,
         kShownDisconnected},
        {"Write while disconnected", [&] { return Press(*main, frametest::kWriteButton); }, true, false,
         kShownDisconnected},
        {"Connect again", [&] { return RequestLink(true); }, true, true, kShownConnected},
        {"Disconnect again", [&] { return RequestLink(false); }, false, false, kShownDisconnected},
    };
    for (const Step& step : steps) {
        const size_t sent = Channel().Transactions();
        ASSERT_TRUE(step.act()) << step.what;
        EXPECT_EQ(Channel().Transactions() > sent, step.sends) << step.what;
        EXPECT_EQ(Connected(), step.connected) << step.what;
        EXPECT_EQ(Channel().IsConnected(), step.connected) << step.what;
        EXPECT_EQ(Displays(*main), step.shown) << step.what;
    }
    EXPECT_TRUE(boxes.calls.empty()) << boxes.calls.size() << " boxes, the first: " << boxes.calls[0].prompt;
}

TEST_F(FrameLink, ConnectAndDisconnectAreRefusedOnlyWhenTheyCannotBeTaken)
{
    ASSERT_NE(windows->OpenMain(), nullptr) << err.str();
    EXPECT_TRUE(RequestLink(false)) << "nothing to disconnect is no failure";
    ASSERT_TRUE(RequestLink(true));
    EXPECT_TRUE(RequestLink(true)) << "connected already";
    EXPECT_TRUE(Connected());
    // A connect asked for while the link is being closed is refused, and changes nothing.
    ASSERT_TRUE(Channel().RequestLink(false));
    EXPECT_FALSE(Channel().RequestLink(true));
    session->SettleUserInterface();
    EXPECT_FALSE(Connected());
    EXPECT_EQ(Displays(*windows->Main()), kShownDisconnected);
}

// The first row of the displayed pages that shows `label`.
paramix::ctlParameter* FindRow(const platform::UserControl& form, const std::string& label)
{
    for (const auto& control : form.Controls()) {
        if (auto* row = dynamic_cast<paramix::ctlParameter*>(control.get()); row && row->LabelText() == label)
            return row;
        if (auto* nested = dynamic_cast<platform::UserControl*>(control.get()))
            if (auto* row = FindRow(*nested, label)) return row;
    }
    return nullptr;
}

TEST_F(FrameLink, ACounterResetRunsAfterConnectWhenAnsweredYes)
{
    frame::FrameWindow* main = windows->OpenMain();
    ASSERT_NE(main, nullptr) << err.str();
    ASSERT_TRUE(session->SelectNode(main->Host(), "Node659")) << err.str();
    auto* pages = dynamic_cast<wayfell::ctlNavigation*>(Ui(*main).NavBrowser().NavContainer().get());
    ASSERT_NE(pages, nullptr);
    paramix::ctlParameter* reset = nullptr;
    for (const auto& page : pages->DisplayedControls())
        if (auto* form = dynamic_cast<platform::UserControl*>(page.get()); form && !reset)
            reset = FindRow(*form, "Reset counter");
    ASSERT_NE(reset, nullptr) << "the counter page shows no reset";

    // Not connected: the page says so and nothing goes to the device.
    boxes.Script(platform::vbYes);
    size_t sent = Channel().Transactions();
    reset->Click.Raise();
    session->SettleUserInterface();
    ASSERT_FALSE(boxes.calls.empty());
    EXPECT_EQ(boxes.calls.back().prompt,
              "The command cannot be executed because the device is not connected.");
    EXPECT_EQ(Channel().Transactions(), sent);

    ASSERT_TRUE(RequestLink(true));
    boxes.calls.clear();
    boxes.Script(platform::vbYes);
    sent = Channel().Transactions();
    reset->Click.Raise();
    ASSERT_TRUE(session->RunUntil([&] { return !reset->Locked(); }));
    session->SettleUserInterface();
    ASSERT_EQ(boxes.calls.size(), 1u) << boxes.calls.size() << " boxes";
    EXPECT_EQ(boxes.calls[0].prompt, "Do you want to execute \"Reset counter\" now?");
    EXPECT_GT(Channel().Transactions(), sent) << "the reset went to the device";
    EXPECT_EQ(Displays(*main), kShownConnected) << "the command leaves the connection as it was";
}

}  // namespace
