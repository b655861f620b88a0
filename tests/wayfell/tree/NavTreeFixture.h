#pragma once
// The navigation tree in a frameset of its own beside a stand-in container, inside a shown test host
// with its navigation browser.
#include <QApplication>

#include "platform/core/Variant.h"
#include "tests/wayfell/frame/NavBrowserFixture.h"
#include "tests/wayfell/tree/StandInContainer.h"
#include "tests/wayfell/tree/StandInToolbar.h"
#include "wayfell/tree/ctlNavTree.h"

namespace wayfell::test {

class NavTreeFixture : public NavBrowserFixture {
protected:
    void SetUp() override
    {
        NavBrowserFixture::SetUp();
        StandInContainer::RegisterClass();
        StandInToolbar::RegisterClass();
        // The required controls are named before loading starts, so that Loaded() can take them
        // into account.
        browser().SetRequiredNavControls(7000, {platform::Variant(std::string("NavTree")),
                                                platform::Variant(std::string("NavigationContainer"))});
        Load(browser().WebBrowser().DataFolder() / "Wayfell" / "TreeFrames" / "NavTree.htm");
        ASSERT_TRUE(browser().Loaded());
        ASSERT_TRUE(tree());
        ASSERT_TRUE(container());
    }

    std::shared_ptr<ctlNavTree> tree() const
    {
        return std::dynamic_pointer_cast<ctlNavTree>(browser().NavTree());
    }
    std::shared_ptr<StandInContainer> container() const
    {
        return std::dynamic_pointer_cast<StandInContainer>(browser().NavContainer());
    }
    std::shared_ptr<StandInToolbar> toolbar() const
    {
        return std::dynamic_pointer_cast<StandInToolbar>(browser().NavToolbar());
    }
    // The key must belong to a node in the tree.
    platform::Node& Node(const std::string& key) const { return tree()->Tree().Item(platform::Variant(key)); }
};

}  // namespace wayfell::test
