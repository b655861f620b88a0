#pragma once
// A registered user interface as the runtime sees it: the GUI manager and the data set tell every
// page about lock, language and parameter changes through these members.
#include <cstdint>
#include <memory>

namespace runtime {

class IPrivateDataElement;

class IPrivateGUI {
public:
    virtual ~IPrivateGUI();

    // The runtime wants the page closed; True when it is closed or its close was requested.
    virtual bool CloseGUI() = 0;
    virtual void LockStateChanged(bool bLockState) = 0;
    virtual void ParameterChanged(const std::shared_ptr<IPrivateDataElement>& element) = 0;
    virtual void ParameterSetChanged() = 0;
    // Pending edits are committed to the data set.
    virtual void ValidateParameters() = 0;
    virtual void SetLanguage(int32_t languageId) = 0;
};

}  // namespace runtime
