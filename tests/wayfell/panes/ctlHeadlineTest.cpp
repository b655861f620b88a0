// The headline: rows fitted to their columns, tool tips, state symbols, links and layout. Texts are
// measured by the fake text measure: 90 twips a character.
#include <gtest/gtest.h>

#include "platform/core/FakeServices.h"
#include "platform/core/PropertyBag.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/forms/Image.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "tests/wayfell/panes/PaneFixture.h"
#include "tests/wayfell/panes/ShippedDictionary.h"
#include "wayfell/panes/WayfellPictures.h"

namespace wayfell::test {
namespace {

// Tests the headline without a browser or frameset. The fake services are declared before the
// control, so they exist when it is made and outlast it; the tests read from them which links were
// opened or refused and which boxes were shown.
class ctlHeadlineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        headline->Move(0, 0, 10905, 1095);
        headline->UserControl::Create(nullptr);
    }
    void TearDown() override { headline->Unload(); }

    platform::Label& value(int row) const { return headline->ValueLabel(row); }
    platform::Label& caption(int row) const { return headline->CaptionLabel(row); }
    // Which symbols show their active picture.
    std::string ActiveSymbols() const
    {
        // The cast to a reference throws if the control of this name is not an image list, so a
        // wrong name or type cannot pass as "no symbol active".
        auto& active = dynamic_cast<platform::ImageList&>(*headline->Controls().Find("imgLstDeviceState"));
        std::string s;
        for (int i = 1; i <= 4; ++i) {
            const auto& picture = active.Item(platform::Variant(int32_t{i})).Picture;
            // Copies of one pixmap share their cacheKey, while pictures loaded separately do not,
            // even from the same file. Equal keys therefore mean that the symbol shows this very
            // picture of the list.
            if (headline->Symbol(i).Picture().cacheKey() == picture.cacheKey()) s += std::to_string(i);
        }
        return s;
    }

    platform::FakeServices services{WayfellPictures::LibraryFolder()};
    std::shared_ptr<ctlHeadline> headline = std::make_shared<ctlHeadline>();
};

TEST_F(ctlHeadlineTest, ANewControlShowsTheDictionaryDefaults)
{
    EXPECT_EQ(headline->DeviceTypeName(), "") << "no dictionary yet: no raw names on screen";
    EXPECT_EQ(headline->DeviceStateToolTip(sscFailure), "");
    // Set before the language is published, to show that the host's text survives while the texts
    // nobody has set get their defaults from the dictionary.
    headline->SetDescription("Inlet");
    auto dictionary = ShippedDictionary::Component();
    headline->PublishLanguage(dictionary);
    EXPECT_EQ(headline->DeviceTypeName(), "Device type name");
    EXPECT_EQ(headline->PVLabel(), "Primary value:");
    EXPECT_EQ(headline->DeviceVendorNameToolTip(), "Name of the device vendor");
    EXPECT_EQ(headline->Description(), "Inlet") << "a text of the host stays";
    // Param6 has no default text and stays empty, as does its label further down.
    EXPECT_EQ(headline->Param6(), "");
    EXPECT_EQ(headline->DeviceStateToolTip(sscFailure), "Status");
    EXPECT_EQ(headline->TextColumnWidth(), 2000);
    EXPECT_FALSE(headline->DeviceStateVisible(sscOk));
    EXPECT_TRUE(headline->DeviceIconVisible());
    EXPECT_FALSE(headline->CompanyIconVisible());
    EXPECT_EQ(headline->LabelForeColor(), platform::vbWindowText);

    // A new control created after the language is known, and one loaded from an empty bag.
    for (bool fromBag : {false, true}) {
        auto other = std::make_shared<ctlHeadline>();
        // Here the language comes before Create, the reverse of the order above. The defaults have
        // to be the same either way, with no bag as with an empty one.
        other->PublishLanguage(dictionary);
        platform::PropertyBag empty;
        other->UserControl::Create(nullptr, fromBag ? &empty : nullptr);
        EXPECT_EQ(other->DeviceVersionLabel(), "Version:") << fromBag;
        EXPECT_EQ(other->DeviceStateToolTip(sscOk), "Status") << fromBag;
        EXPECT_EQ(other->Param6Label(), "") << fromBag;
        other->Unload();
    }
}

TEST_F(ctlHeadlineTest, RowsFitTheirColumnsAndLongTextsAreCut)
{
    headline->SetDeviceTypeName(std::string(30, 'A'));  // 2700 twips, wider than 2000
    headline->SetDescription("Short");
    headline->SetPV(std::string(22, 'B'));  // 1980 twips: fits
    // 19 characters and "..." make 1980 twips, the longest head that fits.
    EXPECT_EQ(value(1).Caption(), std::string(19, 'A') + "...");
    EXPECT_EQ(value(2).Caption(), "Short");
    EXPECT_EQ(value(3).Caption(), std::string(22, 'B'));
    EXPECT_EQ(headline->DeviceTypeName(), std::string(30, 'A')) << "the getter gives the full text";
    for (int row = 1; row <= 3; ++row) {
        // A label is as wide as its column and not as its text: "Short" needs only 450 twips but
        // gets 2000 too.
        EXPECT_EQ(value(row).Width(), 2000) << row;
        EXPECT_EQ(value(row).Left(), value(1).Left());
    }
    // Columns: captions, 60, values, 500, captions, 60, values.
    EXPECT_EQ(value(1).Left(), caption(1).Left() + caption(1).Width() + 60);
    EXPECT_EQ(caption(4).Left(), value(1).Left() + value(1).Width() + 500);
    EXPECT_EQ(value(4).Left(), caption(4).Left() + caption(4).Width() + 60);
}

TEST_F(ctlHeadlineTest, ColumnWidthZeroAndNegative)
{
    // With no room at all, the first character and the dots still remain, so "Flow" becomes "F..."
    // in a label of width 0. The tool tip then gives the full text, followed by the row's own tip.
    headline->SetTextColumnWidth(0);
    headline->SetDescriptionToolTip("Tag");
    headline->SetDescription("Flow");
    EXPECT_EQ(value(2).Caption(), "F...");
    EXPECT_EQ(value(2).Width(), 0);
    EXPECT_EQ(value(2).ToolTipText(), "Flow  -  Tag");

    // A negative width lifts the limit: 40 characters of 90 twips make the column 3600 wide and
    // nothing is cut.
    headline->SetTextColumnWidth(-1);
    headline->SetDescription(std::string(40, 'x'));
    EXPECT_EQ(value(2).Caption(), std::string(40, 'x'));
    EXPECT_EQ(value(2).Width(), 3600);
}

TEST_F(ctlHeadlineTest, ToolTipsOfTheRows)
{
    struct Case {
        std::string value;
        std::string rowToolTip;
        std::string expected;
    };
    const std::string longText(30, 'L');
    // Thirty characters take 2700 twips and are cut at 2000, so the tool tip has to give the full
    // text, with the separator only if the row has a tip of its own. A text that fits leaves just
    // the row's tip. The second case repeats the value of the first, and the fourth that of the
    // third, so there the new row tip alone has to reach the label.
    const Case cases[] = {
        {longText, "Tag", longText + "  -  Tag"},
        {longText, "", longText},
        {"Short", "Tag", "Tag"},
        {"Short", "", ""},
        {std::string(22, 'W'), "", ""},  // exactly as wide as the column: not cut
    };
    for (const Case& c : cases) {
        headline->SetDeviceVersionToolTip(c.rowToolTip);
        headline->SetDeviceVersion(c.value);
        EXPECT_EQ(value(4).ToolTipText(), c.expected) << c.value << " / " << c.rowToolTip;
    }
    headline->SetToolTipsEnabled(false);
    EXPECT_EQ(value(4).ToolTipText(), "");
    EXPECT_EQ(headline->Symbol(1).ToolTipText(), "");
}

TEST_F(ctlHeadlineTest, StateSymbolsShowTheirBits)
{
    // The four low bits belong to symbols 1 to 4: 6 is 2 + 4 and lights symbols 2 and 3. 16 and -1
    // lie outside 0 to 15 and light none. For -1 a plain test of the bits would light all four, so
    // the range matters as well.
    const std::pair<int32_t, std::string> cases[] = {{0, ""},      {1, "1"}, {6, "23"},
                                                     {15, "1234"}, {16, ""}, {-1, ""}};
    headline->SetDeviceState(dscOk);  // something else first, so each case is a change
    for (const auto& [state, active] : cases) {
        headline->SetDeviceState(static_cast<DeviceStateConstants>(state));
        EXPECT_EQ(ActiveSymbols(), active) << state;
        // The getter returns the value as it was set, even when it lights no symbol.
        EXPECT_EQ(headline->DeviceState(), state);
    }
}

TEST_F(ctlHeadlineTest, ShownSymbolsMoveTheColumns)
{
    const auto column1 = caption(1).Left();
    headline->SetDeviceStateVisible(sscOk, true);
    headline->SetDeviceStateVisible(sscFailure, true);
    headline->ArrangeColumns();
    EXPECT_TRUE(headline->DeviceStateVisible(sscFailure));
    const auto& s1 = headline->Symbol(1);
    const auto& s4 = headline->Symbol(4);
    // Slots are 360 twips apart. With 2 and 3 hidden, symbol 4 takes the slot right after symbol
    // 1.
    EXPECT_EQ(s4.Left(), s1.Left() + 360) << "hidden symbols take no slot";
    EXPECT_GE(caption(1).Left(), s4.Left() + s4.Width()) << "captions begin right of the shown symbols";
    EXPECT_GT(caption(1).Left(), column1);

    headline->SetDeviceStateVisible(sscOk, false);
    headline->SetDeviceStateVisible(sscFailure, false);
    headline->SetDeviceIconVisible(false);
    headline->SetPV("x");
    // With the symbols and the device picture hidden, symbol 1 still has the first slot at 120,
    // but the captions no longer leave room for it and begin at 240.
    EXPECT_EQ(headline->Symbol(1).Left(), 120);
    EXPECT_EQ(caption(1).Left(), 240);

    // Symbols are numbered 1 to 4; 5 and 0 are the nearest values outside and both raise the
    // error.
    EXPECT_THROW(headline->SetDeviceStateVisible(static_cast<StateSymbolConstants>(5), true),
                 platform::VbError);
    EXPECT_THROW(headline->SetDeviceStateToolTip(static_cast<StateSymbolConstants>(0), "x"),
                 platform::VbError);
}

// A very wide layout keeps its column order at the 16-bit bound instead of failing half-way.
TEST_F(ctlHeadlineTest, ColumnPositionsAreClampedOnAWideLayout)
{
    // Without this the 400 characters would be cut to the column, and the layout would not reach
    // the bound.
    headline->SetTextColumnWidth(-1);
    EXPECT_NO_THROW(headline->SetDeviceTypeName(std::string(400, 'W')));  // 36000 twips
    EXPECT_NO_THROW(headline->SetDeviceVersionLabel(std::string(100, 'V')));
    EXPECT_LE(value(4).Left(), 32767);
    // Positions stop at 32767, the largest signed 16-bit value. Caption and value of the second
    // column both land there, so the order is checked with "not less" and not with "greater".
    EXPECT_GE(caption(4).Left(), value(1).Left());
    EXPECT_GE(value(4).Left(), caption(4).Left());
    EXPECT_EQ(caption(4).Left(), 32767);
    EXPECT_EQ(value(4).Left(), 32767);
    EXPECT_EQ(value(1).Width(), 36000) << "the column keeps its width";
}

TEST_F(ctlHeadlineTest, LinksOpenThroughTheRestrictedShell)
{
    // A bare file name is completed with the library's folder. A link that contains a slash is
    // stored as given, as the web address below shows.
    headline->SetDeviceLink("Manual.pdf");
    EXPECT_EQ(headline->DeviceLink(), (WayfellPictures::LibraryFolder() / "Manual.pdf").string());
    EXPECT_EQ(headline->imgDevice().ToolTipText(), headline->DeviceLink());
    headline->SetCompanyLink("https://example.org/flow");
    EXPECT_EQ(headline->CompanyLink(), "https://example.org/flow");

    headline->ClickCompanyPicture();
    ASSERT_EQ(services.shellOpen->opened.size(), 1u);
    headline->SetCompanyLink("cmd.exe /c del x");  // no "/" or "\"? it has one: stored unchanged
    headline->ClickCompanyPicture();
    // The count runs on from the first click, so 1 means that the second link was not opened.
    EXPECT_EQ(services.shellOpen->opened.size(), 1u) << "refused by the shell policy";
    EXPECT_FALSE(services.shellOpen->refused.empty());

    headline->SetDeviceLink("");
    // The link refused above left an entry here; without clearing it the last check could not show
    // that an empty link is not even passed to the shell's rules.
    services.shellOpen->refused.clear();
    headline->ClickDevicePicture();
    EXPECT_TRUE(services.shellOpen->refused.empty()) << "an empty link does nothing";
}

// A click on a link that does not open, refused by the shell's rules or failing on the desktop, is told
// in a box from the dictionary naming the link; a link that opens and an empty link show none.
TEST_F(ctlHeadlineTest, ALinkThatDoesNotOpenIsToldInABox)
{
    auto dictionary = ShippedDictionary::Component();
    headline->PublishLanguage(dictionary);
    // Pins the shipped wording, in which the link takes the place of %1; the expected prompt below
    // is built on it.
    ASSERT_EQ(dictionary->GetDictText("ctlHeadline", "LinkNotOpened", "text"),
              "The link \"%1\" cannot be opened.");
    struct Case {
        const char* link;
        bool launches;
        bool told;
    };
    // The first two cases differ only in whether the desktop manages to open the link. The ftp
    // link and the missing file are told although launches is true, so there it is the shell's
    // rules that refuse. The empty link stays silent although launches is false.
    const Case cases[] = {{"https://example.org/flow", true, false},
                          {"https://example.org/flow", false, true},
                          {"ftp://example.org/flow", true, true},
                          {"Missing.pdf", true, true},
                          {"", false, false}};
    for (const Case& c : cases) {
        services.shellOpen->launches = c.launches;
        services.messageBox->calls.clear();
        headline->SetDeviceLink(c.link);
        headline->ClickDevicePicture();
        if (!c.told) {
            EXPECT_TRUE(services.messageBox->calls.empty()) << c.link;
            continue;
        }
        ASSERT_EQ(services.messageBox->calls.size(), 1u) << c.link;
        // The box names the link as stored: Missing.pdf appears with the library's folder in front
        // of it, so the expected text uses DeviceLink() and not the link of the case.
        EXPECT_EQ(services.messageBox->calls[0].prompt,
                  "The link \"" + headline->DeviceLink() + "\" cannot be opened.");
        EXPECT_EQ(services.messageBox->calls[0].buttons, platform::vbExclamation);
    }
}

TEST_F(ctlHeadlineTest, APictureThatCannotBeLoadedKeepsOrFallsBack)
{
    // The two pictures behave differently on a failed load: the device picture stays as it was,
    // which the equal cacheKey proves, while the company picture is replaced by a default. The
    // path that failed is still returned by DeviceIcon().
    const QPixmap before = headline->imgDevice().Picture();
    headline->SetDeviceIcon("/nonexistent/device.svg");
    EXPECT_EQ(headline->DeviceIcon(), "/nonexistent/device.svg");
    EXPECT_EQ(headline->imgDevice().Picture().cacheKey(), before.cacheKey());
    headline->SetCompanyIcon("/nonexistent/company.png");
    EXPECT_FALSE(headline->imgCompany().Picture().isNull()) << "the default company picture";
    // The picture sits at the right edge: the control's width of 10905, less the picture's own
    // width and a margin of 90.
    EXPECT_EQ(headline->imgCompany().Left(), 10905 - headline->imgCompany().Width() - 90);
}

TEST_F(ctlHeadlineTest, FontsAboveTenPointsAreShownAtTen)
{
    platform::FontSpec big;
    big.size = 14;
    headline->SetFont(big);
    // The getter returns the limited size too, not the 14 that was set. The 8 further down lies
    // below the limit and passes unchanged.
    EXPECT_EQ(headline->Font().size, 10.0);
    EXPECT_EQ(value(1).Font().size, 10.0);
    platform::FontSpec small;
    small.size = 8;
    headline->SetFont(small);
    EXPECT_EQ(caption(1).Font().size, 8.0);
}

TEST_F(ctlHeadlineTest, PropertyBagRoundTrip)
{
    headline->SetDeviceTypeName("Corvex");
    headline->SetParam6Label("Tag");
    headline->SetDeviceState(static_cast<DeviceStateConstants>(5));
    headline->SetDeviceStateVisible(sscMaintenance, true);
    headline->SetDeviceStateToolTip(sscMaintenance, "Maintenance");
    headline->SetTextColumnWidth(1500);
    platform::PropertyBag bag;
    headline->Save(bag);
    // The entry names are checked literally, because a renamed entry would no longer be found in
    // bags saved before.
    EXPECT_EQ(platform::CStr(bag.ReadProperty("StdHeadline_DeviceTypeName")), "Corvex");
    EXPECT_EQ(platform::CLng(bag.ReadProperty("StdHeadline_DeviceState")), 5);

    auto copy = std::make_shared<ctlHeadline>();
    copy->Move(0, 0, 10905, 1095);
    copy->UserControl::Create(nullptr, &bag);
    EXPECT_EQ(copy->DeviceTypeName(), "Corvex");
    EXPECT_EQ(copy->Param6Label(), "Tag");
    EXPECT_EQ(copy->TextColumnWidth(), 1500);
    EXPECT_TRUE(copy->DeviceStateVisible(sscMaintenance));
    EXPECT_EQ(copy->DeviceStateToolTip(sscMaintenance), "Maintenance");
    copy->Unload();

    auto empty = std::make_shared<ctlHeadline>();
    auto dictionary = ShippedDictionary::Component();
    empty->PublishLanguage(dictionary);
    platform::PropertyBag none;
    empty->UserControl::Create(nullptr, &none);
    // A bag without the entry gives a column width of 0, whereas a control created without a bag
    // has 2000. The default "Device type name" is therefore cut to its first letter and the dots.
    EXPECT_EQ(empty->TextColumnWidth(), 0);
    EXPECT_EQ(empty->ValueLabel(1).Caption(), "D...");
    empty->Unload();
}

// The headline inside a loaded frameset, where it has a frame of its own in the browser.
class ctlHeadlineFramesetTest : public PaneFixture {};

TEST_F(ctlHeadlineFramesetTest, RegistersAndSpreadsTheLeftRowsOverItsFrame)
{
    LoadPanes();
    ASSERT_TRUE(headline());
    EXPECT_TRUE(headline()->Visible());
    // The frame is 80 px (1200 twips) high: rows of 220, gap (1200 - 660) / 4 = 135.
    headline()->SymmetricInView();
    // Three rows take 660 of the 1200 twips, and the remaining 540 are split into four equal gaps:
    // above, between and below the rows. Each row starts 220 + 135 = 355 below the one before it:
    // 135, 490, 845.
    EXPECT_EQ(headline()->ValueLabel(1).Top(), 135);
    EXPECT_EQ(headline()->ValueLabel(2).Top(), 490);
    EXPECT_EQ(headline()->ValueLabel(3).Top(), 845);
    EXPECT_EQ(headline()->CaptionLabel(3).Top(), 845);
    EXPECT_EQ(headline()->imgDevice().Top(), (1200 - headline()->imgDevice().Height()) / 2);
    // Hiding the pane has to reach its frame in the browser and not just the control, or an empty
    // strip would stay in the page.
    headline()->SetVisible(false);
    EXPECT_FALSE(browser().GetFrame("HeadLine")->Visible());
}

}  // namespace
}  // namespace wayfell::test
