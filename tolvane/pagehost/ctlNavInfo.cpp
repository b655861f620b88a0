/*
 * Shows one line of text in a label: the exchange text while there is one, otherwise the node's
 * text. Both setters store their string and go through ShowText, so the order in which they are
 * called does not matter. Show and Hide register and unregister the pane with its site under the
 * same category.
 */
#include "tolvane/pagehost/ctlNavInfo.h"

#include <algorithm>

#include "platform/forms/Label.h"

namespace tolvane {

namespace {

using platform::ControlKind;

constexpr platform::OleColor kWhite = 0xFFFFFF;

}  // namespace

ctlNavInfo::ctlNavInfo() : UserControl("ctlNavInfo") {}

std::shared_ptr<platform::Control> ctlNavInfo::Create()
{
    return std::make_shared<ctlNavInfo>();
}

const platform::FormTable& ctlNavInfo::Form() const
{
    static const platform::FormTable table = {
        {ControlKind::Label, "lblInfo", -1, "", 0, 45, 2355, 195, {{"BackColor", int32_t(kWhite)}}},
    };
    return table;
}

platform::Label& ctlNavInfo::lblInfo() const
{
    return dynamic_cast<platform::Label&>(*Controls().Find("lblInfo"));
}

void ctlNavInfo::Initialize()
{
    Move(Left(), Top(), 2430, 300);
    platform::Control::SetBackColor(kWhite);
    ShowText();
    SetInfoToolTip("Info");
}

void ctlNavInfo::Show()
{
    site_.Register(shared_from_this(), kCategory);
}

void ctlNavInfo::Hide()
{
    site_.Unregister(shared_from_this(), kCategory);
}

void ctlNavInfo::SetInfoLabel(const std::string& text)
{
    nodeText_ = text;
    ShowText();
}

void ctlNavInfo::SetExchangeText(const std::string& text)
{
    // An empty string brings back the node's text, including one set while the exchange text
    // covered it.
    exchangeText_ = text;
    ShowText();
}

void ctlNavInfo::ShowText()
{
    lblInfo().SetCaption(exchangeText_.empty() ? nodeText_ : exchangeText_);
}

// The line takes the pane's width: a running exchange's text follows the node's.
void ctlNavInfo::Resize()
{
    // Clamped at 0, since a pane narrower than the label's left edge would give a negative width.
    lblInfo().SetWidth(std::max(0.0f, Width() - lblInfo().Left()));
}

void ctlNavInfo::SetInfoToolTip(const std::string& text)
{
    if (text == infoToolTip_) return;
    infoToolTip_ = text;
    lblInfo().SetToolTipText(text);
}

}  // namespace tolvane
