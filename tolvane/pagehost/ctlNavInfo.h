#pragma once
// The DTM's info pane in the navigation frameset: one line, the text of the selected tree node. It
// registers with the navigation browser under "Info" while shown; the page host sets its text.
#include <memory>
#include <string>

#include "platform/forms/UserControl.h"
#include "platform/html/IHtmlHostedObject.h"
#include "tolvane/pagehost/OwnPaneSite.h"

namespace platform {
class Label;
}

namespace tolvane {

class ctlNavInfo : public platform::UserControl,
                   public platform::IHtmlHostedObject,
                   public std::enable_shared_from_this<ctlNavInfo> {
public:
    static constexpr const char* kProgId = "Tolvane.ctlNavInfo";
    static constexpr const char* kClsid = "{3A534600-281B-4EDA-A091-CC42461BD05C}";
    static constexpr const char* kIid = "{2267AE74-9DC8-41E6-9A28-A12919A2190D}";
    static constexpr const char* kCategory = "Info";

    ctlNavInfo();
    static std::shared_ptr<platform::Control> Create();
    using platform::UserControl::Create;

    void SetInfoLabel(const std::string& text);
    const std::string& NodeText() const { return nodeText_; }
    // Shown instead of the node's text while not empty.
    void SetExchangeText(const std::string& text);
    const std::string& InfoToolTip() const { return infoToolTip_; }
    // Shown at once, whatever ToolTipsEnabled holds.
    void SetInfoToolTip(const std::string& text);
    bool ToolTipsEnabled() const { return toolTipsEnabled_; }
    void SetToolTipsEnabled(bool enabled) { toolTipsEnabled_ = enabled; }

    void SetContainerDocument(const std::shared_ptr<platform::HtmlDocument>& document) override
    {
        site_.SetDocument(document);
    }

    platform::Label& lblInfo() const;

protected:
    const platform::FormTable& Form() const override;
    void Initialize() override;
    void Show() override;
    void Hide() override;
    void Resize() override;

private:
    void ShowText();

    OwnPaneSite site_;
    std::string nodeText_ = "Info";
    std::string exchangeText_;
    std::string infoToolTip_;
    bool toolTipsEnabled_ = true;
};

}  // namespace tolvane
