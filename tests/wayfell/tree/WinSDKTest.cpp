/*
 * Checks that posted keys wait in the fake dispatcher until it runs, and that a shell open is
 * recorded for a web address but refused for a missing file.
 */
#include "wayfell/tree/WinSDK.h"

#include <gtest/gtest.h>

#include "platform/core/FakeServices.h"
#include "platform/forms/TreeView.h"

using namespace platform;

namespace {

TEST(WinSDK, PostKeyStrokePostsExactlyAKeyDownAndAKeyUp)
{
    FakeServices services;
    TreeView window;
    std::vector<std::string> seen;
    window.KeyDown.Connect([&](int& key, int&) { seen.push_back("down " + std::to_string(key)); });
    window.KeyUp.Connect([&](int& key, int&) { seen.push_back("up " + std::to_string(key)); });
    wayfell::WinSDK::PostKeyStroke(window, 64);
    EXPECT_EQ(services.dispatcher->Pending(), 2u);
    EXPECT_TRUE(seen.empty());
    services.dispatcher->RunAll();
    EXPECT_EQ(seen, (std::vector<std::string>{"down 64", "up 64"}));
}

TEST(WinSDK, APostedKeyForAWindowThatIsGoneIsDropped)
{
    FakeServices services;
    auto window = std::make_unique<TreeView>();
    wayfell::WinSDK::PostKeyStroke(*window, 64);
    window.reset();
    // Both queued entries still run and are counted after the window is destroyed, so each has to
    // cope with a window that is gone.
    EXPECT_EQ(services.dispatcher->RunAll(), 2u);
}

TEST(WinSDK, ShellOpenOfAMissingDocumentFails)
{
    FakeServices services(std::filesystem::temp_directory_path());
    EXPECT_FALSE(
        wayfell::WinSDK::ShellOpen((std::filesystem::temp_directory_path() / "no-such-file.pdf").string()));
    EXPECT_TRUE(services.shellOpen->opened.empty());
    EXPECT_TRUE(wayfell::WinSDK::ShellOpen("https://example.org/corvex"));
    // The count of 1 is the web address alone; the failed call before it recorded nothing.
    EXPECT_EQ(services.shellOpen->opened.size(), 1u);
}

}  // namespace
