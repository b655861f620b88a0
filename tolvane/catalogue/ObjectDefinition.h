#pragma once
// OBX objects in the data set: a group element (the object tag, ending in "/"), its 5-byte object
// header element (the tag followed by "header": object number high and low byte, sub-number, control,
// length) and the members the caller adds behind them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Variant.h"

namespace runtime {
class ParameterCollection;
}

namespace tolvane::VeltrumHelpersObx2Hart {

// A readable object on HART command 128, read-only (upload only) or read and write.
void DefineDeviceObject(runtime::ParameterCollection& Parameters, const std::string& Name, bool bReadOnly,
                        int32_t ObjectNumber, uint8_t SubNumber, uint8_t LengthByte);
// A write-only command object on HART command 128: no read transaction can be built for it.
void DefineDeviceWriteObject(runtime::ParameterCollection& Parameters, const std::string& Name,
                             int32_t ObjectNumber, uint8_t SubNumber, uint8_t LengthByte);
// A device function on HART command 129: high byte plus 0x80, the function code in the control byte.
// An object number of 32768 or more overflows after the group element was added; `bUnused` is not used.
void DefineDeviceFunction(runtime::ParameterCollection& Parameters, const std::string& Name, bool bUnused,
                          int32_t ObjectNumber, uint8_t SubNumber, const platform::Variant& FunctionCode,
                          uint8_t FifthByte);

// The first and the last two of at least four hexadecimal digits of the value (a negative value as
// its 32-bit two's complement): for 0 to 65535 the high and the low byte.
uint8_t HighByteOf(int32_t Value);
uint8_t LowByteOf(int32_t Value);

}  // namespace tolvane::VeltrumHelpersObx2Hart

namespace tolvane {

// DTMState.UnitCollection rebuilt from nothing: the names of every unit element of the data set,
// in the data set's order.
void RebuildUnitCollection(runtime::ParameterCollection& Parameters,
                           std::vector<std::string>& UnitCollection);

}  // namespace tolvane
