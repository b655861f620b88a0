/*
 * Tests the list that shows the bits of a value as entries with check pictures. The fixture hosts
 * one control with entries for bits 0 and 1 and for -1, the entry for no bit set, and reaches them
 * by the key "Entry" plus the number. The tests then change the enabled state, the checks, the
 * lock, the font or the size, and read the icon numbers, colours, pictures and widths that follow.
 * Icon numbers 1 to 6 are positions in the control's image list, so their order ties the tests
 * together.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "ParamixTestHost.h"
#include "paramix/ctlBitList.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/ListView.h"

using namespace platform;
using paramix::ctlBitList;

namespace {

class BitListTest : public ::testing::Test {
protected:
    BitListTest()
    {
        bits->AddEntry(0, "Empty pipe");
        bits->AddEntry(1, "Coil current");
        bits->AddEntry(-1, "No error");
    }
    ListItem& Entry(int n) const { return bits->List().Item(Variant("Entry" + std::to_string(n))); }
    int Icon(int n) const { return CLng(Entry(n).SmallIcon()); }

    // Declared before the control, so the fake services are there when it is created and are still
    // there when it is unloaded.
    FakeServices services;
    paramix::test::HostedControl<ctlBitList> bits{ctlBitList::kProgId, "lstValue", 160, 80};
};

// The second argument is the lock. Unchecked and checked give 1 and 2 when enabled, 3 and 4 when
// disabled, 5 and 6 when locked. Disabled goes before locked: a checked, locked entry gives 4, not
// 6, once the control is disabled.
TEST_F(BitListTest, SmallIconByEnabledCheckedAndLock)
{
    EXPECT_EQ(bits->SetSmallIcon(true), 2);
    EXPECT_EQ(bits->SetSmallIcon(false), 1);
    EXPECT_EQ(bits->SetSmallIcon(false, true), 5);
    EXPECT_EQ(bits->SetSmallIcon(true, true), 6);
    bits->SetEnabled(false);
    EXPECT_EQ(bits->SetSmallIcon(true, true), 4);
    EXPECT_EQ(bits->SetSmallIcon(false, false), 3);
}

TEST_F(BitListTest, IconsAndTextColoursOfEveryEntryFollowEnabledCheckAndTheNoBitLock)
{
    struct Case {
        bool enabled;
        bool noBitLocked;
        int bit0, bit1, noBit;  // icons; bit 1 and the no-bit entry are checked
        OleColor bitText, noBitText;
    };
    // The lock changes the icon of the no-bit entry only: in the second row bit 1 keeps 2 while
    // that entry gets 6. Colours follow another rule: the no-bit entry is grey whenever it is
    // locked, the bits only when the control is disabled as well. That is why the last row,
    // disabled without the lock, has no grey text.
    const Case cases[] = {
        {true, false, 1, 2, 2, vbButtonText, vbButtonText},
        {true, true, 1, 2, 6, vbButtonText, vbGrayText},
        {false, true, 3, 4, 4, vbGrayText, vbGrayText},
        {false, false, 3, 4, 4, vbButtonText, vbButtonText},
    };
    Entry(1).SetChecked(true);
    Entry(-1).SetChecked(true);
    for (const auto& c : cases) {
        bits->SetEnabled(c.enabled);
        bits->SetEntryNoBitsSetIsLocked(c.noBitLocked);
        const std::string label =
            "enabled " + std::to_string(c.enabled) + " locked " + std::to_string(c.noBitLocked);
        EXPECT_EQ(Icon(0), c.bit0) << label;
        EXPECT_EQ(Icon(1), c.bit1) << label;
        EXPECT_EQ(Icon(-1), c.noBit) << label;
        EXPECT_EQ(Entry(0).ForeColor(), c.bitText) << label;
        EXPECT_EQ(Entry(-1).ForeColor(), c.noBitText) << label;
    }
    // The loop ended with the control disabled, so it is enabled again to reach 5, the unchecked
    // and locked picture.
    Entry(-1).SetChecked(false);
    bits->SetEnabled(true);
    bits->SetEntryNoBitsSetIsLocked(true);
    EXPECT_EQ(Icon(-1), 5);
}

// Entry 0 is unchecked and enabled, so renewing would give it 1. The 6 put there by hand survives
// writing the same value and is replaced by 3 at a real change.
TEST_F(BitListTest, EnabledWrittenAgainDoesNotRenewTheIcons)
{
    bits->UpdateIcons();
    Entry(0).SetSmallIcon(Variant(int32_t{6}));  // stands out if the icons are renewed
    bits->SetEnabled(true);
    EXPECT_EQ(Icon(0), 6);
    bits->SetEnabled(false);
    EXPECT_EQ(Icon(0), 3);
}

TEST_F(BitListTest, PicturesFollowTheFontCentredInALineAndOnePixel)
{
    // Before UpdateImages the list shows the 13 x 13 source pictures.
    ASSERT_NE(bits->List().SmallIcons(), nullptr);
    EXPECT_EQ(bits->List().SmallIcons()->ImageHeight(), 13);

    Services s = Services::Current();
    s.textMeasure = std::make_shared<FakeTextMeasure>(90, 300);  // "|" is 20 px high
    // The taller font comes into force after the control was created, so UpdateImages has to
    // measure again: 300 twips / 15 = 20 pixels, and one more makes 21.
    ScopedServices tall(s);
    Entry(1).SetChecked(true);
    bits->SetValueBackColor(vbInfoBackground);
    bits->UpdateImages();

    const ImageList* shown = bits->List().SmallIcons();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->ImageWidth(), 13);
    EXPECT_EQ(shown->ImageHeight(), 21);
    ASSERT_EQ(shown->Count(), 6);
    const char* keys[] = {"cblUnchecked",       "cblChecked",         "cblUncheckedDisabled",
                          "cblCheckedDisabled", "cblUncheckedLocked", "cblCheckedLocked"};
    // Items are counted from 1, and the order of the keys is that of the icon numbers: 1 is
    // unchecked, 6 is checked and locked.
    for (int i = 1; i <= 6; ++i) {
        const ListImage& image = shown->Item(Variant(static_cast<int32_t>(i)));
        EXPECT_EQ(image.Key, keys[i - 1]);
        EXPECT_EQ(image.Picture.size(), QSize(13, 21));
    }
    // The box's top edge lies 4 px down; above it the list's background shows through.
    const QImage unchecked = shown->Item(Variant("cblUnchecked")).Picture.toImage();
    // A box 13 pixels high centred in 21 leaves (21 - 13) / 2 = 4 above it, so it covers rows 4 to
    // 16, and rows 3 and 17 are transparent. Column 6 is the middle of the 13 and crosses the top
    // and bottom edges.
    EXPECT_EQ(qAlpha(unchecked.pixel(6, 3)), 0);
    EXPECT_EQ(QColor(unchecked.pixel(6, 4)), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(QColor(unchecked.pixel(6, 16)), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(qAlpha(unchecked.pixel(6, 17)), 0);
    EXPECT_EQ(Icon(1), 2);  // the icons were renewed
    EXPECT_EQ(Icon(0), 1);
}

TEST_F(BitListTest, EntryNumbersComeFromTheKeyAndBitPositionsAreBounded)
{
    EXPECT_EQ(ctlBitList::EntryNumber("Entry12"), 12);
    EXPECT_EQ(ctlBitList::EntryNumber("Entry-1"), -1);
    EXPECT_THROW(ctlBitList::EntryNumber("Entryx"), VbError);

    EXPECT_NO_THROW(bits->AddEntry(255, "Last bit"));
    try {
        bits->AddEntry(256, "Beyond");
        FAIL() << "bit position 256 accepted";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number(), 380);
    }
    EXPECT_THROW(bits->AddEntry(1000000, "Far beyond"), VbError);
    // The fixture's three entries and bit 255 make four: a refused position leaves nothing behind
    // in the list.
    EXPECT_EQ(bits->List().Count(), 4);
    EXPECT_THROW(bits->AddEntry(0, "Twice"), VbError);  // a bit has one entry
}

// Sizes in twips are pixels times 15. The column is narrower than the control by the list's frame,
// whose width is not fixed here. As the frame stays the same, widening the control from 160 to 200
// pixels widens the column by exactly 40.
TEST_F(BitListTest, TheSingleColumnIsAsWideAsTheClientArea)
{
    const ListView& list = bits->List();
    EXPECT_EQ(list.Width(), 160 * 15);
    EXPECT_EQ(list.Height(), 80 * 15);
    const int column = bits->ColumnWidth();
    EXPECT_GT(column, 140);
    EXPECT_LT(column, 160);
    EXPECT_EQ(Entry(0).Width(), column * 15);
    bits->Move(bits->Left(), bits->Top(), 200 * 15, 80 * 15);
    EXPECT_EQ(bits->ColumnWidth(), column + 40);
    EXPECT_EQ(Entry(1).Width(), (column + 40) * 15);
}

// The list is asked as well as the control, so a colour that the control kept to itself would
// fail.
TEST_F(BitListTest, ValueBackColorIsTheLists)
{
    bits->SetValueBackColor(vbButtonFace);
    EXPECT_EQ(bits->List().BackColor(), vbButtonFace);
    EXPECT_EQ(bits->ValueBackColor(), vbButtonFace);
}

}  // namespace
