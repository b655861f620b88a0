#pragma once
// The device catalogue as constant data: each builder is a list of sections, each section a list of
// steps in creation order. A step either defines a device object (group and header element) or
// creates one element (object member or DTM-local element) and lists the setters applied to it.
// The builders walk these tables; nothing is parsed at run time.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tolvane {

enum class CatalogueStepKind : std::uint8_t {
    Object,   // DefineDeviceObject / DefineDeviceWriteObject / DefineDeviceFunction
    Element,  // AddDataElement followed by the step's setters
};

enum class ObjectKind : std::uint8_t {
    ReadWrite,        // DefineDeviceObject(read-only False): group mode 3
    ReadOnly,         // DefineDeviceObject(read-only True): group mode 1
    WriteOnly,        // DefineDeviceWriteObject: group mode 4
    WriteOnlyPlus16,  // DefineDeviceWriteObject, then the group's ElementMode is read and stored + 16 (20)
    Function,         // DefineDeviceFunction(flag False, object number, sub-number, function code, 0)
};

// How an element gets its HART commands and byte position.
enum class Placement : std::uint8_t {
    Local,              // DTM-local: no command, no position
    ObjectPosition,     // SetDeviceObjectPosition(element, position)
    ReadOnly,           // HARTParamReadCommand 128, ReadResponsePosition = position
    WriteOnly,          // HARTParamWriteCommand 128, WriteRequestPosition = position
    ReadWriteOneByOne,  // read/write command 128 and the three positions stored one by one
};

// The variant type of the initial value handed to the factory.
enum class InitialKind : std::uint8_t { Empty, Int16, Double, Byte, Text };

struct CatalogueInitial {
    InitialKind kind = InitialKind::Empty;
    std::int16_t integer = 0;  // Int16, Byte
    double real = 0.0;         // Double
    const char* text = "";     // Text (UTF-8)
};

// Keep: the setter is not called (factory default stays). Set: store value. Add: read the property and
// store it plus value (value may be negative).
enum class SettingOp : std::uint8_t { Keep, Set, Add };

struct CatalogueIntSetting {
    SettingOp op = SettingOp::Keep;
    std::int32_t value = 0;
};

enum class RangeKind : std::uint8_t {
    Keep,       // SetRange not called
    Pair,       // SetRange(0, min, max)
    Remove,     // SetRange(0, Empty, Empty): drops the text character range of the factory
    AboveZero,  // SetRange(0, smallest positive single, Empty): a factor that divides and multiplies
};

enum class TriState : std::uint8_t { Keep, False, True };

// One entry of a unit element's registration list, in registration order.
enum class UnitRuleKind : std::uint8_t {
    // A structure object (tag with "/"): AddCoupledParameter(structure + unit element's member name),
    // then AddUnitDependedParameter for each other member of the structure, in member order.
    StructureSeries,
    // Every member of the object, in member order, as a dependent.
    EveryMemberOf,
    // The single member of the object (object tag + object name without "/") as a dependent.
    SingleMemberOf,
    // The tag itself as a dependent.
    Element,
};

struct CatalogueUnitRule {
    UnitRuleKind kind;
    const char* tag;
};

// IsUnit True, nBaseUnit, then the registrations.
struct CatalogueUnitDef {
    std::int32_t baseUnit;
    std::span<const CatalogueUnitRule> rules;
};

struct CatalogueStep {
    CatalogueStepKind kind = CatalogueStepKind::Element;

    // Object: the group tag (ends in "/"). Element: the group tag of its object, nullptr for DTM-local.
    const char* group = nullptr;

    // Object fields.
    ObjectKind objectKind = ObjectKind::ReadWrite;
    std::int32_t objectNumber = 0;
    std::uint8_t subNumber = 0;
    std::uint8_t functionCode = 0;  // Function only
    std::uint8_t lengthByte = 0;    // always 0 in the catalogue

    // Element fields. name: the member name (nullptr: the object's own name, i.e. the group tag
    // without its slash) or the whole tag of a DTM-local element.
    const char* name = nullptr;
    Placement placement = Placement::Local;
    std::int16_t position = -1;
    std::int32_t valueType = 0;
    std::int32_t valueTypeLength = -1;  // -1: the type's default length
    CatalogueInitial initial{};
    std::int32_t controlType = -1;       // -1: not set
    std::int32_t requiredUserLevel = 0;  // 0: not set
    std::int32_t initUnit = -1;          // nInitUnit; -1: not set
    const char* valueFormat = nullptr;   // nullptr: not set
    RangeKind range = RangeKind::Keep;
    double rangeMin = 0.0;
    double rangeMax = 0.0;
    CatalogueIntSetting statusFlags{};
    CatalogueIntSetting elementMode{};
    TriState packedCoding = TriState::Keep;
    TriState bitEncoding = TriState::Keep;
    const CatalogueUnitDef* unit = nullptr;  // non-null: a unit element
    bool secret = false;                      // clsDataElement::Secret
    bool masked = false;                      // clsDataElement::Masked
};

struct CatalogueSection {
    int number;
    const char* title;
    std::span<const CatalogueStep> steps;
};

// The two builders' tables, sections in build order.
std::span<const CatalogueSection> DeviceCatalogue1Sections();
std::span<const CatalogueSection> DeviceCatalogue2Sections();

// Tag of an element step: group + member name, or the DTM-local name.
std::string CatalogueElementTag(const CatalogueStep& element);
// Member name of an element step (the object's own name when the step gives none).
std::string CatalogueMemberName(const CatalogueStep& element);
// Tag of the header element of an object step.
std::string CatalogueHeaderTag(const CatalogueStep& object);
// The initial bytes of an object's header element.
std::array<std::uint8_t, 5> CatalogueHeaderBytes(const CatalogueStep& object);
// The coded length of a value type as the factory fixes it (-1 length: the type's default).
std::int32_t CatalogueValueLength(std::int32_t valueType, std::int32_t valueTypeLength);

// Every tag the sections create, in creation order (group, header, members; DTM-local elements).
std::vector<std::string> CatalogueCreatedTags(std::span<const CatalogueSection> sections);

struct CatalogueUnitRegistration {
    bool coupled;  // AddCoupledParameter; else AddUnitDependedParameter
    std::string tag;
};

// A unit element's registrations in call order, its structure series resolved against both builders'
// tables. An object the tables do not hold yields nothing for its rule.
std::vector<CatalogueUnitRegistration> CatalogueUnitRegistrations(const CatalogueStep& unitElement);

// The member steps of an object defined in either builder, in member order; empty when none.
std::vector<const CatalogueStep*> CatalogueObjectMembers(const std::string& groupTag);

}  // namespace tolvane
