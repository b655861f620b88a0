/*
 * Shows one logo picture on a white strip: Initialize loads it and fits the image to it, and
 * Resize keeps it at the right end.
 */
#include "tolvane/widgets/ctlHeadline.h"

#include "platform/forms/Image.h"
#include "tolvane/widgets/TolvanePictures.h"

namespace tolvane {

ctlHeadline::ctlHeadline() : UserControl("ctlHeadline")
{
    SetDefaultColors(platform::vbWhite, platform::vbButtonText);
}

const platform::FormTable& ctlHeadline::Form() const
{
    static const platform::FormTable table = {
        {platform::ControlKind::Image, "imgLogo", -1, "", 4560, 0, 1650, 375, {}},
    };
    return table;
}

platform::Image& ctlHeadline::imgLogo() const
{
    return Controls().Get<platform::Image>("imgLogo");
}

// The logo is our drawing "manufacturer_logo" beside the library; without it the strip stays empty.
void ctlHeadline::Initialize()
{
    Control::SetBackColor(platform::vbWhite);
    imgLogo().SetToolTipText("");
    const QPixmap logo = TolvanePictures::Load("Headline", "manufacturer_logo");
    if (logo.isNull()) return;
    imgLogo().SetPicture(logo);
    // The logical size, so a pixmap rendered for a denser screen is not laid out larger.
    const QSizeF size = logo.deviceIndependentSize();
    imgLogo().Move(imgLogo().Left(), imgLogo().Top(), platform::PxToTwips(qRound(size.width())),
                   platform::PxToTwips(qRound(size.height())));
}

void ctlHeadline::Resize()
{
    // In twips: a width of 6000 and a logo of 1650 give a left of 4340. A strip narrower than the
    // logo gives a negative left.
    imgLogo().SetLeft(Width() - imgLogo().Width() - 10);
}

}  // namespace tolvane
