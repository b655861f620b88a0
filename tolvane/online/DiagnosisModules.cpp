/*
 * Places temporary data elements for the listed modules in a parameter collection, names the tags
 * to request, and turns the values read into text. The collection holds the state between the
 * calls: Define fills it, a read made by the caller with ReadTags sets the values, IdentityText
 * looks them up, and Remove clears them. Element names differ by protocol, so one sequence must
 * keep to the same Protocol value throughout.
 */
#include "tolvane/online/DiagnosisModules.h"

#include "platform/core/Variant.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/catalogue/ObjectDefinition.h"
#include "tolvane/datamodel/DataModelHelpers.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/ConvStr.h"
#include "tolvane/rules/clsIdentStructure.h"

namespace tolvane::DiagnosisModules {
namespace {

constexpr const char* kLineBreak = "\r\n";
constexpr int32_t kByteString = 1;
constexpr int32_t kHartLength = 24;
constexpr int32_t kObxLength = 30;
constexpr int16_t kIdentCommand = 171;
constexpr int16_t kObjectCommand = 128;
constexpr int16_t kAfterObjectHeader = 5;
constexpr uint8_t kIdentSub = 29;
constexpr int32_t kUploadOnly = 1;
constexpr int32_t kReadOnlyStatus = 1;

// The slash belongs to the tag: UC171_1279 gives the group "UC171_1279/".
std::string Group(const Module& m)
{
    return std::string(m.key) + "/";
}

// The key appears twice, once as group and once as element: "UC171_1279/UC171_1279".
std::string ObxElement(const Module& m)
{
    return Group(m) + m.key;
}

// Must give the name under which DefineHart or DefineObx added the element, or IdentityText takes
// the module for a silent one.
std::string IdentElement(const Module& m, Protocol protocol)
{
    return protocol == Protocol::Hart ? std::string(m.key) : ObxElement(m);
}

// Swallowing the exception lets the loop in Remove go on to the remaining modules after one
// removal fails.
void RemoveQuietly(runtime::ParameterCollection& parameters, const std::string& tag)
{
    try {
        if (parameters.Find(tag)) parameters.Remove(tag);
    } catch (...) {
        // Clean-up skips what is missing.
    }
}

void DefineHart(runtime::ParameterCollection& parameters, const Module& m)
{
    const auto e = DataModelHelpers::AddDataElement(parameters, m.key, platform::Variant(int16_t{0}),
                                                    kByteString, kHartLength);
    e->ElementMode = kUploadOnly;
    e->HARTParamReadCommand = kIdentCommand;
    e->ReadResponsePosition = 0;
    e->ReadIndexRequestPosition = 0;
    e->StatusFlags(kReadOnlyStatus);
}

void DefineObx(runtime::ParameterCollection& parameters, const Module& m)
{
    VeltrumHelpersObx2Hart::DefineDeviceObject(parameters, Group(m), true, m.number, kIdentSub, 0);
    // The cast gives null both when the header is missing and when it is of another type; the copy
    // is then skipped.
    if (auto header = std::dynamic_pointer_cast<clsDataElement>(parameters.Find(Group(m) + "header")))
        header->TransientValue = header->InitialValue;
    const auto e = DataModelHelpers::AddDataElement(parameters, ObxElement(m), platform::Variant(),
                                                    kByteString, kObxLength);
    e->HARTParamReadCommand = kObjectCommand;
    // The object header comes first in the response, so the identity starts at position 5 here,
    // against 0 over HART.
    e->ReadResponsePosition = kAfterObjectHeader;
    e->StatusFlags(kReadOnlyStatus);
}

// An empty byte array counts as no answer, while a value that is not a byte array counts as one.
bool Answered(const platform::Variant& value)
{
    if (value.IsEmpty() || value.IsNull()) return false;
    const auto* bytes = value.Get<platform::ByteArray>();
    return !bytes || !bytes->data.empty();
}

}  // namespace

void Define(runtime::ParameterCollection& parameters, Protocol protocol)
{
    // Clears leftovers of this protocol only; elements defined for the other one stay.
    Remove(parameters, protocol);
    for (const Module& m : kModules) {
        if (protocol == Protocol::Hart)
            DefineHart(parameters, m);
        else
            DefineObx(parameters, m);
    }
}

void Remove(runtime::ParameterCollection& parameters, Protocol protocol)
{
    for (const Module& m : kModules) {
        if (protocol == Protocol::Hart) {
            RemoveQuietly(parameters, m.key);
        } else {
            // The members go before their group, so the group tag is still in place while they are
            // removed.
            RemoveQuietly(parameters, ObxElement(m));
            RemoveQuietly(parameters, Group(m) + "header");
            RemoveQuietly(parameters, Group(m));
        }
    }
}

// Takes no protocol, so true does not tell which one has to be passed to Remove.
bool AnyDefined(const runtime::ParameterCollection& parameters)
{
    for (const Module& m : kModules)
        if (parameters.Find(m.key) || parameters.Find(Group(m)) || parameters.Find(Group(m) + "header"))
            return true;
    return false;
}

// Over HART this gives the twelve keys and two status tags, 14 in all; over OBX twelve group tags
// and one status tag, 13.
std::vector<std::string> ReadTags(Protocol protocol)
{
    std::vector<std::string> tags;
    for (const Module& m : kModules)
        tags.push_back(protocol == Protocol::Hart ? std::string(m.key) : Group(m));
    if (protocol == Protocol::Hart) {
        tags.emplace_back("CC048/");
        tags.emplace_back("UC000/");
    } else {
        tags.emplace_back("CC048_Over_OBX/");
    }
    return tags;
}

// When no module answers, the result is just the heading and its two line breaks.
std::string IdentityText(const runtime::ParameterCollection& parameters, Protocol protocol,
                         const std::string& heading)
{
    std::string text = heading + kLineBreak + kLineBreak;
    for (const Module& m : kModules) {
        // A module never defined (the read did not get so far) counts as one that did not answer.
        const auto element = parameters.Find(IdentElement(m, protocol));
        if (!element || !Answered(element->GetTransientValue())) continue;
        // A new object for each module keeps fields of the previous one out of its text.
        clsIdentStructure ident;
        ident.Init(ConvStr::BytesToHex(element->GetTransientValue()));
        text += std::string(m.caption) + kLineBreak;
        text += (protocol == Protocol::Hart ? ident.Get_IdentStructureFromHARTCmd()
                                            : ident.Get_IdentStructureFromOBXCmd()) +
                kLineBreak;
    }
    return text;
}

}  // namespace tolvane::DiagnosisModules
