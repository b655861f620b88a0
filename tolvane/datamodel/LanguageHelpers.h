#pragma once
// The DTM's language-dependent texts from the runtime's dictionary: texts by key with "%1" to "%3"
// put in, references "$(key)" inside texts, and the texts of every data element.
#include <optional>
#include <string>

#include "platform/core/Variant.h"
#include "runtime/DictionarySection.h"

namespace runtime {
class DTMContext;
}

namespace tolvane {
class clsDataElement;
}

namespace tolvane::LanguageHelpers {

using OptionalArg = std::optional<platform::Variant>;

// A dictionary-expanded text never grows without end: this many passes at most.
inline constexpr int kMaxExpansionPasses = 32;

// The text of `Key` in section "keys" with its references expanded once; the key itself when the
// dictionary has no text for it.
std::string GetLangText(runtime::DTMContext& Context, const std::string& Key, const OptionalArg& Arg1 = {},
                        const OptionalArg& Arg2 = {}, const OptionalArg& Arg3 = {});
// As GetLangText, with references inside inserted texts expanded as well; the arguments are put in
// after the expansion.
std::string GetLangTextExpanded(runtime::DTMContext& Context, const std::string& Key,
                                const OptionalArg& Arg1 = {}, const OptionalArg& Arg2 = {},
                                const OptionalArg& Arg3 = {});

// Replaces each "$(key)" by the attribute "text" (or `Attribute`) of the key in the section, left to
// right, in one pass; references without a text stay.
std::string ExpandTextReferences(const std::string& Text, runtime::DTMContext& Context,
                                 const runtime::DictionarySection& Section);
std::string ExpandTextReferencesIn(const std::string& Text, runtime::DTMContext& Context,
                                   const runtime::DictionarySection& Section, const std::string& Attribute);

// The label section "parameters" gives the element `Name`, expanded; empty when it has none. For a
// data set whose texts are not set yet.
std::string ParameterLabel(runtime::DTMContext& Context, const std::string& Name);

// The name a message gives a value: the label of its row as the pages show it. The second value of a
// row with two values shows no label of its own: it is named by the row's label and its place in the
// row (its dictionary entry names the row's first value in "row").
std::string ValueName(runtime::DTMContext& Context, const clsDataElement& Element);
// The name every message outside a page gives a value: the descriptor the export states of it (its
// description), so that the person finds it in the document they edit; its label where it has none.
std::string DescriptorName(runtime::DTMContext& Context, const clsDataElement& Element);

// Sets the texts of every element from section "parameters", then rebuilds the optional-parameter list.
void TranslateParameters(runtime::DTMContext& Context);
void TranslateParameter(clsDataElement& Element, const runtime::DictionarySection& ParametersSection,
                        const runtime::DictionarySection& KeysSection, runtime::DTMContext& Context);
// An element's label was set anew: the data model counts the names messages give values again.
void LabelSet(runtime::DTMContext& Context);

}  // namespace tolvane::LanguageHelpers
