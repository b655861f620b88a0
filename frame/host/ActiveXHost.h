#pragma once
// Hosts one user interface of a DTM in a top-level window, as an FDT frame does: the function must be in
// the DTM's function list (IDtm::GetFunctions), its ProgID comes from IDtmActiveXInformation, the
// control is created by that ProgID through the class registry (the allow-list), initialised with
// IDtmActiveXControl::Init and shown. Closing asks PrepareToRelease first; a refusal keeps it open.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <QSize>

class QWidget;

namespace fdt {
class IDtm;
class IDtmActiveXControl;
}  // namespace fdt
namespace platform {
class ScrollView;
class UserControl;
}  // namespace platform

namespace frame {

class ActiveXHost {
public:
    ActiveXHost();
    ~ActiveXHost();
    ActiveXHost(const ActiveXHost&) = delete;
    ActiveXHost& operator=(const ActiveXHost&) = delete;

    // The function call the frame hands to the DTM for a function id.
    static std::string FunctionCallXml(int32_t functionId);

    // False with the reason in `error`; nothing stays open then. With a `parent` the user interface's
    // window is a child of it (released with the user interface, before the parent goes), else a
    // top-level window of its own.
    bool Open(const std::shared_ptr<fdt::IDtm>& dtm, int32_t functionId, const std::string& invokeId,
              std::string& error, QWidget* parent = nullptr);
    // The ambient LocaleID the next user interface gets from its host (0: none given).
    void SetLocaleId(int32_t localeId) { localeId_ = localeId; }

    // PrepareToRelease, then unload and release. False when the user interface refused.
    bool Close();
    bool IsOpen() const { return control_ != nullptr; }

    // Sizes the window in pixels. The user interface follows the window's size, down to the size it
    // was designed with (or its least height, when it has one); below that it scrolls.
    void Resize(int width, int height);
    // The window's pixels as the bytes of a PNG file. False with the reason in `error`.
    bool Grab(std::string& png, std::string& error) const;
    // The same written into `pngPath` whole or not at all (FileReplace).
    bool Render(const std::string& pngPath, std::string& error) const;

    QWidget* Window() const { return window_.get(); }
    const std::shared_ptr<platform::UserControl>& Control() const { return control_; }
    const std::string& InvokeId() const { return invokeId_; }
    const std::string& ProgId() const { return progId_; }
    // The function's label from the DTM's function list, in the DTM's language.
    const std::string& Label() const { return label_; }
    // The window title a frame gives the user interface: "<device type name> – <label>".
    std::string Title() const;

private:
    // The label of the function in the list (empty when it has none); nullopt when it is not listed.
    static std::optional<std::string> FunctionLabel(const std::string& functions, int32_t functionId);
    void Discard();

    void FitControl(const QSize& room);

    std::unique_ptr<QWidget> window_;
    platform::ScrollView* view_ = nullptr;  // owned by the window
    QSize designSize_;
    QSize leastSize_;
    std::shared_ptr<platform::UserControl> control_;
    fdt::IDtmActiveXControl* activeX_ = nullptr;
    std::string invokeId_;
    std::string progId_;
    std::string label_;
    std::string deviceName_;
    int32_t localeId_ = 0;
};

}  // namespace frame
