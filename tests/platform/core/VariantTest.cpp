/*
 * Checks the type code that each kind of Variant reports, and that copying a Variant copies its
 * array too.
 */
#include "platform/core/Variant.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Variant, KindsAndVarTypeCodes)
{
    struct Case {
        Variant v;
        VarType t;
    };
    const Case cases[] = {
        {Variant(), VarType::Empty},
        {Variant::Null(), VarType::Null},
        {Variant(true), VarType::Boolean},
        {Variant(uint8_t{7}), VarType::Byte},
        {Variant(int16_t{-3}), VarType::Integer},
        {Variant(70000), VarType::Long},
        {Variant(1.5f), VarType::Single},
        {Variant(1.5), VarType::Double},
        {Variant::Date(2.0), VarType::Date},
        {Variant("x"), VarType::String},
    };
    for (const auto& c : cases) EXPECT_EQ(c.v.Type(), c.t);
    // VB marks an array by adding 0x2000 to the code of the element type, which is 17 for Byte.
    EXPECT_EQ(static_cast<int>(Variant::Bytes({1, 2}).Type()), 0x2000 | 17);
}

TEST(Variant, ArraysCopyByValue)
{
    Variant a(VariantArray{{Variant(1), Variant("b")}, 1});
    Variant b = a;
    b.GetArray()->items[0] = Variant(2);
    EXPECT_TRUE(a.GetArray()->items[0].SameAs(Variant(1)));
    // Two items counted from 1 end at index 2.
    EXPECT_EQ(a.GetArray()->UBound(), 2);
    EXPECT_FALSE(a.SameAs(b));
}
