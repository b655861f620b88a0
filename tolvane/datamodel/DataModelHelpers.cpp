/*
 * Creates data elements with a common set of defaults and enters them in a parameter collection.
 * AddDataElement settles the length before the start value, because the fill of a byte string
 * depends on it, and hands the element to the collection only once it is fully set up.
 * RefreshOptionalParameterList works on a collection that already holds its list element and
 * leaves the building to DTMHelpers.
 */
#include "tolvane/datamodel/DataModelHelpers.h"

#include <array>
#include <vector>

#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/OptionalParameterList.h"

namespace tolvane::DataModelHelpers {

namespace {

// Default lengths of value types 1 to 16.
constexpr std::array<int32_t, 17> kDefaultLengths{0, 0, 1, 2, 3, 2, 3, 4, 4, 8, 1, 8, 8, 17, 10, 0, 4};

// Character codes of " " and "_": the span a text element accepts.
constexpr int16_t kFirstTextChar = 32;
constexpr int16_t kLastTextChar = 95;

}  // namespace

int32_t DefaultValueTypeLength(int32_t ValueType)
{
    // Slot 0 only pads the table so that the type code is the index: type 13 gives 17. Types 1 and
    // 15 give 0 as well, so a 0 does not prove an unknown code.
    if (ValueType < 1 || ValueType > 16) return 0;
    return kDefaultLengths[static_cast<size_t>(ValueType)];
}

std::shared_ptr<clsDataElement> AddDataElement(runtime::ParameterCollection& Parameters,
                                               const std::string& Name, const platform::Variant& InitialValue,
                                               int32_t ValueType, int32_t ValueTypeLength,
                                               const platform::Variant& Before,
                                               const platform::Variant& After)
{
    auto element = std::make_shared<clsDataElement>();
    element->Name = Name;
    element->InitialValue = InitialValue;
    element->ValueType = ValueType;

    // An explicit 0 is kept; only a negative length asks for the default, so type 9 with -1 gets
    // 8.
    const int32_t length = ValueTypeLength < 0 ? DefaultValueTypeLength(ValueType) : ValueTypeLength;
    if (ValueType == ValueTypes::Text)
        element->SetRange(0, platform::Variant(kFirstTextChar), platform::Variant(kLastTextChar));
    element->ValueTypeLength = length;

    // A single start value is spread over the whole byte string: 255 with length 4 becomes four
    // bytes of 255. An array keeps its own size, whatever the length says, and an empty value
    // stays empty.
    if (ValueType == ValueTypes::ByteString && !InitialValue.IsArray() && !InitialValue.IsEmpty() &&
        length > 0) {
        const uint8_t fill = platform::CByte(InitialValue);
        element->InitialValue =
            platform::Variant::Bytes(std::vector<uint8_t>(static_cast<size_t>(length), fill));
    }

    element->ElementMode = ElementMode::FactoryDefault;
    // -1 stands for no command: DataSetStateCache counts an input error only where the write
    // command is 0 or more.
    element->HARTParamReadCommand = -1;
    element->HARTParamWriteCommand = -1;
    element->ReadResponsePosition = -1;
    element->WriteRequestPosition = -1;
    element->WriteResponsePosition = -1;
    element->ReadUnitResponsePosition = -1;
    element->WriteUnitRequestPosition = -1;
    element->WriteUnitResponsePosition = -1;
    element->ReadIndexRequestPosition = -1;
    element->WriteIndexRequestPosition = -1;
    element->ScalingFactor = 1.0f;
    element->RequiredUserLevel = 1;
    element->ControlType(ctltText);
    element->bPackedCoding = true;
    element->bBitEncoding = false;
    element->AccessMask = 255;
    element->Validity(true);
    element->InUse(true);

    Parameters.Add(element, Before, After);
    return element;
}

void RefreshOptionalParameterList(runtime::DTMContext& Context)
{
    runtime::ParameterCollection& parameters = Context.Parameters();
    auto optParList = std::dynamic_pointer_cast<clsDataElement>(parameters.Item("OptParList"));
    // The cast is also null for an entry of another class, which must not reach the dereference
    // below.
    if (!optParList) platform::VbError::Raise(platform::vbErrTypeMismatch, "DataModelHelpers");
    DTMHelpers::BuildOptionalParameterList(*optParList, parameters);
}

bool BeforeParameterEdit(const std::shared_ptr<clsDataElement>&, const platform::Variant&,
                         runtime::DTMContext&)
{
    return true;
}

}  // namespace tolvane::DataModelHelpers
