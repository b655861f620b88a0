#pragma once
// What every widget that sits on a page as a nested user interface shares: the DTM object and invoke id
// it was given in Init, its registration with the GUI manager, its traces (with the DTM's context while
// it holds the DTM, without one otherwise) and its texts from the dictionary.
#include <memory>
#include <string>

namespace fdt {
class IDtm;
}
namespace runtime {
class DTMContext;
class IPrivateGUI;
}  // namespace runtime

namespace tolvane {

class DTMMain;

class NestedGui {
public:
    // `name` is the widget's object name: the start of its trace labels and dictionary keys.
    explicit NestedGui(std::string name);
    // Still registered: unregisters, errors ignored.
    ~NestedGui();
    NestedGui(const NestedGui&) = delete;
    NestedGui& operator=(const NestedGui&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& InvokeId() const { return invokeId_; }
    bool Initialised() const { return dtm_ != nullptr; }
    const std::shared_ptr<DTMMain>& Dtm() const { return dtm_; }

    // Keeps the DTM object and the invoke id and registers `gui`, top-level unless the id ends in "$".
    // False, with nothing kept, for an empty id, no DTM object (or one that is no DTMMain), or a
    // registration the GUI manager refuses.
    bool Bind(const std::string& invokeId, const std::shared_ptr<fdt::IDtm>& dtm,
              const std::shared_ptr<runtime::IPrivateGUI>& gui);
    // Unregisters, drops the DTM object and empties the invoke id.
    void Release();
    // As Release, with any error of the runtime ignored (termination and destruction).
    void ReleaseQuietly() noexcept;

    // The DTM's context while the DTM is held, else nullptr.
    runtime::DTMContext* Context() const;
    // The context; VbError 91 outside Init and PrepareToRelease.
    runtime::DTMContext& RequireContext() const;

    // Label: the name followed by `suffix`.
    void Trace(const std::string& suffix, const std::string& text) const;
    void TraceWithoutContext(const std::string& suffix, const std::string& text) const;

    // Section "keys", attribute "text"; empty when the dictionary has none.
    std::string Text(const std::string& key) const;

    void EnterFocus() const;
    void ExitFocus() const;

private:
    std::string name_;
    std::string invokeId_;
    std::shared_ptr<DTMMain> dtm_;
};

}  // namespace tolvane
