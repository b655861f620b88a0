#include "runtime/ParameterDocument.h"

#include <algorithm>
#include <exception>
#include <map>
#include <numeric>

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

// The value text, the status and the write access the element exports of itself.
struct Exported {
    std::string value;
    std::string status;
    bool writable = false;
};
Exported ExportedOf(IPrivateDataElement& element, DTMContext& context)
{
    pugi::xml_document scratch;
    pugi::xml_node node = scratch.append_child("DtmVariable");
    element.WriteToDtmVariable(node, &context);
    return {DisplayString(node).value(), node.attribute("statusFlag").value(),
            node.child("fdt:Value").attribute("writeAccess").as_bool()};
}
std::string ExportedValue(IPrivateDataElement& element, DTMContext& context)
{
    return ExportedOf(element, context).value;
}

// What the export offers as read-only a document may give only as exported: the export and `set`
// judge alike.
bool ReadOnly(IPrivateDataElement& element, DTMContext& context)
{
    return !ExportedOf(element, context).writable;
}

// The document states the variable as one that is only read from the device.
bool MarkedReadOnly(const pugi::xml_node& variable)
{
    const pugi::xml_attribute access = variable.child("fdt:Value").attribute("writeAccess");
    return access && !access.as_bool(true);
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
        if (LevelOf(*element, parameters, requiredLevel) <= level || ReadOnly(*element, context)) continue;
        if (SameAsExported(*element, node, context)) continue;
        names.push_back("\"" + name + "\"");
    }
    return names;
}

std::string JoinNames(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// The line of the document on which a node starts. Counts on from the node asked before, so asking
// in document order reads the document once.
class Lines {
public:
    explicit Lines(const std::string& document) : document_(document) {}

    int Of(const pugi::xml_node& node)
    {
        const auto offset = static_cast<size_t>(std::max<ptrdiff_t>(node.offset_debug(), 0));
        const auto to = document_.begin() + static_cast<ptrdiff_t>(std::min(offset, document_.size()));
        const auto at = document_.begin() + static_cast<ptrdiff_t>(offset_);
        if (to >= at)
            line_ += static_cast<int>(std::count(at, to, '\n'));
        else
            line_ -= static_cast<int>(std::count(to, at, '\n'));
        offset_ = static_cast<size_t>(to - document_.begin());
        return line_;
    }

private:
    const std::string& document_;
    size_t offset_ = 0;
    int line_ = 1;
};

ExchangeFailure RuntimeWording(const ParameterDocument::Refused& r)
{
    using R = ParameterDocument::Refused;
    const std::string quoted = "\"" + r.name + "\"";
    switch (r.kind) {
        case R::NotInDataSet:
            return {r.name, "The parameter " + quoted + " is not in the data set."};
        case R::ReadOnly:
            return {r.name, "The parameter " + quoted + " is read-only."};
        case R::NotTaken:
            return {r.name, "The value of " + quoted + " was not taken."};
        case R::Failed:
            return {r.name, "The value of " + quoted + " could not be set: " + r.error};
        case R::Repeated:
            return {r.name, "The parameter " + quoted + " is named more than once (line " +
                                std::to_string(r.line) + ")."};
    }
    return {r.name, r.error};
}

struct Reached {
    std::shared_ptr<IPrivateDataElement> element;
    pugi::xml_node exported;
};

Reached Kept(pugi::xml_document& scratch, const std::shared_ptr<IPrivateDataElement>& element,
             DTMContext& context)
{
    pugi::xml_node node = scratch.append_child("DtmVariable");
    node.append_attribute("name") = element->GetName().c_str();
    element->WriteToDtmVariable(node, &context);
    return {element, node};
}

// The last reached first: each element takes back what it exported before.
void PutBack(DTMContext& context, const std::vector<Reached>& reached)
{
    for (auto it = reached.rbegin(); it != reached.rend(); ++it) {
        try {
            if (it->element->ReadFromDtmVariable(it->exported, &context))
                context.Parameters().NotifyChanged(it->element, {});
        } catch (const std::exception&) {
            // The others are put back all the same.
        }
    }
}

// Every variable of a name that the document gives more than once, in document order.
std::vector<ParameterDocument::Refused> Repeated(pugi::xml_node variables, const std::string& document)
{
    Lines lines(document);
    std::map<std::string, int> count;
    for (pugi::xml_node node : FdtDocument::Elements(variables, "DtmVariable"))
        ++count[node.attribute("name").value()];
    std::vector<ParameterDocument::Refused> repeated;
    for (pugi::xml_node node : FdtDocument::Elements(variables, "DtmVariable")) {
        const std::string name = node.attribute("name").value();
        if (count[name] < 2) continue;
        repeated.push_back({ParameterDocument::Refused::Repeated,
                            name,
                            nullptr,
                            DisplayString(node).value(),
                            {},
                            lines.Of(node)});
    }
    return repeated;
}

// A variable of the document with the line it starts on.
struct Variable {
    pugi::xml_node node;
    int line = 0;
};

// The variables in the order they are taken: those that define units first, then every other, each
// group in the data set's order (variables of no element last, in document order). So every value is
// read in the unit the document defines, and the document means the same whatever the order of its lines.
std::vector<Variable> InTakingOrder(pugi::xml_node variables, const std::string& document,
                                    const ParameterCollection& parameters,
                                    const std::function<bool(const IPrivateDataElement&)>& definesUnit)
{
    std::map<std::string, std::pair<bool, size_t>> rank;
    size_t index = 0;
    for (const auto& element : parameters.Elements())
        rank.emplace(element->GetName(), std::pair{!(definesUnit && definesUnit(*element)), index++});
    const std::pair<bool, size_t> none{true, index};
    Lines lines(document);
    std::vector<std::pair<std::pair<bool, size_t>, Variable>> ranked;
    for (pugi::xml_node node : FdtDocument::Elements(variables, "DtmVariable")) {
        const auto it = rank.find(node.attribute("name").value());
        ranked.push_back({it == rank.end() ? none : it->second, {node, lines.Of(node)}});
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Variable> ordered;
    for (auto& [unused, variable] : ranked) ordered.push_back(variable);
    return ordered;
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
            // Left out, and named: a caller that gets an export with a lack says so.
            variables.remove_child(node);
            lastError_ +=
                (lastError_.empty() ? "" : "\n") + ("\"" + name + "\" could not be written: ") + e.what();
        }
    }
    return FdtDocument::Text(doc);
}

bool ParameterDocument::SetParameters(const std::string& document, DTMContext& context,
                                      const std::string& parameterPath, int32_t flags, const Checks& checks)
{
    lastError_.clear();
    refusals_.clear();
    leftAsHeld_.clear();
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
        checks.requiredLevel ? BeyondUserLevel(variables, context, parameterPath, flags, checks.requiredLevel)
                             : std::vector<std::string>{};
    if (!beyond.empty()) {
        lastError_ = "User level " + std::to_string(context.UserInfo().UserLevel()) + " may not change " +
                     JoinNames(beyond) + "; nothing was set.";
        return false;
    }
    ParameterCollection& parameters = context.Parameters();
    // The line each refusal of the taking names, to list them in the document's order.
    std::vector<int> refusedLines;
    int line = 0;
    auto note = [&](ExchangeFailure refusal) {
        lastError_ += (lastError_.empty() ? "" : "\n") + refusal.reason;
        refusals_.push_back(std::move(refusal));
        refusedLines.push_back(line);
    };
    auto refuse = [&](const Refused& refused) {
        note(checks.wording ? checks.wording(refused) : RuntimeWording(refused));
    };
    // Nor when it gives one element two values: the last would win unseen.
    for (Refused& repeated : Repeated(variables, document)) {
        repeated.element = parameters.Find(repeated.name).get();
        refuse(repeated);
    }
    if (!refusals_.empty()) return false;

    // What the export offered of each read-only element the document names; it may come back only as the
    // document's other values leave it (a copy of a unit as the unit the document gives).
    std::map<std::string, std::string> offered;
    for (pugi::xml_node node : FdtDocument::Elements(variables, "DtmVariable")) {
        const std::string name = node.attribute("name").value();
        if (std::shared_ptr<IPrivateDataElement> element = parameters.Find(name)) {
            try {
                if (const Exported exported = ExportedOf(*element, context); !exported.writable)
                    offered[name] = exported.value;
            } catch (const std::exception&) {
                // Judged again below, where a failure is named.
            }
        }
    }

    // Read-only values, judged once the document's other values are in; those
    // the document itself marks read-only are information: they stay as the data set holds them.
    std::vector<Refused> readOnly;
    std::vector<Refused> information;
    // What each element exported before the document reached it, to put it back without `putBack`.
    pugi::xml_document before;
    std::vector<Reached> reached;
    bool touched = false;
    const std::vector<Variable> ordered = InTakingOrder(variables, document, parameters, checks.definesUnit);
    // The values the document may give, as the taking below judges them.
    if (checks.givesValues) {
        std::vector<std::shared_ptr<IPrivateDataElement>> given;
        for (const Variable& v : ordered) {
            const std::string name = v.node.attribute("name").value();
            std::shared_ptr<IPrivateDataElement> element = parameters.Find(name);
            if (element && DisplayString(v.node) && InPath(name, parameterPath) &&
                Listed(*element, parameters, flags) && !offered.count(name) && !ReadOnly(*element, context) &&
                !(checks.requiredLevel &&
                  LevelOf(*element, parameters, checks.requiredLevel) > context.UserInfo().UserLevel()))
                given.push_back(std::move(element));
        }
        checks.givesValues(given);
    }
    const auto definesUnit = [&](const Variable& v) {
        const std::shared_ptr<IPrivateDataElement> e = parameters.Find(v.node.attribute("name").value());
        return e && checks.definesUnit && checks.definesUnit(*e);
    };
    // The definitions lead the taking order; once they are in, the caller learns so.
    const size_t definitions =
        static_cast<size_t>(std::find_if_not(ordered.begin(), ordered.end(), definesUnit) - ordered.begin());
    const auto unitsDefined = [&](size_t taken) {
        if (taken == definitions && definitions > 0 && checks.unitsDefined) checks.unitsDefined();
    };
    for (size_t at = 0; at < ordered.size(); ++at) {
        unitsDefined(at);
        pugi::xml_node node = ordered[at].node;
        const std::string name = node.attribute("name").value();
        const std::string valueText = DisplayString(node).value();
        line = ordered[at].line;
        std::shared_ptr<IPrivateDataElement> element = parameters.Find(name);
        if (!element || !InPath(name, parameterPath) || !Listed(*element, parameters, flags)) {
            refuse({Refused::NotInDataSet, name, nullptr, valueText, {}, line});
            continue;
        }
        try {
            // A read-only variable may come back as it is exported once the document is in, as text (a
            // byte's "19.4" is not its 19): an object's copy of a unit as the unit the document gives.
            // Judged below; a new value for it is refused.
            if (offered.contains(name) || ReadOnly(*element, context)) {
                if (DisplayString(node))
                    (MarkedReadOnly(node) ? information : readOnly)
                        .push_back({Refused::ReadOnly, name, element.get(), valueText, {}, line});
                continue;
            }
            // One the session's user may not change came back as it was exported (else nothing was set):
            // it changes nothing, and gives no value the data set lacks.
            if (checks.requiredLevel &&
                LevelOf(*element, parameters, checks.requiredLevel) > context.UserInfo().UserLevel())
                continue;
            // A value held that fails its check, stated as exported: no change.
            if (checks.heldFails && checks.heldFails(*element) && SameAsExported(*element, node, context))
                continue;
            // Checked against the data set as the values taken before it left it.
            if (checks.valueCheck && DisplayString(node)) {
                if (std::optional<ExchangeFailure> refusal = checks.valueCheck(*element, valueText)) {
                    note(std::move(*refusal));
                    continue;
                }
            }
            if (!checks.putBack) reached.push_back(Kept(before, element, context));
            touched = true;
            // The status of a value is the DTM's own: the document's counts only where it is the one the
            // element exports (a value exported as lacked comes back so and stays lacked).
            if (ExportedOf(*element, context).status != node.attribute("statusFlag").value())
                node.remove_attribute("statusFlag");
            if (element->ReadFromDtmVariable(node, &context))
                parameters.NotifyChanged(element, {});
            else
                refuse({Refused::NotTaken, name, element.get(), valueText, {}, line});
        } catch (const std::exception& e) {
            refuse({Refused::Failed, name, element.get(), valueText, e.what(), line});
        }
    }
    unitsDefined(ordered.size());
    // Listed in the document's order, whatever the order they were taken in.
    std::vector<size_t> byLine(refusals_.size());
    std::iota(byLine.begin(), byLine.end(), size_t{0});
    std::stable_sort(byLine.begin(), byLine.end(),
                     [&](size_t a, size_t b) { return refusedLines[a] < refusedLines[b]; });
    std::vector<ExchangeFailure> taken = std::move(refusals_);
    refusals_.clear();
    lastError_.clear();
    for (size_t i : byLine) note(std::move(taken[i]));
    const auto sameAsExported = [&](const Refused& r) {
        try {
            return ExportedValue(*parameters.Find(r.name), context) == r.valueText;
        } catch (const std::exception&) {
            return false;
        }
    };
    for (const Refused& r : readOnly)
        if (!sameAsExported(r)) refuse(r);
    for (const Refused& r : information)
        if (!sameAsExported(r)) leftAsHeld_.push_back(r.name);
    if (refusals_.empty()) return true;
    if (touched) {
        if (checks.putBack)
            checks.putBack();
        else
            PutBack(context, reached);
    }
    return false;
}

}  // namespace runtime
