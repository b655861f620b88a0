#pragma once
// Hosts one user interface of a DTM in a top-level window, as an FDT frame does: the function must be in
// the DTM's function list (IDtm::GetFunctions), its ProgID comes from IDtmActiveXInformation, the
// control is created by that ProgID through the class registry (the allow-list), initialised with
// IDtmActiveXControl::Init and shown. Closing asks PrepareToRelease first; a refusal keeps it open.
#include <cstdint>
#include <memory>
#include <string>

class QWidget;

namespace fdt {
class IDtm;
class IDtmActiveXControl;
}  // namespace fdt
namespace platform {
class UserControl;
}

namespace frame {

class ActiveXHost {
public:
    ActiveXHost();
    ~ActiveXHost();
    ActiveXHost(const ActiveXHost&) = delete;
    ActiveXHost& operator=(const ActiveXHost&) = delete;

    // The function call the frame hands to the DTM for a function id.
    static std::string FunctionCallXml(int32_t functionId);

    // False with the reason in `error`; nothing stays open then.
    bool Open(const std::shared_ptr<fdt::IDtm>& dtm, int32_t functionId, const std::string& invokeId,
              std::string& error);
    // The ambient LocaleID the next user interface gets from its host (0: none given).
    void SetLocaleId(int32_t localeId) { localeId_ = localeId; }

    // PrepareToRelease, then unload and release. False when the user interface refused.
    bool Close();
    bool IsOpen() const { return control_ != nullptr; }

    // Sizes the window in pixels; the user interface fills it.
    void Resize(int width, int height);
    // The window's pixels as a PNG. False with the reason in `error`.
    bool Render(const std::string& pngPath, std::string& error) const;

    QWidget* Window() const { return window_.get(); }
    const std::shared_ptr<platform::UserControl>& Control() const { return control_; }
    const std::string& InvokeId() const { return invokeId_; }
    const std::string& ProgId() const { return progId_; }

private:
    static bool InFunctionList(const std::string& functions, int32_t functionId);
    void Discard();

    std::unique_ptr<QWidget> window_;
    std::shared_ptr<platform::UserControl> control_;
    fdt::IDtmActiveXControl* activeX_ = nullptr;
    std::string invokeId_;
    std::string progId_;
    int32_t localeId_ = 0;
};

}  // namespace frame
