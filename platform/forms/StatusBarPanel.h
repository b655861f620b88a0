#pragma once
// One panel of a status bar: key, picture, text, tool tip and its width rule. Changes go to the
// owning bar, which lays its panels out again and repaints.
#include <QPixmap>
#include <string>

#include "platform/forms/Twips.h"

namespace platform {

class StatusBar;

enum SbrAutoSize : int { sbrNoAutoSize = 0, sbrSpring = 1, sbrContents = 2 };
enum SbrBevel : int { sbrNoBevel = 0, sbrInset = 1, sbrRaised = 2 };

class StatusBarPanel {
public:
    explicit StatusBarPanel(StatusBar& owner, std::string key) : owner_(&owner), key_(std::move(key)) {}
    StatusBarPanel(const StatusBarPanel&) = delete;
    StatusBarPanel& operator=(const StatusBarPanel&) = delete;

    // 1-based position among the bar's panels.
    int Index() const;
    const std::string& Key() const { return key_; }

    // The width the panel takes after layout (twips). With no auto-size, setting Width or MinWidth
    // sets both.
    Twips Width() const { return width_; }
    void SetWidth(Twips width);
    Twips MinWidth() const { return minWidth_; }
    void SetMinWidth(Twips width);
    int AutoSize() const { return autoSize_; }
    void SetAutoSize(int autoSize);
    // Left edge after layout (twips, within the bar).
    Twips Left() const { return left_; }

    const QPixmap& Picture() const { return picture_; }
    void SetPicture(const QPixmap& picture);
    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    const std::string& ToolTipText() const { return toolTipText_; }
    void SetToolTipText(const std::string& text) { toolTipText_ = text; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    int Alignment() const { return alignment_; }
    void SetAlignment(int alignment);
    int Bevel() const { return bevel_; }
    void SetBevel(int bevel);
    int Style() const { return style_; }
    void SetStyle(int style) { style_ = style; }

private:
    friend class StatusBar;
    void Changed();

    StatusBar* owner_;
    std::string key_;
    std::string text_;
    std::string toolTipText_;
    QPixmap picture_;
    Twips width_ = 1440;
    Twips minWidth_ = 1440;
    Twips left_ = 0;
    int autoSize_ = sbrNoAutoSize;
    int alignment_ = 0;
    int bevel_ = sbrInset;
    int style_ = 0;
    bool visible_ = true;
};

}  // namespace platform
