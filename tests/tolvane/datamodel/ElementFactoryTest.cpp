/*
 * Checks how AddDataElement turns a name, an initial value, a value type and a length into an
 * element of the data set, and which lengths DefaultValueTypeLength supplies. A negative length
 * asks for the default of the type, and the type also decides whether the initial value is
 * expanded to bytes and whether a character range is set. The new element is both returned and
 * stored under its name, so names within one data set must differ.
 */
#include <gtest/gtest.h>

#include "tolvane/datamodel/DataModelHelpers.h"
#include "tolvane/datamodel/DataModelTestSupport.h"

using platform::Variant;
using tolvane::DataModelHelpers::AddDataElement;
using tolvane::DataModelHelpers::DefaultValueTypeLength;
using tolvane::test::ModelContext;

TEST(ElementFactory, DefaultLengthsByValueType)
{
    // The index is the value type: type 4 takes 3 bytes and type 13 takes 17. Types on either side
    // of the table, -1 and 17, give 0.
    const int expected[] = {0, 0, 1, 2, 3, 2, 3, 4, 4, 8, 1, 8, 8, 17, 10, 0, 4};
    for (int type = 0; type <= 16; ++type) EXPECT_EQ(DefaultValueTypeLength(type), expected[type]) << type;
    EXPECT_EQ(DefaultValueTypeLength(-1), 0);
    EXPECT_EQ(DefaultValueTypeLength(17), 0);
}

TEST(ElementFactory, NegativeLengthSelectsTheDefaultAndAGivenLengthIsKept)
{
    ModelContext m;
    struct Case {
        int type;
        int given;
        int expected;
    };
    // Any negative length selects the default, -7 as well as -1, so type 9 gets 8. Zero is a given
    // length and is kept, and so is a length that differs from the default, such as 3 for type 2.
    // The unknown type 99 gets length 0 but keeps its type number.
    const Case cases[] = {{13, -1, 17}, {11, -1, 8}, {12, -1, 8},  {1, -1, 0}, {15, -1, 0}, {0, -1, 0},
                          {9, -7, 8},   {9, 0, 0},   {14, 32, 32}, {2, 3, 3},  {99, -1, 0}};
    int n = 0;
    for (const Case& c : cases) {
        // The counter makes each name unique, because the data set throws on a name it already
        // holds.
        auto e = AddDataElement(m.Parameters(), "e" + std::to_string(n++), Variant(), c.type, c.given);
        EXPECT_EQ(e->ValueTypeLength, c.expected) << "type " << c.type << " given " << c.given;
        EXPECT_EQ(e->ValueType, c.type);
    }
}

TEST(ElementFactory, GivesEveryDefaultAndAddsTheElementUnderItsName)
{
    ModelContext m;
    auto e = AddDataElement(m.Parameters(), "G/x", Variant(int16_t(3)), 2, -1);
    // Compares pointers: the caller gets the very element that the data set holds, not a copy.
    ASSERT_EQ(m.Parameters().Find("G/x"), e);
    EXPECT_EQ(e->Name, "G/x");
    EXPECT_TRUE(e->InitialValue.SameAs(Variant(int16_t(3))));
    EXPECT_EQ(e->ElementMode, 144);
    // -1 stands for "not used" in commands and positions; 0 could not, since it is a valid first
    // byte position.
    for (int16_t v :
         {e->HARTParamReadCommand, e->HARTParamWriteCommand, e->ReadResponsePosition, e->WriteRequestPosition,
          e->WriteResponsePosition, e->ReadUnitResponsePosition, e->WriteUnitRequestPosition,
          e->WriteUnitResponsePosition, e->ReadIndexRequestPosition, e->WriteIndexRequestPosition})
        EXPECT_EQ(v, -1);
    EXPECT_FLOAT_EQ(e->ScalingFactor, 1.0f);
    EXPECT_EQ(e->RequiredUserLevel, 1);
    EXPECT_EQ(e->ControlType(), tolvane::ctltText);
    EXPECT_TRUE(e->bPackedCoding);
    EXPECT_FALSE(e->bBitEncoding);
    EXPECT_EQ(e->AccessMask, 255);
    EXPECT_TRUE(e->Validity());
    EXPECT_TRUE(e->InUse());
    Variant lo, hi;
    EXPECT_FALSE(e->GetRange(0, lo, hi)) << "only text elements get a range from the factory";
}

TEST(ElementFactory, TextElementsAcceptBlankToUnderscoreWhateverTheirLength)
{
    ModelContext m;
    for (int length : {-1, 0, 40}) {
        // Adding 1 to the length only serves to build distinct names: t0, t1 and t41.
        auto e = AddDataElement(m.Parameters(), "t" + std::to_string(length + 1), Variant("x"), 14, length);
        Variant lo, hi;
        ASSERT_TRUE(e->GetRange(0, lo, hi));
        // Character codes 32 (blank) to 95 (underscore) are the 64 characters that packed six-bit
        // text can carry.
        EXPECT_TRUE(lo.SameAs(Variant(int16_t(32))));
        EXPECT_TRUE(hi.SameAs(Variant(int16_t(95))));
    }
}

TEST(ElementFactory, ByteStringInitialValues)
{
    ModelContext m;
    // For a byte string a numeric initial value is the fill byte, repeated over the given length:
    // 0 with length 8 gives eight zero bytes, 0x41 with length 3 gives 41 41 41.
    auto zeros = AddDataElement(m.Parameters(), "a", Variant(int16_t(0)), 1, 8);
    ASSERT_TRUE(zeros->InitialValue.IsByteArray());
    EXPECT_EQ(zeros->InitialValue.Get<platform::ByteArray>()->data, std::vector<uint8_t>(8, 0));
    EXPECT_EQ(zeros->InitialValue.Get<platform::ByteArray>()->lowerBound, 0);

    auto filled = AddDataElement(m.Parameters(), "b", Variant(int16_t(0x41)), 1, 3);
    EXPECT_EQ(filled->InitialValue.Get<platform::ByteArray>()->data, std::vector<uint8_t>(3, 0x41));

    EXPECT_TRUE(AddDataElement(m.Parameters(), "c", Variant(), 1, 8)->InitialValue.IsEmpty());
    // With length 0 there is nothing to fill, so the number stays a number.
    EXPECT_TRUE(AddDataElement(m.Parameters(), "d", Variant(int16_t(0)), 1, 0)
                    ->InitialValue.SameAs(Variant(int16_t(0))));
    // An initial value that is already a byte array is kept as it is, although it has 2 bytes for
    // a length of 8 and a lower bound of 1.
    const Variant bytes = Variant::Bytes({1, 2}, 1);
    EXPECT_TRUE(AddDataElement(m.Parameters(), "e", bytes, 1, 8)->InitialValue.SameAs(bytes));
}

TEST(ElementFactory, ATagAlreadyInTheDataSetIsRefusedByTheDataSet)
{
    ModelContext m;
    AddDataElement(m.Parameters(), "x", Variant(), 2, -1);
    EXPECT_THROW(AddDataElement(m.Parameters(), "x", Variant(), 2, -1), platform::VbError);
    // The refused element leaves no trace: the count is still that of the first one.
    EXPECT_EQ(m.Parameters().Count(), 1);
}
