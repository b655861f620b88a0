/*
 * Declares a pane whose stored state is a single number, from which the look of its four buttons
 * is derived. The container hands in the page through SetContainerDocument, and Show registers the
 * pane with the browser found through that page, so the page has to be set first or the pane stays
 * unregistered. Clicks go out through ClickButton and, where a browser is found, through that
 * browser too.
 */
#pragma once
// The action area: the dialog buttons OK, Cancel, Apply and Close of a navigation frameset. Which
// buttons show and which are enabled follows ButtonState; a click raises ClickButton and the
// browser's ClickActionArea.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "platform/forms/UserControl.h"
#include "platform/html/IHtmlHostedObject.h"
#include "wayfell/frame/WayfellEnums.h"
#include "wayfell/panes/PaneSite.h"

namespace platform {
class CommandButton;
}

namespace wayfell {

class clsCompDictionary;

// These numbers are stored in the property bag and compared as ranges in ArrangeButtons, so
// neither the values nor their order may change.
enum ActionAreaButtonState : int32_t {
    acbsClose = 0,
    acbsDisClose = 1,
    acbsOKCancelApply = 2,
    acbsOKCancelDisApply = 3,
    acbsDisOKCancelDisApply = 4,
    acbsDisOKDisCancelDisApply = 5,
};

class ctlActionArea : public platform::UserControl,
                      public platform::IHtmlHostedObject,
                      public std::enable_shared_from_this<ctlActionArea> {
public:
    static constexpr const char* kProgId = "Wayfell.ctlActionArea";
    static constexpr const char* kClsid = "{430FBF92-B198-44E5-8F16-2DF169BC90C9}";
    static constexpr const char* kIid = "{84EA679A-8689-4F1F-8DDA-B48964EC3AFD}";
    static constexpr const char* kEventIid = "{9C5ED5D9-EA92-42B7-9BF1-94197BF61CFF}";

    ctlActionArea();
    // Declaring Create here hides the base class's functions of that name; the using declaration
    // below makes them callable again.
    static std::shared_ptr<platform::Control> Create();
    using platform::UserControl::Create;
    static platform::ComObjectPtr Make() { return std::make_shared<ctlActionArea>(); }

    int32_t ButtonState() const { return buttonState_; }
    void SetButtonState(int32_t state);
    // An empty reference gets an empty dictionary of the pane's own, so every caption becomes empty.
    void PublishLanguage(std::shared_ptr<clsCompDictionary>& CompDictionary);

    platform::Event<ActionAreaButtonConstants> ClickButton;

    void SetContainerDocument(const std::shared_ptr<platform::HtmlDocument>& document) override
    {
        site_.SetDocument(document);
    }

    platform::CommandButton& cmdOK() const;
    platform::CommandButton& cmdCancel() const;
    platform::CommandButton& cmdApply() const;
    platform::CommandButton& cmdClose() const;

protected:
    const platform::FormTable& Form() const override;
    void Initialize() override;
    void InitProperties() override;
    void ReadProperties(const platform::PropertyBag& bag) override;
    void WriteProperties(platform::PropertyBag& bag) override;
    void Show() override;
    void Hide() override;
    void Resize() override;
    // The click handlers hold a plain this, so they are dropped here, before the object goes away.
    void Terminate() override { connections_.clear(); }

private:
    platform::CommandButton& Button(ActionAreaButtonConstants button) const;
    void ArrangeButtons();
    void OnClick(ActionAreaButtonConstants button);

    PaneSite site_;
    std::shared_ptr<clsCompDictionary> dictionary_;
    std::vector<platform::ScopedConnection> connections_;
    // Starts at 0, which is why a stored 0 looks like no change and ReadProperties has to arrange
    // the buttons itself.
    int32_t buttonState_ = acbsClose;
    bool reading_ = false;
};

}  // namespace wayfell
