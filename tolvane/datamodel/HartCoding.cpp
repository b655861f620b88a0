#include "tolvane/datamodel/HartCoding.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/core/VbNumberText.h"
#include "runtime/ByteBuffer.h"
#include "runtime/HartUnitTable.h"
#include "runtime/TransactionRequest.h"
#include "tolvane/datamodel/DeviceDate.h"
#include "tolvane/datamodel/DeviceText.h"
#include "tolvane/datamodel/ObxCoding.h"
#include "tolvane/datamodel/clsDataElement.h"

namespace tolvane::HartCoding {

using platform::Variant;

namespace {

constexpr int16_t kObxCommand = 128;
constexpr int16_t kDelayedCalibrationCommand = 131;
const char kHartTag[] = "p14004_32_hart_tag/p14004_32_hart_tag";
const char kHartDescription[] = "p14006_32_hart_description/p14006_32_hart_description";

bool HasCoding(int32_t type)
{
    return (type >= 1 && type <= 11) || type == 14 || type == 16;
}

int32_t CodedType(const clsDataElement& e)
{
    return e.ValueTypeInDevice != 0 ? e.ValueTypeInDevice : e.ValueType;
}

bool IsObxResponse(const clsDataElement& e)
{
    return e.HARTParamReadCommand == kObxCommand || e.HARTParamReadCommand == kDelayedCalibrationCommand;
}

int32_t CommandOf(const runtime::TransactionRequest& t)
{
    return t.CommandNumber().IsEmpty() ? -1 : platform::CLng(t.CommandNumber());
}

void WriteImage(runtime::ByteBuffer& buffer, const ObxCoding::Bytes& bytes)
{
    buffer.WriteBytes(bytes, static_cast<int32_t>(bytes.size()));
}

// The unit elements of DTMState.UnitCollection that list the element as unit-dependent, in order.
template <typename Visit>
void ForEachUnitElementOf(const HartEnvironment& env, const clsDataElement& e, Visit visit)
{
    if (!env.UnitCollection) return;
    for (const std::string& name : *env.UnitCollection) {
        std::shared_ptr<clsDataElement> unit = env.Item(name);
        if (unit->IsInUnitDependendCollection(e.Name) && !visit(*unit)) return;
    }
}

// Whether the families of the units are known: without them every number is coded as it stands.
bool KnowsUnitFamilies(const HartEnvironment& env)
{
    return env.UnitCollection && !env.UnitCollection->empty();
}

bool FollowsUnitElement(const HartEnvironment& env, const clsDataElement& e)
{
    bool followed = false;
    ForEachUnitElementOf(env, e, [&](const clsDataElement&) {
        followed = true;
        return false;
    });
    return followed;
}

// The device codes the element's number in the element's own unit: the base unit of the one unit element
// that lists it, or its own where none does. The element's coding is then read and written in that unit.
bool CodedInOwnUnit(const HartEnvironment& env, const clsDataElement& e)
{
    int32_t listing = 0;
    bool own = true;
    ForEachUnitElementOf(env, e, [&](const clsDataElement& unit) {
        ++listing;
        own = own && unit.nBaseUnit == e.nInitUnit;
        return true;
    });
    return own && listing <= 1;
}

// The number of the coding in the element's own unit, before its scale.
std::optional<double> NumberOfCoding(const clsDataElement& e, std::span<const uint8_t> bytes)
{
    const int32_t type = CodedType(e);
    if (type == 9 && bytes.size() == 8) return ObxCoding::DecodeDouble(bytes);
    if (type == 8 && bytes.size() == 4) return static_cast<double>(ObxCoding::DecodeSingle(bytes));
    return std::nullopt;
}

// The unit the device codes a number in that no unit element lists and no unit byte comes with: the
// element's own.
std::optional<uint8_t> OwnCodedUnit(const HartEnvironment& env, const clsDataElement& e)
{
    if (!KnowsUnitFamilies(env) || FollowsUnitElement(env, e)) return std::nullopt;
    return e.nInitUnit;
}

// Into the base unit the device object carries (the first unit element that lists the element), from
// the unit the value stands in: the unit byte its request sends, the one its check judged it in.
double ToBaseUnit(const HartEnvironment& env, const clsDataElement& e, double value)
{
    if (e.nInitUnit == 0) return value;
    if (const std::optional<uint8_t> own = OwnCodedUnit(env, e))
        return e.HeldInOtherUnit() ? env.Convert(value, e.nUnit, *own) : value;
    ForEachUnitElementOf(env, e, [&](const clsDataElement& unit) {
        value = env.Convert(value, e.nUnit != 0 ? int32_t{e.nUnit} : platform::CLng(unit.TransientValue),
                            unit.nBaseUnit);
        return false;
    });
    return value;
}

// Out of the base unit: every unit element that lists the element converts in turn and sets `unit`.
double FromBaseUnit(const HartEnvironment& env, const clsDataElement& e, double value, uint8_t& unit)
{
    if (e.nInitUnit == 0) return value;
    ForEachUnitElementOf(env, e, [&](const clsDataElement& unitElement) {
        value = env.Convert(value, unitElement.nBaseUnit, platform::CLng(unitElement.TransientValue));
        unit = platform::CByte(unitElement.TransientValue);
        return true;
    });
    return value;
}

std::string PaddedText(const clsDataElement& e, std::string text)
{
    size_t width = 0;
    if (e.Name == kHartTag) width = 8;
    if (e.Name == kHartDescription) width = 16;
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

void WriteCodeByte(runtime::ByteBuffer& buffer, const clsDataElement& e, const Variant& value)
{
    const uint8_t shifted = ObxCoding::ShiftIntoMask(platform::CByte(value), e.AccessMask);
    // Another element of the same byte wrote it already: keep its bits.
    if (buffer.Position() < buffer.Length()) {
        const uint8_t previous = buffer.ReadByte();
        buffer.SetPosition(buffer.Position() - 1);
        buffer.WriteByte(ObxCoding::MergeBitField(shifted, e.AccessMask, &previous));
    } else {
        buffer.WriteByte(ObxCoding::MergeBitField(shifted, e.AccessMask, nullptr));
    }
}

bool WriteValue(const HartEnvironment& env, runtime::ByteBuffer& buffer, const clsDataElement& e,
                const Variant& value, int32_t type, bool obx)
{
    using namespace platform;
    switch (type) {
        case 1:
            buffer.WriteBytes(value, e.ValueTypeLength);
            break;
        case 2:
            WriteCodeByte(buffer, e, value);
            break;
        case 3:
        case 4:
            if (obx)
                WriteImage(buffer,
                           ObxCoding::EncodeLittleEndian(static_cast<uint32_t>(CLng(value)), type - 1));
            else if (type == 3)
                buffer.WriteUInt16(CLng(value));
            else
                buffer.WriteUInt24(CLng(value));
            break;
        case 5:
            if (obx)
                WriteImage(buffer, ObxCoding::EncodeLittleEndian(static_cast<uint16_t>(CInt(value)), 2));
            else
                buffer.WriteInt16(CInt(value));
            break;
        case 6:
        case 7:
            if (obx)
                WriteImage(buffer,
                           ObxCoding::EncodeLittleEndian(static_cast<uint32_t>(CLng(value)), type - 3));
            else if (type == 6)
                buffer.WriteInt24(CLng(value));
            else
                buffer.WriteInt32(CLng(value));
            break;
        case 8:
            if (obx)
                WriteImage(buffer, ObxCoding::EncodeSingle(CSng(Variant(ToBaseUnit(env, e, CDbl(value))))));
            else
                buffer.WriteSingle(CSng(value));
            break;
        case 9:
            if (obx) {
                WriteImage(buffer, ObxCoding::EncodeDouble(ToBaseUnit(env, e, CDbl(value))));
            } else {
                const auto bytes = DoubleToBigEndian(CDbl(value));
                buffer.WriteBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()), 8);
            }
            break;
        case 10:
            buffer.WriteByte(CBool(value) ? 255 : 0);
            break;
        case 11:
            // The device's own bytes of no calendar day go back as they came.
            if (const auto* text = value.Get<std::string>()) {
                if (const std::optional<ObxCoding::Bytes> raw = DeviceDate::RawBytes(*text)) {
                    WriteImage(buffer, *raw);
                    break;
                }
            }
            if (obx)
                WriteImage(buffer, ObxCoding::EncodeDate(CDate(value).Get<DateValue>()->serial));
            else
                buffer.WriteDate(CDate(value), 0);
            break;
        case 14:
            if (e.bPackedCoding) {
                buffer.WriteString(CStr(value), ObxCoding::PackedByteCount(e.ValueTypeLength),
                                   runtime::hscPackedAscii);
                break;
            }
            // The device's own bytes of a text go back as they came.
            if (const std::optional<DeviceText::Bytes> raw =
                    DeviceText::RawBytes(CStr(value), e.ValueTypeLength))
                WriteImage(buffer, *raw);
            else
                buffer.WriteString(PaddedText(e, CStr(value)), e.ValueTypeLength, runtime::hscLatin1);
            break;
        case 16:
            if (obx) {
                double d = CDbl(value);
                if (d > 2147483647.0) d -= 4294967296.0;
                WriteImage(buffer, ObxCoding::EncodeUInt32(CLng(Variant(d))));
            } else {
                buffer.WriteUInt32(CDbl(value));
            }
            break;
        default:
            return false;
    }
    return true;
}

std::string RemoveTrailingBlanks(std::string text)
{
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Packed characters are all printable; one byte a character, a text a document cannot carry is held as its
// bytes. The HART coding pads with NULs.
Variant ReadTextValue(runtime::ByteBuffer& buffer, const clsDataElement& e, bool obx)
{
    if (!e.bPackedCoding)
        return Variant(DeviceText::FromBytes(buffer.ReadBytes(std::max(e.ValueTypeLength, 0)), !obx));
    return Variant(RemoveTrailingBlanks(
        buffer.ReadString(ObxCoding::PackedByteCount(e.ValueTypeLength), runtime::hscPackedAscii)));
}

// The raw value of the response, before scaling; Empty for types without coding. A value in a base unit
// sets `unit` to the element's unit.
Variant ReadValue(const HartEnvironment& env, runtime::ByteBuffer& buffer, const clsDataElement& e,
                  int32_t type, bool obx, uint8_t& unit)
{
    switch (type) {
        case 1:
            return Variant::Bytes(buffer.ReadBytes(e.ValueTypeLength));
        case 2:
            return Variant(ObxCoding::ExtractBitField(buffer.ReadByte(), e.AccessMask));
        case 3:
        case 4:
            if (obx)
                return Variant(
                    static_cast<int32_t>(ObxCoding::DecodeUnsigned(buffer.ReadBytes(type - 1), type - 1)));
            return Variant(type == 3 ? buffer.ReadUInt16() : buffer.ReadUInt24());
        case 5:
            return Variant(obx ? ObxCoding::DecodeInt16(buffer.ReadBytes(2)) : buffer.ReadInt16());
        case 6:
            return Variant(obx ? ObxCoding::DecodeInt24(buffer.ReadBytes(3)) : buffer.ReadInt24());
        case 7:
            return Variant(obx ? ObxCoding::DecodeInt32(buffer.ReadBytes(4)) : buffer.ReadInt32());
        case 8:
            if (obx) {
                const float f = ObxCoding::DecodeSingle(buffer.ReadBytes(4));
                if (e.nInitUnit == 0) return Variant(f);
                return Variant(FromBaseUnit(env, e, f, unit));
            }
            return Variant(buffer.ReadSingle());
        case 9:
            if (obx) return Variant(FromBaseUnit(env, e, ObxCoding::DecodeDouble(buffer.ReadBytes(8)), unit));
            return Variant(BigEndianToDouble(buffer.ReadBytes(8)));
        case 10:
            return Variant(buffer.ReadByte());
        case 11:
            return DeviceDate::FromBytes(buffer.ReadBytes(3), obx);
        case 14:
            return ReadTextValue(buffer, e, obx);
        case 16:
            if (obx) return Variant(ObxCoding::DecodeUInt32(buffer.ReadBytes(4)));
            return Variant(buffer.ReadUInt32());
        default:
            return {};
    }
}

bool SameText(const std::string& given, const std::string& back, bool packed)
{
    const std::string trimmed = RemoveTrailingBlanks(given);
    if (!packed) return trimmed == back;
    return std::equal(trimmed.begin(), trimmed.end(), back.begin(), back.end(), [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    });
}

// A whole number read back is the number given: exactly, or to the precision of the 4-byte scale
// of a scaled value (12.3 goes to a tenths' coding as 123).
bool SameWholeNumber(const clsDataElement& e, double given, double back)
{
    if (e.ScalingFactor == 1.0f) return given == back;
    return std::fabs(given - back) <= std::ldexp(std::fabs(back), -23);
}

// `back`, read from the coding of `typed` (the element's value `given` in the coding's type), is the
// value given to the coding's precision.
bool SameCodedValue(const clsDataElement& e, const Variant& given, const Variant& typed, const Variant& back,
                    int32_t type)
{
    using namespace platform;
    switch (type) {
        case 1:
            return typed.Get<ByteArray>()->data == back.Get<ByteArray>()->data;
        case 10:
            return CBool(typed) == CBool(back);
        case 11:
            if (typed.Get<DateValue>() && back.Get<DateValue>())
                return std::floor(typed.Get<DateValue>()->serial) == back.Get<DateValue>()->serial;
            return typed.SameAs(back);
        case 14:
            return SameText(CStr(typed), CStr(back), e.bPackedCoding);
        default:
            return SameWholeNumber(e, CDbl(given), CDbl(back));
    }
}

bool TakesPartInRequest(const clsDataElement& e, int32_t command, bool bWrite)
{
    if (bWrite) return command == e.HARTParamWriteCommand;
    return command == e.HARTParamReadCommand && e.Validity() && e.InUse();
}

void EncodeReadIndex(runtime::ByteBuffer& buffer, const clsDataElement& e)
{
    if (e.ReadIndexRequestPosition < 0) return;
    buffer.SetPosition(e.ReadIndexRequestPosition);
    // The identity structures of the device modules are read by module number, taken from the name.
    if (e.Name.compare(0, 5, "UC171") == 0)
        buffer.WriteUInt16(platform::CLng(Variant(e.Name.substr(std::min<size_t>(6, e.Name.size())))));
    else
        buffer.WriteByte(e.nParamIndex);
}

}  // namespace

bool RoundsToZeroAsSingle(double d)
{
    return d != 0.0 && static_cast<float>(d) == 0.0f;
}

bool SingleHolds(double d)
{
    return std::isfinite(static_cast<float>(d)) && !RoundsToZeroAsSingle(d);
}

bool TakesPartInResponse(const clsDataElement& e, int32_t command, bool bWrite)
{
    return bWrite ? command == e.HARTParamWriteCommand : command == e.HARTParamReadCommand;
}

int32_t CodedValueLength(const clsDataElement& e)
{
    switch (CodedType(e)) {
        case 1:
            return std::max(e.ValueTypeLength, 0);
        case 2:
        case 10:
            return 1;
        case 3:
        case 5:
            return 2;
        case 4:
        case 6:
        case 11:
            return 3;
        case 7:
        case 8:
        case 16:
            return 4;
        case 9:
            return 8;
        case 14:
            return std::max(
                e.bPackedCoding ? ObxCoding::PackedByteCount(e.ValueTypeLength) : e.ValueTypeLength, 0);
        default:
            return 0;
    }
}

int32_t ResponseBytesNeeded(const clsDataElement& e, bool bWrite)
{
    int32_t needed = 0;
    const int16_t unitPosition = bWrite ? e.WriteUnitResponsePosition : e.ReadUnitResponsePosition;
    if (unitPosition >= 0) needed = unitPosition + 1;
    const int16_t position = bWrite ? e.WriteResponsePosition : e.ReadResponsePosition;
    if (position < 0) return needed;
    const bool keepsWrittenValue = IsObxResponse(e) && CodedType(e) != 10 && bWrite && position > 0;
    if (!keepsWrittenValue) needed = std::max(needed, position + CodedValueLength(e));
    return needed;
}

bool UseWrittenValue(const clsDataElement& element, const runtime::TransactionRequest& transaction,
                     const runtime::ByteBuffer& buffer, bool bWrite)
{
    return bWrite && buffer.Position() > 0;
}

bool EncodeElement(const HartEnvironment& env, runtime::ByteBuffer& buffer,
                   const runtime::TransactionRequest& transaction, clsDataElement& element, bool bWrite)
{
    if (!TakesPartInRequest(element, CommandOf(transaction), bWrite)) return true;
    if (!bWrite) {
        EncodeReadIndex(buffer, element);
        return true;
    }
    if (element.WriteIndexRequestPosition >= 0) {
        buffer.SetPosition(element.WriteIndexRequestPosition);
        buffer.WriteByte(element.nParamIndex);
    }
    if (element.WriteUnitRequestPosition >= 0) {
        buffer.SetPosition(element.WriteUnitRequestPosition);
        buffer.WriteByte(element.nUnit);
    }
    if (element.WriteRequestPosition < 0) return true;
    buffer.SetPosition(element.WriteRequestPosition);

    // The device's value, not changed since it was read: its bytes go back as they came.
    if (KeepsCoding(element) && CodingHolds(env.HartUnits, element)) {
        WriteImage(buffer, *element.Coding());
        return true;
    }
    const int32_t type = CodedType(element);
    Variant source = element.TransientValue;
    if (element.ScalingFactor != 1.0f) source = Variant(platform::CDbl(source) / element.ScalingFactor);
    const Variant value = element.GetTypedValue(source, type);
    return WriteValue(env, buffer, element, value, type, element.HARTParamWriteCommand == kObxCommand);
}

bool DecodeElement(const HartEnvironment& env, runtime::ByteBuffer& buffer,
                   const runtime::TransactionRequest& transaction, clsDataElement& element, bool bWrite)
{
    if (!TakesPartInResponse(element, CommandOf(transaction), bWrite)) return true;
    try {
        const int16_t unitPosition =
            bWrite ? element.WriteUnitResponsePosition : element.ReadUnitResponsePosition;
        if (unitPosition >= 0) {
            buffer.SetPosition(unitPosition);
            const uint8_t unit = buffer.ReadByte();
            if (unit != 0) element.nUnit = unit;
        }
        const int16_t position = bWrite ? element.WriteResponsePosition : element.ReadResponsePosition;
        if (position < 0) return true;
        buffer.SetPosition(position);

        const int32_t type = CodedType(element);
        const bool obx = IsObxResponse(element);
        Variant raw;
        bool result = true;
        std::optional<std::vector<uint8_t>> coding;
        const bool written = obx && type != 10 && UseWrittenValue(element, transaction, buffer, bWrite);
        if (written) {
            raw = element.TransientValue;
        } else {
            // The device's bytes of a number its unit or scale stands between, kept beside the value.
            if (KeepsCoding(element) && CodedInOwnUnit(env, element)) {
                coding = buffer.ReadBytes(CodedValueLength(element));
                buffer.SetPosition(position);
            }
            // The device's value stands in the unit it comes in, whatever unit the element stood in before.
            uint8_t unit = element.nUnit;
            if (unitPosition < 0) unit = OwnCodedUnit(env, element).value_or(unit);
            if (!coding) {
                raw = ReadValue(env, buffer, element, type, obx, unit);
            } else {
                // A unit the number cannot stand in (one that names no unit, of another quantity, beyond
                // what a float holds there) leaves it in the element's own unit, with its coding, until the
                // upload's end has the device's unit and definitions and judges it (UploadedCodings). Any
                // other read of it fails and leaves the value as it was.
                try {
                    raw = ReadValue(env, buffer, element, type, obx, unit);
                    if (element.GetTypedValue(raw, 0).IsNull()) throw std::range_error("not held in the unit");
                } catch (const std::exception&) {
                    if (!env.IsUploadRunning()) throw;
                    unit = element.nInitUnit;
                    raw = Variant(*NumberOfCoding(element, *coding));
                    buffer.SetPosition(position + CodedValueLength(element));
                }
            }
            element.nUnit = unit;
            result = HasCoding(type);
            // The written value is in the element's own units already; only device values are scaled.
            if (result && element.ScalingFactor != 1.0f)
                raw = Variant(platform::CDbl(raw) * element.ScalingFactor);
        }
        element.DeviceValue = element.GetTypedValue(raw, 0);
        if (!result) return false;
        element.PersistentValue = Variant();
        const bool onlineValueTaken = (element.StatusFlags() & StatusBits::OnlineValueTaken) != 0;
        if (!onlineValueTaken || env.IsUploadRunning() || bWrite) {
            element.TransientValue = element.DeviceValue;
            // The device's value replaces one that failed its check.
            element.ClearStatusFlag(StatusBits::InputErrorMask);
            // The value read is the device's coding; a written value keeps the coding it was written with.
            if (!written) element.Coding(std::move(coding), env.IsUploadRunning());
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<Variant> AnsweredValue(const HartEnvironment& env, const clsDataElement& element)
{
    const int16_t position = element.WriteResponsePosition;
    const int32_t type = CodedType(element);
    if (element.HARTParamWriteCommand < 0 || position < 0 || !HasCoding(type)) return std::nullopt;
    const bool obx = IsObxResponse(element);
    try {
        // An object's member keeps the value written (DecodeElement's written value).
        if (obx && type != 10 && position > 0) return element.GetTypedValue(element.TransientValue, 0);
        // A value the request does not carry is the device's own.
        if (element.WriteRequestPosition < 0) return std::nullopt;
        Variant source = element.TransientValue;
        if (element.ScalingFactor != 1.0f) source = Variant(platform::CDbl(source) / element.ScalingFactor);
        runtime::ByteBuffer buffer;
        if (!WriteValue(env, buffer, element, element.GetTypedValue(source, type), type,
                        element.HARTParamWriteCommand == kObxCommand))
            return std::nullopt;
        buffer.SetPosition(0);
        uint8_t unit = element.nUnit;
        Variant raw = ReadValue(env, buffer, element, type, obx, unit);
        if (element.ScalingFactor != 1.0f) raw = Variant(platform::CDbl(raw) * element.ScalingFactor);
        return element.GetTypedValue(raw, 0);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool CarriesValue(const HartEnvironment& env, const clsDataElement& element, const Variant& value)
{
    // Command 0 reads the device's identity: it writes nothing.
    if (element.HARTParamWriteCommand <= 0 || element.WriteRequestPosition < 0) return true;
    if (value.IsEmpty() || value.IsNull()) return true;
    const int32_t type = CodedType(element);
    if (!HasCoding(type)) return true;
    // The device's own value goes back as its coding, which carries it whatever unit it is shown in.
    if (KeepsCoding(element) && IsHeldValue(element, value) && CodingHolds(env.HartUnits, element)) return true;
    const bool obx = element.HARTParamWriteCommand == kObxCommand;
    try {
        Variant source = value;
        if (element.ScalingFactor != 1.0f) source = Variant(platform::CDbl(source) / element.ScalingFactor);
        if (type == 8 || type == 9) {
            // As a double first: the single of the value may have lost it already.
            const Variant given = element.GetTypedValue(source, 9);
            if (given.IsNull()) return false;
            const double d = *given.Get<double>();
            // The number given and the one its conversion codes must both be held: an offset (°C into K)
            // can hide what the single would lose (1e-50 °C goes as 0 °C).
            if (type == 8) return SingleHolds(d) && SingleHolds(obx ? ToBaseUnit(env, element, d) : d);
            const double coded = obx ? ToBaseUnit(env, element, d) : d;
            return std::isfinite(coded) && (coded != 0.0 || d == 0.0);
        }
        const Variant typed = element.GetTypedValue(source, type);
        if (typed.IsNull()) return false;
        runtime::ByteBuffer buffer;
        WriteValue(env, buffer, element, typed, type, obx);
        buffer.SetPosition(0);
        uint8_t unit = element.nUnit;
        return SameCodedValue(element, source, typed, ReadValue(env, buffer, element, type, obx, unit), type);
    } catch (const std::exception&) {
        return false;
    }
}

CodedNumber CodedNumberOf(const HartEnvironment& env, const clsDataElement& element, double value)
{
    if (element.ScalingFactor != 1.0f) value /= element.ScalingFactor;
    if (element.HARTParamWriteCommand != kObxCommand || element.nInitUnit == 0) return {value, element.nUnit};
    int32_t unit = element.nUnit;
    if (const std::optional<uint8_t> own = OwnCodedUnit(env, element))
        unit = *own;
    else
        ForEachUnitElementOf(env, element, [&](const clsDataElement& unitElement) {
            unit = unitElement.nBaseUnit;
            return false;
        });
    return {ToBaseUnit(env, element, value), unit};
}

bool KeepsCoding(const clsDataElement& e)
{
    const int32_t type = CodedType(e);
    // Read with the object command; written with it too, or not at all (a measured value, a counter).
    const bool written = e.HARTParamWriteCommand == kObxCommand && e.WriteRequestPosition >= 0;
    return (type == 8 || type == 9) && e.HARTParamReadCommand == kObxCommand && e.ReadResponsePosition >= 0 &&
           (written || e.HARTParamWriteCommand < 0) && (e.nInitUnit != 0 || e.ScalingFactor != 1.0f);
}

namespace {

// The number of the coding in `unit`, scaled as a response's value is.
std::optional<double> CodedNumberIn(const runtime::HartUnitTable* units, const clsDataElement& e,
                                    std::span<const uint8_t> bytes, int32_t unit)
{
    std::optional<double> d = NumberOfCoding(e, bytes);
    if (!d) return std::nullopt;
    if (e.nInitUnit != 0 && unit != e.nInitUnit) {
        if (!units) return std::nullopt;
        try {
            d = units->Convert(*d, e.nInitUnit, unit);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    if (e.ScalingFactor != 1.0f) *d *= e.ScalingFactor;
    return d;
}

// Two numbers the element holds are the same: of its type, bit for bit, not-a-number as not-a-number. A
// double stands for the float it rounds to.
bool SameHeldNumber(const clsDataElement& e, const Variant& a, const Variant& b)
{
    try {
        if (!platform::IsNumeric(a) || !platform::IsNumeric(b)) return false;
        if (e.ValueType == ValueTypes::Float) {
            const float x = static_cast<float>(platform::CDbl(a)), y = static_cast<float>(platform::CDbl(b));
            return (std::isnan(x) && std::isnan(y)) || std::bit_cast<uint32_t>(x) == std::bit_cast<uint32_t>(y);
        }
        const double x = platform::CDbl(a), y = platform::CDbl(b);
        return (std::isnan(x) && std::isnan(y)) || std::bit_cast<uint64_t>(x) == std::bit_cast<uint64_t>(y);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

Variant ValueOfCoding(const runtime::HartUnitTable* units, const clsDataElement& e, std::span<const uint8_t> bytes,
                      int32_t unit)
{
    const std::optional<double> d = CodedNumberIn(units, e, bytes, unit);
    if (!d) return Variant::Null();
    return e.GetTypedValue(Variant(*d), 0);
}

std::optional<Variant> CodingShownIn(const runtime::HartUnitTable* units, const clsDataElement& e,
                                     std::span<const uint8_t> bytes, int32_t unit)
{
    const std::optional<double> coded = NumberOfCoding(e, bytes);
    const std::optional<double> d = CodedNumberIn(units, e, bytes, unit);
    if (!coded || !d) return std::nullopt;
    const Variant value = e.GetTypedValue(Variant(*d), 0);
    if (value.IsNull() || !platform::IsNumeric(value)) return std::nullopt;
    // The device's not-a-number or infinity is held as it is.
    if (!std::isfinite(*coded)) return value;
    if (!std::isfinite(*d)) return std::nullopt;
    const bool single = e.ValueType == ValueTypes::Float;
    if (single && std::fabs(*d) > std::numeric_limits<float>::max()) return std::nullopt;
    // A unit with an offset (°C of K) gives any number of its range; one of a factor alone gives 0 for 0
    // only, and a number that is not 0 only as one the type holds (SingleHolds: not one that becomes 0).
    const std::array<uint8_t, 8> zero{};
    const std::optional<double> offset =
        CodedNumberIn(units, e, std::span<const uint8_t>(zero.data(), bytes.size()), unit);
    if (offset && *offset != 0.0) return value;
    if (*coded == 0.0) return *d == 0.0 ? std::optional<Variant>(value) : std::nullopt;
    const bool becomesZero = *d == 0.0 || (single && RoundsToZeroAsSingle(*d));
    return becomesZero ? std::nullopt : std::optional<Variant>(value);
}

bool IsHeldValue(const clsDataElement& e, const Variant& value)
{
    if (value.IsEmpty() || value.IsNull() || e.TransientValue.IsEmpty() || e.TransientValue.IsNull()) return false;
    // A number given for a float stands for the float held only where the float keeps it to its precision:
    // 1e-50 is no 0.
    if (e.ValueType == ValueTypes::Float && !value.Get<float>()) {
        try {
            const double d = platform::CDbl(value);
            if (std::isfinite(d) && !SingleHolds(d)) return false;
        } catch (const std::exception&) {
            return false;
        }
    }
    return SameHeldNumber(e, value, e.TransientValue);
}

namespace {

// The numbers a 4-byte float stands for: those that round to it, between the midpoints to its neighbours.
std::pair<long double, long double> RoundingInterval(float f)
{
    const float below = std::nextafter(f, -std::numeric_limits<float>::infinity());
    const float above = std::nextafter(f, std::numeric_limits<float>::infinity());
    const long double x = f;
    const long double low = std::isfinite(below) ? (x + below) / 2 : x - (above - x) / 2;
    const long double high = std::isfinite(above) ? (x + above) / 2 : x + (x - below) / 2;
    return {low, high};
}

// A number the held float stands for (one a person may have given) rounds once to the coding: the coding of
// 355.555556 m³/h is 0.09876543 m³/s rounded once, though that float shown in m³/h is not the float of
// 355.555556.
bool CodingOfHeldFloat(const runtime::HartUnitTable* units, const clsDataElement& e, std::span<const uint8_t> bytes)
{
    if (e.ValueType != ValueTypes::Float || CodedType(e) != 8 || bytes.size() != 4 || !units) return false;
    const float held = static_cast<float>(platform::CDbl(e.TransientValue));
    const float coded = ObxCoding::DecodeSingle(bytes);
    if (!std::isfinite(held) || !std::isfinite(coded)) return false;
    // 0 stands for 0 alone, and a number keeps its sign.
    if ((held == 0.0f) != (coded == 0.0f) || std::signbit(held) != std::signbit(coded)) return false;
    const auto raw = [&](long double v) {
        long double d = e.nInitUnit != 0 && e.nUnit != e.nInitUnit
                            ? units->ConvertWide(static_cast<double>(v), e.nUnit, e.nInitUnit)
                            : v;
        return e.ScalingFactor != 1.0f ? d / e.ScalingFactor : d;
    };
    const auto [heldLow, heldHigh] = RoundingInterval(held);
    long double low = raw(heldLow), high = raw(heldHigh);
    if (low > high) std::swap(low, high);
    const auto [codedLow, codedHigh] = RoundingInterval(coded);
    return low <= codedHigh && codedLow <= high;
}

}  // namespace

bool CodingHolds(const runtime::HartUnitTable* units, const clsDataElement& e)
{
    if (!e.Coding() || !KeepsCoding(e) || e.TransientValue.IsEmpty() || e.TransientValue.IsNull()) return false;
    try {
        return SameHeldNumber(e, ValueOfCoding(units, e, *e.Coding(), e.nUnit), e.TransientValue) ||
               CodingOfHeldFloat(units, e, *e.Coding());
    } catch (const std::exception&) {
        return false;
    }
}

bool HoldsOwnCoding(const runtime::HartUnitTable* units, clsDataElement& e)
{
    if (!KeepsCoding(e)) return false;
    if (CodingHolds(units, e)) return true;
    // The device's coding that the running upload has still to settle is kept, whatever the value meanwhile,
    // and so is the coding of a value lacked meanwhile (a document's family change that gives it back).
    if (e.CodingByUpload() || e.FellBackOnLoad()) return false;
    std::optional<std::vector<uint8_t>> nearest = NearestCoding(units, e);
    if (!nearest) return false;
    const Variant back = ValueOfCoding(units, e, *nearest, e.nUnit);
    if (!SameHeldNumber(e, back, e.TransientValue)) return false;
    e.Coding(std::move(nearest));
    return true;
}

namespace {

// The coding of `number` given in `unit`: converted into the unit the device holds it in and rounded to the
// coding's type once. None for a number the coding does not hold.
std::optional<std::vector<uint8_t>> CodingOfNumber(const runtime::HartUnitTable* units, const clsDataElement& e,
                                                   double number, int32_t unit)
{
    if (!std::isfinite(number)) return std::nullopt;
    long double d = number;
    if (e.nInitUnit != 0 && unit != 0 && unit != e.nInitUnit) {
        if (!units) return std::nullopt;
        d = units->ConvertWide(number, unit, e.nInitUnit);
    }
    if (e.ScalingFactor != 1.0f) d /= e.ScalingFactor;
    if (CodedType(e) == 9) {
        const double coded = static_cast<double>(d);
        if (!std::isfinite(coded) || (coded == 0.0 && d != 0.0L)) return std::nullopt;
        return ObxCoding::EncodeDouble(coded);
    }
    const float f = static_cast<float>(d);
    if (!std::isfinite(f) || (f == 0.0f && d != 0.0L)) return std::nullopt;
    return ObxCoding::EncodeSingle(f);
}

// The coding of the limit of the element's range that `number` (in `unit`) is as a float of that unit, where
// the coding `bytes` lies beyond every range: the edge the person gave, not the float past it that the
// conversion rounds to.
std::optional<std::vector<uint8_t>> EdgeCoding(const runtime::HartUnitTable* units, const clsDataElement& e,
                                               double number, int32_t unit, const std::vector<uint8_t>& bytes)
{
    if (e.ValueType != ValueTypes::Float || CodedType(e) != 8) return std::nullopt;
    const std::optional<double> own = CodedNumberIn(units, e, bytes, e.nInitUnit);
    if (!own) return std::nullopt;
    const auto single = [](const Variant& v) { return static_cast<float>(platform::CDbl(v)); };
    Variant low, high;
    for (int32_t i = 0; e.GetRange(i, low, high); ++i) {
        const bool inside = (low.IsEmpty() || single(low) <= static_cast<float>(*own)) &&
                            (high.IsEmpty() || static_cast<float>(*own) <= single(high));
        if (inside) return std::nullopt;
    }
    for (int32_t i = 0; e.GetRange(i, low, high); ++i) {
        for (const Variant* limit : {&low, &high}) {
            if (limit->IsEmpty()) continue;
            const double edge = platform::CDbl(*limit);
            double inUnit = edge;
            if (e.nInitUnit != 0 && unit != 0 && unit != e.nInitUnit) {
                if (!units) return std::nullopt;
                inUnit = units->Convert(edge, e.nInitUnit, unit);
            }
            if (static_cast<float>(inUnit) == static_cast<float>(number))
                return CodingOfNumber(units, e, static_cast<float>(edge), e.nInitUnit);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<uint8_t>> CodingOfGiven(const runtime::HartUnitTable* units, const clsDataElement& e,
                                                  double number, int32_t unit)
{
    if (!KeepsCoding(e)) return std::nullopt;
    try {
        std::optional<std::vector<uint8_t>> bytes = CodingOfNumber(units, e, number, unit);
        if (!bytes) return std::nullopt;
        if (std::optional<std::vector<uint8_t>> edge = EdgeCoding(units, e, number, unit, *bytes))
            bytes = std::move(edge);
        if (!CodingShownIn(units, e, *bytes, e.nUnit)) return std::nullopt;
        return bytes;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::string> CodingText(const runtime::HartUnitTable* units, const clsDataElement& e)
{
    if (!KeepsCoding(e) || !platform::IsNumeric(e.TransientValue)) return std::nullopt;
    try {
        const std::optional<std::vector<uint8_t>> bytes = CodingHolds(units, e) ? e.Coding() : NearestCoding(units, e);
        if (!bytes) return std::nullopt;
        std::optional<double> exact = CodedNumberIn(units, e, *bytes, e.nUnit);
        if (!exact || !std::isfinite(*exact) || *exact == 0.0) return std::nullopt;
        const bool single = e.ValueType == ValueTypes::Float;
        // A float's text lies where the numbers the held float stands for meet those that round to the coding.
        if (single && CodedType(e) == 8 && bytes->size() == 4) {
            const auto shown = [&](long double v) {
                if (e.ScalingFactor != 1.0f) v *= e.ScalingFactor;
                return e.nInitUnit != 0 && e.nUnit != e.nInitUnit
                           ? units->ConvertWide(static_cast<double>(v), e.nInitUnit, e.nUnit)
                           : v;
            };
            auto [codedLow, codedHigh] = RoundingInterval(ObxCoding::DecodeSingle(*bytes));
            long double low = shown(codedLow), high = shown(codedHigh);
            if (low > high) std::swap(low, high);
            const auto [heldLow, heldHigh] = RoundingInterval(static_cast<float>(platform::CDbl(e.TransientValue)));
            low = std::max(low, heldLow);
            high = std::min(high, heldHigh);
            if (low <= high && std::isfinite(static_cast<double>((low + high) / 2)))
                exact = static_cast<double>((low + high) / 2);
        }
        // Read back as a document's number is: a float straight from its digits.
        const auto readsAsHeld = [&](const std::string& text) {
            if (single) {
                float f = 0.0f;
                return platform::ParseExactNumber(text, f) == platform::NumberTextResult::Ok &&
                       SameHeldNumber(e, Variant(f), e.TransientValue);
            }
            double d = 0.0;
            return platform::ParseExactNumber(text, d) == platform::NumberTextResult::Ok &&
                   SameHeldNumber(e, Variant(d), e.TransientValue);
        };
        const auto codesBack = [&](const std::string& text) {
            double d = 0.0;
            return platform::ParseExactNumber(text, d) == platform::NumberTextResult::Ok &&
                   CodingOfGiven(units, e, d, e.nUnit) == bytes;
        };
        // The held float's own text where it does; else the fewest digits from 7 on, as a float is written.
        if (const std::string own = platform::CStrRoundTrip(e.TransientValue); readsAsHeld(own) && codesBack(own))
            return own;
        for (int digits = 7; digits <= 17; ++digits) {
            // The number to `digits` digits, and its neighbours one last digit away.
            const std::string rounded = platform::FloatText(*exact, digits);
            double r = 0.0;
            if (platform::ParseExactNumber(rounded, r) != platform::NumberTextResult::Ok) continue;
            const double step = std::pow(10.0, std::floor(std::log10(std::fabs(r))) - digits + 1);
            const double toward = r < *exact ? r + step : r - step;
            for (const std::string& text : {rounded, platform::FloatText(toward, digits)})
                if (readsAsHeld(text) && codesBack(text)) return text;
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> NearestCoding(const runtime::HartUnitTable* units, const clsDataElement& e)
{
    if (!KeepsCoding(e)) return std::nullopt;
    try {
        Variant source = e.TransientValue;
        if (e.ScalingFactor != 1.0f) source = Variant(platform::CDbl(source) / e.ScalingFactor);
        const int32_t type = CodedType(e);
        double d = platform::CDbl(e.GetTypedValue(source, type));
        // Into the unit the device carries, from the one the value stands in (WriteValue's ToBaseUnit).
        if (e.nInitUnit != 0 && e.nUnit != 0 && e.nUnit != e.nInitUnit) {
            if (!units) return std::nullopt;
            d = units->Convert(d, e.nUnit, e.nInitUnit);
        }
        if (type == 9) return ObxCoding::EncodeDouble(d);
        return ObxCoding::EncodeSingle(platform::CSng(Variant(d)));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::vector<uint8_t>> CodingToKeep(const runtime::HartUnitTable* units, const clsDataElement& e)
{
    // A load gives a value without its line the value's nearest coding: only a coding the value's own is
    // not needs the line.
    if (!CodingHolds(units, e) || NearestCoding(units, e) == e.Coding()) return std::nullopt;
    return e.Coding();
}

std::array<uint8_t, 8> DoubleToBigEndian(double value)
{
    static_assert(std::endian::native == std::endian::little);
    std::array<uint8_t, 8> memory{};
    std::memcpy(memory.data(), &value, 8);
    std::array<uint8_t, 8> out{};
    for (int i = 0; i < 8; ++i) out[i] = memory[7 - i];
    return out;
}

double BigEndianToDouble(std::span<const uint8_t> bytes)
{
    if (bytes.size() < 8)
        throw platform::VbError(platform::vbErrSubscriptOutOfRange, "HartCoding", "Subscript out of range");
    std::array<uint8_t, 8> memory{};
    for (int i = 0; i < 8; ++i) memory[7 - i] = bytes[i];
    double value;
    std::memcpy(&value, memory.data(), 8);
    return value;
}

}  // namespace tolvane::HartCoding
