/*
 * Builds the elements that describe a device object in the data set. Each of the three define
 * functions normalises the tag, adds a group element and then a five-byte header under it, whose
 * first two bytes come from splitting the object number. Group and header get the same command
 * numbers. Members follow from the caller and start behind the header, at position 5. A separate
 * helper lists the names of the unit elements.
 */
#include "tolvane/catalogue/ObjectDefinition.h"

#include <memory>

#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/DataModelHelpers.h"
#include "tolvane/datamodel/clsDataElement.h"

namespace tolvane::VeltrumHelpersObx2Hart {

namespace {

constexpr int16_t kObxCommand = 128;
constexpr int16_t kObxFunctionCommand = 129;

// Takes a name with or without the closing slash: "CC048_Over_OBX/" stays as it is, "X" becomes
// "X/". Member tags can therefore be appended directly.
std::string GroupTag(const std::string& name)
{
    return !name.empty() && name.back() == '/' ? name : name + "/";
}

std::shared_ptr<clsDataElement> AddGroup(runtime::ParameterCollection& parameters, const std::string& tag)
{
    return DataModelHelpers::AddDataElement(parameters, tag, platform::Variant(), 0, -1);
}

std::shared_ptr<clsDataElement> AddHeader(runtime::ParameterCollection& parameters,
                                          const std::string& groupTag, std::vector<uint8_t> bytes)
{
    auto header = DataModelHelpers::AddDataElement(parameters, groupTag + "header",
                                                   platform::Variant::Bytes(std::move(bytes)), 1, 5);
    header->Internal(true);
    return header;
}

// The number of hex digits of the value written with at least four.
int HexDigitCount(uint32_t value)
{
    // The limit of eight digits also keeps the shift below 32, which would be undefined for a
    // 32-bit value. 0x12345 gives 5: shifted by 16 it leaves 1, shifted by 20 it leaves 0.
    int digits = 4;
    while (digits < 8 && (value >> (4 * digits)) != 0) ++digits;
    return digits;
}

}  // namespace

uint8_t HighByteOf(int32_t Value)
{
    const auto value = static_cast<uint32_t>(Value);
    // Keeps the two leading digits: 14004 is 0x36B4, four digits, shifted by 8 to 0x36; 0x12345
    // has five digits and is shifted by 12 to 0x12.
    return static_cast<uint8_t>(value >> (4 * (HexDigitCount(value) - 2)));
}

uint8_t LowByteOf(int32_t Value)
{
    return static_cast<uint8_t>(static_cast<uint32_t>(Value) & 0xFFu);
}

void DefineDeviceObject(runtime::ParameterCollection& Parameters, const std::string& Name, bool bReadOnly,
                        int32_t ObjectNumber, uint8_t SubNumber, uint8_t LengthByte)
{
    const std::string tag = GroupTag(Name);
    auto group = AddGroup(Parameters, tag);
    group->ElementMode = bReadOnly ? ElementMode::Upload : ElementMode::Upload | ElementMode::Download;
    group->HARTParamReadCommand = kObxCommand;
    group->HARTParamWriteCommand = kObxCommand;

    // For object 14004 with sub-number 33 and length 0 the bytes are 0x36, 0xB4, 0x21, 0, 0. They
    // fill positions 0 to 4 of request and response.
    auto header = AddHeader(Parameters, tag,
                            {HighByteOf(ObjectNumber), LowByteOf(ObjectNumber), SubNumber, 0, LengthByte});
    header->ElementMode = ElementMode::ChangesDataSet;
    header->HARTParamReadCommand = kObxCommand;
    header->HARTParamWriteCommand = kObxCommand;
    header->ReadResponsePosition = 0;
    header->WriteRequestPosition = 0;
    header->WriteResponsePosition = 0;
}

void DefineDeviceWriteObject(runtime::ParameterCollection& Parameters, const std::string& Name,
                             int32_t ObjectNumber, uint8_t SubNumber, uint8_t LengthByte)
{
    const std::string tag = GroupTag(Name);
    auto group = AddGroup(Parameters, tag);
    group->ElementMode = ElementMode::DeviceCommand;
    // Just the write side is set, here and on the header; the read command and read position stay
    // as AddDataElement left them.
    group->HARTParamWriteCommand = kObxCommand;

    auto header = AddHeader(Parameters, tag,
                            {HighByteOf(ObjectNumber), LowByteOf(ObjectNumber), SubNumber, 0, LengthByte});
    header->ElementMode = ElementMode::ChangesDataSet;
    header->HARTParamWriteCommand = kObxCommand;
    header->WriteRequestPosition = 0;
    header->WriteResponsePosition = 0;
}

void DefineDeviceFunction(runtime::ParameterCollection& Parameters, const std::string& Name, bool bUnused,
                          int32_t ObjectNumber, uint8_t SubNumber, const platform::Variant& FunctionCode,
                          uint8_t FifthByte)
{
    const std::string tag = GroupTag(Name);
    auto group = AddGroup(Parameters, tag);
    group->ElementMode = ElementMode::DeviceCommand;
    group->HARTParamReadCommand = kObxFunctionCommand;
    group->HARTParamWriteCommand = kObxFunctionCommand;

    // Held in 32 bits so that the sum can be checked before it is narrowed to a byte: 32767
    // (0x7FFF) gives 0x7F + 0x80 = 255 and passes, 32768 (0x8000) gives 256 and throws.
    const int32_t high = HighByteOf(ObjectNumber) + 0x80;
    if (high > 255)
        throw platform::VbError(
            platform::vbErrOverflow, "VeltrumHelpersObx2Hart",
            "Object number " + std::to_string(ObjectNumber) + " is too large for a device function");
    auto header = AddHeader(Parameters, tag,
                            {static_cast<uint8_t>(high), LowByteOf(ObjectNumber), SubNumber,
                             platform::CByte(FunctionCode), FifthByte});
    header->ElementMode = ElementMode::DeviceCommand;
    header->HARTParamReadCommand = kObxFunctionCommand;
    header->HARTParamWriteCommand = kObxFunctionCommand;
    header->ReadResponsePosition = 0;
    header->WriteRequestPosition = 0;
    header->WriteResponsePosition = 0;
    header->RequiredUserLevel = 2;
}

}  // namespace tolvane::VeltrumHelpersObx2Hart

namespace tolvane {

// Clears first, so a repeated call does not double the names. Entries that are not a
// clsDataElement give a null cast and are skipped; equal names of two unit elements are both kept.
void RebuildUnitCollection(runtime::ParameterCollection& Parameters, std::vector<std::string>& UnitCollection)
{
    UnitCollection.clear();
    for (const auto& item : Parameters.Elements()) {
        auto element = std::dynamic_pointer_cast<clsDataElement>(item);
        if (element && element->IsUnit()) UnitCollection.push_back(element->Name);
    }
}

}  // namespace tolvane
