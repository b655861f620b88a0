#pragma once
// A shown test host with its navigation browser on fake services, and the test framesets of the
// data folder. Stand-in panes are registered as a class; the library's classes too.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FakeServices.h"
#include "platform/html/HtmlBrowser.h"
#include "tests/wayfell/frame/NavTestHost.h"
#include "tests/wayfell/frame/StandInPane.h"
#include "wayfell/frame/WayfellClasses.h"

namespace wayfell::test {

class NavBrowserFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        wayfell::registerClasses();
        StandInPane::RegisterClass();
        host->Move(0, 0, platform::PxToTwips(800), platform::PxToTwips(600));
        host->Create(nullptr);
        host->SetShown(true);
    }
    void TearDown() override { host->Unload(); }

    ctlNavBrowser& browser() const { return host->NavBrowser(); }
    std::filesystem::path Frames() const
    {
        return browser().WebBrowser().DataFolder() / "Wayfell" / "TestFrames";
    }
    // Loads a frameset and lets the posted load and its document notices run.
    void Load(const std::filesystem::path& file)
    {
        browser().LoadMainHTMLFilePath(file.string());
        services.dispatcher->RunAll();
    }
    void RequirePrivateStyle()
    {
        using platform::Variant;
        browser().SetRequiredNavControls(
            7000, {Variant(int32_t{3}), Variant(int32_t{2}), Variant(int32_t{4}), Variant(int32_t{1}),
                   Variant(int32_t{5}), Variant(int32_t{6}), Variant(std::string("StatusWindow")),
                   Variant(std::string("Info"))});
    }

    platform::FakeServices services;
    std::shared_ptr<NavTestHost> host = std::make_shared<NavTestHost>();
};

}  // namespace wayfell::test
