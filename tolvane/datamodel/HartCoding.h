#pragma once
// Coding of one data element into the request bytes of a HART transaction and out of the response.
// Requests whose element writes with command 128 use the OBX coding (memory images, least
// significant byte first, floats in the base unit of their unit element); every other command uses
// the HART data types of the runtime's ByteBuffer.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/core/Variant.h"
#include "tolvane/datamodel/HartEnvironment.h"

namespace runtime {
class ByteBuffer;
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

// Whether the element's write coding carries `value` (in the element's unit) to the coding's precision:
// what the device would read back is the value given. A float must keep the precision of its 4-byte
// coding (zero, or a normal single); a date its day; a text its characters (packed in capitals, without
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
