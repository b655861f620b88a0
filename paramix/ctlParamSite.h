#pragma once
// The page site: binds every parameter control of its page to a data element through parameter
// links (each made by the one before, starting from the page's template), fans the page's
// notifications out to them and owns the two status picture lists the links draw from.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "paramix/IPrivateParamLink.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/ParameterControl.h"
#include "platform/forms/UserControl.h"

namespace runtime {
class DTMContext;
class IPrivateDataElement;
}  // namespace runtime

namespace paramix {

class ctlParamSite : public platform::UserControl, public platform::IParameterSite {
public:
    static constexpr const char* kProgId = "Paramix.ctlParamSite";
    static constexpr const char* kClsid = "{350B0684-D203-4A82-8264-99C836EE93C7}";

    using LinkPtr = std::shared_ptr<IPrivateParamLink>;
    using ControlPtr = std::shared_ptr<platform::Control>;

    ctlParamSite();
    ~ctlParamSite() override;
    static std::shared_ptr<platform::Control> Create();

    // The pictures of ImageList1, whatever FdtIcons says.
    const std::shared_ptr<platform::ImageList>& ListImages() const { return imageList1_; }
    const std::shared_ptr<platform::ImageList>& ImageListFDT() const { return imageListFdt_; }
    bool FdtIcons() const { return fdtIcons_; }
    void SetFdtIcons(bool value);
    bool ExtendedControls() const { return extendedControls_; }
    void SetExtendedControls(bool value);

    // Binds every parameter control of the page with a tag, in the page's control order. A control
    // that cannot be bound is reported, painted red and skipped.
    void InitControls(runtime::DTMContext& context, const std::string& GUIInvokeId,
                      const LinkPtr& aParamLink);
    void InitLanguageDepended(int32_t LanguageId);
    // Terminates every link, the last first, and drops the list.
    void ExitControls();
    void UpdateParameter(const std::shared_ptr<runtime::IPrivateDataElement>& pda);
    void UpdateParameterSet();
    void ValidateControls();
    void EnableControls(bool bEnable);
    LinkPtr GetParamLink(const platform::Control& aParameterCtl) const;
    std::vector<ControlPtr> GetParameterControl(const std::string& ParameterTag) const;

    // True between InitControls and ExitControls.
    bool HasLinkList() const { return links_.has_value(); }
    size_t LinkCount() const { return links_ ? links_->size() : 0; }
    // Paints the controls that InitControls could not bind red again: a page that recolours its
    // controls afterwards keeps the marking. Nothing after ExitControls.
    void MarkFailedBindings();

    // --- IParameterSite ---
    std::optional<std::string> LinkedElementName(const platform::Control& control) const override;

protected:
    void InitProperties() override;
    void ReadProperties(const platform::PropertyBag& bag) override;
    void WriteProperties(platform::PropertyBag& bag) override;
    void Paint(QPainter& painter) override;

private:
    // The controls of the page that carries the site, in collection order.
    std::vector<ControlPtr> PageControls() const;
    void ReportFailedBinding(platform::Control& control, const std::string& tag);

    std::optional<std::vector<LinkPtr>> links_;
    std::vector<std::weak_ptr<platform::Control>> failed_;
    std::shared_ptr<platform::ImageList> imageList1_;
    std::shared_ptr<platform::ImageList> imageListFdt_;
    bool extendedControls_ = true;
    bool fdtIcons_ = true;
};

}  // namespace paramix
