#include "runtime/ParameterDocument.h"

#include <algorithm>
#include <exception>

#include "platform/core/XmlHelpers.h"
#include "runtime/DTMContext.h"
#include "runtime/FdtDocument.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"
#include "runtime/UserInfo.h"

namespace runtime {
namespace {

bool InPath(const std::string& name, const std::string& path)
{
    if (path.empty()) return true;
    if (path.ends_with('/')) return name.size() > path.size() && name.starts_with(path);
    return name == path;
}

bool Transferred(const IPrivateDataElement& element)
{
    return (element.GetElementMode() & 3) != 0;
}

// Members of a device object or HART command travel with their group, which carries the transfer mode.
bool Listed(const IPrivateDataElement& element, const ParameterCollection& parameters, int32_t flags)
{
    const std::string name = element.GetName();
    if (name.ends_with('/')) return false;
    if ((flags & ParameterDocument::kDeviceParameters) == 0 || Transferred(element)) return true;
    const size_t slash = name.rfind('/');
    if (slash == std::string::npos) return false;
    std::shared_ptr<IPrivateDataElement> group = parameters.Find(name.substr(0, slash + 1));
    return group && Transferred(*group);
}

pugi::xml_attribute DisplayString(const pugi::xml_node& variable)
{
    return variable.child("fdt:Value").child("fdt:Display").attribute("string");
}

// Only uploaded, never downloaded (itself or with its group): the device's value, read-only here.
bool ReadOnly(const IPrivateDataElement& element, const ParameterCollection& parameters)
{
    constexpr int32_t kDownload = 2;
    if (element.GetElementMode() & kDownload) return false;
    const std::string name = element.GetName();
    const size_t slash = name.rfind('/');
    if (slash == std::string::npos) return true;
    std::shared_ptr<IPrivateDataElement> group = parameters.Find(name.substr(0, slash + 1));
    return !group || (group->GetElementMode() & kDownload) == 0;
}

// The value text the element exports of itself.
std::string ExportedValue(IPrivateDataElement& element, DTMContext& context)
{
    pugi::xml_document scratch;
    pugi::xml_node node = scratch.append_child("DtmVariable");
    element.WriteToDtmVariable(node, &context);
    return DisplayString(node).value();
}

// The element's level or its group's, whichever is higher.
int32_t LevelOf(const IPrivateDataElement& element, const ParameterCollection& parameters,
                const ParameterDocument::RequiredLevel& requiredLevel)
{
    int32_t level = requiredLevel(element);
    const std::string name = element.GetName();
    const size_t slash = name.rfind('/');
    if (slash == std::string::npos) return level;
    if (std::shared_ptr<IPrivateDataElement> group = parameters.Find(name.substr(0, slash + 1)))
        level = std::max(level, requiredLevel(*group));
    return level;
}

bool SameAsExported(IPrivateDataElement& element, const pugi::xml_node& variable, DTMContext& context)
{
    const pugi::xml_attribute given = DisplayString(variable);
    try {
        return given && ExportedValue(element, context) == given.value();
    } catch (const std::exception&) {
        return false;
    }
}

// The variables that would change an element the session's user may not change; one that comes back
// as it was exported changes nothing and passes.
std::vector<std::string> BeyondUserLevel(pugi::xml_node variables, DTMContext& context,
                                         const std::string& path, int32_t flags,
                                         const ParameterDocument::RequiredLevel& requiredLevel)
{
    ParameterCollection& parameters = context.Parameters();
    const int32_t level = context.UserInfo().UserLevel();
    std::vector<std::string> names;
    for (pugi::xml_node node : FdtDocument::Elements(variables, "DtmVariable")) {
        const std::string name = node.attribute("name").value();
        std::shared_ptr<IPrivateDataElement> element = parameters.Find(name);
        if (!element || !InPath(name, path) || !Listed(*element, parameters, flags)) continue;
        if (LevelOf(*element, parameters, requiredLevel) <= level || ReadOnly(*element, parameters)) continue;
        if (SameAsExported(*element, node, context)) continue;
        names.push_back("\"" + name + "\"");
    }
    return names;
}

// Every variable whose value its element would refuse, with the element and the reason.
std::vector<ExchangeFailure> RefusedValues(pugi::xml_node variables, DTMContext& context,
                                           const std::string& path, int32_t flags,
                                           const ParameterDocument::ValueCheck& valueCheck)
{
    ParameterCollection& parameters = context.Parameters();
    std::vector<ExchangeFailure> refused;
    for (pugi::xml_node node : FdtDocument::Elements(variables, "DtmVariable")) {
        const std::string name = node.attribute("name").value();
        std::shared_ptr<IPrivateDataElement> element = parameters.Find(name);
        if (!element || !InPath(name, path) || !Listed(*element, parameters, flags)) continue;
        const pugi::xml_attribute given = DisplayString(node);
        if (!given || ReadOnly(*element, parameters)) continue;
        if (std::optional<ExchangeFailure> refusal = valueCheck(*element, given.value()))
            refused.push_back(std::move(*refusal));
    }
    return refused;
}

std::string JoinNames(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace

std::vector<std::shared_ptr<IPrivateDataElement>> ParameterDocument::Selected(DTMContext& context,
                                                                              const std::string& path,
                                                                              int32_t flags) const
{
    std::vector<std::shared_ptr<IPrivateDataElement>> selected;
    for (const auto& element : context.Parameters().Elements()) {
        if (InPath(element->GetName(), path) && Listed(*element, context.Parameters(), flags))
            selected.push_back(element);
    }
    return selected;
}

std::string ParameterDocument::GetParameters(DTMContext& context, const std::string& parameterPath,
                                             int32_t flags)
{
    lastError_.clear();
    pugi::xml_document doc;
    pugi::xml_node variables =
        FdtDocument::NewRoot(doc, "DTMParameterSchema.xml").append_child("DtmVariables");
    for (const auto& element : Selected(context, parameterPath, flags)) {
        const std::string name = element->GetName();
        pugi::xml_node node = variables.append_child("DtmVariable");
        node.append_attribute("name") = name.c_str();
        try {
            element->WriteToDtmVariable(node, &context);
        } catch (const std::exception& e) {
            variables.remove_child(node);
            if (lastError_.empty()) lastError_ = "\"" + name + "\" could not be written: " + e.what();
        }
    }
    return FdtDocument::Text(doc);
}

bool ParameterDocument::SetParameters(const std::string& document, DTMContext& context,
                                      const std::string& parameterPath, int32_t flags,
                                      const RequiredLevel& requiredLevel, const ValueCheck& valueCheck)
{
    lastError_.clear();
    refusals_.clear();
    pugi::xml_document doc;
    const platform::xml::LoadResult loaded = platform::xml::LoadString(doc, document);
    if (!loaded) {
        lastError_ = "The parameter document could not be read: " + loaded.error;
        return false;
    }
    pugi::xml_node variables = FdtDocument::FirstElement(doc, "DtmVariables");
    if (!variables) {
        lastError_ = "The parameter document holds no DtmVariables.";
        return false;
    }
    // Nothing of a document is taken when any of it needs a higher user level than the session's.
    const std::vector<std::string> beyond =
        requiredLevel ? BeyondUserLevel(variables, context, parameterPath, flags, requiredLevel)
                      : std::vector<std::string>{};
    if (!beyond.empty()) {
        lastError_ = "User level " + std::to_string(context.UserInfo().UserLevel()) + " may not change " +
                     JoinNames(beyond) + "; nothing was set.";
        return false;
    }
    // Nor when any of its values fails its element's check.
    if (valueCheck) refusals_ = RefusedValues(variables, context, parameterPath, flags, valueCheck);
    for (const ExchangeFailure& refusal : refusals_)
        lastError_ += (lastError_.empty() ? "" : "\n") + refusal.reason;
    if (!refusals_.empty()) return false;
    ParameterCollection& parameters = context.Parameters();
    bool all = true;
    auto fail = [&](const std::string& text) {
        all = false;
        lastError_ += (lastError_.empty() ? "" : " ") + text;
    };
    for (pugi::xml_node node : FdtDocument::Elements(variables, "DtmVariable")) {
        const std::string name = node.attribute("name").value();
        std::shared_ptr<IPrivateDataElement> element = parameters.Find(name);
        if (!element || !InPath(name, parameterPath) || !Listed(*element, parameters, flags)) {
            fail("The parameter \"" + name + "\" is not in the data set.");
            continue;
        }
        try {
            // A read-only variable may come back as it was exported; a new value for it is refused.
            if (ReadOnly(*element, parameters)) {
                const pugi::xml_attribute given = DisplayString(node);
                if (given && ExportedValue(*element, context) != given.value())
                    fail("The parameter \"" + name + "\" is read-only.");
                continue;
            }
            // The status of a value is the DTM's own, never the document's.
            node.remove_attribute("statusFlag");
            if (element->ReadFromDtmVariable(node, &context))
                parameters.NotifyChanged(element, {});
            else
                fail("The value of \"" + name + "\" was not taken.");
        } catch (const std::exception& e) {
            fail("The value of \"" + name + "\" could not be set: " + e.what());
        }
    }
    return all;
}

}  // namespace runtime
