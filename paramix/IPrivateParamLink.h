#pragma once
// The binding of one parameter control of a page to one data element. The page site declares it and
// drives it; the device DTM implements it. Members in their interface order.
#include <cstdint>
#include <memory>
#include <string>

namespace runtime {
class DTMContext;
class IPrivateDataElement;
}  // namespace runtime

namespace platform {
class Control;
class ImageList;
}  // namespace platform

namespace paramix {

inline constexpr const char* kIID_IPrivateParamLink = "{15799F21-6C17-4612-9796-6A7C2E970E72}";

class IPrivateParamLink {
public:
    virtual ~IPrivateParamLink() = default;

    // A new, unbound link that carries this link's settings.
    virtual std::shared_ptr<IPrivateParamLink> GetNewParamLink() = 0;
    // The bound element; null while unbound.
    virtual std::shared_ptr<runtime::IPrivateDataElement> DataElement() const = 0;
    // Exactly the control InitLink received; null while unbound.
    virtual std::shared_ptr<platform::Control> ParameterCtl() const = 0;
    // Binds `ctl`; raises a VbError when it cannot be bound.
    virtual void InitLink(runtime::DTMContext& context, const std::shared_ptr<platform::Control>& ctl,
                          const std::shared_ptr<platform::ImageList>& images,
                          const std::string& GUIInvokeId) = 0;
    virtual void TerminateLink() = 0;
    virtual void InitLanguageDependent(int32_t LanguageId) = 0;
    virtual void UpdateParameter() = 0;
    virtual void ValidateParameter() = 0;
    // Whether a change of `element` changes what the control shows: its own element's at least.
    virtual bool ShowsChangeOf(const std::shared_ptr<runtime::IPrivateDataElement>& element) const
    {
        return DataElement() == element;
    }
};

}  // namespace paramix
