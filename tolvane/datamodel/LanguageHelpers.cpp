/*
 * Fetches display texts from the context's dictionary, fills in arguments and $(key) references,
 * and writes the results into the data elements. Lookups go by section: "keys" holds general
 * texts, "parameters" the entries of the elements. TranslateParameters runs over the whole data
 * set and must finish before the list of optional parameters is refreshed. The name functions read
 * the dictionary on demand and so also work for elements that have not been translated yet.
 */
#include "tolvane/datamodel/LanguageHelpers.h"

#include <array>
#include <exception>
#include <functional>

#include "platform/core/VbConv.h"
#include "platform/core/VbString.h"
#include "runtime/DTMContext.h"
#include "runtime/Dictionary.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/DataModelHelpers.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/datamodel/clsDataModel.h"

namespace tolvane::LanguageHelpers {

namespace {

using platform::Variant;

const char* const kPlaceholders[] = {"%1", "%2", "%3"};

bool IsText(const Variant& v)
{
    return v.IsString();
}

// Replaces the placeholders one after the other, so a "%2" inside the first argument is itself
// replaced by the second. An argument not given leaves its placeholder standing: "%1 of %2" with
// only the second argument 5 becomes "%1 of 5".
std::string PutInArguments(std::string text, const OptionalArg& a1, const OptionalArg& a2,
                           const OptionalArg& a3)
{
    const std::array<const OptionalArg*, 3> args{&a1, &a2, &a3};
    for (size_t n = 0; n < args.size(); ++n) {
        if (!args[n]->has_value()) continue;
        text = platform::Replace(text, kPlaceholders[n], platform::CStr(**args[n]));
    }
    return text;
}

// A step whose failure only skips that step.
void SkipOnError(const std::function<void()>& step)
{
    try {
        step();
    } catch (const std::exception&) {
    }
}

}  // namespace

// Arguments go in before the references are expanded, so a $(key) inside an argument is expanded
// too, while a placeholder that a referenced text brings in stays unfilled. A key without a text
// is returned as the text itself.
std::string GetLangText(runtime::DTMContext& Context, const std::string& Key, const OptionalArg& Arg1,
                        const OptionalArg& Arg2, const OptionalArg& Arg3)
{
    runtime::Dictionary& dictionary = Context.Dictionary();
    const Variant t = dictionary.GetText("keys", Key, "text");
    if (!IsText(t)) return Key;
    const std::string text = PutInArguments(*t.Get<std::string>(), Arg1, Arg2, Arg3);
    return ExpandTextReferences(text, Context, dictionary.Section("keys"));
}

// Works in the opposite order to GetLangText: references first, repeatedly, then the arguments.
// Placeholders inside referenced texts are therefore filled, and a $(key) inside an argument stays
// as written.
std::string GetLangTextExpanded(runtime::DTMContext& Context, const std::string& Key, const OptionalArg& Arg1,
                                const OptionalArg& Arg2, const OptionalArg& Arg3)
{
    runtime::Dictionary& dictionary = Context.Dictionary();
    const Variant t = dictionary.GetText("keys", Key, "text");
    if (!IsText(t)) return Key;
    std::string text = *t.Get<std::string>();
    const runtime::DictionarySection keys = dictionary.Section("keys");
    // A text that refers to itself among other characters would grow for ever: the passes are bounded.
    for (int pass = 0; pass < kMaxExpansionPasses && platform::InStr(text, "$(") > 0; ++pass) {
        std::string expanded = ExpandTextReferences(text, Context, keys);
        // An unchanged text means that the remaining references have no entry, so further passes
        // would change nothing.
        if (expanded == text) break;
        text = std::move(expanded);
    }
    return PutInArguments(std::move(text), Arg1, Arg2, Arg3);
}

std::string ExpandTextReferences(const std::string& Text, runtime::DTMContext& Context,
                                 const runtime::DictionarySection& Section)
{
    return ExpandTextReferencesIn(Text, Context, Section, "text");
}

// Makes one pass from left to right. A reference without a text stays in place and the search goes
// on behind it; an opening "$(" without a closing bracket ends the pass.
std::string ExpandTextReferencesIn(const std::string& Text, runtime::DTMContext& Context,
                                   const runtime::DictionarySection& Section, const std::string& Attribute)
{
    runtime::Dictionary& dictionary = Context.Dictionary();
    std::string text = Text;
    int32_t start = 1;
    for (;;) {
        const int32_t p = platform::InStr(start, text, "$(");
        if (p == 0) break;
        const int32_t q = platform::InStr(p + 2, text, ")");
        if (q == 0) break;
        // Positions count from 1. In "a $(k) b" p is 3 and q is 6, so the key is the 6 - 3 - 2 = 1
        // character from position 5.
        const std::string key = platform::Mid(text, p + 2, q - p - 2);
        const Variant v = dictionary.GetText(Section, key, Attribute);
        if (IsText(v)) {
            const std::string& inserted = *v.Get<std::string>();
            text = platform::Left(text, p - 1) + inserted + platform::Mid(text, q + 1);
            // Continues behind the inserted text, not inside it: with "xy" for k the text is "a xy
            // b" and the search resumes at 3 + 2 = 5. This ends the pass even for a text that
            // refers to itself; nested references need another pass.
            start = p + platform::Len(inserted);
        } else {
            start = q + 1;
        }
    }
    return text;
}

void TranslateParameters(runtime::DTMContext& Context)
{
    runtime::Dictionary& dictionary = Context.Dictionary();
    const runtime::DictionarySection parameters = dictionary.Section("parameters");
    const runtime::DictionarySection keys = dictionary.Section("keys");
    for (const auto& item : Context.Parameters().Elements()) {
        auto element = std::dynamic_pointer_cast<clsDataElement>(item);
        if (element) TranslateParameter(*element, parameters, keys, Context);
    }
    // Has to follow the loop, so that the list is refreshed with the new texts in place.
    DataModelHelpers::RefreshOptionalParameterList(Context);
}

namespace {

// The text `attribute` of the element's entry in section "parameters", expanded; empty for none.
std::string ParameterText(runtime::DTMContext& Context, const std::string& Name, const char* attribute)
{
    runtime::Dictionary& dictionary = Context.Dictionary();
    runtime::DictionaryEntry entry;
    if (!dictionary.FindEntry(dictionary.Section("parameters"), Name, entry)) return {};
    try {
        return ExpandTextReferences(platform::CStr(entry.GetAttribute(attribute)), Context,
                                    dictionary.Section("keys"));
    } catch (const std::exception&) {
        return {};  // an entry without that text
    }
}

}  // namespace

std::string ParameterLabel(runtime::DTMContext& Context, const std::string& Name)
{
    return ParameterText(Context, Name, "label");
}

// An entry whose "row" names another entry is called after that entry's label, put into the text
// "label_second_value" as its first argument. If the row is missing or has no label, the element's
// own label is used, then the dictionary's.
std::string ValueName(runtime::DTMContext& Context, const clsDataElement& Element)
{
    runtime::Dictionary& dictionary = Context.Dictionary();
    runtime::DictionaryEntry entry;
    if (dictionary.FindEntry(dictionary.Section("parameters"), Element.Name, entry))
        if (const Variant row = entry.GetAttribute("row"); IsText(row))
            if (const std::string label = ParameterLabel(Context, *row.Get<std::string>()); !label.empty())
                return GetLangText(Context, "label_second_value", Variant(label));
    // A data set loaded before its texts were set still has its labels in the dictionary.
    return Element.Label.empty() ? ParameterLabel(Context, Element.Name) : Element.Label;
}

std::string DescriptorName(runtime::DTMContext& Context, const clsDataElement& Element)
{
    // The dictionary's, not the element's: a parameter document may state another descriptor.
    if (std::string described = ParameterText(Context, Element.Name, "description"); !described.empty())
        return described;
    // ValueName is the last resort, so an element without a description still shows its label.
    return Element.Description.empty() ? ValueName(Context, Element) : Element.Description;
}

// Makes the data model forget its value name counts, which a new label can make out of date. Call
// it after each change of a label; a context with another kind of data model is left alone.
void LabelSet(runtime::DTMContext& Context)
{
    if (const auto model = std::dynamic_pointer_cast<clsDataModel>(Context.DataModel()))
        model->ValueNameCounts().Forget();
}

void TranslateParameter(clsDataElement& Element, const runtime::DictionarySection& ParametersSection,
                        const runtime::DictionarySection& KeysSection, runtime::DTMContext& Context)
{
    runtime::Dictionary& dictionary = Context.Dictionary();
    runtime::DictionaryEntry entry;
    // An element without an entry keeps its present texts, and the label counts stay valid.
    if (!dictionary.FindEntry(ParametersSection, Element.Name, entry)) return;

    // A missing attribute (Null) fails its conversion to text, as the dictionary's DOM gives it.
    const auto expanded = [&](const char* attribute) {
        return ExpandTextReferences(platform::CStr(entry.GetAttribute(attribute)), Context, KeysSection);
    };
    // Label and description are required: a missing one raises an error to the caller, unlike the
    // optional texts below. The counts are dropped between the two, so they are gone even if the
    // description then fails.
    Element.Label = expanded("label");
    LabelSet(Context);
    Element.Description = expanded("description");

    // Most entries lack most of the optional attributes: such a step is skipped without a throw.
    const auto optional = [&](const char* attribute, const std::function<void(std::string)>& take) {
        const platform::Variant text = entry.GetAttribute(attribute);
        if (text.IsNull()) return;
        SkipOnError([&] { take(ExpandTextReferences(platform::CStr(text), Context, KeysSection)); });
    };
    optional("help", [&](std::string text) { Element.Help = std::move(text); });
    optional("valueLists", [&](std::string text) { Element.ValueLists(&Context, text); });
    optional("valueList", [&](std::string text) { Element.ValueList(text); });
    // Works on the list as the two steps before left it and so must come after them. An empty list
    // has no entries to replace.
    SkipOnError([&] {
        if (!Element.ValueList().empty()) Element.ReplaceValueListEntries(&Context);
    });
    optional("cmdErrList", [&](std::string text) { Element.CmdErrList = std::move(text); });
    // The general error texts stand in only where the list is still empty, so this must follow the
    // entry's own "cmdErrList" or it would hide that the element has one.
    SkipOnError([&] {
        if (Element.CmdErrList.empty())
            Element.CmdErrList = platform::CStr(dictionary.GetText(KeysSection, "error_codes", "text"));
    });
}

}  // namespace tolvane::LanguageHelpers
