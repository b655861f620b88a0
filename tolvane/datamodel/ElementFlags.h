#pragma once
// Codes shared by the data element, the runtime and the rules: value types, element-mode bits and
// the bits of the status word.
#include <cstdint>

namespace tolvane {

using ElementValueType = int32_t;  // 1-16; 0 = the element has no value of its own
using ElementModeFlags = int32_t;
using UserLevel = int32_t;

namespace ValueTypes {
inline constexpr ElementValueType None = 0;
inline constexpr ElementValueType ByteString = 1;
inline constexpr ElementValueType CodeByte = 2;
inline constexpr ElementValueType Unsigned16 = 3;
inline constexpr ElementValueType Unsigned24 = 4;
inline constexpr ElementValueType Signed16 = 5;
inline constexpr ElementValueType Signed24 = 6;
inline constexpr ElementValueType Signed32 = 7;
inline constexpr ElementValueType Float = 8;
inline constexpr ElementValueType Double = 9;
inline constexpr ElementValueType FlagByte = 10;
inline constexpr ElementValueType Date = 11;
inline constexpr ElementValueType Date12 = 12;
inline constexpr ElementValueType Date13 = 13;
inline constexpr ElementValueType Text = 14;
inline constexpr ElementValueType Decimal = 15;
inline constexpr ElementValueType Unsigned32 = 16;
}  // namespace ValueTypes

namespace ElementMode {
inline constexpr ElementModeFlags Upload = 0x1;
inline constexpr ElementModeFlags Download = 0x2;
inline constexpr ElementModeFlags DeviceCommand = 0x4;
inline constexpr ElementModeFlags ChangesDataSet = 0x10;
inline constexpr ElementModeFlags FactoryDefault = 0x90;
}  // namespace ElementMode

namespace StatusBits {
inline constexpr int32_t ReadOnly = 0x1;
inline constexpr int32_t Dynamic = 0x2;
inline constexpr int32_t Changed = 0x4;
inline constexpr int32_t Needed = 0x8;
inline constexpr int32_t OnlineValueTaken = 0x20;
inline constexpr int32_t InputErrorMask = 0xF000;
inline constexpr int32_t InputNotANumber = 0x2000;
inline constexpr int32_t InputOutOfRange = 0x4000;
inline constexpr int32_t InputTextTooLong = 0x5000;
inline constexpr int32_t InputCharOutOfRange = 0x6000;
// A value given with a unit that fails: unknown, of another quantity, or for a value without a unit;
// a text that names more than one unit the value can be given in; a unit whose size the project does not
// state (the given one or the one the value is held in).
inline constexpr int32_t InputUnitUnknown = 0x7000;
inline constexpr int32_t InputUnitOtherQuantity = 0x8000;
inline constexpr int32_t InputUnitForNoUnit = 0x9000;
inline constexpr int32_t InputUnitAmbiguous = 0xA000;
inline constexpr int32_t InputUnitNotDefined = 0xB000;
inline constexpr int32_t CommErrorMask = 0xF0000;
inline constexpr int32_t DeviceErrorMask = 0xF00000;
inline constexpr int32_t Validity = 0x01000000;
inline constexpr int32_t Optional = 0x02000000;
inline constexpr int32_t InUse = 0x04000000;
inline constexpr int32_t ReservedAttribute = 0x08000000;
inline constexpr int32_t AttributeMask = 0x0F000000;
inline constexpr int32_t NonAttributeMask = static_cast<int32_t>(0xF0FFFFFFu);
// The bits the state of the whole data set depends on.
inline constexpr int32_t DataSetStateMask = Needed | InputErrorMask;
}  // namespace StatusBits

}  // namespace tolvane
