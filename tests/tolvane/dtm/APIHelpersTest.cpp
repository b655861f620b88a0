/*
 * Checks the GUID helpers: the text form with and without braces, creation and parsing back, and
 * the lookup of a class id by its ProgID. The lookup runs mainly against a local registry holding
 * one class, so its results do not depend on what else is registered.
 */
#include "tolvane/dtm/APIHelpers.h"

#include <gtest/gtest.h>

#include <set>

using namespace tolvane::APIHelpers;

namespace {
class Dummy : public platform::ComObject {};
}  // namespace

TEST(APIHelpers, NewGuidStringWithAndWithoutBraces)
{
    const std::string bare = NewGuidString(false);
    ASSERT_EQ(bare.size(), 36u);
    for (size_t pos : {8u, 13u, 18u, 23u}) EXPECT_EQ(bare[pos], '-') << bare;  // positions 9, 14, 19, 24
    // Hex digits must be upper case; a lower-case letter fails here.
    for (char c : bare) EXPECT_TRUE(c == '-' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << bare;

    const std::string braced = NewGuidString(true);
    ASSERT_EQ(braced.size(), 38u);
    EXPECT_EQ(braced.front(), '{');
    EXPECT_EQ(braced.back(), '}');
    EXPECT_TRUE(platform::Guid::Parse(braced));

    std::set<std::string> ids;
    for (int i = 0; i < 100; ++i) ids.insert(NewGuidString(false));
    EXPECT_EQ(ids.size(), 100u);  // invoke ids must not repeat
}

TEST(APIHelpers, GuidTextAndCreateGuid)
{
    platform::Guid g;
    ASSERT_TRUE(CreateGuid(g));
    EXPECT_FALSE(g.IsNull());
    EXPECT_EQ(platform::Guid::Parse(GuidToString(g)), g);
    EXPECT_EQ(GuidToString(platform::Guid{}), "{00000000-0000-0000-0000-000000000000}");
}

TEST(APIHelpers, ProgIdToClsidFindsOnlyRegisteredClasses)
{
    platform::ClassRegistry registry;
    const platform::Guid id = *platform::Guid::Parse("{6B1D1C2A-0F3E-4A57-9D11-2B7C3E4F5A61}");
    registry.Register("Tolvane.DTMMain", id, [] { return std::make_shared<Dummy>(); });

    platform::Guid out = platform::Guid::NewRandom();
    // The name was registered as "Tolvane.DTMMain", so this also shows that case is ignored.
    EXPECT_TRUE(ProgIdToClsid("tolvane.dtmmain", out, registry));
    EXPECT_EQ(out, id);
    EXPECT_FALSE(ProgIdToClsid("Tolvane.NotThere", out, registry));
    // A failed lookup clears the output, which still held the id found before, so no stale id is
    // left behind.
    EXPECT_TRUE(out.IsNull());
    EXPECT_FALSE(ProgIdToClsid("", out, registry));
    // Without a registry argument the lookup uses the default one.
    EXPECT_FALSE(ProgIdToClsid("Tolvane.NotThere.Global", out));
}
