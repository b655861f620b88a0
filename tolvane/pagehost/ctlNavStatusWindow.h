#pragma once
// The DTM's status window in the navigation frameset: the connection state as a picture and a text,
// the data state as a text. It holds no logic: it registers with the navigation browser under
// "StatusWindow" while shown, and the page host sets its properties.
#include <QPixmap>
#include <memory>
#include <string>

#include "platform/forms/UserControl.h"
#include "platform/html/IHtmlHostedObject.h"
#include "tolvane/pagehost/OwnPaneSite.h"

namespace platform {
class ImageList;
class Label;
class PictureBox;
}  // namespace platform

namespace tolvane {

class ctlNavStatusWindow : public platform::UserControl,
                           public platform::IHtmlHostedObject,
                           public std::enable_shared_from_this<ctlNavStatusWindow> {
public:
    static constexpr const char* kProgId = "Tolvane.ctlNavStatusWindow";
    static constexpr const char* kClsid = "{935C38BD-3A1D-43BE-8943-686A8C8F2FFD}";
    static constexpr const char* kIid = "{CE450712-060F-4135-8ABA-0BFE5252D08F}";
    static constexpr const char* kCategory = "StatusWindow";

    ctlNavStatusWindow();
    static std::shared_ptr<platform::Control> Create();
    using platform::UserControl::Create;

    std::string ConnectStateLabel() const;
    void SetConnectStateLabel(const std::string& text);
    const std::string& ConnectStateLabelToolTip() const { return connectToolTip_; }
    void SetConnectStateLabelToolTip(const std::string& text);
    const std::string& DataStateLabelToolTip() const { return dataToolTip_; }
    void SetDataStateLabelToolTip(const std::string& text);
    QPixmap ConnectStatePicture() const;
    void SetConnectStatePicture(const QPixmap& picture);
    std::string DataStateLabel() const;
    void SetDataStateLabel(const std::string& text);
    bool ToolTipsEnabled() const { return toolTipsEnabled_; }
    void SetToolTipsEnabled(bool enabled);
    // The frame of the frameset that holds the pane; False without browser or frame.
    bool FrameVisible() const;
    void SetFrameVisible(bool visible);
    bool IsVisible() const;
    void SetIsVisible(bool visible);
    platform::ImageList& IconListImages() const;

    void SetContainerDocument(const std::shared_ptr<platform::HtmlDocument>& document) override
    {
        site_.SetDocument(document);
    }

    platform::PictureBox& imgOnlineStatus() const;
    platform::Label& lblOnlineState() const;
    platform::Label& lblDataState() const;

protected:
    const platform::FormTable& Form() const override;
    void Initialize() override;
    void InitProperties() override;
    void ReadProperties(const platform::PropertyBag& bag) override;
    void WriteProperties(platform::PropertyBag& bag) override;
    void Show() override;
    void Hide() override;

private:
    void ApplyToolTips();

    OwnPaneSite site_;
    std::string connectToolTip_;
    std::string dataToolTip_;
    bool toolTipsEnabled_ = true;
};

}  // namespace tolvane
