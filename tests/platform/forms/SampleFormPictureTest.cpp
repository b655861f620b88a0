// Renders a sample form with every standard control into the build folder (sample_form.png), so that
// a person can look at it. Nothing here compares pixels.
#include <gtest/gtest.h>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "platform/core/FakeServices.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Image.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/ProgressBar.h"
#include "platform/forms/RichTextBox.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/UserControl.h"
#include "tests/support/TestTmp.h"

using namespace platform;

namespace {

// Lays out the standard controls side by side on one form. Form() gives the layout as data, and
// Initialize() adds what the table does not carry: list rows, tree nodes, pictures and coloured
// log text. Several texts hold markup characters or an ampersand, so the picture also shows
// whether they come out letter for letter.
class SampleForm : public UserControl {
public:
    SampleForm() : UserControl("SampleForm") {}

protected:
    // Returns a reference to a function-local static, so the table is built on the first call,
    // shared by all instances and still valid after the call.
    const FormTable& Form() const override
    {
        // A row gives kind, name, index, parent name, left, top, width, height and then
        // properties. Index -1 marks a single control, while 0 and 1 make the two optMode buttons
        // one control array. A child names its parent, stands after it and is placed from the
        // parent's corner: shpOval at 240 inside picChain at 7620 lies about 7860 from the form's
        // edge. Sizes are in twips, 15 to a pixel here, so imgState's 480 comes to 32 pixels.
        static const FormTable table = {
            {ControlKind::Frame, "fraInputs", -1, "", 120, 120, 4200, 3480, {{"Caption", "Inputs <plain>"}}},
            {ControlKind::Label, "lblName", -1, "fraInputs", 240, 360, 1200, 255, {{"Caption", "Tag:"}}},
            {ControlKind::TextBox,
             "txtName",
             -1,
             "fraInputs",
             1500,
             330,
             2500,
             315,
             {{"Text", "FT-101 & <b>x</b>"}}},
            {ControlKind::CheckBox,
             "chkDamping",
             -1,
             "fraInputs",
             240,
             780,
             2000,
             255,
             {{"Caption", "Damping"}, {"Value", 1}}},
            {ControlKind::OptionButton,
             "optMode",
             0,
             "fraInputs",
             240,
             1110,
             1800,
             255,
             {{"Caption", "Forward"}, {"Value", true}}},
            {ControlKind::OptionButton,
             "optMode",
             1,
             "fraInputs",
             2100,
             1110,
             1800,
             255,
             {{"Caption", "Reverse"}}},
            {ControlKind::ComboBox, "cboUnit", -1, "fraInputs", 240, 1470, 2000, 315, {{"Style", 2}}},
            {ControlKind::CommandButton,
             "cmdApply",
             -1,
             "fraInputs",
             2400,
             1440,
             1500,
             375,
             {{"Caption", "Apply"}}},
            {ControlKind::HScrollBar,
             "hsbLevel",
             -1,
             "fraInputs",
             240,
             1950,
             3700,
             255,
             {{"Max", 100}, {"Value", 40}}},
            {ControlKind::ProgressBar,
             "prgUpload",
             -1,
             "fraInputs",
             240,
             2340,
             3700,
             255,
             {{"Max", 10.0f}, {"Value", 6.5f}}},
            {ControlKind::Label,
             "lblOpaque",
             -1,
             "fraInputs",
             240,
             2760,
             3700,
             480,
             {{"Caption", "Style-guide colour label, word wrapped over two lines if needed"},
              {"WordWrap", true},
              {"BackColor", int32_t(15851979)},
              {"BorderStyle", 1}}},
            {ControlKind::ImageList, "imlIcons"},
            {ControlKind::ListView, "lsvBits", -1, "", 4500, 120, 3000, 1500, {{"Checkboxes", true}}},
            {ControlKind::TreeView, "tvwNav", -1, "", 4500, 1740, 3000, 1860},
            {ControlKind::PictureBox,
             "picChain",
             -1,
             "",
             7620,
             120,
             2400,
             1500,
             {{"BackColor", int32_t(12350265)}}},
            {ControlKind::Shape,
             "shpOval",
             -1,
             "picChain",
             240,
             240,
             900,
             600,
             {{"Shape", 2},
              {"FillStyle", 0},
              {"FillColor", int32_t(0x00FFFF)},
              {"BorderColor", int32_t(0xFFFFFF)}}},
            {ControlKind::Line,
             "linArrow",
             -1,
             "picChain",
             1200,
             540,
             1000,
             0,
             {{"BorderColor", int32_t(0xFFFFFF)}, {"BorderWidth", 2}}},
            {ControlKind::Image, "imgState", -1, "", 7620, 1740, 480, 480, {{"Stretch", true}}},
            {ControlKind::Shape,
             "shpBox",
             -1,
             "",
             8220,
             1740,
             1800,
             480,
             {{"Shape", 4}, {"BorderColor", int32_t(0x0000FF)}, {"BorderWidth", 2}}},
            {ControlKind::VScrollBar, "vsbList", -1, "", 9780, 2340, 255, 1260},
            {ControlKind::RichTextBox, "rtfLog", -1, "", 120, 3720, 9915, 1200},
            {ControlKind::Timer, "tmrBlink", -1, "", 0, 0, 0, 0, {{"Interval", 1000}}},
            {ControlKind::Menu, "mnuContext", -1, "", 0, 0, 0, 0, {{"Visible", false}}},
            {ControlKind::Menu, "mnuContextItem", 0, "mnuContext", 0, 0, 0, 0, {{"Caption", "-"}}},
        };
        return table;
    }

    // Looks the controls up by name, so they must already have been built from the table. The
    // class given to Get has to fit the kind in that control's row.
    void Initialize() override
    {
        auto& c = Controls();
        auto& combo = c.Get<ComboBox>("cboUnit");
        for (const char* u : {"m3/h", "l/s", "<i>gal/min</i>"}) combo.AddItem(u);
        // Adding items selects none of them, so without this line the box would be drawn with no
        // text.
        combo.SetListIndex(0);

        QPixmap lock(16, 16);
        lock.fill(QColor(192, 192, 192));
        // The painter is a temporary that ends with this statement, so painting on the pixmap is
        // finished before the pixmap is handed on. The 8 by 8 square leaves a grey border of 4
        // pixels.
        QPainter(&lock).fillRect(4, 4, 8, 8, Qt::darkGreen);
        auto& images = c.Get<ImageList>("imlIcons");
        // The list and the tree below name this picture by its key. It has to be stored before
        // they are filled, because an unknown key raises error 35601.
        images.Add("Locked", lock);

        auto& list = c.Get<ListView>("lsvBits");
        list.SetSmallIcons(&images);
        list.Add("Entry0", "Bit 0: empty pipe", Variant("Locked")).SetChecked(true);
        list.Add("Entry1", "Bit 1: <b>not bold</b>");
        list.Add("Entry2", "Bit 2: coil error").SetForeColor(vbRed);

        auto& tree = c.Get<TreeView>("tvwNav");
        tree.SetImageList(&images);
        // Add returns the node itself, and its address places the two children under it. They show
        // in the picture only because the root is expanded afterwards.
        Node& root = tree.Add("root", "Corvex");
        tree.Add(&root, tvwChild, "setup", "Setup", Variant("Locked"));
        tree.Add(&root, tvwChild, "outputs", "Outputs");
        root.SetExpanded(true);

        c.Get<Image>("imgState").SetPicture(lock);

        auto& log = c.Get<RichTextBox>("rtfLog");
        // The colour goes to text inserted after it, so SetSelColor comes before SetSelText. The
        // second pair sets no SelStart and relies on the insertion point standing behind the first
        // line.
        log.SetSelColor(vbBlue);
        log.SetSelText("IDtm-Config: RetValue = TRUE\r\n");
        log.SetSelColor(vbRed);
        log.SetSelText("Command 128 <response> code 32: busy\r\n");
    }
};

std::string OutputFolder()
{
    return testsupport::TestTmp().string();
}

}  // namespace

TEST(SampleFormPicture, WritesAPngOfEveryStandardControl)
{
    // Declared before the form so that it is destroyed after it; the form's controls include a
    // timer.
    FakeServices services;
    auto form = std::make_shared<SampleForm>();
    // The size leaves the same margin of 120 at the right and bottom as at the left and top:
    // rtfLog ends at 120 + 9915 = 10035 and at 3720 + 1200 = 4920.
    form->Move(0, 0, 10155, 5040);
    form->Create(nullptr);
    form->SetShown(true);

    // The set counts a kind once however many controls have it. The table has 24 rows, and Label,
    // OptionButton, Shape and Menu appear twice, which leaves 20. A new row of another kind
    // changes this number.
    std::set<ControlKind> kinds;
    for (const auto& c : form->Controls()) kinds.insert(c->Kind());
    EXPECT_EQ(kinds.size(), 20u);  // every standard kind

    const QImage image = form->Widget()->grab().toImage();
    ASSERT_FALSE(image.isNull());
    // 10155 / 15 = 677 and 5040 / 15 = 336, which holds as long as the grab uses one image pixel
    // per logical pixel.
    EXPECT_EQ(image.size(), QSize(677, 336));
    const std::string path = OutputFolder() + "/sample_form.png";
    EXPECT_TRUE(image.save(QString::fromStdString(path))) << path;
    form->Unload();
}
