#pragma once
// A rich text box used as a coloured log: the text and the colour of each character are the model;
// text is plain (never interpreted as markup) and changes only through code. Positions count
// characters of Text, where a line break written as CR LF counts two, as in VB.
#include <QString>
#include <vector>

#include "platform/forms/Control.h"

namespace platform {

class RichTextBox : public Control {
public:
    RichTextBox();

    std::string Text() const { return text_.toStdString(); }
    void SetText(const std::string& text);
    int Length() const { return static_cast<int>(text_.size()); }

    int SelStart() const { return selStart_; }
    void SetSelStart(int start);  // also empties the selection
    int SelLength() const { return selLength_; }
    void SetSelLength(int length);
    std::string SelText() const;
    // Replaces the selection with `text` in SelColor; the insertion point moves behind it.
    void SetSelText(const std::string& text);
    // The colour of the first selected character (of the insertion point without selection).
    OleColor SelColor() const;
    void SetSelColor(OleColor color);

    // Kept for the code that trims the log before it reaches the limit; 0 means no limit.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int maxLength) { maxLength_ = std::max(0, maxLength); }
    bool Locked() const { return locked_; }
    void SetLocked(bool locked) { locked_ = locked; }

    void SetDesignProperty(const std::string& name, const Variant& value) override;

    Event<> Change;

protected:
    void ApplyColors() override;

private:
    void Render();
    void AppendToWidget(int from);
    void RemoveFromWidget(int from, int to);
    // `at` lies between the CR and the LF of a line break.
    bool SplitsLineBreak(int at) const;

    QString text_;
    std::vector<OleColor> colors_;
    int selStart_ = 0;
    int selLength_ = 0;
    int maxLength_ = 0;
    OleColor insertColor_ = vbWindowText;
    bool locked_ = false;
};

}  // namespace platform
