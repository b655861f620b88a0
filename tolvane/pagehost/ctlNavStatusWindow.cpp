/*
 * Shows the connection state as a picture and a label and the data state as a second label, all
 * supplied from outside through the setters. State texts and picture live in the child controls
 * and are read back from there, while the tool tip texts are kept in members so that ApplyToolTips
 * can blank the labels without losing them. Frame visibility is not stored here: it is looked up
 * through the site at each call, and the property bag saves and restores that value.
 */
#include "tolvane/pagehost/ctlNavStatusWindow.h"

#include <QWidget>

#include "platform/core/VbConv.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "tolvane/widgets/TolvanePictures.h"
#include "wayfell/frame/IPrivateNorvaneFrame.h"

namespace tolvane {

namespace {

using platform::ControlKind;

constexpr platform::OleColor kWhite = 0xFFFFFF;
constexpr const char* kFrameVisibleKey = "StatusWindow.Visible";
constexpr const char* kPictureGroup = "StatusWindow";
// Shared by the image list and the blank start picture, so both have the same size.
const QSize kStatePictureSize(52, 13);

}  // namespace

ctlNavStatusWindow::ctlNavStatusWindow() : UserControl("ctlNavStatusWindow") {}

std::shared_ptr<platform::Control> ctlNavStatusWindow::Create()
{
    return std::make_shared<ctlNavStatusWindow>();
}

const platform::FormTable& ctlNavStatusWindow::Form() const
{
    // The accessors below look the controls up by these names, so a name must be changed in both
    // places.
    static const platform::FormTable table = {
        {ControlKind::PictureBox,
         "imgOnlineStatus",
         -1,
         "",
         45,
         45,
         960,
         465,
         {{"BorderStyle", 0}, {"BackColor", int32_t(kWhite)}}},
        {ControlKind::Label, "lblOnlineState", -1, "", 1080, 45, 2010, 195, {{"BackColor", int32_t(kWhite)}}},
        {ControlKind::Label, "lblDataState", -1, "", 1080, 315, 1995, 195, {{"BackColor", int32_t(kWhite)}}},
        {ControlKind::ImageList, "IconsStatusWindow", -1, "", 0, 0, 0, 0, {}},
    };
    return table;
}

platform::PictureBox& ctlNavStatusWindow::imgOnlineStatus() const
{
    return dynamic_cast<platform::PictureBox&>(*Controls().Find("imgOnlineStatus"));
}
platform::Label& ctlNavStatusWindow::lblOnlineState() const
{
    return dynamic_cast<platform::Label&>(*Controls().Find("lblOnlineState"));
}
platform::Label& ctlNavStatusWindow::lblDataState() const
{
    return dynamic_cast<platform::Label&>(*Controls().Find("lblDataState"));
}
// Looks up IconsStatusWindow, the name in the form table, which differs from the accessor's own.
platform::ImageList& ctlNavStatusWindow::IconListImages() const
{
    return dynamic_cast<platform::ImageList&>(*Controls().Find("IconsStatusWindow"));
}

void ctlNavStatusWindow::Initialize()
{
    Move(Left(), Top(), 3150, 570);
    platform::Control::SetBackColor(kWhite);
    auto& icons = IconListImages();
    // Set before the pictures go in, so the list has its size when they are added.
    icons.SetImageSize(kStatePictureSize.width(), kStatePictureSize.height());
    TolvanePictures::AddToImageList(icons, kPictureGroup, {"cscConnected", "cscDisconnected"});
    // White on the white pane: no picture is seen until SetConnectStatePicture brings one.
    QPixmap blank(kStatePictureSize);
    blank.fill(Qt::white);
    imgOnlineStatus().SetPicture(blank);
}

void ctlNavStatusWindow::InitProperties()
{
    lblOnlineState().SetCaption("OnlineState");
    // The tool tips go through their setters, so that the texts are stored as well as shown.
    SetConnectStateLabelToolTip("OnlineState");
    lblDataState().SetCaption("DataState");
    SetDataStateLabelToolTip("DataState");
}

void ctlNavStatusWindow::ReadProperties(const platform::PropertyBag& bag)
{
    // A bag without the key asks for a visible frame; when there is no frame, the value is
    // dropped.
    SetFrameVisible(platform::CBool(bag.ReadProperty(kFrameVisibleKey, true)));
}

void ctlNavStatusWindow::WriteProperties(platform::PropertyBag& bag)
{
    bag.WriteProperty(kFrameVisibleKey, FrameVisible());
}

void ctlNavStatusWindow::Show()
{
    site_.Register(shared_from_this(), kCategory);
}

void ctlNavStatusWindow::Hide()
{
    site_.Unregister(shared_from_this(), kCategory);
}

std::string ctlNavStatusWindow::ConnectStateLabel() const
{
    return lblOnlineState().Caption();
}

void ctlNavStatusWindow::SetConnectStateLabel(const std::string& text)
{
    lblOnlineState().SetCaption(text);
}

void ctlNavStatusWindow::SetConnectStateLabelToolTip(const std::string& text)
{
    if (text == connectToolTip_) return;
    connectToolTip_ = text;
    ApplyToolTips();
}

void ctlNavStatusWindow::SetDataStateLabelToolTip(const std::string& text)
{
    if (text == dataToolTip_) return;
    dataToolTip_ = text;
    ApplyToolTips();
}

QPixmap ctlNavStatusWindow::ConnectStatePicture() const
{
    return imgOnlineStatus().Picture();
}

void ctlNavStatusWindow::SetConnectStatePicture(const QPixmap& picture)
{
    // Copies of a QPixmap share their cache key, so setting the picture already shown ends here.
    // Equal pixels loaded separately have another key and are set again.
    if (picture.cacheKey() == imgOnlineStatus().Picture().cacheKey()) return;
    imgOnlineStatus().SetPicture(picture);
}

std::string ctlNavStatusWindow::DataStateLabel() const
{
    return lblDataState().Caption();
}

void ctlNavStatusWindow::SetDataStateLabel(const std::string& text)
{
    lblDataState().SetCaption(text);
}

void ctlNavStatusWindow::SetToolTipsEnabled(bool enabled)
{
    toolTipsEnabled_ = enabled;
}

void ctlNavStatusWindow::ApplyToolTips()
{
    lblOnlineState().SetToolTipText(toolTipsEnabled_ ? connectToolTip_ : std::string());
    lblDataState().SetToolTipText(toolTipsEnabled_ ? dataToolTip_ : std::string());
}

bool ctlNavStatusWindow::FrameVisible() const
{
    const auto frame = site_.Frame(kCategory);
    return frame && frame->Visible();
}

void ctlNavStatusWindow::SetFrameVisible(bool visible)
{
    if (const auto frame = site_.Frame(kCategory)) frame->SetVisible(visible);
}

bool ctlNavStatusWindow::IsVisible() const
{
    return Widget() && Widget()->isVisible();
}

void ctlNavStatusWindow::SetIsVisible(bool visible)
{
    // Without a widget the wish is dropped, not kept for later.
    if (!Widget() || visible == Widget()->isVisible()) return;
    Widget()->setVisible(visible);
}

}  // namespace tolvane
