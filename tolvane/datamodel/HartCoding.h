#pragma once
// Coding of one data element into the request bytes of a HART transaction and out of the response.
// Requests whose element writes with command 128 use the OBX coding (memory images, least
// significant byte first, floats in the base unit of their unit element); every other command uses
// the HART data types of the runtime's ByteBuffer.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Variant.h"
#include "tolvane/datamodel/HartEnvironment.h"

namespace runtime {
class ByteBuffer;
class HartUnitTable;
class TransactionRequest;
}  // namespace runtime

namespace tolvane::HartCoding {

// Writes the element's index byte, unit byte and value into the request. False only for value types
// without coding (12, 13, 15 and unknown codes). A value that does not fit its coding raises the
// conversion error (VbError).
bool EncodeElement(const HartEnvironment& env, runtime::ByteBuffer& buffer,
                   const runtime::TransactionRequest& transaction, clsDataElement& element, bool bWrite);

// Reads the element's unit byte and value from the response and sets its device and transient
// values. False when decoding failed; the element's values are then unchanged.
bool DecodeElement(const HartEnvironment& env, runtime::ByteBuffer& buffer,
                   const runtime::TransactionRequest& transaction, clsDataElement& element, bool bWrite);

// A write response at a position above the header: the member keeps the value that was written.
bool UseWrittenValue(const clsDataElement& element, const runtime::TransactionRequest& transaction,
                     const runtime::ByteBuffer& buffer, bool bWrite);

// The value the answer to the element's write gives it when the device takes what it is sent: the
// written value through its coding and back (a text without its trailing blanks, packed text in upper
// case, a number as its coded type holds it); an object's member keeps the value written. None when the
// answer does not give the element a value, or one that only the device knows.
std::optional<platform::Variant> AnsweredValue(const HartEnvironment& env, const clsDataElement& element);

// A number other than 0 that a 4-byte float holds as 0: nearer to 0 than half its smallest step
// (1.401298E-45). No float holds it.
bool RoundsToZeroAsSingle(double d);
// A 4-byte float holds `d`: its nearest float is finite, and 0 only for 0. Every float is held, a
// denormal too, and a number is held as its nearest float.
bool SingleHolds(double d);

// Whether the element's write coding carries `value` (in the element's unit) to the coding's precision:
// what the device would read back is the value given. A float must be one a 4-byte float holds
// (SingleHolds), also once converted into the unit the device holds it in; a date its day; a text its characters (packed in capitals, without
// trailing blanks). Values the element never writes are carried.
bool CarriesValue(const HartEnvironment& env, const clsDataElement& element, const platform::Variant& value);

// The number a write codes for `value` (a number in the element's unit) and the unit it codes it in: the
// OBX coding's base unit of the device object (or the element's own unit where no unit element lists it),
// any other coding's the element's unit; a scaled value divided by its scale.
struct CodedNumber {
    double value = 0;
    int32_t unit = 0;
};
CodedNumber CodedNumberOf(const HartEnvironment& env, const clsDataElement& element, double value);

// --- The device's coding beside the value ---
// A number the value held and the device's coding differ by: a float or double of an object (read with the
// object command, and written with it or not at all) that the device carries in the element's own unit while the value is
// held in its family's unit, or that a scale stands between. Such a value can stand in a unit where no
// float gives the device's bytes back (0.15 m³/s in gal/h); the element keeps the bytes beside it
// (clsDataElement::Coding).
bool KeepsCoding(const clsDataElement& element);
// The value the coding `bytes` gives in unit `unit` as the element holds it (its value type), decoded as
// a response is; Null when the bytes are none of the element's coding or the unit does not convert.
platform::Variant ValueOfCoding(const runtime::HartUnitTable* units, const clsDataElement& element,
                                std::span<const uint8_t> bytes, int32_t unit);
// That value when the element can hold it in `unit`: the device's number is one the unit gives as a
// number its type holds (SingleHolds: a denormal too; 0 for 0; a device's not-a-number or infinity as
// itself), not one beyond what the element's type holds there nor one that becomes 0. None otherwise.
std::optional<platform::Variant> CodingShownIn(const runtime::HartUnitTable* units, const clsDataElement& element,
                                               std::span<const uint8_t> bytes, int32_t unit);
// Whether `value` (in the element's unit) stands for the value the element holds: the same number of the
// element's type, such as a number given as a text that reads back as the float held.
bool IsHeldValue(const clsDataElement& element, const platform::Variant& value);
// The element's coding is what it holds: its value is the one the coding gives in its unit, or a number
// that value stands for (one its float rounds from) gives the coding, rounded once into the device's unit.
// A download then sends the coding as it came.
bool CodingHolds(const runtime::HartUnitTable* units, const clsDataElement& element);
// CodingHolds, after the element takes the nearest coding of its value where it holds no coding that
// agrees with it and that nearest coding gives the value back: a conversion of the value then goes through
// the coding, and no rounding in between moves it off the value's coding.
bool HoldsOwnCoding(const runtime::HartUnitTable* units, clsDataElement& element);
// The nearest coding of a number a person gives (`number` in `unit`): converted from the unit it is given
// in and rounded to the coding once, so the download sends what they gave, not the float it became in
// the element's unit. A number at a limit of the element's range as a float of the unit it is given in
// (12 m/s given as 2362.2048 ft/min) goes as that limit. The coding must give a value the element's unit
// holds (CodingShownIn). None otherwise.
std::optional<std::vector<uint8_t>> CodingOfGiven(const runtime::HartUnitTable* units, const clsDataElement& element,
                                                  double number, int32_t unit);
// The shortest text of the element's number, in the unit it stands in, that a document gives back as the
// value held and, rounded once into the device's unit (CodingOfGiven), as the bytes its download sends
// (12 m/s shown in ft/min goes as the text that codes back to 12 m/s). None for an element that keeps no
// coding or holds no number.
std::optional<std::string> CodingText(const runtime::HartUnitTable* units, const clsDataElement& element);
// The bytes a download sends for the element's value without its coding: the nearest coding of the value
// held. None when the value has none.
std::optional<std::vector<uint8_t>> NearestCoding(const runtime::HartUnitTable* units,
                                                  const clsDataElement& element);
// The coding a save keeps beside the value: the element's coding where it holds and the value's nearest
// coding is another; none where the value alone gives it back (a load gives a value the nearest coding of
// itself).
std::optional<std::vector<uint8_t>> CodingToKeep(const runtime::HartUnitTable* units,
                                                 const clsDataElement& element);

// The 8 bytes of a double in HART order: most significant first (sign and exponent in byte 0).
std::array<uint8_t, 8> DoubleToBigEndian(double value);
// The inverse; fewer than 8 bytes is a subscript error.
double BigEndianToDouble(std::span<const uint8_t> bytes);

// --- What a response must hold ---

// Whether the transaction's command selects the element in this direction, for decoding (encoding
// also asks validity and in-use on reads).
bool TakesPartInResponse(const clsDataElement& element, int32_t command, bool bWrite);
// One past the last response byte DecodeElement would read for the element; 0 when it reads none.
int32_t ResponseBytesNeeded(const clsDataElement& element, bool bWrite);
// Bytes of the value of a coded type (the type the device codes); 0 for types without coding.
int32_t CodedValueLength(const clsDataElement& element);

}  // namespace tolvane::HartCoding
