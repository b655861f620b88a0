// The drawn background of the navigation tree, and a picture of the tree pane in the build folder
// (navtree_pane.png) for a person to look at.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>

#include "platform/core/TreeXml.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/TreeView.h"
#include "tests/wayfell/tree/NavTreeFixture.h"
#include "wayfell/tree/ProjectHelpers.h"
#include "wayfell/tree/TreeIcons.h"

using namespace platform;
using namespace wayfell;
using namespace wayfell::test;

namespace {

// Many(3) gives three sibling roots N0, N1 and N2 with the captions "Entry 0" to "Entry 2". A
// count of 0 gives the same text as an empty structure.
std::string Many(int count)
{
    std::string nodes;
    for (int i = 0; i < count; ++i)
        nodes +=
            R"(<node key="N)" + std::to_string(i) + R"(" caption="Entry )" + std::to_string(i) + R"("/>)";
    return TreeXml::WrapTreeviewXml(nodes);
}

// Counts the paints of a window.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Returning false below passes the event on to the watched widget, so counting a paint
        // does not suppress it.
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Builds the control straight from a property bag, without a frameset around it. A test fills the
// bag, calls Make, and then looks at the grabbed pixels or at the control's state.
class TreeDrawing : public ::testing::Test {
protected:
    void SetUp() override { wayfell::registerClasses(); }
    // Unloads the control a test leaves behind. Tests that loop over cases unload and reset it
    // themselves, hence the null check.
    void TearDown() override
    {
        if (tree) tree->Unload();
    }
    // Creates a fresh control of 200 by 160 pixels, loads it from the bag and shows it. The shared
    // pointer is overwritten, so a test that calls this a second time unloads the earlier control
    // first.
    void Make(const PropertyBag& bag)
    {
        tree = std::make_shared<ctlNavTree>();
        tree->Move(0, 0, PxToTwips(200), PxToTwips(160));
        static_cast<UserControl&>(*tree).Create(nullptr, &bag);
        tree->SetShown(true);
        tree->Widget()->show();
        // Handles the pending show and paint events, so that a test starts with a control that is
        // already on screen.
        QApplication::processEvents();
    }
    // Runs several passes because handling one event can post another, for example a paint that
    // asks for a further paint.
    static void Settle()
    {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }

    // Declared before the tree so that it is destroyed after it: members go in reverse order, and
    // the control must not outlive the services.
    FakeServices services;
    std::shared_ptr<ctlNavTree> tree;
};

// The bag holds both a structure and a background. After loading, neither the three nodes nor
// their text is left, so setting the identical text must not be taken for "nothing changed".
TEST_F(TreeDrawing, ReadingTheDrawingClearsNodesAndTheirTextSoTheSameTextBuildsThemAgain)
{
    const std::string text = Many(3);
    PropertyBag bag;
    bag.WriteProperty("TreeStructure", Variant(text));
    bag.WriteProperty("Background", Variant(int16_t{1}));
    Make(bag);
    EXPECT_EQ(tree->Tree().Count(), 0);
    EXPECT_EQ(tree->Structure(), TreeXml::WrapTreeviewXml(""));
    // N1 was in the bag's text but is not in the emptied structure, so the call returns an empty
    // text and builds nothing.
    EXPECT_EQ(tree->SetStructureBranch("", "key", "N1"), "");
    EXPECT_EQ(tree->Tree().Count(), 0);
    tree->SetStructure(text);
    EXPECT_EQ(tree->Tree().Count(), 3);
}

TEST_F(TreeDrawing, ColourBackgroundReplacesTheWindowColour)
{
    PropertyBag bag;
    bag.WriteProperty("Background", Variant(int16_t{fvColor}));
    // The colour value has red in its lowest byte, so 0x0000FF is pure red and is compared with
    // QColor(255, 0, 0) below.
    bag.WriteProperty("BackColor", Variant(int32_t{0x0000FF}));
    Make(bag);
    const QImage image = tree->Tree().PaintArea()->grab().toImage();
    // The tree has no nodes yet, so the middle pixel shows bare background.
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(255, 0, 0));

    // The nodes are still drawn over the background.
    tree->SetStructure(TreeXml::WrapTreeviewXml(R"(<node key="A" caption="WWWWWWWW"/>)"));
    const QRect text = tree->Tree().ItemTextRect(tree->Tree().Item(Variant(std::string("A"))));
    const QImage withNode = tree->Tree().PaintArea()->grab().toImage();
    // Scans one pixel row through the middle of the caption and counts what is not pure red. At
    // least six such pixels are needed, which the wide letters supply if the text is drawn on top
    // of the colour.
    int inked = 0;
    for (int x = text.left(); x < text.right(); ++x) {
        if (withNode.pixelColor(x, text.center().y()) != QColor(255, 0, 0)) ++inked;
    }
    EXPECT_GT(inked, 5);

    // A colour set after creation must reach the drawing too. The one node is at the top, so the
    // middle pixel is still background.
    tree->SetBackColor(0x00FF00);
    const QImage green = tree->Tree().PaintArea()->grab().toImage();
    EXPECT_EQ(green.pixelColor(green.width() / 2, green.height() / 2), QColor(0, 255, 0));
}

// The counterpart of the colour test: the same red is given, but with the kind fvgNone it must not
// show up in the middle of the pane.
TEST_F(TreeDrawing, WithoutBackgroundTheTreePaintsItself)
{
    PropertyBag bag;
    bag.WriteProperty("Background", Variant(int16_t{fvgNone}));
    bag.WriteProperty("BackColor", Variant(int32_t{0x0000FF}));
    Make(bag);
    const QImage image = tree->Tree().PaintArea()->grab().toImage();
    EXPECT_NE(image.pixelColor(image.width() / 2, image.height() / 2), QColor(255, 0, 0));
}

// The stored colour of the tree comes back with the bag; a colour the frameset gives overrides it.
TEST_F(TreeDrawing, TheStoredTreeColourComesBackUnlessTheFramesetGivesOne)
{
    PropertyBag first;
    first.WriteProperty("Background", Variant(int16_t{fvColor}));
    Make(first);
    // Read from the low byte up, this is red 0xCB = 203, green 0xE1 = 225 and blue 0xF1 = 241, the
    // pixel expected further down.
    tree->SetBackColor(0x00F1E1CB);
    PropertyBag stored;
    tree->Save(stored);
    tree->Unload();
    // Saving leaves the Background property out, so it has to be put back for the second control
    // to draw a colour at all.
    stored.WriteProperty("Background", Variant(int16_t{fvColor}));
    Make(stored);
    // The bag has no BackColor entry at this point, so the colour can come only from what the tree
    // saved.
    EXPECT_EQ(tree->BackColor(), 0x00F1E1CBu);
    const QImage image = tree->Tree().PaintArea()->grab().toImage();
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(203, 225, 241));

    tree->Unload();
    // Now the bag holds both the tree's saved colour and a BackColor entry, and the latter must
    // win.
    stored.WriteProperty("BackColor", Variant(int32_t{0x0000FF}));
    Make(stored);
    EXPECT_EQ(tree->BackColor(), 0x0000FFu);
}

// Once shown (Make shows it), the tree names a node whose text does not fit in a tool tip; a text that fits
// has none.
TEST_F(TreeDrawing, ANodeTextThatDoesNotFitShowsWholeAsAToolTip)
{
    Make(PropertyBag());
    const std::string longText = "Measuring range of the volume flow at terminal B, lower value";
    tree->SetStructure(TreeXml::WrapTreeviewXml(R"(<node key="S" caption="Short"/><node key="L" caption=")" +
                                                longText + R"("/>)"));
    TreeView& view = tree->Tree();
    const QPoint shortAt = view.ItemTextRect(view.Item(Variant(std::string("S")))).center();
    // The caption is wider than the 200 pixel pane, so the centre of its rectangle may lie outside
    // the view. A point 4 pixels in from the top left corner is on the visible part.
    const QPoint longAt = view.ItemTextRect(view.Item(Variant(std::string("L")))).topLeft() + QPoint(4, 4);
    // Stops here if the tips are off, since the empty tip expected for the short text would then
    // prove nothing.
    ASSERT_TRUE(view.ClippedTextTips());
    EXPECT_EQ(view.ToolTipAt(shortAt), "");
    EXPECT_EQ(view.ToolTipAt(longAt), longText);
    EXPECT_EQ(view.ToolTipAt(QPoint(4, view.PaintArea()->height() - 2)), "");  // below the nodes
}

// Covers two gradients that do not stay right when the content is scrolled, and the plain colour,
// which does. A background that repaints the whole window after a scroll must not set off an
// endless chain of paints.
TEST_F(TreeDrawing, ABackgroundFixedToTheWindowRepaintsOncePerScrollNotForEver)
{
    for (int kind : {fvGrdntRectVer, fvGrdntTri, fvColor}) {
        SCOPED_TRACE(kind);
        PropertyBag bag;
        bag.WriteProperty("Background", Variant(int16_t(kind)));
        Make(bag);
        // Forty entries need far more height than the 160 pixel pane has, which leaves room to
        // scroll.
        tree->SetStructure(Many(40));
        PaintCounter counter;
        tree->Tree().PaintArea()->installEventFilter(&counter);
        tree->Tree().PaintArea()->repaint();
        Settle();
        // The reference count is taken once the events have settled. If it is 1 here, it must
        // still be 1 after another idle round.
        const int afterPaint = counter.paints;
        Settle();
        EXPECT_EQ(counter.paints, afterPaint) << "the background asked for another paint by itself";

        tree->Tree().SetScroll(0, 40);
        Settle();
        // Asks for at least one more paint and not for an exact number; what matters is that the
        // count stops growing afterwards.
        EXPECT_GT(counter.paints, afterPaint);
        const int afterScroll = counter.paints;
        Settle();
        EXPECT_EQ(counter.paints, afterScroll);
        // The counter is local to this pass of the loop, so it is detached before the control is
        // unloaded and both go away.
        tree->Tree().PaintArea()->removeEventFilter(&counter);
        tree->Unload();
        tree.reset();
    }
}

// A missing picture file gives exactly one message. The kind stays a tiled picture, but without a
// picture there is nothing to draw, so Draws() is false.
TEST_F(TreeDrawing, APictureThatCannotBeReadIsReportedAndLeavesNoBackground)
{
    PropertyBag bag;
    bag.WriteProperty("Background", Variant(int16_t{fvPicturedTiled}));
    bag.WriteProperty("Picture", Variant(std::string("Wayfell/Pictures/NoSuchPicture.svg")));
    Make(bag);
    // An assertion, because the next line reads the first call and needs it to exist.
    ASSERT_EQ(services.messageBox->calls.size(), 1u);
    EXPECT_EQ(services.messageBox->calls[0].prompt, "Error: Unable to select bitmap into DC, 2");
    EXPECT_FALSE(tree->Drawing().Draws());
}

TEST_F(TreeDrawing, LookFollowsLinesAndButtons)
{
    struct Case {
        bool lines, buttons;
        int buttonSet;
        int style;
    };
    // The expected style adds up as 1, plus 4 with lines, plus 2 with buttons of set 0. Lines and
    // buttons with set 0 give 1 + 4 + 2 = 7, while set 1 drops the 2 and gives 5.
    const Case cases[] = {{true, true, 0, 7},  {true, true, 1, 5},  {true, false, 0, 5},
                          {false, true, 0, 3}, {false, true, 1, 1}, {false, false, 0, 1}};
    for (const Case& c : cases) {
        PropertyBag bag;
        bag.WriteProperty("HasLines", Variant(c.lines));
        bag.WriteProperty("HasButtons", Variant(c.buttons));
        bag.WriteProperty("ButtonSet", Variant(int16_t(c.buttonSet)));
        // Lines at the root are off in each case, which gives line style 0 whatever the other
        // settings are. Left out of the bag, the property gives 1.
        bag.WriteProperty("HasLinesAtRoot", Variant(false));
        Make(bag);
        EXPECT_EQ(tree->Style(), c.style) << c.lines << c.buttons << c.buttonSet;
        EXPECT_EQ(tree->LineStyle(), 0);
        tree->Unload();
        tree.reset();
    }
}

// With custom buttons every inserted node is marked: a node with children by state picture 1, a leaf
// by 0. Without them, or without buttons, no node gets a state picture.
TEST_F(TreeDrawing, CustomButtonsMarkTheNodesThatOpen)
{
    struct Case {
        bool buttons;
        int buttonSet;
        const char* marks;
    };
    // R, A and A2 have children and get 1 in the first row; A1, A21 and B are leaves. The other
    // two rows turn off one of the two conditions each, and every mark is 0.
    const Case cases[] = {{true, fvCustom, "R:1 A:1 A1:0 A2:1 A21:0 B:0 "},
                          {true, fvNormal, "R:0 A:0 A1:0 A2:0 A21:0 B:0 "},
                          {false, fvCustom, "R:0 A:0 A1:0 A2:0 A21:0 B:0 "}};
    for (const Case& c : cases) {
        PropertyBag bag;
        bag.WriteProperty("HasButtons", Variant(c.buttons));
        bag.WriteProperty("ButtonSet", Variant(int16_t(c.buttonSet)));
        Make(bag);
        tree->SetStructure(TreeXml::WrapTreeviewXml(R"(<node key="R" caption="Root">
            <node key="A" caption="A"><node key="A1" caption="A1"/>
              <node key="A2" caption="A2"><node key="A21" caption="A21"/></node></node>
            <node key="B" caption="B"/></node>)"));
        std::string marks;
        // The order of the nodes is part of the comparison: parents before their children,
        // siblings as in the XML. Each entry ends in a space, the last one too.
        for (const platform::Node* n : tree->Tree().Nodes())
            marks += n->Key() + ":" + std::to_string(n->StateImage()) + " ";
        EXPECT_EQ(marks, c.marks) << c.buttons << " " << c.buttonSet;
        tree->Unload();
        tree.reset();
    }
}

// The drawing properties come from the frameset's parameters and are kept; saving writes none of them,
// so a tree loaded from its saved bag has its defaults again and the frameset stays what decides.
TEST_F(TreeDrawing, DrawingPropertiesAreReadButNeverStored)
{
    // The names that must be missing from a saved bag. Enabled and Picture are checked as well,
    // although the frameset bag below does not set them.
    const char* const drawing[] = {"Background",     "BackScroll", "BorderStyle", "BackColor", "ForeColor",
                                   "HasLinesAtRoot", "HasLines",   "HasButtons",  "ButtonSet", "Indent",
                                   "Appearance",     "Enabled",    "OLEDropMode", "Picture"};
    PropertyBag frameset;
    frameset.WriteProperty("Background", Variant(int16_t{1}));
    frameset.WriteProperty("BackScroll", Variant(true));
    frameset.WriteProperty("BorderStyle", Variant(int16_t{0}));
    frameset.WriteProperty("BackColor", Variant(int32_t{0x00EEDDCC}));
    frameset.WriteProperty("ForeColor", Variant(int32_t{0x00336699}));
    frameset.WriteProperty("HasLinesAtRoot", Variant(false));
    frameset.WriteProperty("HasLines", Variant(false));
    frameset.WriteProperty("HasButtons", Variant(false));
    frameset.WriteProperty("ButtonSet", Variant(int16_t{1}));
    frameset.WriteProperty("Indent", Variant(int16_t{25}));
    frameset.WriteProperty("Appearance", Variant(int16_t{0}));
    frameset.WriteProperty("OLEDropMode", Variant(int16_t{1}));
    Make(frameset);
    const NavTreeStoredLook& look = tree->StoredLook();
    EXPECT_EQ(look.BorderStyle, 0);
    EXPECT_EQ(look.ForeColor, 0x00336699u);
    EXPECT_EQ(look.Indent, 25.0f);
    EXPECT_EQ(look.Appearance, 0);
    EXPECT_EQ(look.OLEDropMode, 1);

    PropertyBag stored;
    // The control is saved while the frameset's values are in force, so a property that leaked
    // into the bag would be found by the loop below.
    tree->Save(stored);
    for (const char* name : drawing) EXPECT_FALSE(stored.Contains(name)) << name;
    // The tree's own values stay: its structure and its view's appearance, colour and enabled state.
    EXPECT_EQ(stored.Names(), (std::vector<std::string>{"TreeStructure", "Tree.Appearance", "Tree.BackColor",
                                                        "Tree.Enabled"}));
    // The colour came in as BackColor and is saved as the view's own colour. That is why the
    // reloaded tree still has it further down, while the rest of the look falls back to defaults.
    EXPECT_EQ(CLng(stored.ReadProperty("Tree.BackColor")), 0x00EEDDCC);

    tree->Unload();
    Make(stored);
    // A default-constructed look supplies the expected values, so these comparisons follow the
    // struct if its defaults change. The style 7 and line style 1 below are fixed numbers and do
    // not.
    const NavTreeStoredLook defaults;
    EXPECT_EQ(tree->StoredLook().BorderStyle, defaults.BorderStyle);
    EXPECT_EQ(tree->StoredLook().ForeColor, defaults.ForeColor);
    EXPECT_EQ(tree->StoredLook().Indent, defaults.Indent);
    EXPECT_EQ(tree->StoredLook().Appearance, defaults.Appearance);
    EXPECT_EQ(tree->StoredLook().OLEDropMode, defaults.OLEDropMode);
    EXPECT_EQ(tree->Style(), 7);
    EXPECT_EQ(tree->LineStyle(), 1);
    EXPECT_EQ(tree->BackColor(), 0x00EEDDCCu);

    // A value that is no number reads as its default.
    tree->Unload();
    // Replaces the valid indent of 25 in the first bag with a text; the load must then give the
    // default of 19 and not fail.
    frameset.WriteProperty("Indent", Variant(std::string("wide")));
    Make(frameset);
    EXPECT_EQ(tree->StoredLook().Indent, 19.0f);
}

// Gives the picture test a group of its own on top of the full frameset, which TreeDrawing does
// without.
class NavTreePane : public NavTreeFixture {};

TEST_F(NavTreePane, PictureWithBackgroundIconsLockedAndDisabledNodes)
{
    auto images = std::make_shared<ImageList>();
    TreeIcons::AddTo(*images);
    // The image list and the icon switch are set before the structure, because a node gets its
    // image while it is built, and an iconState name that is not in the list gives none.
    tree()->SetImageList2(images);
    tree()->SetNodesStateEnabled(true);
    tree()->SetStructure(TreeXml::WrapTreeviewXml(R"x(
        <node key="Node0" caption="Corvex" iconState="FolderOpen">
          <node key="Node10" caption="Quick setup" iconState="Page"/>
          <node key="Node20" caption="Process input" iconState="FolderOpen" enabledFlag="enabledMeChilds">
            <node key="Node21" caption="Calibration" iconState="Page"/>
            <node key="Node22" caption="Filter" iconState="Page"/>
            <node key="Node23" caption="Service (locked)" iconState="Locked" lockedStatus="True"/>
          </node>
          <node key="Node30" caption="Outputs (disabled)" iconState="FolderClosed"/>
          <node key="Node40" caption="Display" iconState="Page"/>
        </node>)x"));
    // Nodes that are already built keep their images when the switch goes off, as the check of
    // Node23 shows.
    tree()->SetNodesStateEnabled(false);
    // Both levels are opened so that the picture shows the inner nodes as well.
    Node("Node0").SetExpanded(true);
    Node("Node20").SetExpanded(true);
    tree()->SetSelectedItemByAttribute("key", "Node20");
    // Raises the view's click event as if a person had clicked the node, then runs the work queued
    // in the dispatcher before the colours are checked.
    tree()->Tree().NodeClick.Raise(Node("Node21"));
    services.dispatcher->RunAll();

    // Node23 is grey because it is locked. Node30 is not locked but lies outside the branch of
    // Node20, which carries the enabledFlag; Node22 lies inside it and keeps the normal text
    // colour.
    EXPECT_EQ(Node("Node23").ForeColor(), vbGrayText);
    EXPECT_EQ(Node("Node30").ForeColor(), vbGrayText);
    EXPECT_EQ(Node("Node22").ForeColor(), vbWindowText);
    EXPECT_EQ(CStr(Node("Node23").Image()), "Locked");

    QWidget* pane = tree()->Widget();
    pane->window()->show();
    QApplication::processEvents();
    const QImage image = pane->grab().toImage();
    const char* tmp = std::getenv("CORVEX_TEST_TMP");
    // The environment variable picks the folder, otherwise the system's temporary folder is used.
    // Calling string() gives both arms of the conditional a common type.
    const std::filesystem::path folder = tmp ? tmp : std::filesystem::temp_directory_path().string();
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "navtree_pane.png").string();
    EXPECT_TRUE(image.save(QString::fromStdString(path))) << path;

    // The pictures at 200 %, side by side.
    QImage strip(4 * 40, 40, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is filled before the icons are drawn on it.
    strip.fill(Qt::white);
    QPainter painter(&strip);
    // Each cell is 40 pixels wide: a margin of 4, an icon of 16 * 2.0 = 32 pixels, and 4 again.
    // Four cells make the width of 160.
    int x = 4;
    for (const char* name : {"FolderClosed", "FolderOpen", "Page", "Locked"}) {
        const QPixmap picture =
            TreeIcons::Render(TreeIcons::Folder() / (std::string(name) + ".svg"), 16, 2.0);
        ASSERT_FALSE(picture.isNull()) << name;
        QImage pixels = picture.toImage();
        pixels.setDevicePixelRatio(1);  // every device pixel, at twice the size
        painter.drawImage(x, 4, pixels);
        x += 40;
    }
    // Ends the painting explicitly, so that the image is complete before it is saved.
    painter.end();
    EXPECT_TRUE(strip.save(QString::fromStdString((folder / "navtree_icons_200.png").string())));
}

}  // namespace
