#pragma once
// The status-bar extension: the cyclic-refresh settings (switch, interval in seconds with a text box
// and a scroll bar). It is their only store; every change goes to the navigation container, and while
// the device is connected the switch starts or halts the cycle display of the status bar (or of the
// style-guide status bar where no status bar is registered).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/UserControl.h"
#include "platform/html/IHtmlHostedObject.h"
#include "wayfell/frame/IPrivateCycle.h"
#include "wayfell/frame/IPrivateStatusBarExtension.h"
#include "wayfell/panes/PaneSite.h"
#include "wayfell/panes/status/FrameVisibility.h"

namespace platform {
class CheckBox;
class Label;
class ScrollBar;
class TextBox;
}  // namespace platform

namespace wayfell {

class ctlStatusBarExtension : public platform::UserControl,
                              public platform::IHtmlHostedObject,
                              public std::enable_shared_from_this<ctlStatusBarExtension>,
                              public IPrivateCycle,
                              public FrameVisibility<IPrivateStatusBarExtension> {
public:
    static constexpr const char* kProgId = "Wayfell.ctlStatusBarExtension";
    static constexpr const char* kClsid = "{21891A36-CF6D-4FB5-9899-C567E1B9E6D1}";
    static constexpr const char* kIid = "{562E84AA-A3FA-45D2-B3B9-0010D6FB493A}";
    static constexpr const char* kEventIid = "{A08BE56B-B47C-4518-937E-556D30951015}";
    static constexpr int32_t kMaxInterval = 65535;

    ctlStatusBarExtension();
    static std::shared_ptr<platform::Control> Create();
    using platform::UserControl::Create;
    static platform::ComObjectPtr Make() { return std::make_shared<ctlStatusBarExtension>(); }

    using platform::Control::SetVisible;
    using platform::Control::Visible;

    // --- _ctlStatusBarExtension: a put is ignored, a get is False ---
    void SetCyclicRefreshEnabledIfConnectedMode(bool) {}
    bool CyclicRefreshEnabledIfConnectedMode() const { return false; }

    // --- IPrivateCycle ---
    void SetCyclicRefreshEnable(bool enable) override;
    bool CyclicRefreshEnable() override;
    // 0, 1 or 2; others raise the check box's error.
    void SetCyclicRefresh(int16_t state) override;
    int16_t CyclicRefresh() override;
    void SetCyclicRefreshLabel(const std::string& label) override;
    std::string CyclicRefreshLabel() override;
    void SetInterval(int32_t interval) override;
    int32_t Interval() override { return interval_; }
    void SetIntervalLabel(const std::string& label) override;
    std::string IntervalLabel() override;

    // --- IPrivateStatusBarExtension ---
    std::shared_ptr<IPrivateCycle> Cycle() override;
    void SetConnectState(ConnectStateConstants state) override;
    ConnectStateConstants ConnectState() override { return connectState_; }
    void SetBackColor(platform::OleColor color) override;
    platform::OleColor BackColor() override { return platform::Control::BackColor(); }
    void UpdateCyclicRefreshEnabled(ConnectStateConstants ConnectState) override;

    // For the status bar after a change of its connect state, and for the check box.
    void ApplyCyclicRefresh();

    void SetContainerDocument(const std::shared_ptr<platform::HtmlDocument>& document) override
    {
        site_.SetDocument(document);
    }

    bool CycleTimeInvalid() const { return invalidText_; }
    platform::CheckBox& chkCyclicRefresh() const;
    platform::Label& lblCycleTime() const;
    platform::TextBox& txtCycleTime() const;
    platform::ScrollBar& scrCycleTime() const;

protected:
    const platform::FormTable& Form() const override;
    void Initialize() override;
    void InitProperties() override;
    void ReadProperties(const platform::PropertyBag& bag) override;
    void WriteProperties(platform::PropertyBag& bag) override;
    void Show() override;
    void Hide() override;
    void Terminate() override { connections_.clear(); }
    void SetFrameVisible(bool visible) override;
    bool FrameVisible() override;

private:
    void SetConnectStateInternal(int32_t state);
    void RestrictCyclicRefreshEnable();
    void SetCycleInterval(int32_t milliseconds);
    void OnTextChange();
    void OnScrollChange();
    void MarkCycleTimeInvalid(bool invalid);
    // The text as milliseconds; nullopt when it is no number or lies outside 0..65535 ms.
    std::optional<int32_t> TextMilliseconds(const std::string& text) const;
    std::string SecondsText(int32_t milliseconds) const;
    char DecimalSeparator() const;
    void FocusText();

    PaneSite site_;
    std::vector<platform::ScopedConnection> connections_;
    int32_t interval_ = 0;
    ConnectStateConstants connectState_ = cscNone;
    bool invalidText_ = false;
};

}  // namespace wayfell
