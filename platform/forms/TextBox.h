#pragma once
// A text box: single-line (QLineEdit) or, with MultiLine, a plain-text editor. Change is raised for
// every change of Text, by the user or by code, as in VB.
#include "platform/forms/Control.h"

namespace platform {

class TextBox : public Control {
public:
    TextBox();

    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int maxLength);  // 0: no limit
    bool Locked() const { return locked_; }
    void SetLocked(bool locked);
    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool multiLine);
    int Alignment() const { return alignment_; }
    void SetAlignment(int alignment);
    const std::string& PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(const std::string& passwordChar);

    // Selection in characters.
    int SelStart() const;
    void SetSelStart(int start);
    int SelLength() const;
    void SetSelLength(int length);
    std::string SelText() const;
    void SetSelText(const std::string& text);

    void SetDesignProperty(const std::string& name, const Variant& value) override;

    Event<> Change;

protected:
    void ApplyColors() override;

private:
    void MakeWidget();
    void TakeWidgetText();

    std::string text_;
    std::string passwordChar_;
    int maxLength_ = 0;
    int alignment_ = 0;
    int scrollBars_ = 0;
    bool locked_ = false;
    bool multiLine_ = false;
    bool updating_ = false;
};

}  // namespace platform
