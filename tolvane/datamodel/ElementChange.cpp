/*
 * Carries a changed data element's effects over to other elements: paired elements get its values,
 * a revision text is derived from it, and a group hands its communication error bits to its
 * members. ApplyElementChange runs the rules chosen by the element's name first, then the online
 * rules for an outermost change, then ApplyParameterChangeRules. Targets are written directly and
 * announced through the collection afterwards. The mirror rules act only at depth 1, so a change
 * handed in at a greater depth is not copied back to its pair.
 */
#include <memory>
#include <string>

#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "runtime/ProcessManager.h"
#include "tolvane/datamodel/DataModelHelpers.h"
#include "tolvane/datamodel/DataModelSite.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/OptionalParameterList.h"
#include "tolvane/dtm/TraceFile.h"
#include "tolvane/rules/ChangeRules.h"

namespace tolvane::DataModelHelpers {

namespace {

using platform::Variant;
using ElementPtr = std::shared_ptr<clsDataElement>;

constexpr int32_t kNotImplementedBit = 0x100000;
constexpr int32_t kUploadDownload = ElementMode::Upload | ElementMode::Download;

ElementPtr Item(runtime::ParameterCollection& p, const std::string& name)
{
    // The cast gives null for an item of another type as well, so callers can use the result
    // without a check.
    auto element = std::dynamic_pointer_cast<clsDataElement>(p.Item(name));
    if (!element)
        throw platform::VbError(platform::vbErrTypeMismatch, "DataModelHelpers",
                                "\"" + name + "\" is no data element");
    return element;
}

void Announce(runtime::ParameterCollection& p, const ElementPtr& element)
{
    p.NotifyChanged(element, std::string());
}

// Only the three values are copied; a caller that wants the status flags mirrored too has to set
// them itself.
void CopyValues(const clsDataElement& from, clsDataElement& to)
{
    to.DeviceValue = from.DeviceValue;
    to.TransientValue = from.TransientValue;
    to.PersistentValue = from.PersistentValue;
}

void MirrorInto(runtime::ParameterCollection& p, const clsDataElement& from, const std::string& target)
{
    ElementPtr mirror = Item(p, target);
    CopyValues(from, *mirror);
    Announce(p, mirror);
}

// "major.minor" of a HART hardware revision byte: the upper five bits and the lower three.
Variant HardwareRevisionText(const Variant& value)
{
    // An empty value stays empty, so a revision that was not read is not shown as "0.0".
    if (value.IsEmpty()) return {};
    const int32_t revision = platform::CLng(value);
    // The byte 43 (0x2B) gives 43 / 8 = 5 and 43 % 8 = 3, hence "5.3".
    return Variant(std::to_string(revision / 8) + "." + std::to_string(revision % 8));
}

void DeriveHardwareRevisionText(runtime::ParameterCollection& p, const clsDataElement& hardRev)
{
    ElementPtr text = Item(p, "HardRevStr");
    // Each value is converted on its own, so the text can be empty for one and filled for another,
    // just as the number is.
    text->DeviceValue = HardwareRevisionText(hardRev.DeviceValue);
    text->TransientValue = HardwareRevisionText(hardRev.TransientValue);
    text->PersistentValue = HardwareRevisionText(hardRev.PersistentValue);
    text->StatusFlags(hardRev.StatusFlags());
    Announce(p, text);
}

void RefreshTree(runtime::DTMContext& context)
{
    const std::string label = "clsDataModel-DataSetChanged_COMMSTATUS_PARAM_NAME";
    WriteTrace(label, "Begin", context);
    if (IDataModelSite* site = DataModelSiteOf(context)) site->UpdateCurTreeStructure();
    WriteTrace(label, "End", context);
}

// Step 1: the element's own tag decides.
void ApplyTagRule(const ElementPtr& element, runtime::DTMContext& context, int32_t depth)
{
    runtime::ParameterCollection& p = context.Parameters();
    const std::string& name = element->Name;
    if (name == "~/Tag") {
        // This direction is mirrored only offline, whereas the opposite one below also runs
        // online.
        if (!p.IsOnline() && depth == 1) MirrorInto(p, *element, "p14004_32_hart_tag/p14004_32_hart_tag");
    } else if (name == "p14004_32_hart_tag/p14004_32_hart_tag") {
        if (depth == 1) MirrorInto(p, *element, "~/Tag");
    } else if (name == "~/Address") {
        if (!p.IsOnline() && depth == 1) MirrorInto(p, *element, "UC006");
    } else if (name == "UC006") {
        if (depth == 1) {
            ElementPtr address = Item(p, "~/Address");
            CopyValues(*element, *address);
            // Unlike MirrorInto, this pair passes the status on, and does so before the
            // announcement so that listeners find values and flags together.
            address->StatusFlags(element->StatusFlags());
            Announce(p, address);
        }
    } else if (name == "CommStatus") {
        // This branch and the two after it do not look at the depth, so nested changes trigger
        // them as well.
        RefreshTree(context);
    } else if (name == "OptParList") {
        DTMHelpers::ApplyOptionalParameterList(*element, p);
    } else if (name == "UC000/HardRev") {
        DeriveHardwareRevisionText(p, *element);
    }
}

void SpreadGroupCommError(runtime::ParameterCollection& p, const ElementPtr& group)
{
    const int32_t commError = group->StatusFlags() & StatusBits::CommErrorMask;
    for (const auto& item : p.GetGroupMembers(group->Name)) {
        auto member = std::dynamic_pointer_cast<clsDataElement>(item);
        if (!member || member == group) continue;
        // Both bits must be set for a member to be skipped; one with only upload or only download
        // still takes the group's error bits.
        if ((member->ElementMode & kUploadDownload) == kUploadDownload) continue;
        const int32_t before = member->StatusFlags();
        // Only the bits under the mask are replaced, which also clears an old error when the group
        // has none; the member's other flags survive.
        member->StatusFlags((before & ~StatusBits::CommErrorMask) | commError);
        // The flags are read back and compared, so members that already agreed cause no
        // notification.
        if (member->StatusFlags() != before) Announce(p, member);
    }
}

// Step 2: what only an outermost change while online does.
void ApplyOnlineRules(const ElementPtr& element, runtime::DTMContext& context)
{
    runtime::ParameterCollection& p = context.Parameters();
    IDataModelSite* site = DataModelSiteOf(context);
    const auto processes = ProcessesOf(context);
    if (site && site->AutoSwitchOptionalParameters() && processes &&
        processes->State() == runtime::psUpload) {
        // During an upload, an optional element whose status has this bit set is taken out of use,
        // provided the site allows automatic switching.
        if ((element->StatusFlags() & kNotImplementedBit) != 0 && element->ParamOptional())
            element->InUse(false);
    }
    if (element->Name == "UC000/" && (element->StatusFlags() & StatusBits::CommErrorMask) == 0) {
        ElementPtr address = Item(p, "~/Address");
        // The transient address becomes the device value only when the group came without a
        // communication error; otherwise the old device value stays.
        address->DeviceValue = address->TransientValue;
        Announce(p, address);
    }
    // A trailing "/" marks a group. The empty test has to come first, because back() on an empty
    // string is undefined.
    if (!element->Name.empty() && element->Name.back() == '/') SpreadGroupCommError(p, element);
}

}  // namespace

void ApplyElementChange(const ElementPtr& Element, runtime::DTMContext& Context, int32_t Depth)
{
    ApplyTagRule(Element, Context, Depth);
    if (Context.Parameters().IsOnline() && Depth == 1) ApplyOnlineRules(Element, Context);
    VeltrumDataModel_2::ApplyParameterChangeRules(Element, Context, Depth);
}

}  // namespace tolvane::DataModelHelpers
