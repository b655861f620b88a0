/*
 * Connects the parameter controls of the surrounding page to data elements through link objects,
 * and passes later page events on to those links. InitControls builds the list, the update,
 * validation, language and enabling calls walk it, and ExitControls takes it down. Outside that
 * span links_ is empty and those calls return without doing anything. Controls that could not be
 * bound are kept separately as weak references, so their marking can be repeated.
 */
#include "paramix/ctlParamSite.h"

#include <QPainter>

#include "paramix/ParamSiteIcons.h"
#include "platform/core/Services.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "runtime/IPrivateDataElement.h"

namespace paramix {

namespace {

// Red: a control the site could not bind to its element.
constexpr platform::OleColor kFailedBindingColor = 255;

}  // namespace

ctlParamSite::ctlParamSite()
    : UserControl("ctlParamSite"),
      imageList1_(std::make_shared<platform::ImageList>()),
      imageListFdt_(std::make_shared<platform::ImageList>())
{
    // Both icon sets are filled up front; FdtIcons only selects which one InitControls hands to
    // the links, so a later change leaves existing links as they are.
    FillImageList1(*imageList1_);
    FillImageListFDT(*imageListFdt_);
}

ctlParamSite::~ctlParamSite() = default;

std::shared_ptr<platform::Control> ctlParamSite::Create()
{
    return std::make_shared<ctlParamSite>();
}

void ctlParamSite::SetFdtIcons(bool value)
{
    if (value == fdtIcons_) return;
    fdtIcons_ = value;
    PropertyChanged("FdtIcons");
}

void ctlParamSite::SetExtendedControls(bool value)
{
    if (value == extendedControls_) return;
    extendedControls_ = value;
    PropertyChanged("ExtendedControls");
}

void ctlParamSite::InitProperties()
{
    extendedControls_ = true;
    fdtIcons_ = true;
}

void ctlParamSite::ReadProperties(const platform::PropertyBag& bag)
{
    extendedControls_ = platform::CBool(bag.ReadProperty("ExtendedControls", true));
    fdtIcons_ = platform::CBool(bag.ReadProperty("FdtIcons", true));
}

void ctlParamSite::WriteProperties(platform::PropertyBag& bag)
{
    bag.WriteProperty("ExtendedControls", extendedControls_, true);
    bag.WriteProperty("FdtIcons", fdtIcons_, true);
}

void ctlParamSite::Paint(QPainter& painter)
{
    // The site shows only in a designer; at run time it is invisible.
    if (Ambient().UserMode) return;
    const QRect r = Widget() ? Widget()->rect() : QRect();
    painter.setPen(Qt::black);
    // A one pixel pen draws the right and bottom edges at x + width and y + height, so a site 100
    // wide needs 99 to keep its border inside.
    painter.drawRect(QRect(0, 0, r.width() - 1, r.height() - 1));
    painter.drawText(r, Qt::AlignCenter, QString::fromStdString(Name()));
}

std::vector<ctlParamSite::ControlPtr> ctlParamSite::PageControls() const
{
    // Returns a copy that holds the controls, so binding does not iterate over the page's live
    // collection. Without a parent the result is empty.
    std::vector<ControlPtr> result;
    if (const platform::UserControl* page = Parent()) {
        for (const auto& c : page->Controls()) result.push_back(c);
    }
    return result;
}

void ctlParamSite::ReportFailedBinding(platform::Control& control, const std::string& tag)
{
    platform::Services::Current().MessageBox().Show("Error initializing control " + tag,
                                                    platform::vbCritical | platform::vbOKOnly);
    control.SetBackColor(kFailedBindingColor);
}

void ctlParamSite::InitControls(runtime::DTMContext& context, const std::string& GUIInvokeId,
                                const LinkPtr& aParamLink)
{
    // Replaces an earlier list without calling TerminateLink on its links, so ExitControls belongs
    // before a second InitControls.
    links_.emplace();
    failed_.clear();
    // The page holds one object per control: the wrapped and the bare form are the same here, so
    // ExtendedControls changes nothing in the walk.
    LinkPtr current = aParamLink;
    const auto& images = fdtIcons_ ? imageListFdt_ : imageList1_;
    for (const ControlPtr& control : PageControls()) {
        auto* parameter = dynamic_cast<platform::IParameterControl*>(control.get());
        if (!parameter) continue;
        std::string tag;
        try {
            tag = parameter->ParameterTag();
        } catch (...) {
            // A control whose tag cannot be read is passed over like one with an empty tag, with
            // no message and no red marking.
            continue;
        }
        if (tag.empty()) continue;
        try {
            // Without a starting link, each tagged control ends up in the handler below and is
            // reported as failed.
            if (!current) throw platform::VbError(91, "ctlParamSite", "No parameter link");
            // Each link is created from the one before it; aParamLink itself only serves as the
            // first source and is not added to the list. After a failed InitLink the next link
            // still comes from the failed one.
            current = current->GetNewParamLink();
            current->InitLink(context, control, images, GUIInvokeId);
            // Added only after InitLink succeeds, so later updates and ExitControls do not reach a
            // half-initialized link.
            links_->push_back(current);
        } catch (const std::exception&) {
            ReportFailedBinding(*control, tag);
            failed_.push_back(control);
        }
    }
}

void ctlParamSite::InitLanguageDepended(int32_t LanguageId)
{
    if (!links_) return;
    // Walks a copy because a link's work may lead back into the site and change links_; the copied
    // pointers also keep the links alive meanwhile.
    for (const LinkPtr& link : std::vector<LinkPtr>(*links_)) link->InitLanguageDependent(LanguageId);
}

void ctlParamSite::MarkFailedBindings()
{
    // Puts the red back on controls that were recoloured since; controls destroyed in the meantime
    // fail to lock and are skipped.
    for (const auto& weak : failed_)
        if (const ControlPtr control = weak.lock()) control->SetBackColor(kFailedBindingColor);
}

void ctlParamSite::ExitControls()
{
    failed_.clear();
    if (!links_) return;
    // Terminates the links in reverse order of binding, and drops a link only after its
    // TerminateLink has returned.
    while (!links_->empty()) {
        links_->back()->TerminateLink();
        links_->pop_back();
    }
    links_.reset();
}

void ctlParamSite::UpdateParameter(const std::shared_ptr<runtime::IPrivateDataElement>& pda)
{
    if (!links_ || !pda) return;
    for (const LinkPtr& link : std::vector<LinkPtr>(*links_)) {
        // Each link decides for itself whether the element concerns it, so one change can refresh
        // several controls.
        if (link->ShowsChangeOf(pda)) link->UpdateParameter();
    }
}

void ctlParamSite::UpdateParameterSet()
{
    if (!links_) return;
    for (const LinkPtr& link : std::vector<LinkPtr>(*links_)) link->UpdateParameter();
}

void ctlParamSite::ValidateControls()
{
    if (!links_) return;
    for (const LinkPtr& link : std::vector<LinkPtr>(*links_)) link->ValidateParameter();
}

void ctlParamSite::EnableControls(bool bEnable)
{
    if (!links_) return;
    for (const LinkPtr& link : *links_) {
        if (auto control = link->ParameterCtl()) control->SetEnabled(bEnable);
    }
}

ctlParamSite::LinkPtr ctlParamSite::GetParamLink(const platform::Control& aParameterCtl) const
{
    if (!links_) return nullptr;
    for (const LinkPtr& link : *links_) {
        // Compares object identity, not tag or name, so two controls sharing a tag are told apart.
        if (link->ParameterCtl().get() == &aParameterCtl) return link;
    }
    return nullptr;
}

std::vector<ctlParamSite::ControlPtr> ctlParamSite::GetParameterControl(const std::string& ParameterTag) const
{
    std::vector<ControlPtr> result;
    if (!links_) return result;
    for (const LinkPtr& link : *links_) {
        ControlPtr control = link->ParameterCtl();
        auto* parameter = dynamic_cast<platform::IParameterControl*>(control.get());
        // Several controls may carry the same tag, and all bound ones are returned in binding
        // order. A link without a control makes the cast yield null and is skipped.
        if (parameter && parameter->ParameterTag() == ParameterTag) result.push_back(control);
    }
    return result;
}

std::optional<std::string> ctlParamSite::LinkedElementName(const platform::Control& control) const
{
    LinkPtr link = GetParamLink(control);
    // An empty result covers both a control that has no link and a link that has no element.
    if (!link) return std::nullopt;
    auto element = link->DataElement();
    if (!element) return std::nullopt;
    return element->GetName();
}

}  // namespace paramix
