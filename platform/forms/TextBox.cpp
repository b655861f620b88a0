/*
 * Keeps the text of a box in text_ and mirrors it in one of two Qt editors, which MakeWidget
 * builds anew from the stored fields when the kind of editor changes. Typing travels from the
 * editor's signals through TakeWidgetText into text_; code goes the other way through SetText,
 * with updating_ set so that the echo from the editor is ignored. Both compare with text_ before
 * raising Change. The selection is not stored but read from the editor, with positions counted in
 * QString units.
 */
#include "platform/forms/TextBox.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include "platform/core/VbConv.h"
#include "platform/forms/Label.h"

namespace platform {

namespace {

// The length counts UTF-16 units, not the bytes of the std::string: "abcdef" with a limit of 4
// gives "abcd", and a limit of 0 or less leaves the text whole.
QString Limited(const std::string& text, int maxLength)
{
    QString q = QString::fromStdString(text);
    if (maxLength > 0 && q.size() > maxLength) q.truncate(maxLength);
    return q;
}

}  // namespace

TextBox::TextBox() : Control(ControlKind::TextBox)
{
    SetDefaultColors(vbWindowBackground, vbWindowText);
    MakeWidget();
}

void TextBox::MakeWidget()
{
    const QString text = Limited(text_, maxLength_);
    QWidget* w = nullptr;
    if (multiLine_) {
        auto* edit = new QPlainTextEdit;
        edit->setPlainText(text);
        edit->setReadOnly(locked_);
        // Bit 1 asks for the horizontal bar and bit 2 for the vertical one, so 3 shows both. A
        // horizontal bar needs lines that run on, hence no wrapping.
        edit->setLineWrapMode(scrollBars_ & 1 ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        edit->setVerticalScrollBarPolicy(scrollBars_ & 2 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy(scrollBars_ & 1 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        // Connected after the text is filled in, so building the editor raises no Change.
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this] { TakeWidgetText(); });
        w = edit;
    } else {
        auto* edit = new QLineEdit;
        // Qt would take 0 as room for no characters, so no limit becomes 32767, QLineEdit's own
        // default.
        edit->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
        edit->setText(text);
        edit->setReadOnly(locked_);
        edit->setAlignment(QtAlignment(alignment_, Qt::AlignVCenter));
        edit->setEchoMode(passwordChar_.empty() ? QLineEdit::Normal : QLineEdit::Password);
        // An edit typed over the text with itself (a selection typed over with the same) leaves the
        // text as it was, yet the person typed: Change as the edit control reports it. Qt reports a typed
        // edit before the change of the text it may bring.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this](const QString& text) {
            // With "abc" and the b typed over by b the texts match and Change is raised here; with
            // x they differ, and TakeWidgetText raises it.
            if (!updating_ && text.toStdString() == text_) Change.Raise();
        });
        QObject::connect(edit, &QLineEdit::textChanged, edit, [this] { TakeWidgetText(); });
        w = edit;
    }
    if (Widget())
        ReplaceWidget(w);
    else
        AttachWidget(w);
    // The mouse reaches a plain-text editor through its viewport, a separate child widget.
    if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) WatchInput(pe->viewport());
}

void TextBox::TakeWidgetText()
{
    if (updating_) return;
    std::string now;
    if (auto* le = qobject_cast<QLineEdit*>(Widget()))
        now = le->text().toStdString();
    else if (auto* pe = qobject_cast<QPlainTextEdit*>(Widget()))
        now = pe->toPlainText().toStdString();
    if (now == text_) return;
    text_ = std::move(now);
    Change.Raise();
}

void TextBox::SetText(const std::string& text)
{
    const QString limited = Limited(text, maxLength_);
    std::string value = limited.toStdString();
    if (value == text_) return;
    // Stored before the editor is touched, with Change raised after it, so a handler finds both in
    // step and may call SetText itself.
    text_ = std::move(value);
    {
        updating_ = true;
        if (auto* le = qobject_cast<QLineEdit*>(Widget()))
            le->setText(limited);
        else if (auto* pe = qobject_cast<QPlainTextEdit*>(Widget()))
            pe->setPlainText(limited);
        updating_ = false;
    }
    Change.Raise();
}

void TextBox::SetMaxLength(int maxLength)
{
    maxLength_ = std::max(0, maxLength);
    if (auto* le = qobject_cast<QLineEdit*>(Widget())) le->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
}

void TextBox::SetLocked(bool locked)
{
    locked_ = locked;
    if (auto* le = qobject_cast<QLineEdit*>(Widget()))
        le->setReadOnly(locked);
    else if (auto* pe = qobject_cast<QPlainTextEdit*>(Widget()))
        pe->setReadOnly(locked);
}

void TextBox::SetMultiLine(bool multiLine)
{
    if (multiLine == multiLine_) return;
    multiLine_ = multiLine;
    // The two kinds are different Qt classes, so the editor is replaced; caret, selection and undo
    // history go with the old one.
    MakeWidget();
}

void TextBox::SetAlignment(int alignment)
{
    alignment_ = alignment;
    if (auto* le = qobject_cast<QLineEdit*>(Widget()))
        le->setAlignment(QtAlignment(alignment, Qt::AlignVCenter));
}

void TextBox::SetPasswordChar(const std::string& passwordChar)
{
    passwordChar_ = passwordChar;
    if (auto* le = qobject_cast<QLineEdit*>(Widget()))
        le->setEchoMode(passwordChar.empty() ? QLineEdit::Normal : QLineEdit::Password);
}

int TextBox::SelStart() const
{
    // Without a selection Qt gives -1 as its start, so the caret position stands in.
    if (auto* le = qobject_cast<QLineEdit*>(Widget()))
        return le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
    if (auto* pe = qobject_cast<QPlainTextEdit*>(Widget())) return pe->textCursor().selectionStart();
    return 0;
}

void TextBox::SetSelStart(int start)
{
    start = std::clamp(start, 0, static_cast<int>(QString::fromStdString(text_).size()));
    if (auto* le = qobject_cast<QLineEdit*>(Widget())) {
        le->setCursorPosition(start);
    } else if (auto* pe = qobject_cast<QPlainTextEdit*>(Widget())) {
        QTextCursor c = pe->textCursor();
        c.setPosition(start);
        pe->setTextCursor(c);
    }
}

int TextBox::SelLength() const
{
    if (auto* le = qobject_cast<QLineEdit*>(Widget())) return static_cast<int>(le->selectedText().size());
    if (auto* pe = qobject_cast<QPlainTextEdit*>(Widget())) {
        const QTextCursor c = pe->textCursor();
        return c.selectionEnd() - c.selectionStart();
    }
    return 0;
}

void TextBox::SetSelLength(int length)
{
    const int start = SelStart();
    const int total = static_cast<int>(QString::fromStdString(text_).size());
    // With five characters and a start of 3, a length of 10 becomes 2.
    length = std::clamp(length, 0, total - start);
    if (auto* le = qobject_cast<QLineEdit*>(Widget())) {
        le->setSelection(start, length);
    } else if (auto* pe = qobject_cast<QPlainTextEdit*>(Widget())) {
        QTextCursor c = pe->textCursor();
        // The first call drops the old selection and sets the anchor; the second moves only the
        // caret.
        c.setPosition(start);
        c.setPosition(start + length, QTextCursor::KeepAnchor);
        pe->setTextCursor(c);
    }
}

std::string TextBox::SelText() const
{
    const QString all = QString::fromStdString(text_);
    return all.mid(SelStart(), SelLength()).toStdString();
}

void TextBox::SetSelText(const std::string& text)
{
    const int start = SelStart();
    QString all = QString::fromStdString(text_);
    const QString inserted = QString::fromStdString(text);
    all.replace(start, SelLength(), inserted);
    // "abcdef" with cde selected and X put in becomes "abXf" with the caret at 3. SetText resets
    // the caret, so it is placed last, and SetSelStart pulls it back if MaxLength cut the text.
    SetText(all.toStdString());
    SetSelStart(start + static_cast<int>(inserted.size()));
}

void TextBox::SetDesignProperty(const std::string& name, const Variant& value)
{
    if (name == "Text")
        SetText(CStr(value));
    else if (name == "MaxLength")
        SetMaxLength(CLng(value));
    else if (name == "Locked")
        SetLocked(CBool(value));
    else if (name == "MultiLine")
        SetMultiLine(CBool(value));
    else if (name == "Alignment")
        SetAlignment(CLng(value));
    else if (name == "PasswordChar")
        SetPasswordChar(CStr(value));
    else if (name == "ScrollBars") {
        // Kept for a later switch to MultiLine, so the two properties may come in either order.
        scrollBars_ = CLng(value);
        if (multiLine_) MakeWidget();
    } else
        Control::SetDesignProperty(name, value);
}

void TextBox::ApplyColors()
{
    if (!Widget()) return;
    QPalette p = Widget()->palette();
    p.setColor(QPalette::Base, ToQColor(BackColor()));
    p.setColor(QPalette::Text, ToQColor(ForeColor()));
    Widget()->setPalette(p);
}

}  // namespace platform
