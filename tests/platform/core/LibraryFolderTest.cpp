#include "platform/core/LibraryFolder.h"

#include <gtest/gtest.h>

#include "platform/core/Guid.h"

TEST(LibraryFolder, FindsTheFolderOfTheLibraryHoldingASymbol)
{
    // Guid::NewRandom lives in the platform library, which the build puts in lib/ with the data files.
    const auto folder = platform::LibraryFolder(reinterpret_cast<const void*>(&platform::Guid::NewRandom));
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(folder.is_absolute());
    EXPECT_TRUE(std::filesystem::exists(folder / "libcorvex_platform.so")) << folder;
    EXPECT_TRUE(platform::LibraryFolder(nullptr).empty());
}
