/*
 * Shows one list entry per bit and gives each a check picture that matches its checked state, the
 * control's enabled state and the lock on entries with negative numbers. Initialize loads six
 * source pictures and binds them to the list. UpdateImages redraws them at the list font's line
 * height into a second image list and binds that instead. Both image lists keep the same order, so
 * an index from SetSmallIcon fits whichever is bound. AddEntry assigns no picture itself;
 * UpdateIcons does that for the whole list, so it has to run after entries or their checks change.
 */
#include "paramix/ctlBitList.h"

#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>

#include "paramix/CheckPictures.h"
#include "paramix/Win32SDK.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/core/VbString.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"

namespace paramix {

using platform::TwipsPerPixel;

namespace {

// The order is fixed by SetSmallIcon: the position here plus one is the index it returns, with
// unchecked on odd numbers and checked on even ones.
constexpr const char* kKeys[] = {"cblUnchecked",       "cblChecked",         "cblUncheckedDisabled",
                                 "cblCheckedDisabled", "cblUncheckedLocked", "cblCheckedLocked"};
constexpr int kSourceSize = 13;

// Gives every entry the width of the list's single column, as a report view's column does, and
// draws no check indicator of its own.
class ColumnDelegate : public QStyledItemDelegate {
public:
    ColumnDelegate(std::shared_ptr<const int> width, QObject* parent)
        : QStyledItemDelegate(parent), width_(std::move(width))
    {
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Zero means no column width is set, and the entry keeps its natural width.
        if (*width_ > 0) size.setWidth(*width_);
        return size;
    }

protected:
    // The check pictures show the entries' checks; the view's own check indicator stays away.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base class fills the features from the model, so the flag can only be cleared
        // afterwards.
        QStyledItemDelegate::initStyleOption(option, index);
        option->features &= ~QStyleOptionViewItem::HasCheckIndicator;
    }

private:
    std::shared_ptr<const int> width_;  // shared: the view may outlive the control's members
};

}  // namespace

std::shared_ptr<platform::Control> ctlBitList::Make()
{
    return std::make_shared<ctlBitList>();
}

ctlBitList::ctlBitList() : UserControl("ctlBitList") {}

ctlBitList::~ctlBitList() = default;

const platform::FormTable& ctlBitList::Form() const
{
    using platform::ControlKind;
    // Built once and shared by all instances. The accessors below find the parts by these names,
    // so a rename has to be made in both places.
    static const platform::FormTable table = {
        {ControlKind::ListView, "lsvBits", -1, "", 0, 0, 1500, 1200},
        {ControlKind::ImageList,
         "imlCheckbox",
         -1,
         "",
         0,
         0,
         0,
         0,
         {{"ImageWidth", kSourceSize},
          {"ImageHeight", kSourceSize},
          {"MaskColor", static_cast<int32_t>(platform::vbWindowBackground)},
          {"UseMaskColor", true}}},
        {ControlKind::ImageList, "imlTmp", -1, "", 0, 0, 0, 0},
        {ControlKind::PictureBox,
         "pictBox",
         -1,
         "",
         0,
         0,
         kSourceSize * TwipsPerPixel,
         kSourceSize * TwipsPerPixel,
         {{"Visible", false}, {"BorderStyle", 0}}},
    };
    return table;
}

platform::ListView& ctlBitList::List() const
{
    return Controls().Get<platform::ListView>("lsvBits");
}

platform::ImageList& ctlBitList::SourceImages() const
{
    return Controls().Get<platform::ImageList>("imlCheckbox");
}

platform::ImageList& ctlBitList::ShownImages() const
{
    return Controls().Get<platform::ImageList>("imlTmp");
}

platform::PictureBox& ctlBitList::Surface() const
{
    return Controls().Get<platform::PictureBox>("pictBox");
}

void ctlBitList::Initialize()
{
    for (int i = 0; i < 6; ++i) SourceImages().Add(kKeys[i], CheckPictures::BitListPicture(i + 1));
    if (auto* view = qobject_cast<QListWidget*>(List().Widget())) {
        view->setUniformItemSizes(false);
        view->setItemDelegate(new ColumnDelegate(columnWidth_, view));  // owned by the view
    }
    List().SetSmallIcons(&SourceImages());
}

platform::OleColor ctlBitList::ValueBackColor() const
{
    return List().BackColor();
}

void ctlBitList::SetValueBackColor(platform::OleColor color)
{
    List().SetBackColor(color);
}

int32_t ctlBitList::SetSmallIcon(bool bchecked, bool LockThisIcon) const
{
    // Disabled wins over locked: a checked, locked entry gets 4 while the control is disabled and
    // 6 once it is enabled.
    if (!Enabled()) return bchecked ? 4 : 3;
    if (LockThisIcon) return bchecked ? 6 : 5;
    return bchecked ? 2 : 1;
}

void ctlBitList::SetEntryNoBitsSetIsLocked(bool locked)
{
    entryNoBitsSetIsLocked_ = locked;
    UpdateIcons();
}

void ctlBitList::EnabledChanged()
{
    if (Enabled() == shownEnabled_) return;
    shownEnabled_ = Enabled();
    UpdateIcons();
}

int32_t ctlBitList::EntryNumber(const std::string& key)
{
    // Mid counts from 1, so position 6 is the first character after "Entry"; "Entry-1" gives -1.
    return platform::CLng(platform::Variant(platform::Mid(key, 6)));
}

platform::ListItem& ctlBitList::AddEntry(int32_t number, const std::string& text)
{
    // Only the upper end is checked, because negative numbers are valid and mark the no-bit entry:
    // 255 and -1 pass, 256 raises.
    if (number > kMaxBitPosition)
        throw platform::VbError(
            380, Name(),
            "Bit position " + std::to_string(number) + " is beyond " + std::to_string(kMaxBitPosition));
    platform::ListItem& entry = List().Add("Entry" + std::to_string(number), text);
    entry.SetChecked(false);
    return entry;
}

void ctlBitList::UpdateIcons()
{
    platform::ListView& list = List();
    for (int i = 1; i <= list.Count(); ++i) {
        platform::ListItem& entry = list.Item(platform::Variant(static_cast<int32_t>(i)));
        int32_t n = 0;
        // A key without a number leaves that entry's picture and colour as they are, and the loop
        // still reaches the rest.
        try {
            n = EntryNumber(entry.Key());
        } catch (const platform::VbError&) {
            continue;  // not an entry of a bit
        }
        // The lock concerns only entries with a negative number; bit 0 and above never get the
        // locked pictures.
        const bool locked = n >= 0 ? false : entryNoBitsSetIsLocked_;
        entry.SetSmallIcon(platform::Variant(SetSmallIcon(entry.Checked(), locked)));
        if (Enabled() && n >= 0)
            entry.SetForeColor(platform::vbButtonText);
        else
            entry.SetForeColor(entryNoBitsSetIsLocked_ ? platform::vbGrayText : platform::vbButtonText);
    }
}

void ctlBitList::UpdateImages()
{
    platform::ListView& list = List();
    // The list lets go of its pictures first, since the image list it may be showing is emptied
    // and resized below.
    list.SetSmallIcons(nullptr);
    Surface().SetFont(list.Font());
    // One pixel more than the text height: a font 16 pixels high gives pictures 17 pixels high.
    const double h = Surface().TextHeight("|") / TwipsPerPixel + 1;
    const double w = SourceImages().ImageWidth();
    platform::ImageList& shown = ShownImages();
    shown.Clear();
    const int width = static_cast<int>(platform::RoundHalfEven(w));
    const int height = static_cast<int>(platform::RoundHalfEven(h));
    shown.SetImageSize(width, height);
    shown.SetUseMaskColor(true);
    // The same colour fills each picture below, so the area around the check box is masked out.
    shown.SetMaskColor(list.BackColor());
    platform::PictureBox& surface = Surface();
    surface.SetBackColor(list.BackColor());
    surface.Move(surface.Left(), surface.Top(), static_cast<platform::Twips>(w * TwipsPerPixel),
                 static_cast<platform::Twips>(h * TwipsPerPixel));
    const QColor back = platform::ToQColor(list.BackColor());
    for (int i = 1; i <= SourceImages().Count(); ++i) {
        const platform::ListImage& source = SourceImages().Item(platform::Variant(static_cast<int32_t>(i)));
        QPixmap drawn(width, height);
        drawn.fill(back);
        {
            // The inner block ends the painter before the pixmap is handed on; a pixmap must not
            // be copied while a painter is still active on it.
            QPainter painter(&drawn);
            // Centres the 13-pixel source vertically: at a height of 17 it starts 2 pixels down.
            // Below 13 the offset turns negative and the source is cropped at top and bottom.
            painter.drawPixmap(QPointF(0, (h - kSourceSize) / 2), source.Picture);
        }
        surface.SetPicture(drawn);
        shown.Add(source.Key, drawn, i);
    }
    list.SetSmallIcons(&shown);
    UpdateIcons();
}

void ctlBitList::Resize()
{
    List().Move(0, 0, ScaleWidth(), ScaleHeight());
    SizeColumn();
}

void ctlBitList::Show()
{
    SizeColumn();
}

void ctlBitList::SizeColumn()
{
    // The old width is dropped before measuring. In a list narrowed from 200 to 150 pixels,
    // entries still 200 wide could bring up scroll bars that change the client area being
    // measured. If measuring fails, the width stays 0 and the entries keep their natural widths.
    SetColumnWidth(0);
    int width = 0;
    int height = 0;
    if (Win32SDK::GetClientSize(List().Widget(), width, height)) SetColumnWidth(width);
}

void ctlBitList::SetColumnWidth(int width)
{
    *columnWidth_ = width;
    // The delegate reads the shared width only when asked for a size hint, so the view has to lay
    // out its items again to pick up a change.
    if (auto* view = qobject_cast<QListWidget*>(List().Widget())) view->doItemsLayout();
}

}  // namespace paramix
