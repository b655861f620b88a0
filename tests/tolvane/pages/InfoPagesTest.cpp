// The device and service information, local display, display measuring and HART variable pages on
// the uploaded session: what they read and show, how their rows are laid out and which member of an
// alternative row the device rules leave visible; and a picture of every page.
#include <gtest/gtest.h>

#include <QPixmap>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "frame/host/TransactionLog.h"
#include "frame/sim/ObjectStore.h"
#include "paramix/ctlParamSite.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbString.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Label.h"
#include "runtime/GUIManager.h"
#include "runtime/ParameterCollection.h"
#include "tests/support/TestTmp.h"
#include "tolvane/datamodel/LanguageHelpers.h"
#include "tolvane/dtm/IPrivatePrint.h"
#include "tolvane/pagehost/ProjectHelpers.h"
#include "tolvane/pagehost/clsParamLink.h"
#include "tolvane/pages/PageSessionRig.h"
#include "tolvane/pages/common/AlternativeRows.h"
#include "tolvane/pages/info/Service_Info.h"
#include "tolvane/pages/info/anzeige.h"
#include "tolvane/pages/info/geraeteinfo.h"
#include "tolvane/pages/info/graphic_page.h"
#include "tolvane/pages/info/io_HART_A.h"
#include "tolvane/pages/info/io_HART_C.h"
#include "tolvane/pages/info/messwertseite_1.h"
#include "tolvane/pages/info/messwertseite_2.h"
#include "wayfell/frame/IPrivateGUIReadWriteSaveLoad.h"

namespace pagetest {
namespace {

using platform::Variant;

// These tags are handed whole, slash included, to Session().Element(). The tests change the
// elements behind them and then look at what the rows show or which of them stay visible.
constexpr const char* kCommunication = "p43333_32_communication_select/p43333_32_communication_select";
constexpr const char* kCounter1 = "p43330_32_zaehler_1_auswahl/p43330_32_zaehler_1_auswahl";
constexpr const char* kHardwareA = "p42096_32_hardware_a/p42096_32_hardware_a";
constexpr const char* kHardwareB = "p42097_32_hardware_b/p42097_32_hardware_b";
constexpr const char* kHardwareD = "p42099_32_hardware_d/p42099_32_hardware_d";
constexpr const char* kMeasurementA = "p42103_32_messwert_klemme_a/p42103_32_messwert_klemme_a";
constexpr const char* kScalingMode = "p14400_32_skalierungsmode_grafik/p14400_32_skalierungsmode_grafik";
constexpr const char* kLine1Page1 = "p42300_32_display_1_v_objektnummer/p42300_32_display_1_v_objektnummer";
constexpr const char* kFunctionPage1 = "p42325_32_display_1_darstellung/p42325_32_display_1_darstellung";
constexpr const char* kFunctionPage2 = "p42375_32_display_2_darstellung/p42375_32_display_2_darstellung";

std::filesystem::path PictureFolder()
{
    return testsupport::TestTmp();
}

// What a row shows: the list text of a list, the value text of any other row.
std::string Shown(paramix::ctlParameter& row)
{
    // A list row's Value is a number: the language row of the display page takes 1 and shows
    // "German". The text therefore has to come from the combo box, and only rows without one fall
    // through to their value.
    if (row.cboValue()) return row.cboValue()->Text();
    return platform::Trim(platform::CStr(row.Value()));
}

// An element value changed as an edit changes it (the rules run and the pages are told). When the test
// ends every value goes back first and then each element is announced in the order of the first edits,
// so that the rules decide on the state as it was.
class Edits {
public:
    // The tests declare their Edits after the PlacedPage, so this destructor runs while the page
    // still exists and the page follows the announcements below.
    ~Edits()
    {
        // A tag edited twice has two entries, the second holding the value of the first edit.
        // Walking backwards writes the oldest value last: for an original value X edited to 1 and
        // then 3, the entries are X and 1, so 1 goes in first and X stays.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
            Session().Element(it->first)->LetTransientValue(it->second);
        std::vector<std::string> announced;
        for (const auto& [tag, value] : saved_) {
            // Several entries can carry the same tag. It is announced once, at the place of its
            // first entry, since its final value is already in.
            if (std::find(announced.begin(), announced.end(), tag) != announced.end()) continue;
            announced.push_back(tag);
            Session().Context().Parameters().NotifyChanged(Session().Element(tag), "");
        }
    }
    void Change(const std::string& tag, const Variant& value)
    {
        // The old value has to be saved before the new one goes in, otherwise the destructor would
        // put back the edited value.
        saved_.emplace_back(tag, Session().Element(tag)->TransientValue);
        auto element = Session().Element(tag);
        element->LetTransientValue(value);
        Session().Context().Parameters().NotifyChanged(element, "");
    }
    // Set without announcing: a value the rules read when a later change runs them.
    void Quietly(const std::string& tag, const Variant& value)
    {
        // Saved like an announced edit, so the value also goes back at the end, and at that point
        // the element is announced as well.
        saved_.emplace_back(tag, Session().Element(tag)->TransientValue);
        Session().Element(tag)->TransientValue = value;
    }

private:
    // One entry for each edit, not for each tag, in the order the edits were made. Both walks in
    // the destructor rely on that order.
    std::vector<std::pair<std::string, Variant>> saved_;
};

// Contents of device objects, put back by Restore (a read then takes them into the model again).
class DeviceObjects {
public:
    // The contents are copied here, so the object has to be built before the test writes to the
    // device. Nothing is put back on destruction: a test calls Restore itself and then reads the
    // page again.
    explicit DeviceObjects(std::vector<std::pair<uint16_t, uint8_t>> objects)
    {
        for (auto [number, sub] : objects) saved_.push_back({number, sub, Find(number, sub).data});
    }
    void Restore()
    {
        for (const Saved& s : saved_) Find(s.number, s.sub).data = s.data;
    }

private:
    struct Saved {
        uint16_t number;
        uint8_t sub;
        std::vector<uint8_t> data;
    };
    // The number and sub-number must exist in the simulated device's store, because the result of
    // the lookup is dereferenced. The reference leads into the store, which is how Restore writes
    // the old bytes back in place.
    static frame::ObjectStore::Object& Find(uint16_t number, uint8_t sub)
    {
        return *Session().Device().Objects().Find(number, sub);
    }
    std::vector<Saved> saved_;
};

// The indexes of the visible parameter rows whose Top is `top`.
template <typename Page>
std::vector<int> VisibleAt(PlacedPage<Page>& p, platform::Twips top)
{
    // Tops are compared exactly, in twips. Alternatives share one Top, so visibility is what tells
    // them apart: at 1440 on the first measuring page stand rows 2 to 11, 28 and 29, and
    // measurement 20 leaves 9 and 10. The order is that of the control array, so a test expecting
    // several rows sorts first.
    std::vector<int> shown;
    for (platform::Control* c : p.page->Controls().Array("ctlParameter"))
        if (c->Visible() && c->Top() == top) shown.push_back(c->Index());
    return shown;
}

// ReadParameter and WriteParameter start an exchange that goes on while RunUntil runs. Rows,
// failures and the log are looked at only after this wait, and its result is asserted so that an
// exchange that never ends is not taken for a finished one.
template <typename Page>
bool WaitForReadWrite(PlacedPage<Page>& p)
{
    return Session().RunUntil([&] { return !p.page->ReadWrite()->IsBusy(); });
}

// The host is grabbed, not the page, so the picture shows the page as placed in it. A failed
// ASSERT leaves only this helper; the calling test goes on.
template <typename Page>
void SavePicture(PlacedPage<Page>& p, const std::string& name)
{
    QPixmap picture = p.host.grab();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QString::fromStdString((PictureFolder() / ("h32-" + name + ".png")).string())));
}

// Every visible row shows its element's label, never its design text or tag.
template <typename Page>
void ExpectElementLabels(PlacedPage<Page>& p, const std::string& page)
{
    // The loop does not ask for Visible, so alternatives that are hidden at the moment are checked
    // too; a later rule may show them.
    for (platform::Control* c : p.page->Controls().Array("ctlParameter")) {
        auto& row = dynamic_cast<paramix::ctlParameter&>(*c);
        auto link = std::dynamic_pointer_cast<tolvane::clsParamLink>(p.page->Site().GetParamLink(row));
        ASSERT_NE(link, nullptr) << page << " " << row.Index();
        // The link and its element have to be there before the label is compared, since both are
        // dereferenced below.
        ASSERT_NE(link->Element(), nullptr) << page << " " << row.Index();
        EXPECT_FALSE(link->bOnlineMode) << page << ": the offline order";
        EXPECT_FALSE(row.LabelText().empty()) << page << " " << row.ParameterTag();
        EXPECT_EQ(row.LabelText(), link->Element()->Label) << page << " " << row.ParameterTag();
        // Tags such as p42300_32_display_1_v_objektnummer contain underscores, so an underscore in
        // a label is taken as a sign that a tag or design text was left standing.
        EXPECT_EQ(row.LabelText().find('_'), std::string::npos) << page << " " << row.ParameterTag();
        // The caption is compared with the full label text only for a negative label width, such
        // as the -50 on the display page. With a width of 0 a row shows no label, and for a
        // positive one the caption is left unchecked.
        if (row.LabelWidth() < 0) {
            EXPECT_EQ(row.lblLabel().Caption(), row.LabelText()) << page << ": the label is not cut";
        }
    }
}

// Adds nothing to SessionTest; it gives the page tests a suite name of their own.
class InfoPages : public SessionTest {};

// Works on two instances. The one from the class registry shows that the name leads to the
// expected class with its interfaces and that it lists its parameters before Init; the placed one
// is then set up, checked and photographed.
template <typename Page>
void CheckPage(const char* name)
{
    // A failed ASSERT in here returns from this call only, so the caller goes on to the next page.
    // The trace puts the page's name on each failure.
    SCOPED_TRACE(name);
    const auto object = platform::ClassRegistry::Global().Create(std::string("Tolvane.") + name);
    ASSERT_NE(object, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Page>(object), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<wayfell::IPrivateGUIReadWriteSaveLoad>(object), nullptr);
    const auto print = std::dynamic_pointer_cast<tolvane::IPrivatePrint>(object);
    ASSERT_NE(print, nullptr);
    EXPECT_FALSE(print->GetParameters("").empty()) << "printable before Init";

    PlacedPage<Page> p(660, 580);
    ASSERT_TRUE(p.Init());
    // Set-up must not put up a message: a missing control of an alternative row, for one, would be
    // reported that way.
    EXPECT_TRUE(Session().Messages().calls.empty());
    EXPECT_TRUE(p.page->ReadWrite()->IsInitialized());
    ExpectElementLabels(p, name);
    EXPECT_EQ(p.page->Controls().Find("Shape", 0)->Top(), 0);
    // The host is 660 pixels wide and a pixel is 15 twips, so the page is 9900 wide. The shape
    // reaches 10 further, to 9910.
    EXPECT_EQ(p.page->Controls().Find("Shape", 0)->Width(), 660 * 15 + 10);
    SavePicture(p, name);
}

TEST_F(InfoPages, EachIsCreatedByItsProgIdAndShowsItsElementsLabels)
{
    CheckPage<tolvane::geraeteinfo>("geraeteinfo");
    CheckPage<tolvane::Service_Info>("Service_Info");
    CheckPage<tolvane::anzeige>("anzeige");
    CheckPage<tolvane::graphic_page>("graphic_page");
    CheckPage<tolvane::messwertseite_1>("messwertseite_1");
    CheckPage<tolvane::messwertseite_2>("messwertseite_2");
    CheckPage<tolvane::io_HART_A>("io_HART_A");
    CheckPage<tolvane::io_HART_C>("io_HART_C");
}

TEST_F(InfoPages, DeviceInformationReadsTagOrderCodeAndSerialNumbers)
{
    PlacedPage<tolvane::geraeteinfo> p;
    ASSERT_TRUE(p.Init());
    EXPECT_EQ(Shown(p.Row(0)), kDeviceTag);
    frame::SimulatedDevice& device = Session().Device();
    // Taken before the device is changed, since the constructor copies what the four objects hold
    // at this point.
    DeviceObjects saved({{14004, 33}, {32518, 29}, {32514, 33}, {32516, 29}});
    ASSERT_TRUE(device.SetObjectText(14004, 33, "FT-101"));
    ASSERT_TRUE(device.SetObjectText(32518, 29, "TX52011200"));
    ASSERT_TRUE(device.SetObjectText(32514, 33, "S1234567"));
    // The number is stored with its low byte first: 40 E2 01 00 is 0x0001E240, which is 123456,
    // the text expected in row 3.
    device.Objects().Find(32516, 29)->data = {0x40, 0xE2, 0x01, 0x00};
    // Marked after Init and after the device was prepared, so that the count below covers the
    // requests of this one read.
    const testsupport::LogMark before = Session().MarkLog();

    ASSERT_TRUE(p.page->ReadParameter());
    ASSERT_TRUE(WaitForReadWrite(p));

    EXPECT_TRUE(p.page->ReadWrite()->LastFailures().empty());
    EXPECT_EQ(Shown(p.Row(0)), "FT-101");
    EXPECT_EQ(Shown(p.Row(1)), "TX52011200");
    EXPECT_EQ(Shown(p.Row(2)), "S1234567");
    EXPECT_EQ(Shown(p.Row(3)), "123456");
    EXPECT_EQ(before.Count("TX "), 4u) << "one request for each of the four objects";
    SavePicture(p, "geraeteinfo-after-read");

    // Restoring changes the device only. The second read brings the old tag back into the model
    // and the row; without it the session would keep "FT-101", while this test itself starts by
    // expecting kDeviceTag.
    saved.Restore();
    ASSERT_TRUE(p.page->ReadParameter());
    ASSERT_TRUE(WaitForReadWrite(p));
    EXPECT_EQ(Shown(p.Row(0)), kDeviceTag);
}

TEST_F(InfoPages, ServiceInformationReadsTheDetectedOrderCode)
{
    PlacedPage<tolvane::Service_Info> p;
    ASSERT_TRUE(p.Init());
    DeviceObjects saved({{32521, 29}});
    ASSERT_TRUE(Session().Device().SetObjectText(32521, 29, "TX52019900"));
    ASSERT_TRUE(p.page->ReadParameter());
    ASSERT_TRUE(WaitForReadWrite(p));

    EXPECT_TRUE(p.page->ReadWrite()->LastFailures().empty());
    EXPECT_EQ(Shown(p.Row(1)), "TX52019900");
    // The read has to reach the element in the data set too, not only the row on the page.
    EXPECT_EQ(platform::Trim(platform::CStr(
                  Session().Element("TC_C_Number_Detected/C_NUMBER_DETECTED")->TransientValue)),
              "TX52019900");
    SavePicture(p, "Service_Info-after-read");

    saved.Restore();
    ASSERT_TRUE(p.page->ReadParameter());
    ASSERT_TRUE(WaitForReadWrite(p));
}

// A Read asks the device for the objects behind the page's rows and nothing else.
template <typename Page>
long RequestsOfARead()
{
    // A failed Init, read or wait gives -1, which matches no expected count. The return value
    // takes the place of the ASSERT macros, which need a function returning void.
    PlacedPage<Page> p;
    if (!p.Init()) return -1;
    // Requests sent during Init lie before the mark and are not counted.
    const testsupport::LogMark before = Session().MarkLog();
    if (!p.page->ReadParameter() || !WaitForReadWrite(p)) return -1;
    return static_cast<long>(before.Count("TX "));
}

TEST_F(InfoPages, AReadAsksForThePagesOwnObjectsOnly)
{
    EXPECT_EQ(RequestsOfARead<tolvane::Service_Info>(), 1);
    EXPECT_EQ(RequestsOfARead<tolvane::anzeige>(), 2);
    EXPECT_EQ(RequestsOfARead<tolvane::graphic_page>(), 3) << "the y range's two values are one object";
}

TEST_F(InfoPages, DisplayPageLaysItsRowsOutAtSetUpAndKeepsThemOnResize)
{
    PlacedPage<tolvane::anzeige> p;
    ASSERT_TRUE(p.Init());
    // Pairs of row index and Top. A row is 315 high, so the first ends at 450 + 315 = 765 and
    // leaves 30 twips to the next at 795.
    for (auto [index, top] : {std::pair{0, 450}, std::pair{2, 795}}) {
        EXPECT_EQ(p.Row(index).Left(), 315) << index;
        EXPECT_EQ(p.Row(index).Top(), top) << index;
        EXPECT_EQ(p.Row(index).Width(), 4000) << index;
        EXPECT_EQ(p.Row(index).Height(), 315) << index;
        EXPECT_EQ(p.Row(index).LabelWidth(), -50) << index;
    }
    EXPECT_EQ(Shown(p.Row(0)), "English");
    EXPECT_EQ(Shown(p.Row(2)), "Meas. page 1");

    // 500 by 400 pixels in twips, that is 7500 by 6000. The shape follows to 7510 while the rows
    // keep their places.
    p.page->Move(0, 0, 500 * 15, 400 * 15);
    EXPECT_EQ(p.page->Controls().Find("Shape", 0)->Width(), 500 * 15 + 10);
    EXPECT_EQ(p.Row(2).Top(), 795) << "a resize does not move the rows";
}

TEST_F(InfoPages, DisplayPageWritesLanguageAndStandardPageWithTheirBytesOnTheWire)
{
    PlacedPage<tolvane::anzeige> p;
    ASSERT_TRUE(p.Init());
    // SetValue changes what the row holds and shows; the device learns of it only with the
    // WriteParameter below. The log is marked in between, so it starts with the write.
    p.Row(0).SetValue(Variant(int16_t{1}));
    p.Row(2).SetValue(Variant(int16_t{3}));
    EXPECT_EQ(Shown(p.Row(0)), "German");
    const testsupport::LogMark before = Session().MarkLog();

    ASSERT_TRUE(p.page->WriteParameter());
    ASSERT_TRUE(WaitForReadWrite(p));

    EXPECT_TRUE(p.page->ReadWrite()->LastFailures().empty());
    const std::vector<std::string> sent = before.Lines("TX ");
    const auto has = [&](const std::string& start) {
        // rfind with start position 0 can match only at the beginning, so this is a prefix test.
        // Whatever follows the value byte in a line is not compared, and neither is the order of
        // the two commands.
        return std::any_of(sent.begin(), sent.end(),
                           [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    };
    // The sent lines are gathered for the failure message, so a mismatch shows what went out
    // instead.
    std::string all;
    for (const auto& l : sent) all += l + "\n";
    // Object command: object number, sub-number, write marker and the one-byte value.
    EXPECT_TRUE(has("TX 128 38 00 21 C1 01 01")) << all;
    // The object number goes high byte first: 38 00 above is 14336 and A8 9A here is 43162. 21 is
    // sub-number 33, and the last byte is the value, 1 for the language and 3 for the standard
    // page.
    EXPECT_TRUE(has("TX 128 A8 9A 21 C1 01 03")) << all;
    EXPECT_EQ(Session().Device().Objects().Find(14336, 33)->data, std::vector<uint8_t>{1});

    // Both rows are set to 0 and written once more, because the values 1 and 3 would otherwise
    // stay on the simulated device after the test.
    p.Row(0).SetValue(Variant(int16_t{0}));
    p.Row(2).SetValue(Variant(int16_t{0}));
    ASSERT_TRUE(p.page->WriteParameter());
    ASSERT_TRUE(WaitForReadWrite(p));
}

// The sign and the range rows 9 and 10 appear with mode 0 and go with mode 1. Mode 5 is tried
// after each of the two, so a page that forced the sign on or off for an unknown mode would fail
// in one of the two places.
TEST_F(InfoPages, GraphicPageSignFollowsTheScalingMode)
{
    PlacedPage<tolvane::graphic_page> p;
    ASSERT_TRUE(p.Init());
    platform::Control& sign = *p.page->Controls().Find("DblValBinder", 0);
    EXPECT_EQ(sign.Caption(), " \xC2\xB1");
    EXPECT_TRUE(sign.Visible());

    Edits edits;
    struct Case {
        int16_t mode;
        bool signShown;
        bool rangeShown;
    };
    // Mode 5 is none the page knows: the sign stays as the last mode left it.
    for (const Case& c :
         {Case{1, false, false}, Case{5, false, false}, Case{0, true, true}, Case{5, true, true}}) {
        // For 0 and 1 the list index equals the mode, so they can be picked in the list. Mode 5
        // goes in through the element and its announcement instead.
        if (c.mode == 1 || c.mode == 0) {
            p.Row(2).cboValue()->SetListIndex(c.mode);  // the user's choice in the list
        } else {
            edits.Change(kScalingMode, Variant(c.mode));
        }
        EXPECT_EQ(sign.Visible(), c.signShown) << c.mode;
        // The table's rangeShown is not compared for mode 5; only the sign is checked there.
        if (c.mode != 5) {
            EXPECT_EQ(p.Row(9).Visible(), c.rangeShown) << c.mode;
            EXPECT_EQ(p.Row(10).Visible(), c.rangeShown) << c.mode;
        }
    }
}

// Row positions after set-up: the measuring pages' rows, alternatives on their row's Top.
TEST_F(InfoPages, MeasuringPagesStandEveryRowOnItsLine)
{
    // Row index to Top, on a grid of 360 twips. Rows with the same Top are alternatives of one
    // line or its left and right halves.
    const std::map<int, int> tops = {{0, 360},   {1, 1080},  {9, 1440},  {2, 1440},  {4, 1440},  {6, 1440},
                                     {8, 1440},  {28, 1440}, {10, 1440}, {3, 1440},  {5, 1440},  {7, 1440},
                                     {11, 1440}, {29, 1440}, {12, 1800}, {13, 1800}, {14, 2160}, {15, 2160},
                                     {16, 2520}, {17, 2880}, {18, 2880}, {19, 2880}, {20, 3600}, {21, 3600},
                                     {26, 3600}, {22, 3960}, {23, 4680}, {24, 4680}, {27, 4680}, {25, 5040}};
    // The rows of the right half; an index not listed here stands at 360. A left row ends at 360 +
    // 4305 = 4665, which leaves 495 twips before the right half at 5160.
    const std::map<int, int> lefts = {{10, 5160}, {3, 5160},  {5, 5160},  {7, 5160},
                                      {11, 5160}, {29, 5160}, {13, 5160}, {15, 5160}};
    PlacedPage<tolvane::messwertseite_1> first;
    PlacedPage<tolvane::messwertseite_2> second;
    // Two pages are open on the session at once, so each gets an identifier of its own.
    ASSERT_TRUE(first.Init("{first}"));
    ASSERT_TRUE(second.Init("{second}"));
    for (auto [index, top] : tops) {
        const int left = lefts.count(index) ? lefts.at(index) : 360;
        EXPECT_EQ(first.Row(index).Top(), top) << index;
        EXPECT_EQ(second.Row(index).Top(), top) << index;
        EXPECT_EQ(first.Row(index).Left(), left) << index;
        EXPECT_EQ(first.Row(index).Width(), left == 360 ? 4305 : 3660) << index;
    }
    EXPECT_EQ(second.Row(30).Top(), 1080) << "page 2's second source of line 1";
    EXPECT_EQ(first.page->Controls().Find("ctlParameter", 30), nullptr);
    // The "..." of the range line has index 6 on the first page and index 5 on the second. Both
    // pages have both labels, so the index to look for depends on the page.
    EXPECT_EQ(first.page->Controls().Find("Label1", 6)->Top(), 1440);
    EXPECT_EQ(second.page->Controls().Find("Label1", 5)->Top(), 1440);
    // The two pages have different types; the cast to their common base lets one loop check both.
    for (auto* page : {static_cast<tolvane::DevicePage*>(first.page.get()),
                       static_cast<tolvane::DevicePage*>(second.page.get())}) {
        EXPECT_EQ(page->Controls().Find("Label1", 5)->Caption(), "...");
        EXPECT_EQ(page->Controls().Find("Label1", 6)->Caption(), "...");
        EXPECT_EQ(page->Controls().Find("DblValBinder", 0)->Caption(), " \xC2\xB1");
    }
}

TEST_F(InfoPages, AnAlternativeRowWithoutItsControlFailsWithTheMessage)
{
    PlacedPage<tolvane::messwertseite_1> p;
    ASSERT_TRUE(p.Init());
    // The first member exists, as row 1 at 1080, and the second does not. The failure therefore
    // comes after a member was found, and the last check shows that this row keeps its place.
    const std::vector<tolvane::AlternativeRow> rows = {{kLine1Page1, "p_missing/p_missing"}};
    EXPECT_ANY_THROW(tolvane::AlignAlternativeRows(rows, p.page->Controls()));
    ASSERT_EQ(Session().Messages().calls.size(), 1u);
    EXPECT_NE(Session().Messages().calls[0].prompt.find("p_missing/p_missing"), std::string::npos);
    EXPECT_EQ(p.Row(1).Top(), 1080) << "the members found before stay";
}

TEST_F(InfoPages, MeasuringPageRangeRowShowsThePairOfTheFirstLinesMeasurement)
{
    PlacedPage<tolvane::messwertseite_1> p;
    ASSERT_TRUE(p.Init());
    Edits edits;
    struct Case {
        int16_t measurement;
        std::vector<int> shown;
    };
    // Each pair is a left and a right row of the range line: for 20, row 9 at Left 360 and row 10
    // at 5160. The indexes of a pair need not be neighbours, as 8 and 11 show. 99 has no pair, so
    // the line is empty.
    const Case cases[] = {{20, {9, 10}}, {21, {2, 3}},   {22, {4, 5}}, {23, {6, 7}},
                          {24, {8, 11}}, {25, {28, 29}}, {99, {}}};
    for (const Case& c : cases) {
        edits.Change(kLine1Page1, Variant(c.measurement));
        // VisibleAt returns the order of the control array, so both sides are sorted and only the
        // set of rows counts.
        std::vector<int> shown = VisibleAt(p, 1440);
        std::sort(shown.begin(), shown.end());
        std::vector<int> expected = c.shown;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected) << c.measurement;
        EXPECT_TRUE(p.page->Controls().Find("Label1", 6)->Visible()) << "the \"...\" stays";
        EXPECT_EQ(p.Row(12).Top(), 1800) << "the rows below stay";
    }
}

TEST_F(InfoPages, MeasuringPageLinesFollowTheFunctionAndTheCounterSelection)
{
    PlacedPage<tolvane::messwertseite_1> p;
    ASSERT_TRUE(p.Init());
    Edits edits;
    // The counter selection is in place before the function changes, so the rules run by the
    // function change find it.
    edits.Change(kCounter1, Variant(int16_t{1}));
    edits.Change(kFunctionPage1, Variant(int16_t{1}));
    EXPECT_EQ(VisibleAt(p, 2880), std::vector<int>{17});
    EXPECT_TRUE(VisibleAt(p, 3600).empty());
    EXPECT_TRUE(VisibleAt(p, 4680).empty());
    EXPECT_TRUE(VisibleAt(p, 5040).empty());

    // Function 3 fills the lines that function 1 left empty, and at 2880 row 19 takes the place of
    // row 17.
    edits.Change(kFunctionPage1, Variant(int16_t{3}));
    EXPECT_EQ(VisibleAt(p, 2880), std::vector<int>{19});
    EXPECT_EQ(VisibleAt(p, 3600), std::vector<int>{20});
    EXPECT_EQ(VisibleAt(p, 4680), std::vector<int>{23});
    EXPECT_EQ(VisibleAt(p, 5040), std::vector<int>{25});

    edits.Change(kCounter1, Variant(int16_t{3}));
    // The function goes to 2 and back to 3, so that the last step is a real change of value made
    // under counter selection 3. Rows 26 and 27 then stand where 20 and 23 stood under selection
    // 1.
    edits.Change(kFunctionPage1, Variant(int16_t{2}));
    edits.Change(kFunctionPage1, Variant(int16_t{3}));
    EXPECT_EQ(VisibleAt(p, 3600), std::vector<int>{26}) << "the third members in the first members' places";
    EXPECT_EQ(VisibleAt(p, 4680), std::vector<int>{27});
}

TEST_F(InfoPages, SecondMeasuringPageUnderCounterSelection3ShowsItsSecondSourceOfLine1)
{
    PlacedPage<tolvane::messwertseite_2> p;
    ASSERT_TRUE(p.Init());
    EXPECT_FALSE(p.Row(30).Visible());
    Edits edits;
    edits.Change(kCounter1, Variant(int16_t{3}));
    edits.Change(kFunctionPage2, Variant(int16_t{3}));
    const std::vector<int> line1 = VisibleAt(p, 1080);
    EXPECT_NE(std::find(line1.begin(), line1.end(), 30), line1.end());
    EXPECT_TRUE(VisibleAt(p, 360).empty()) << "no function";
    EXPECT_TRUE(VisibleAt(p, 1440).empty()) << "no range";
    EXPECT_EQ(VisibleAt(p, 3600), std::vector<int>{26});
    EXPECT_EQ(VisibleAt(p, 4680), std::vector<int>{27});
}

TEST_F(InfoPages, HartOnTerminalAShowsTheSecondaryVariableTheTerminalDHardwareAllows)
{
    PlacedPage<tolvane::io_HART_A> p;
    ASSERT_TRUE(p.Init());
    EXPECT_EQ(p.Row(1).Top(), 720) << "the terminal-D copy moved up from 840";
    Edits edits;
    // Set quietly because it is only a condition: the rules read it when the hardware change in
    // the loop runs them.
    edits.Quietly(kCommunication, Variant(int16_t{1}));
    struct Case {
        int16_t hardware;
        std::vector<int> shown;
    };
    // Rows 0 and 1 share the line at 720. Hardware 2 shows row 1, hardware 3, 4, 5 and 7 show row
    // 0, and with 1 and 6 the line stays empty.
    for (const Case& c :
         {Case{2, {1}}, Case{3, {0}}, Case{4, {0}}, Case{5, {0}}, Case{7, {0}}, Case{1, {}}, Case{6, {}}}) {
        edits.Change(kHardwareD, Variant(c.hardware));
        EXPECT_EQ(VisibleAt(p, 720), c.shown) << c.hardware;
        EXPECT_EQ(VisibleAt(p, 1080), std::vector<int>{2}) << "the rows below do not move";
    }
    EXPECT_TRUE(p.Row(1).Locked());
    EXPECT_TRUE(p.Row(4).Locked()) << "the primary variable is not chosen here";

    // The row is locked against the user, yet its text has to change when the element it follows
    // does.
    edits.Change(kMeasurementA, Variant(int16_t{22}));
    EXPECT_EQ(Shown(p.Row(4)), "Mass flow") << "the PV follows terminal A's measurement";
}

TEST_F(InfoPages, HartOnTerminalCShowsTheSourcesOfTerminalsAAndB)
{
    PlacedPage<tolvane::io_HART_C> p;
    ASSERT_TRUE(p.Init());
    EXPECT_EQ(p.Row(2).Top(), 720);
    EXPECT_EQ(p.Row(10).Top(), 1080);
    EXPECT_EQ(p.Row(11).Top(), 1440);
    Edits edits;
    edits.Quietly(kCommunication, Variant(int16_t{2}));
    struct Case {
        const char* hardware;
        int16_t value;
        int16_t counter;
        platform::Twips row;
        std::vector<int> shown;
    };
    // The line compared is that of the changed terminal: A at 1080, B at 1440, D at 720. The
    // counter selection can decide between rows for the same hardware: A at 3 gives row 3 with
    // counter 1 and row 5 with counter 3; B at 4 gives row 7 with 1 and row 8 with 2.
    const Case cases[] = {
        {kHardwareA, 1, 1, 1080, {6}},  {kHardwareA, 2, 1, 1080, {10}}, {kHardwareA, 3, 1, 1080, {3}},
        {kHardwareA, 7, 2, 1080, {5}},  {kHardwareA, 3, 3, 1080, {5}},  {kHardwareB, 1, 1, 1440, {9}},
        {kHardwareB, 2, 1, 1440, {11}}, {kHardwareB, 4, 1, 1440, {7}},  {kHardwareB, 4, 2, 1440, {8}},
        {kHardwareD, 2, 1, 720, {2}},   {kHardwareD, 3, 1, 720, {0}},   {kHardwareD, 5, 3, 720, {1}},
        {kHardwareD, 6, 1, 720, {}},
    };
    for (const Case& c : cases) {
        // The counter goes in first and unannounced, so the hardware change that follows runs the
        // rules once with both values in place.
        edits.Quietly(kCounter1, Variant(c.counter));
        edits.Change(c.hardware, Variant(c.value));
        EXPECT_EQ(VisibleAt(p, c.row), c.shown) << c.hardware << " " << c.value << " counter " << c.counter;
        EXPECT_EQ(VisibleAt(p, 360), std::vector<int>{4});
    }
    SavePicture(p, "io_HART_C-terminal-A-frequency");
}

TEST_F(InfoPages, APageOpenedWhileLockedStartsDisabled)
{
    runtime::GUIManager& gui = Session().Context().GUIManager();
    // Locked before the page exists, so the page has to ask for the state during set-up; no notice
    // of the change can have reached it. The unlocking below does come as a change to an open
    // page.
    gui.SetLockState(true);
    PlacedPage<tolvane::io_HART_A> p;
    ASSERT_TRUE(p.Init());
    EXPECT_FALSE(p.Row(0).Enabled());
    EXPECT_FALSE(p.page->ReadWrite()->ControlEnabled());
    gui.SetLockState(false);
    EXPECT_TRUE(p.Row(0).Enabled());
    EXPECT_TRUE(p.page->ReadWrite()->ControlEnabled());
}

TEST_F(InfoPages, ALanguageNoticeRetranslatesTheLabelsBetweenTwoValues)
{
    PlacedPage<tolvane::messwertseite_2> p;
    ASSERT_TRUE(p.Init());
    platform::Control& range = *p.page->Controls().Find("Label1", 5);
    // The texts are spoiled first, because a SetLanguage that did nothing would otherwise pass
    // unnoticed.
    range.SetCaption("untranslated");
    p.Row(0).SetLabelText("untranslated");
    // 0x0409 is the Windows language identifier for US English, hence the English "Function"
    // below.
    p.page->SetLanguage(0x0409);
    EXPECT_EQ(range.Caption(), "...");
    EXPECT_EQ(p.Row(0).LabelText(), "Function");
}

// Every page class of the DTM.
constexpr const char* kEveryPage[] = {
    "ctlExample1",
    "ctlExample2",
    "ctlSimulation",
    "corvex",
    "quick_setup",
    "no_contents",
    "kalibrierung",
    "filter_prozesseingang",
    "selbsttest",
    "information",
    "hardware",
    "hart",
    "geraeteinfo",
    "Service_Info",
    "anzeige",
    "graphic_page",
    "messwertseite_1",
    "messwertseite_2",
    "io_HART_A",
    "io_HART_C",
    "einheiten",
    "sonderfunktionen",
    "service_parameters",
    "Password",
    "stromausgang_a",
    "stromausgang_b",
    "stromausgang_c",
    "frequenzausgang_a",
    "frequenzausgang_b",
    "frequenzausgang_d",
    "pulsausgang_a",
    "pulsausgang_b",
    "pulsausgang_d",
    "statusausgang_a",
    "statusausgang_b",
    "statusausgang_c",
    "statusausgang_d",
    "grenzwertschalter_a",
    "grenzwertschalter_b",
    "grenzwertschalter_c",
    "grenzwertschalter_d",
    "steuereingang_a",
    "steuereingang_b",
    "zaehler_1",
    "zaehler__1",
    "zaehler_2",
    "zaehler_3",
};

// A width of 0 hides the label; a negative width, such as -50, counts as shown.
bool RowShowsItsLabel(const paramix::ctlParameter& row)
{
    return row.LabelWidth() != 0 && !row.lblLabel().Caption().empty();
}

// The row whose label the value stands beside: on its line, to its left, of its own object first.
const tolvane::ProjectHelpers::PageRow* RowStoodBeside(
    const std::vector<tolvane::ProjectHelpers::PageRow>& rows, const tolvane::ProjectHelpers::PageRow& second)
{
    // Points into the caller's vector and is valid as long as that is; null when no labelled row
    // stands to the left on the same line.
    const tolvane::ProjectHelpers::PageRow* beside = nullptr;
    // The part of the element's name before the slash, or the whole name if it has none. Rows with
    // the same part belong to one object; a row without an element gets an empty string.
    const auto group = [](const tolvane::ProjectHelpers::PageRow& r) {
        return r.element ? r.element->Name.substr(0, r.element->Name.find('/')) : std::string();
    };
    for (const auto& row : rows) {
        const paramix::ctlParameter& p = *row.parameter;
        if (&row == &second || !RowShowsItsLabel(p) || p.Top() != second.parameter->Top() ||
            p.Left() >= second.parameter->Left())
            continue;
        const bool own = group(row) == group(second);
        // A row of the value's own object beats one of another object whatever the distance;
        // between rows of equal standing the one further right, so nearer to the value, wins. With
        // the value at 5160, an own row at 360 is taken before a foreign one at 3000, in whichever
        // order they come.
        if (!beside || (own && group(*beside) != group(second)) ||
            (own == (group(*beside) == group(second)) && p.Left() > beside->parameter->Left()))
            beside = &row;
    }
    return beside;
}

// Every row of every page with two values: messages name each value as the page shows it. The first
// value goes by the row's label; the second, which shows no label of its own, by the row's label and
// its place in the row, in every message (a page's Write, the load, a download, the close).
TEST_F(InfoPages, EveryValueOfEveryPageIsNamedInMessagesAsThePageShowsIt)
{
    runtime::DTMContext& context = Session().Context();
    int seconds = 0;
    for (const char* name : kEveryPage) {
        SCOPED_TRACE(name);
        // The page type is known only by name here, so the page is made through the registry and
        // placed by hand instead of by PlacedPage.
        const auto page =
            platform::ClassRegistry::Global().CreateAs<tolvane::DevicePage>(std::string("Tolvane.") + name);
        ASSERT_NE(page, nullptr);
        QWidget host;
        host.resize(660, 620);
        page->platform::UserControl::Create(&host);
        // The size of the host in twips: 9900 by 9300.
        page->Move(0, 0, 660 * 15.0f, 620 * 15.0f);
        page->SetShown(true);
        if (page->Widget()) page->Widget()->show();
        ASSERT_TRUE(page->Init("{rows}", "", Session().Dtm()));
        const auto rows = tolvane::ProjectHelpers::PageRows(page->Controls(), page->Site(), false);
        for (const auto& row : rows) {
            // A row without an element has no value that a message could name.
            if (!row.element) continue;
            const std::string named = tolvane::LanguageHelpers::ValueName(context, *row.element);
            // The name as the page works it out from its row and the name worked out from the
            // element alone must agree, since messages away from the page have no row to look at.
            EXPECT_EQ(tolvane::ProjectHelpers::ShownLabel(context, row), named);
            if (RowShowsItsLabel(*row.parameter)) {
                EXPECT_EQ(named, row.parameter->LabelText()) << row.element->Name;
                // A row with a label of its own is done here; the rest of the loop is for second
                // values.
                continue;
            }
            const auto* first = RowStoodBeside(rows, row);
            ASSERT_NE(first, nullptr) << row.element->Name << ": a value without a label beside no row";
            ++seconds;
            EXPECT_EQ(named, first->parameter->LabelText() + " (second value)")
                << row.element->Name << " row=\"" << first->element->Name << "\"";
        }
        page->PrepareToRelease();
        page->Unload();
    }
    // Guards against a loop that passes because it found no second values: at least 61 of them
    // must have been checked.
    EXPECT_GT(seconds, 60);
}

}  // namespace
}  // namespace pagetest
