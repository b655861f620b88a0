/*
 * Merges the functions of the navigation tree with those added by code and writes them as the FDT
 * function list. Additions and enabled or visible settings are only stored until Build, which
 * reads the tree file anew each time, so they may come in any order. Functions are merged by id,
 * but settings are matched by name, without letter case. Labels come from the dictionary at build
 * time.
 */
#include "runtime/FunctionListBuilder.h"

#include <algorithm>

#include "platform/core/VbConv.h"
#include "platform/core/VbString.h"
#include "platform/core/XmlHelpers.h"
#include "runtime/DTMContext.h"
#include "runtime/Dictionary.h"
#include "runtime/FdtDocument.h"
#include "runtime/FdtXml.h"
#include "runtime/XMLHelper.h"

namespace runtime {
namespace {

bool SameName(const std::string& a, const std::string& b)
{
    return platform::UCase(a) == platform::UCase(b);
}

}  // namespace

// Nothing is checked here. When an id is added twice, Build lets the later entry replace the
// earlier one.
void FunctionListBuilder::AddFunction(int32_t functionId, const std::string& name, bool standard)
{
    added_.push_back(Entry{functionId, name, standard});
}

// Finds the setting or creates one that is enabled and visible. The reference points into the
// vector, so it must not be kept past the next call that adds or removes a setting.
FunctionListBuilder::Setting& FunctionListBuilder::SettingOf(const std::string& name)
{
    for (Setting& s : settings_)
        if (SameName(s.name, name)) return s;
    settings_.push_back(Setting{name});
    return settings_.back();
}

const FunctionListBuilder::Setting* FunctionListBuilder::FindSetting(const std::string& name) const
{
    for (const Setting& s : settings_)
        if (SameName(s.name, name)) return &s;
    return nullptr;
}

void FunctionListBuilder::SetFunctionEnabled(const std::string& name, bool enabled, bool visible)
{
    Setting& s = SettingOf(name);
    s.enabled = enabled;
    s.visible = visible;
}

void FunctionListBuilder::RemoveFunction(const std::string& name)
{
    // Drops only the setting; the function itself stays in the list, even one that came from
    // AddFunction.
    std::erase_if(settings_, [&](const Setting& s) { return SameName(s.name, name); });
}

std::string FunctionListBuilder::Build(DTMContext& context, const std::string& section)
{
    std::vector<Entry> entries;
    // Searches anew on every call, because each push_back may invalidate iterators found before.
    auto known = [&](int32_t id) {
        return std::find_if(entries.begin(), entries.end(),
                            [id](const Entry& e) { return e.functionId == id; });
    };

    pugi::xml_document tree;
    // If the file cannot be loaded, the list consists of the added functions alone.
    if (platform::xml::LoadDataFile(tree, context.XMLHelpers().Path() + "NavTree.xml")) {
        for (pugi::xml_node node : FdtDocument::Elements(tree, "node")) {
            const std::optional<int32_t> id = fdtxml::IntAttribute(node, "functionId");
            // Several nodes may carry the same id; the first in document order decides the name
            // and the position.
            if (!id || known(*id) != entries.end()) continue;
            std::string name = node.attribute("functionName").value();
            if (name.empty()) name = node.attribute("key").value();
            // A node with id 40 and neither attribute is named "func_40", so the name is never
            // empty for a tree function.
            if (name.empty()) name = "func_" + std::to_string(*id);
            entries.push_back(Entry{*id, name, false});
        }
    }
    for (const Entry& added : added_) {
        auto found = known(added.functionId);
        if (found != entries.end())
            *found = added;
        else
            entries.push_back(added);
    }

    pugi::xml_document doc;
    pugi::xml_node functions = FdtDocument::NewRoot(doc, "DTMFunctionsSchema.xml").append_child("Functions");
    for (const Entry& entry : entries) {
        // Looked up by the final name, so a setting made under the tree's name has no effect once
        // an added entry has given that id another name.
        const Setting* setting = FindSetting(entry.name);
        pugi::xml_node f = functions.append_child(entry.standard ? "StandardFunction" : "Function");
        f.append_attribute("functionId") = entry.functionId;
        f.append_attribute("name") = entry.name.c_str();
        std::string label;
        const platform::Variant text =
            context.Dictionary().GetText(section, "func_" + std::to_string(entry.functionId), "label");
        if (text.IsString()) label = *text.Get<std::string>();
        // A missing, non-string or empty dictionary text falls back to the function's name.
        f.append_attribute("label") = (label.empty() ? entry.name : label).c_str();
        pugi::xml_node status = f.append_child("Status");
        // Without a setting both values are "1".
        status.append_attribute("enabled") = (setting && !setting->enabled) ? "0" : "1";
        status.append_attribute("visible") = (setting && !setting->visible) ? "0" : "1";
    }
    return FdtDocument::Text(doc);
}

}  // namespace runtime
