#include "platform/forms/Label.h"

#include <QLabel>

#include "platform/core/VbConv.h"

namespace platform {

Qt::Alignment QtAlignment(int alignment, Qt::Alignment vertical)
{
    switch (alignment) {
        case vbRightJustify:
            return Qt::AlignRight | vertical;
        case vbCenter:
            return Qt::AlignHCenter | vertical;
        default:
            return Qt::AlignLeft | vertical;
    }
}

namespace {

// Blank pixels between a label's border and its text, on every side.
constexpr int kFramedRoom = 3;

}  // namespace

Label::Label() : Control(ControlKind::Label)
{
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    // A framed text keeps its room (the margin) alone: Qt's default indents a framed label on its
    // aligned sides, which pushes a top-aligned line below the bottom edge.
    label->setIndent(0);
    label->setAlignment(QtAlignment(alignment_));
    AttachWidget(label);
}

QLabel* Label::View() const
{
    return static_cast<QLabel*>(Widget());
}

void Label::SetAlignment(int alignment)
{
    alignment_ = alignment;
    if (View()) View()->setAlignment(QtAlignment(alignment));
}

void Label::SetAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    FitToCaption();
}

void Label::SetWordWrap(bool wordWrap)
{
    wordWrap_ = wordWrap;
    if (View()) View()->setWordWrap(wordWrap);
    FitToCaption();
}

void Label::SetBackStyle(int backStyle)
{
    backStyle_ = backStyle;
    ApplyColors();
}

void Label::SetBorderStyle(int borderStyle)
{
    borderStyle_ = borderStyle;
    if (!View()) return;
    View()->setFrameStyle(borderStyle == 1 ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    // The room lies inside the frame, which keeps the control's whole rectangle.
    View()->setMargin(borderStyle == 1 ? kFramedRoom : 0);
}

void Label::SetDesignProperty(const std::string& name, const Variant& value)
{
    if (name == "Alignment")
        SetAlignment(CLng(value));
    else if (name == "AutoSize")
        SetAutoSize(CBool(value));
    else if (name == "WordWrap")
        SetWordWrap(CBool(value));
    else if (name == "BackStyle")
        SetBackStyle(CLng(value));
    else if (name == "BorderStyle")
        SetBorderStyle(CLng(value));
    else
        Control::SetDesignProperty(name, value);
}

void Label::ApplyCaption()
{
    if (View()) View()->setText(PlainText(Caption()));
    FitToCaption();
}

void Label::ApplyColors()
{
    Control::ApplyColors();
    if (View()) View()->setAutoFillBackground(backStyle_ == 1);
}

void Label::FitToCaption()
{
    if (!autoSize_ || !View()) return;
    const QFontMetrics fm(View()->font());
    // The frame and the room beside the text are part of the size.
    const QMargins m = View()->contentsMargins();
    const int room = 2 * View()->margin();
    const int across = m.left() + m.right() + room;
    const int down = m.top() + m.bottom() + room;
    if (wordWrap_) {
        const QRect r = fm.boundingRect(QRect(0, 0, std::max(1, TwipsToPx(Width()) - across), 100000),
                                        Qt::TextWordWrap, PlainText(Caption()));
        SetHeight(PxToTwips(r.height() + down));
    } else {
        const QRect r = fm.boundingRect(QRect(0, 0, 100000, 100000), 0, PlainText(Caption()));
        Move(Left(), Top(), PxToTwips(r.width() + across), PxToTwips(r.height() + down));
    }
}

}  // namespace platform
