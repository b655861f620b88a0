/*
 * Exercises the page helpers on small pages built from form tables: screen-order keys and the
 * sorted element list, pixel conversion, style-guide colours, lookup by parameter tag, and the
 * collection that holds the results. The fixture owns a data set whose element names equal the
 * controls' tags, so the fake site can link a control just by returning its tag. Pages have to
 * come from the fixture's Page function, because it also hands the data set to nested pages, which
 * dereference it when asked for their elements.
 */
#include <gtest/gtest.h>

#include "PageTestSupport.h"
#include "platform/core/FakeServices.h"
#include "platform/core/VbError.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "tolvane/pagehost/IPrivateGUIExtenstions.h"
#include "tolvane/pagehost/PageHelpers.h"

using namespace platform;
using namespace tolvane;
using namespace pagetest;

namespace {

// A nested page that reports its own parameter controls in screen order.
class NestedPage : public UserControl, public IPrivateGUIExtenstions {
public:
    NestedPage() : UserControl("NestedPage") {}
    static std::shared_ptr<Control> Make() { return std::make_shared<NestedPage>(); }

    std::shared_ptr<ComObject> GetParamHelpCtl() override { return nullptr; }
    void GetDisplayedParameters(ElementCollection& collPars) override
    {
        ++asked;
        // Appends to the caller's list, so these elements land behind whatever it already holds.
        // The context must be set by then, since it is dereferenced here.
        SortControlsByPosition(collPars, Controls(), *context, site, true);
    }

    runtime::DTMContext* context = nullptr;
    FakeSite site;
    int asked = 0;

protected:
    const FormTable& Form() const override
    {
        // Row order and screen order disagree: n1 lies at Top 500 and n2 at Top 100, so a sorted
        // result reads n2, n1.
        static const FormTable table = {Param("ctlN1", "", 500, 0, "n1"), Param("ctlN2", "", 100, 0, "n2")};
        return table;
    }
};

class PageHelpersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These names double as parameter tags, so a tag that a sorting test expects in its result
        // must be listed here.
        for (const char* n : {"a", "b", "c", "d", "e", "f", "n1", "n2", "x"}) AddElement(context, n);
        AddElement(context, "UsedStyleGuide", Variant(int32_t(0)));
    }
    std::shared_ptr<TestPage> Page(FormTable table)
    {
        auto page = std::make_shared<TestPage>(std::move(table));
        page->Create(nullptr);
        // The children exist only after Create, and Make takes no arguments, so a nested page gets
        // its data set at this point.
        for (const auto& c : page->Controls()) {
            if (auto* n = dynamic_cast<NestedPage*>(c.get())) n->context = &context;
        }
        return page;
    }
    void SetStyleGuide(const Variant& v)
    {
        context.Parameters().Item("UsedStyleGuide")->LetTransientValue(v);
    }

    // Collects the message boxes, which lets the lookup test read the prompt, title and buttons.
    FakeServices services;
    runtime::DTMContext context;
    FakeSite site;
};

// A control outside any container has the key Top + 5 * Left, so ctlB at Left 30 gives 5 * 30 =
// 150 and ties with ctlE at Top 150. The label is no parameter control and yields no element;
// ctlNoLink counts as linked until a test adds x to the site's unlinked set.
const FormTable kScreenPage = {
    Param("ctlA", "", 100, 0, "a"),  // key 100
    Param("ctlB", "", 0, 30, "b"),   // key 150
    {ControlKind::Frame, "fraOut", -1, "", 200, 1000, 4000, 2000},
    Param("ctlC", "fraOut", 0, 0, "c"),   // 50 * 1000 + 250 * 200 = 100000
    Param("ctlD", "fraOut", 10, 0, "d"),  // 100010
    Param("ctlE", "", 150, 0, "e"),       // 150, after ctlB in collection order
    Param("ctlDup", "", 0, 0, "a"),       // the element of ctlA again: keeps ctlA's place
    {ControlKind::Label, "lblA", -1, "", 0, 0, 500, 200},
    Param("ctlNoLink", "", 0, 0, "x"),
    Param("ctlF", "", 120, 0, "f"),  // between a and b
};

}  // namespace

TEST_F(PageHelpersTest, PositionKeysAsComputedForScreenOrder)
{
    auto page = Page(kScreenPage);
    const std::pair<const char*, float> keys[] = {{"ctlA", 100},    {"ctlB", 150}, {"ctlC", 100000},
                                                  {"ctlD", 100010}, {"ctlE", 150}, {"ctlF", 120}};
    for (const auto& [name, key] : keys)
        EXPECT_FLOAT_EQ(PositionKey(*page->Controls().Find(name)), key) << name;

    // Two frames deep: the inner frame's own Top/Left are weighed 50 and 250 too, the form adds nothing.
    auto nested = Page({{ControlKind::Frame, "fraA", -1, "", 30, 60, 4000, 4000},
                        {ControlKind::PictureBox, "picB", -1, "fraA", 2, 4, 2000, 2000},
                        Param("ctlX", "picB", 7, 1, "x")});
    // Worked out: 200 + 500 + 3000 + 7500 + 7 + 5 = 11212. The control's own Top and Left weigh 1
    // and 5, a fiftieth of what each container's count.
    EXPECT_FLOAT_EQ(PositionKey(*nested->Controls().Find("ctlX")),
                    50 * 4 + 250 * 2 + 50 * 60 + 250 * 30 + 7 + 5 * 1);
}

TEST_F(PageHelpersTest, ScreenOrderWithTiesInCollectionOrderAndDuplicatesKeptInPlace)
{
    auto page = Page(kScreenPage);
    // ctlNoLink has the key 0, so x would stand ahead of a if a control without a link were not
    // skipped.
    site.unlinked = {"x"};
    ElementCollection collPars;
    SortControlsByPosition(collPars, page->Controls(), context, site, true);
    // The keys behind this order are 100, 120, 150, 150, 100000 and 100010. The second control for
    // a has the key 0 but does not pull a forward.
    EXPECT_EQ(collPars.Keys(), (std::vector<std::string>{"a", "f", "b", "e", "c", "d"}));
    // The list shares the data set's own element instead of holding a copy.
    EXPECT_EQ(collPars.Item("c"), context.Parameters().Item("c"));
}

TEST_F(PageHelpersTest, ControlOrderWhenScreenOrderIsNotAsked)
{
    auto page = Page(kScreenPage);
    site.unlinked = {"x"};
    ElementCollection collPars;
    // With false the position keys play no part: f stays last although its key 120 lies between
    // those of a and b.
    SortControlsByPosition(collPars, page->Controls(), context, site, false);
    EXPECT_EQ(collPars.Keys(), (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
}

TEST_F(PageHelpersTest, EarlierItemsStayFirstAndNestedPagesFollow)
{
    auto page =
        Page({Param("ctlB", "", 300, 0, "b"),
              {ControlKind::UserControl, "ctlNested", -1, "", 0, 0, 3000, 3000, {}, &NestedPage::Make},
              Param("ctlA", "", 200, 0, "a")});
    ElementCollection collPars;
    // Entries already in the list are not sorted in with the new ones: x and e keep the order in
    // which they were added.
    collPars.Add(context.Parameters().Item("x"), "x");
    collPars.Add(context.Parameters().Item("e"), "e");
    SortControlsByPosition(collPars, page->Controls(), context, site, true);
    // The nested page sits at 0, 0, yet its elements come after a (200) and b (300), in the order
    // of its own sort.
    EXPECT_EQ(collPars.Keys(), (std::vector<std::string>{"x", "e", "a", "b", "n2", "n1"}));
}

TEST_F(PageHelpersTest, PageWithoutParameterControlsStillAsksNestedPages)
{
    auto page =
        Page({{ControlKind::Label, "lblA", -1, "", 0, 0, 500, 200},
              {ControlKind::UserControl, "ctlNested", -1, "", 0, 0, 3000, 3000, {}, &NestedPage::Make}});
    ElementCollection collPars;
    SortControlsByPosition(collPars, page->Controls(), context, site, true);
    EXPECT_EQ(collPars.Keys(), (std::vector<std::string>{"n2", "n1"}));
    // The key list alone might hide a repeated request, because an element that is already listed
    // is not added twice.
    EXPECT_EQ(page->Controls().Get<NestedPage>("ctlNested").asked, 1);
}

TEST(PageHelpers, PixelsToTwips)
{
    // One pixel is 15 twips. 2184 * 15 = 32760 still fits into 16 bits, while 2185 * 15 = 32775
    // exceeds 32767 and gives 0, as negative input does.
    const std::pair<int16_t, int16_t> cases[] = {{-32768, 0}, {-1, 0},       {0, 0},    {1, 15},
                                                 {100, 1500}, {2184, 32760}, {2185, 0}, {32767, 0}};
    for (const auto& [pixels, twips] : cases) EXPECT_EQ(PixelsToTwips(pixels), twips) << pixels;
}

TEST_F(PageHelpersTest, StyleGuideColoursByValue)
{
    EXPECT_EQ(StyleGuideDarkColor(), 12350265u);
    EXPECT_EQ(StyleGuideLightColor(), 15851979u);
    struct Case {
        Variant value;
        OleColor page, pageStandAlone, back;
        bool isPrivate;
    };
    // Values 0, 2 and 3 give the button face throughout. Value 1 is the private style, whose page
    // colour changes from light to dark when the page stands alone. The unlisted value 5 gives 0
    // for each colour.
    const Case cases[] = {
        {Variant(int32_t(0)), vbButtonFace, vbButtonFace, vbButtonFace, false},
        {Variant(int32_t(2)), vbButtonFace, vbButtonFace, vbButtonFace, false},
        {Variant(int32_t(3)), vbButtonFace, vbButtonFace, vbButtonFace, false},
        {Variant(int32_t(1)), 15851979, 12350265, 15851979, true},
        {Variant("1"), 15851979, 12350265, 15851979, true},  // compared as a number
        {Variant(int32_t(5)), 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CStr(c.value));
        SetStyleGuide(c.value);
        EXPECT_EQ(GetStyleGuidePageColor(context, false), c.page);
        EXPECT_EQ(GetStyleGuidePageColor(context, true), c.pageStandAlone);
        EXPECT_EQ(GetStyleGuideBackColor(context), c.back);
        EXPECT_EQ(IsPrivateStyleGuide(context), c.isPrivate);
    }
}

TEST_F(PageHelpersTest, ApplyStyleGuideColorsColoursTheListedKindsOnly)
{
    auto page = Page({{ControlKind::Label, "lblA"},
                      {ControlKind::Frame, "fraA"},
                      {ControlKind::CheckBox, "chkA"},
                      {ControlKind::CommandButton, "cmdA"},
                      {ControlKind::OptionButton, "optA"},
                      {ControlKind::Shape, "shpA"},
                      {ControlKind::PictureBox, "picA"},
                      Param("ctlA", "", 0, 0, "a"),
                      {ControlKind::TextBox, "txtA"},
                      {ControlKind::ComboBox, "cboA"}});
    // Reads the colours afresh on each call, in collection order, so that two snapshots compare
    // control by control.
    auto colours = [&] {
        std::vector<OleColor> v;
        for (const auto& c : page->Controls()) v.push_back(c->BackColor());
        return v;
    };
    const auto designed = colours();
    // The colour functions return 0 for this value, which would paint the controls black; applying
    // it has to leave the designed colours alone.
    SetStyleGuide(Variant(int32_t(5)));
    ApplyStyleGuideColors(context, page->Controls());
    EXPECT_EQ(colours(), designed);

    SetStyleGuide(Variant(int32_t(1)));
    ApplyStyleGuideColors(context, page->Controls());
    // The first eight rows of the form, lblA to ctlA, take the colour; the text box and the combo
    // box behind them keep the window background. The split goes by index, so it depends on the
    // row order above.
    std::vector<OleColor> expected(8, vbWhite);
    expected.push_back(vbWindowBackground);
    expected.push_back(vbWindowBackground);
    EXPECT_EQ(colours(), expected);

    // Applied on top of the white from the step before, so the eight controls must be recoloured
    // and not just left as designed.
    SetStyleGuide(Variant(int32_t(3)));
    ApplyStyleGuideColors(context, page->Controls());
    std::fill(expected.begin(), expected.begin() + 8, vbButtonFace);
    EXPECT_EQ(colours(), expected);
}

TEST_F(PageHelpersTest, FindControlByParameterTagFindsExactTagsOnly)
{
    auto page = Page(
        {{ControlKind::Label, "lblA"}, Param("ctlA", "", 0, 0, "G/elem"), Param("ctlB", "", 0, 0, "G/elem")});
    // Two controls carry this tag; comparing addresses shows that the first in collection order is
    // returned.
    EXPECT_EQ(&FindControlByParameterTag("G/elem", page->Controls()), page->Controls().Find("ctlA"));
    EXPECT_TRUE(services.messageBox->calls.empty());

    // Wrong case, an unknown name and an empty tag. The label has no tag at all and must not match
    // the empty one.
    for (const std::string tag : {"g/ELEM", "G/missing", ""}) {
        SCOPED_TRACE(tag);
        // Cleared on each pass so that the size check below counts one message per failed lookup.
        services.messageBox->calls.clear();
        try {
            (void)FindControlByParameterTag(tag, page->Controls()).Top();
            ADD_FAILURE() << "found a control";
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number(), 91);
            EXPECT_EQ(e.Description(), "No control for " + tag + " found");
        }
        ASSERT_EQ(services.messageBox->calls.size(), 1u);
        EXPECT_EQ(services.messageBox->calls[0].prompt, "No control for " + tag + " found");
        EXPECT_EQ(services.messageBox->calls[0].title, "Citical Error");
        EXPECT_EQ(services.messageBox->calls[0].buttons, vbCritical);
    }
}

TEST(ElementCollection, VbCollectionRules)
{
    ElementCollection c;
    auto e = std::make_shared<clsDataElement>();
    c.Add(e, "One");
    // The position is 1-based and means "before", so Two goes ahead of One. The same element may
    // sit under several keys; only the keys must differ.
    c.Add(e, "Two", 1);
    EXPECT_EQ(c.Keys(), (std::vector<std::string>{"Two", "One"}));
    EXPECT_TRUE(c.Contains("ONE"));
    // Gives the error number, or 0 if nothing was thrown. An exception of another type passes
    // through and fails the test.
    auto error = [&](auto&& f) {
        try {
            f();
        } catch (const VbError& x) {
            return x.Number();
        }
        return 0;
    };
    // Keys ignore case, so "one" collides with "One" and raises 457. With two entries, position 3
    // is no place to insert before (5) and no entry to read (9).
    EXPECT_EQ(error([&] { c.Add(e, "one"); }), 457);
    EXPECT_EQ(error([&] { c.Add(e, "Three", 3); }), 5);
    EXPECT_EQ(error([&] { (void)c.Item(3); }), 9);
    // The refused additions must not have changed the collection.
    EXPECT_EQ(c.Count(), 2);
}
