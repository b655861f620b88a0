/*
 * Checks how the text of an object's factory contents becomes bytes, and that contents set later
 * replace those of the table. The float rows run first in the locale the program has and then
 * under a decimal comma, against the same expected bytes, so parsing that followed the locale
 * would fail the second pass.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <locale>
#include <stdexcept>
#include <string>

#include "SimTestSupport.h"
#include "frame/sim/ObjectStore.h"

namespace {

using namespace frame;
using frametest::Hex;

// Sets a locale with a decimal comma for the program (C and C++ alike) and puts the old one back.
class DecimalCommaLocale {
public:
    // The name is copied into a string because a later setlocale call may overwrite the buffer it
    // returns.
    DecimalCommaLocale() : oldC_(std::setlocale(LC_ALL, nullptr)), oldCpp_(std::locale())
    {
        try {
            // An unknown name throws before the global locale changes. A named locale set here
            // also sets the C one.
            std::locale::global(std::locale("de_DE.UTF-8"));
            active_ = true;
        } catch (const std::runtime_error&) {
            active_ = false;
        }
    }
    ~DecimalCommaLocale()
    {
        // The C locale comes last, since setting the C++ one can change it too.
        std::locale::global(oldCpp_);
        std::setlocale(LC_ALL, oldC_.c_str());
    }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    bool Active() const { return active_; }

private:
    std::string oldC_;
    std::locale oldCpp_;
    bool active_ = false;
};

std::string Factory(const char* contents)
{
    return Hex(ObjectStore::FactoryContents({1, 1, 4, SimAccess::ReadWrite, contents}));
}

void ExpectFloatRows()
{
    // The float 0.003 is 0x3B449BA6, expected low byte first.
    EXPECT_EQ(Factory("f:0.003"), "A6 9B 44 3B");
    EXPECT_EQ(Factory("f:5"), "00 00 A0 40");
    EXPECT_EQ(Factory("f:-1.5e2"), "00 00 16 C3");
    for (const char* refused : {"f:", "f:0,003", "f:1.5x", "f: 1", "f:abc"})
        EXPECT_THROW(Factory(refused), std::invalid_argument) << refused;
}

TEST(ObjectStore, FloatFactoryContentsReadTheSameInEveryLocale)
{
    ExpectFloatRows();
    {
        DecimalCommaLocale comma;
        // The skip returns from the test, and the destructor still restores the locale.
        if (!comma.Active()) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
        ExpectFloatRows();
        const SimObjectDef table[] = {{33145, 33, 4, SimAccess::ReadWrite, "f:0.003"}};
        ObjectStore store(table);
        EXPECT_EQ(Hex(store.Find(33145, 33)->data), "A6 9B 44 3B");
    }
    EXPECT_STREQ(std::localeconv()->decimal_point, ".") << "the locale was put back";
}

TEST(ObjectStore, FactoryContentsSetByTheBuildSurviveAFactoryReset)
{
    const SimObjectDef table[] = {{1, 1, 2, SimAccess::ReadWrite, "01 02"}};
    ObjectStore store(table);
    EXPECT_FALSE(store.SetFactoryContents(1, 1, frametest::Bytes("07"))) << "wrong size";
    EXPECT_FALSE(store.SetFactoryContents(2, 1, frametest::Bytes("07 08"))) << "unknown object";
    EXPECT_EQ(Hex(store.Find(1, 1)->data), "01 02");

    ASSERT_TRUE(store.SetFactoryContents(1, 1, frametest::Bytes("07 08")));
    EXPECT_EQ(Hex(store.Find(1, 1)->data), "07 08");
    // Overwrites the current data, so the reset has something to undo.
    store.Find(1, 1)->data = frametest::Bytes("00 00");
    store.ResetToFactory();
    EXPECT_EQ(Hex(store.Find(1, 1)->data), "07 08");
}

}  // namespace
