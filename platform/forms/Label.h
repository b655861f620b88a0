/*
 * Declares a control that keeps its VB settings in members and carries them over to a QLabel.
 * Changes to the caption, AutoSize or WordWrap end in FitToCaption(), and SetDesignProperty()
 * routes form table values to the same setters.
 */
#pragma once
// A label: plain-text caption, opaque (BackStyle 1) or transparent (0).
#include "platform/forms/Control.h"

class QLabel;

namespace platform {

// QtAlignment() treats any number other than 1 and 2 as left.
enum AlignmentConstants : int { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };

class Label : public Control {
public:
    Label();

    int Alignment() const { return alignment_; }
    void SetAlignment(int alignment);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wordWrap);
    int BackStyle() const { return backStyle_; }
    void SetBackStyle(int backStyle);
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int borderStyle);

    void SetDesignProperty(const std::string& name, const Variant& value) override;

protected:
    void ApplyCaption() override;
    void ApplyColors() override;

private:
    QLabel* View() const;
    // Acts only with AutoSize on: with WordWrap the width stays and the height follows the text,
    // otherwise both follow it.
    void FitToCaption();

    int alignment_ = vbLeftJustify;
    int backStyle_ = 1;
    int borderStyle_ = 0;
    bool autoSize_ = false;
    bool wordWrap_ = false;
};

// Qt alignment of a VB Alignment value.
Qt::Alignment QtAlignment(int alignment, Qt::Alignment vertical = Qt::AlignTop);

}  // namespace platform
