/*
 * Keeps a text with one colour per character and mirrors it in a read-only QPlainTextEdit. Edits
 * go through the selection: SetSelText changes text_ and colors_ together and then updates the
 * widget by appending, by removing in place or by drawing everything anew. The model counts CR and
 * LF separately where the widget has a single break, so WidgetText converts whatever text or
 * position passes from one to the other. text_ and colors_ must keep the same length.
 */
#include "platform/forms/RichTextBox.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include "platform/core/VbConv.h"

namespace platform {

namespace {

// The widget's text of text_[from, to): CR LF and lone CR become one line break.
QString WidgetText(const QString& text, int from, int to)
{
    QString out;
    out.reserve(to - from);
    // "a\r\nb" gives "a\nb": the CR writes the break and the LF behind it is skipped. The look
    // back may reach before `from`, so a range that starts at the LF of a pair adds no second
    // break.
    for (int i = from; i < to; ++i) {
        const QChar c = text[i];
        if (c == u'\r')
            out += u'\n';
        else if (c == u'\n' && i > 0 && text[i - 1] == u'\r')
            continue;
        else
            out += c;
    }
    return out;
}

}  // namespace

RichTextBox::RichTextBox() : Control(ControlKind::RichTextBox)
{
    SetDefaultColors(vbWindowBackground, vbWindowText);
    auto* edit = new QPlainTextEdit;
    edit->setReadOnly(true);
    // An undo history would grow with each line added to the log.
    edit->setUndoRedoEnabled(false);
    AttachWidget(edit);
    WatchInput(edit->viewport());
}

void RichTextBox::SetText(const std::string& text)
{
    text_ = QString::fromStdString(text);
    colors_.assign(static_cast<size_t>(text_.size()), ForeColor());
    selStart_ = 0;
    selLength_ = 0;
    insertColor_ = ForeColor();
    Render();
    Change.Raise();
}

void RichTextBox::SetSelStart(int start)
{
    selStart_ = std::clamp(start, 0, Length());
    selLength_ = 0;
    // The selection must already be empty here, so that SelColor gives the colour of the character
    // before the new insertion point; at position 0 it gives back insertColor_ unchanged.
    insertColor_ = SelColor();
}

void RichTextBox::SetSelLength(int length)
{
    // Cut at the end of the text: with 10 characters and a start of 7, a length of 5 becomes 3.
    selLength_ = std::clamp(length, 0, Length() - selStart_);
}

std::string RichTextBox::SelText() const
{
    return text_.mid(selStart_, selLength_).toStdString();
}

void RichTextBox::SetSelText(const std::string& text)
{
    const QString inserted = QString::fromStdString(text);
    const bool append = selStart_ == Length() && selLength_ == 0;
    // A removal that splits no line break is made in the widget's document as it is (a log trimmed at
    // its start must not be drawn anew).
    const bool removeInPlace = !append && inserted.isEmpty() && !SplitsLineBreak(selStart_) &&
                               !SplitsLineBreak(selStart_ + selLength_);
    // Must run before text_ changes, because the widget positions are worked out from the old
    // text.
    if (removeInPlace) RemoveFromWidget(selStart_, selStart_ + selLength_);
    text_.replace(selStart_, selLength_, inserted);
    // Erasing and inserting at the same place keeps colors_ in step with text_. Replacing
    // positions 2 to 4 by "xy" drops three colours, adds two and leaves selStart_ at 4.
    colors_.erase(colors_.begin() + selStart_, colors_.begin() + selStart_ + selLength_);
    colors_.insert(colors_.begin() + selStart_, static_cast<size_t>(inserted.size()), insertColor_);
    const int from = selStart_;
    selStart_ += static_cast<int>(inserted.size());
    selLength_ = 0;
    if (append)
        AppendToWidget(from);
    else if (!removeInPlace)
        Render();
    Change.Raise();
}

// In "a\r\nb", removing only the CR leaves the LF as a break, whereas cutting the CR's character
// from the widget would lose it. Such removals are therefore drawn anew.
bool RichTextBox::SplitsLineBreak(int at) const
{
    return at > 0 && at < Length() && text_[at - 1] == u'\r' && text_[at] == u'\n';
}

void RichTextBox::RemoveFromWidget(int from, int to)
{
    auto* edit = static_cast<QPlainTextEdit*>(Widget());
    if (!edit || from >= to) return;
    // A widget position is the length of the converted text before it: in "a\r\nb" the b is at 3
    // in the model but at 2 in the widget.
    const auto start = static_cast<int>(WidgetText(text_, 0, from).size());
    const auto length = static_cast<int>(WidgetText(text_, from, to).size());
    QTextCursor cursor(edit->document());
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

OleColor RichTextBox::SelColor() const
{
    if (selLength_ > 0) return colors_[static_cast<size_t>(selStart_)];
    if (selStart_ > 0 && selStart_ <= Length()) return colors_[static_cast<size_t>(selStart_ - 1)];
    return insertColor_;
}

void RichTextBox::SetSelColor(OleColor color)
{
    insertColor_ = color;
    // Without a selection only the colour of later insertions changes, so nothing needs drawing.
    if (selLength_ == 0) return;
    std::fill(colors_.begin() + selStart_, colors_.begin() + selStart_ + selLength_, color);
    Render();
}

void RichTextBox::Render()
{
    auto* edit = static_cast<QPlainTextEdit*>(Widget());
    if (!edit) return;
    edit->clear();
    AppendToWidget(0);
}

void RichTextBox::AppendToWidget(int from)
{
    auto* edit = static_cast<QPlainTextEdit*>(Widget());
    if (!edit) return;
    QTextCursor cursor(edit->document());
    cursor.movePosition(QTextCursor::End);
    int runStart = from;
    const int end = Length();
    while (runStart < end) {
        // Neighbours of equal colour are inserted in one go: for the colours red, red, blue the
        // runs are 0 to 2 and 2 to 3.
        int runEnd = runStart + 1;
        while (runEnd < end && colors_[static_cast<size_t>(runEnd)] == colors_[static_cast<size_t>(runStart)])
            ++runEnd;
        QTextCharFormat format;
        format.setForeground(ToQColor(colors_[static_cast<size_t>(runStart)]));
        // Insert from the run start but let a LF belonging to an earlier CR vanish.
        cursor.insertText(WidgetText(text_, runStart, runEnd), format);
        runStart = runEnd;
    }
    // Scrolls to the end, so the newest text shows after an append as well as after a full redraw.
    edit->moveCursor(QTextCursor::End);
}

void RichTextBox::SetDesignProperty(const std::string& name, const Variant& value)
{
    if (name == "Text")
        SetText(CStr(value));
    else if (name == "Locked")
        SetLocked(CBool(value));
    else
        Control::SetDesignProperty(name, value);
}

void RichTextBox::ApplyColors()
{
    if (!Widget()) return;
    QPalette p = Widget()->palette();
    p.setColor(QPalette::Base, ToQColor(BackColor()));
    p.setColor(QPalette::Text, ToQColor(ForeColor()));
    Widget()->setPalette(p);
}

}  // namespace platform
