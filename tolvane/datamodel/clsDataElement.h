#pragma once
// One parameter of the device data set: coding description, the four values, unit, range pairs,
// value lists, status word and element mode, and the names of the elements that depend on it.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/NumberLocale.h"
#include "platform/core/Variant.h"
#include "runtime/HartUnitTable.h"
#include "runtime/IPrivateDataElement.h"
#include "tolvane/datamodel/ControlTypes.h"
#include "tolvane/datamodel/ElementFlags.h"
#include "tolvane/datamodel/ElementStatusWord.h"
#include "tolvane/datamodel/GivenValue.h"
#include "tolvane/datamodel/NameCollection.h"

namespace runtime {
class ParameterCollection;
}  // namespace runtime

namespace tolvane {

// The name of one of an element's entries in a property bag ("<name>.Unit"), held inline for names of
// usual length, so that a look-up by it allocates nothing.
class EntryKey {
public:
    EntryKey(std::string_view name, std::string_view suffix);
    operator std::string_view() const { return {heap_.empty() ? inline_.data() : heap_.data(), size_}; }

private:
    std::array<char, 128> inline_;
    std::string heap_;
    size_t size_ = 0;
};

class clsDataElement : public runtime::IPrivateDataElement,
                       public std::enable_shared_from_this<clsDataElement> {
public:
    using Variant = platform::Variant;
    using DTMContext = runtime::DTMContext;
    using ParameterCollection = runtime::ParameterCollection;
    using HartUnitTable = runtime::HartUnitTable;

    // Public fields, in their declared order.
    std::string Name;
    ElementValueType ValueType = 0;
    ElementValueType ValueTypeInDevice = 0;
    int32_t ValueTypeLength = 0;
    std::string ValueFormat;
    ElementModeFlags ElementMode = 0;
    std::string KeyList;
    std::string Label;
    std::string Description;
    std::string Help;
    UserLevel RequiredUserLevel = 0;
    int16_t HARTParamReadCommand = 0;
    int16_t HARTParamWriteCommand = 0;
    int16_t ReadResponsePosition = 0;
    int16_t WriteRequestPosition = 0;
    int16_t WriteResponsePosition = 0;
    int16_t ReadUnitResponsePosition = 0;
    int16_t WriteUnitRequestPosition = 0;
    int16_t WriteUnitResponsePosition = 0;
    int16_t ReadIndexRequestPosition = 0;
    int16_t WriteIndexRequestPosition = 0;
    bool bPackedCoding = false;
    bool bBitEncoding = false;
    uint8_t AccessMask = 0;
    Variant TransientValue;
    Variant PersistentValue;
    Variant DeviceValue;
    Variant InitialValue;
    uint8_t nUnit = 0;
    uint8_t nInitUnit = 0;
    uint8_t nBaseUnit = 0;
    uint8_t nParamIndex = 0;
    float ScalingFactor = 0.0f;
    int32_t SortOrder = 0;
    int32_t TempSortOrder = 0;
    int16_t DeviceStatus = 0;
    std::string CmdErrList;
    std::string CmdErr;
    int32_t NestProcessLevel = 0;

    // --- IPrivateDataElement ---
    std::string GetName() const override { return Name; }
    void LetName(const std::string& value) override { Name = value; }
    int32_t GetValueType() const override { return ValueType; }
    void LetValueType(int32_t value) override { ValueType = value; }
    int32_t GetValueTypeLength() const override { return ValueTypeLength; }
    void LetValueTypeLength(int32_t value) override { ValueTypeLength = value; }
    int32_t GetStatusFlags() const override { return StatusFlags(); }
    void LetStatusFlags(int32_t value) override { StatusFlags(value); }
    int32_t GetElementMode() const override { return ElementMode; }
    void LetElementMode(int32_t value) override { ElementMode = value; }
    Variant GetTransientValue() const override { return TransientValue; }
    void LetTransientValue(const Variant& value) override { TransientValue = value; }
    Variant GetPersistentValue() const override { return PersistentValue; }
    void LetPersistentValue(const Variant& value) override { PersistentValue = value; }
    Variant GetDeviceValue() const override { return DeviceValue; }
    void LetDeviceValue(const Variant& value) override { DeviceValue = value; }
    bool InitNew(DTMContext* context, const Variant& extra) override;
    bool ReadFromPropBag(platform::PropertyBag& bag, DTMContext* context) override;
    bool WriteToPropBag(platform::PropertyBag& bag, DTMContext* context) override;
    bool ReadFromDtmVariable(pugi::xml_node node, DTMContext* context) override;
    // Why ReadFromDtmVariable would not take the value text of a parameter document (the input error
    // bits; an unknown unit or a text of another type is no number); 0 when it would. The element
    // stays as it is.
    int32_t CheckDocumentValue(const std::string& text, DTMContext* context);
    // What a text typed or given for the element stands for, read as a parameter document's value is.
    // The element stays as it is.
    GivenText ReadGivenText(const std::string& text, DTMContext* context);
    // Whether a parameter document may give the element a value (the export's "writeAccess"): a value
    // the device takes from a download, of the person (no header, secret or copy of another element).
    bool DocumentSetsValue(DTMContext* context) const;
    bool WriteToDtmVariable(pugi::xml_node node, DTMContext* context) override;
    bool WriteToDocVariable(pugi::xml_node node, DTMContext* context) override;
    bool IsUploadParam(DTMContext* context) const override;
    bool IsDownloadParam(DTMContext* context) const override;
    bool IsDeviceCommand(DTMContext* context) const override;
    int32_t GetNestProcessLevel() const override { return NestProcessLevel; }
    void LetNestProcessLevel(int32_t value) override { NestProcessLevel = value; }
    bool MayBeNotImplemented() const override { return ParamOptional(); }
    std::string ResponseCodeMeaning() const override { return CmdErr; }

    // --- Range pairs ---
    bool GetRange(int32_t Index, Variant& minValue, Variant& MaxValue) const;
    void SetRange(int32_t Index, const Variant& minValue, const Variant& MaxValue);
    // Whether the range pairs take the number `value` given in the unit `unit`; raises without the unit
    // table when the unit is not the initial one.
    bool RangeTakes(DTMContext* context, const Variant& value, int32_t unit) const;
    void SetScalingValue(ElementValueType ValueTypeInDev, float ScalFactor);

    // --- Unit elements ---
    bool IsUnit() const { return m_IsUnit; }
    // Its value is held in a unit other than its initial one (one without a conversion too).
    bool HeldInOtherUnit() const;
    void IsUnit(bool value);
    void AddUnitDependedParameter(const std::string& daName);
    void RemoveUnitDependedParameter(const std::string& daName);
    // Raises a VbError on an element that is no unit element; callers ask unit elements only.
    bool IsInUnitDependendCollection(const std::string& daName) const;
    // Converts every unit dependent to the unit code this element holds; a dependent of another
    // quantity stays as it is. WholeFamily (a change of this element): when a value of one of them
    // cannot be given in the new unit, nothing is converted, this element takes back the unit that value
    // is given in and UnitNotFollowed is raised, naming it. EachThatCan (a whole set that changed):
    // every dependent that can follow does; one that cannot takes the unit with its initial value and
    // is lacked, so that no member stands in a unit of its own.
    // A member that a parameter document being taken gives a value of its own (GivenByDocument) need not
    // carry what it holds now into the new unit: one that cannot takes the unit with its initial value,
    // lacked, until the document's value replaces it.
    enum class UnitPass { WholeFamily, EachThatCan };
    void UpdateUnitDependedParameter(DTMContext* context, UnitPass pass = UnitPass::WholeFamily);
    const std::vector<std::string>& UnitDependentNames() const;

    // --- Coupled elements ---
    bool IsCoupled() const { return m_Coupled.has_value(); }
    void AddCoupledParameter(const std::string& daName);
    void RemoveCoupledParameter(const std::string& daName);
    void UpdateCoupledParameter(DTMContext* context);
    bool IsInCoupledCollection(const std::string& daName) const;
    // The element whose value this one is a coupled copy of (an object's copy of a unit element), or
    // none: a copy changes only with it.
    std::shared_ptr<clsDataElement> CopiedFrom(DTMContext* context) const;

    // --- Values ---
    // Value stated in nInitUnit converted to nUnit with the data model's unit table.
    Variant GetUnitConvertedValue(const Variant& Value, const HartUnitTable* units) const;
    // A number in the separators of `numbers` (a person reads it); list entries as they are, and a unit (the
    // value's, or a unit element's value) as every message names it (NamedUnit).
    std::string GetDisplayValue(const Variant& Value, DTMContext* context,
                                const platform::NumberLocale& numbers = {}) const;
    Variant GetTypedValue(const Variant& aValue, ElementValueType CurValueType = 0) const;
    // A text the device holds one byte a character: one with a character a document cannot carry is
    // held as its bytes (DeviceText).
    bool HoldsDeviceTextBytes() const;
    // The byte count of the device's text whose bytes the element may hold: its own coding's, the
    // device tag's for the DTM's copy of it; 0 for any other element.
    int32_t DeviceTextLength(DTMContext* context) const;
    int32_t CalcParamErrorFlags(DTMContext* context, const Variant& aValue) const;
    // Sets the input error of a value taken from a stored data set (an edited or damaged file), so
    // that no write sends it until it is corrected. Empty and Null are no stored values.
    void CheckLoadedValue(DTMContext* context);

    // --- Value lists ---
    const std::string& ValueList() const { return m_ValueList; }
    void ValueList(const std::string& value);
    const std::string& ValueLists() const { return m_ValueLists; }
    void ValueLists(DTMContext* context, const std::string& value);
    int32_t SelectedList() const { return m_SelectedList; }
    void SetStringToValueList(int32_t aIndex, const std::string& New_String);
    void SetStringToKeyList(int32_t aIndex, const std::string& New_String);
    std::string GetStringFromValueList(int32_t aIndex) const;
    std::string GetStringFromKeyList(int32_t aIndex) const;
    std::string GetStringFromCmdErrList(int32_t aIndex) const;
    void ReplaceValueListEntries(DTMContext* context);
    void SelectValueList(int32_t Index, DTMContext* context);

    // --- Groups ---
    std::shared_ptr<clsDataElement> GetParentParameter(ParameterCollection& Parameters) const;
    // Members of the group of `da`, or of this element's parent group; nothing without a group.
    std::optional<std::vector<std::shared_ptr<clsDataElement>>> GetParentParameterCollection(
        ParameterCollection& Parameters, const clsDataElement& da) const;

    // --- Status word ---
    int32_t StatusFlags() const;
    void StatusFlags(int32_t value);
    void SetStatusFlag(int32_t StatusFlag);
    void ClearStatusFlag(int32_t StatusFlag);
    bool Validity() const;
    void Validity(bool value);
    bool InUse() const;
    void InUse(bool value);
    bool ParamOptional() const;
    void ParamOptional(bool value);
    bool ParamOptSelectable() const;
    void ParamOptSelectable(bool value);
    bool ParamDynamic() const;
    void ParamDynamic(bool value);
    int32_t GetCommErrorOfStatusFlag() const;
    // The whole word with the attribute bits, for persistence and tests.
    int32_t StatusWord() const { return m_StatusWord; }
    // For a window that switches the validity for its own display (the trend's data-file path): from
    // now on the project keeps the validity the element has now, or is loaded with later.
    void KeepStoredValidity();

    // --- Optional dependents ---
    void AddOptionalDependedParameter(const std::string& daName);
    void RemoveOptionalDependedParameter(const std::string& daName);
    void UpdateOptionalDependedParameter(ParameterCollection& Parameters, bool bInitiate = false);

    // --- Unit text ---
    std::string UnitString(DTMContext* context) const;
    // "#" and a code sets the code directly; raises a VbError when that is no code 0-255.
    void UnitString(DTMContext* context, const std::string& value);
    // The unit as a value text writes it: a text ReadGivenUnit reads back as the same code ("#" and the
    // code where the unit's own text names another unit or none).
    std::string WrittenUnit(DTMContext* context) const;
    // The unit as messages and the documentation name it: so that the reader reads it back as this unit
    // (ElementRuntime::NamedUnit); "#" and the code without a unit table.
    std::string NamedUnit(DTMContext* context) const;
    // The unit a text given with the value names (a document's "[unit]", a page, a stored ".Unit" text),
    // read against the units the value can be given in (HartUnitTable::UnitsOfValue): the one it names,
    // or the input error that says why none (unknown, of another quantity, more than one, no unit).
    struct GivenUnit {
        std::optional<uint8_t> code;
        int32_t error = 0;
    };
    GivenUnit ReadGivenUnit(DTMContext* context, const std::string& text) const;
    // What a given unit text names among the units the value can be given in (HartUnitTable::ReadUnitOf).
    runtime::HartUnitTable::UnitReading ReadUnitText(const HartUnitTable& units, const std::string& text) const;
    // Whether a number given now in `code` states its size and may be held: a unit of the value's
    // quantity that holds a value, whose definition the data set holds (a user unit's factor and text).
    bool TakesNumberIn(DTMContext* context, int32_t code) const;
    // A document's value text "12.5[m/s]" as its number and its unit text; false when it names none.
    static bool SplitGivenUnit(const std::string& text, std::string& number, std::string& unit);

    ctlType ControlType() const { return m_ControlType; }
    void ControlType(ctlType value) { m_ControlType = value; }

    // A secret (an access code the user types) lives only in memory: the property bag, the parameter
    // XML and the documentation never carry its value, and neither a project nor a parameter document
    // sets it.
    bool Secret() const { return m_Secret; }
    void Secret(bool value) { m_Secret = value; }

    // A temporary element (a device object a method page defines for its own exchanges) lives only
    // while the page is open: no project stores it or sets it.
    bool Temporary() const { return m_Temporary; }
    void Temporary(bool value) { m_Temporary = value; }

    // While a parameter document is taken: the document gives this element a value of its own.
    bool GivenByDocument() const { return m_GivenByDocument; }
    void GivenByDocument(bool value) { m_GivenByDocument = value; }
    // Given by the document being taken, and able to stand in `newUnit` at its initial value until the
    // document's value replaces it: what it holds now need not follow a change to that unit.
    bool ReplacedByDocumentIn(DTMContext& context, int32_t newUnit);

    // `value` in the type the project holds the element's value in (the type of the value last loaded
    // or saved), when that type holds the same value; otherwise `value` as it is. A save stores the
    // value so: whoever set it, a project keeps its types.
    Variant InStoredType(const Variant& value) const;

    // A masked element (a menu password of the device) keeps its value in the project and the
    // parameter document, but the documentation, the trace and the monitor do not show it.
    bool Masked() const { return m_Masked; }
    void Masked(bool value) { m_Masked = value; }

    // An internal element (an object header) belongs to the coding, not to the user: no parameter
    // document sets it, and a project value that addresses another object than its definition
    // (InitialValue) is replaced by the definition on load (HeaderResetOnLoad then holds).
    bool Internal() const { return m_Internal; }
    void Internal(bool value) { m_Internal = value; }
    bool HeaderResetOnLoad() const { return m_HeaderResetOnLoad; }

    // The project lacked the element's value, or the unit its number is stated in: the load gave it
    // its initial value in its initial unit. The needed bit of the status word marks it, is saved with
    // the element and loaded again, and stays until the element itself is given a value (an edit, a
    // document's new value, a response of the device); a change it only follows (a unit conversion, a
    // rule) keeps it.
    bool FellBackOnLoad() const { return (m_StatusWord & StatusBits::Needed) != 0; }
    // Called for every announced change of the element; `outermost` when the change is its own.
    void FollowFallBack(bool outermost);
    // The initial value stated in the element's unit; throws when it cannot be converted.
    Variant InitialValueInUnit(DTMContext* context) const;
    // Marks a value the device holds as one the data set lacks, as a load without it does.
    void MarkNotHeld();
    // How the project `bag` holds the element's value, as a load takes it: held, held but saved marked
    // as lacked, or not at all (see StoredValue). Every question whether a stored value is held asks it.
    enum class Holding { Held, MarkedLacked, None };
    Holding HoldingIn(const platform::PropertyBag& bag, const HartUnitTable& units) const;
    // The flags the project states: the usual ones when it has no flags line; none when the line holds
    // no whole 32-bit number.
    std::optional<int32_t> StoredFlags(const platform::PropertyBag& bag) const;
    // The names of the element's unit and flags entries, and of the entry of the device's coding.
    EntryKey UnitKey() const { return EntryKey(Name, ".Unit"); }
    EntryKey FlagsKey() const { return EntryKey(Name, ".Flags"); }
    EntryKey CodingKey() const { return EntryKey(Name, ".Coding"); }

    // The device's coding of a number that a unit conversion or a scale stands between it and the value
    // held (HartCoding::KeepsCoding): the bytes of its object as the device gave them, in the unit the
    // object carries. While the value held is the one these bytes give in the element's unit (the device's
    // value, read and not changed since), a download sends these bytes, a unit change takes the value
    // from them, and a save keeps them beside the value where the value alone would not give them back.
    // A value given otherwise no longer agrees with them: it is sent as the nearest coding of itself.
    const std::optional<std::vector<uint8_t>>& Coding() const { return m_Coding; }
    void Coding(std::optional<std::vector<uint8_t>> bytes, bool byUpload = false)
    {
        m_Coding = std::move(bytes);
        m_CodingByUpload = m_Coding.has_value() && byUpload;
    }
    // The coding came from the device during the running upload: the upload settles the value from it
    // with the device's unit and definitions once it has read them all (UploadedCodings).
    bool CodingByUpload() const { return m_CodingByUpload; }
    void EndCodingByUpload() { m_CodingByUpload = false; }
    // The project as loaded or saved: an element it holds no entry of, and that is not marked as
    // lacked, is left out of a save while its entries stay as they are now.
    void KeptBy(const platform::PropertyBag& project, const HartUnitTable* units = nullptr);
    // Whether a save now would write entries other than the ones `project` holds (true when the
    // entries cannot be written).
    bool SavedEntriesDiffer(const platform::PropertyBag& project, const HartUnitTable* units = nullptr);
    // Writes the entries a save gives the value once the data set holds it (no mark of a lacked value),
    // over what `bag` states of it.
    void WriteHeldEntries(platform::PropertyBag& bag, const HartUnitTable* units = nullptr) const;
    // Ends such a mark: the data set now holds the device's value.
    void MarkHeld()
    {
        m_StatusWord &= ~StatusBits::Needed;
        m_Marked.reset();
        m_LackedLines.reset();
        m_StatedNotValid = false;
    }
    // The person gave the value (a page, a list, a document): it is held, and is the device's to be, so
    // the project's own mark that it is not in the device ends, for it and for the object it is written in.
    void MarkGiven(ParameterCollection& parameters);
    void EndNotValidMark(ParameterCollection& parameters);
    // The project alone marks the value, or the object it is written in, as not in the device.
    bool NotValidWithObject(ParameterCollection& parameters) const;
    // The same, as the project `bag` states it on the value's flags line or its object's.
    bool StatedNotValidWithObject(const platform::PropertyBag& bag, ParameterCollection& parameters) const;
    // An upload read the value: it is stored as an upload into no project stores it (in the kind of its
    // initial value, in use unless optional), whatever form the project stored it in.
    void TakeUploadedForm();
    // The running upload read the value (TakeUploadedForm), until the upload's end has looked at it.
    bool ReadByUpload() const { return m_ReadByUpload; }
    void EndReadByUpload() { m_ReadByUpload = false; }
    // Ends the project's own mark that the value is not in the device: valid, and in use unless optional.
    void EndNotValidByProject()
    {
        Validity(true);
        if (!ParamOptional()) InUse(true);
    }

    // The lines a project stores of a value it lacks because one of them cannot be read, as they stand
    // (its value, unit and flags entries; a missing one stays missing), while the value is still lacked:
    // every save writes them back as they are, so nothing the person stored is lost; none once the value
    // is given or read from the device.
    const platform::PropertyBag* LackedLines();
    // A value the load lacked after it was read (its number cannot stand in its family's unit) keeps the
    // lines `bag` states of it, as one whose lines cannot be read.
    // A value the project states as not valid where the data set's rules make it valid is lacked the
    // same way: the project holds no value of the device for it.
    void KeepLinesOfValueNotHeld(const platform::PropertyBag& bag, const HartUnitTable& units);
    // Lacked because the project states it as not valid where the rules make it valid.
    bool LackedAsStatedNotValid() const { return m_StatedNotValid && FellBackOnLoad(); }

    // Whether the data set's own logic has set the validity since the load; a stored validity that
    // nothing has confirmed is the project's word alone.
    bool ValidityDecided() const { return m_ValidityDecided; }
    // The project alone marks the value as not in the device (no header of the coding): the export
    // states it "invalid", and neither a download nor a page's write sends it or its object.
    bool NotValidByProject() const { return !m_Internal && !Validity() && !m_ValidityDecided; }

    // What the element keeps of its load beside the status word, for a restore that puts back its
    // whole state: the value the needed mark stands for, and the validity as the project states it.
    struct LoadMarks {
        std::optional<std::pair<Variant, uint8_t>> marked;  // value and unit
        std::optional<bool> storedValidity;
        bool validityDecided = true;
        std::shared_ptr<const platform::PropertyBag> lackedLines;
        bool statedNotValid = false;
        std::optional<std::vector<uint8_t>> coding;  // the device's coding beside the value
    };
    LoadMarks GetLoadMarks() const
    {
        return {m_Marked, m_StoredValidity, m_ValidityDecided, m_LackedLines, m_StatedNotValid, m_Coding};
    }
    void SetLoadMarks(const LoadMarks& marks);

    // Whether a download leaves the value out with `object` (its object) once that is marked as not in
    // the device.
    bool LeftOutWith(const clsDataElement& object) const;
    // Whether `value` is a 5-byte header of the object the definition names.
    bool AddressesDefinedObject(const Variant& value) const;

    // A text the person typed for the value that fails its check and was not taken. It stays with the
    // element while the element holds the value it was typed over, so that a page shows it again with its
    // mark and a save names it.
    struct ShownEntry {
        std::string text;
        Variant over;        // the value held when the text was refused
        std::string reason;  // as the field's mark said it
    };
    std::optional<ShownEntry>& RefusedEntry() { return m_RefusedEntry; }
    const std::optional<ShownEntry>& RefusedEntry() const { return m_RefusedEntry; }

private:
    bool IsBitMaskValid(int32_t bit) const { return (m_StatusWord & bit) != 0; }
    void RefuseUnitNotFollowed(DTMContext& context, const HartUnitTable* units,
                               const std::vector<std::shared_ptr<clsDataElement>>& dependents,
                               int32_t newUnit);
    static std::optional<int32_t> FamilyUnit(const HartUnitTable* units,
                                             const std::vector<std::shared_ptr<clsDataElement>>& dependents,
                                             int32_t newUnit);
    void LackUnitNotFollowed(DTMContext* context, int32_t newUnit);
    void SetBit(int32_t bit, bool on);
    bool InRangePairs(const Variant& v) const;
    bool FitsByteCoding(const std::string& text) const;
    // The value a document's text gives the element, in the element's unit: a number the text gives in
    // another unit is converted into it, as it will be stored; Null when the text is no value of the
    // type. `error`: the input check of that value, as on load (a unit that cannot hold the number, or
    // that does not convert, fails it). nUnit may hold the text's unit when it raises.
    Variant DocumentValue(const std::string& text, DTMContext* context, int32_t& error);
    // The nearest coding of the number the last DocumentValue read, where it reads back as its value.
    std::optional<std::vector<uint8_t>> m_GivenCoding;
    bool NumberDependsOnUnit() const;
    // The unit the project states: the initial unit for a value that does not depend on it when the
    // entry states none; none for a number stated without a unit or in one it is not held in
    // (HoldsNumberIn).
    std::optional<uint8_t> StoredUnit(const platform::PropertyBag& bag, const HartUnitTable* units) const;
    bool HoldsNumberIn(const HartUnitTable& units, int32_t code) const;
    // The value the project `bag` holds for the element, as a load takes it; none when the entry is
    // missing, holds no value (a number, date or byte string stored empty) or none the element takes as
    // it stands (TakesAsStored), or when the number's unit or the flags of a value the device holds are
    // stated with none. `units` reads a unit stated as text; without it such a text stands for the
    // element's unit.
    std::optional<Variant> StoredValue(const platform::PropertyBag& bag, const HartUnitTable* units) const;
    // Whether a stored value of this kind is one the element takes without losing anything.
    bool TakesAsStored(const Variant& value) const;
    // Whether the element's value is one the data set can lack: a setting the device holds.
    bool CanBeLacked() const;
    // The value, unit and flags entries a save writes now.
    struct Entries {
        Variant value;
        uint8_t unit = 0;
        int32_t flags = 0;
        std::optional<std::vector<uint8_t>> coding;  // the device's coding a save keeps beside the value
    };
    // `units` decides whether the device's coding is kept beside the value (none without it).
    Entries EntriesNow(const HartUnitTable* units = nullptr) const;
    // The entries a save writes now; none when the element is saved without them.
    std::optional<Entries> EntriesToSave(const HartUnitTable* units = nullptr);
    void WriteCoding(platform::PropertyBag& bag, const Entries& entries) const;
    // The device's coding the project states beside a value (".Coding"), when it is one of the element's.
    std::optional<std::vector<uint8_t>> StoredCoding(const platform::PropertyBag& bag) const;
    void RemoveEntries(platform::PropertyBag& bag) const;
    bool KeepsStatedFlags(const platform::PropertyBag& bag) const;
    // Takes the lines of `bag` for a value the load found lacked without reading it (`valueRead` false),
    // when the bag stores any of them.
    void KeepLackedLines(const platform::PropertyBag& bag, bool valueRead);
    // Makes the element's value, unit and flags entries in `to` what they are in `from`.
    void CopyEntries(platform::PropertyBag& to, const platform::PropertyBag& from) const;
    bool LackedLinesDiffer(const platform::PropertyBag& project, const platform::PropertyBag& lines) const;
    void StateInitialValueInUnit(DTMContext* context);
    int32_t CheckText(DTMContext* context, const Variant& aValue) const;
    int32_t CheckNumber(DTMContext* context, const Variant& aValue) const;
    // RangeTakes for a value in the element's unit, the device's value held with its coding judged by it.
    bool HeldRangeTakes(DTMContext* context, const Variant& aValue) const;
    // The input error of a value its write coding does not carry (0 when it does).
    int32_t CheckCoding(DTMContext* context, const Variant& aValue) const;
    void SortDocumentVariable(pugi::xml_node& node) const;

    ElementStatusWord m_StatusWord;
    std::string m_ValueList;
    std::string m_ValueLists;
    int32_t m_SelectedList = 0;
    std::vector<Variant> m_RangeMin;
    std::vector<Variant> m_RangeMax;
    bool m_IsUnit = false;
    std::optional<NameCollection> m_UnitDependents;
    std::optional<NameCollection> m_Coupled;
    std::optional<NameCollection> m_OptionalDependents;
    bool m_OptSelectable = false;
    ctlType m_ControlType = ctltNone;
    bool m_Secret = false;
    bool m_Temporary = false;
    bool m_GivenByDocument = false;
    bool m_Internal = false;
    // An upload read the header: its flags are saved as an upload writes them, no longer as stated.
    bool m_HeaderRead = false;
    bool m_Masked = false;
    bool m_HeaderResetOnLoad = false;
    std::optional<bool> m_StoredValidity;  // set: what the project keeps instead of the validity
    // The value and unit the needed mark stands for; a new value given the element clears the mark.
    std::optional<std::pair<Variant, uint8_t>> m_Marked;
    bool m_ValidityDecided = true;
    // The type of the value as the project holds it: read by the last load or written by the last save.
    std::optional<platform::VarType> m_StoredType;
    // The entries of an element the project holds none of (and that is not marked as lacked), as it was
    // loaded or saved: a save leaves them out while they stay so, as a load without them gives them.
    std::optional<Entries> m_NotStored;
    std::shared_ptr<const platform::PropertyBag> m_LackedLines;
    bool m_StatedNotValid = false;
    std::optional<ShownEntry> m_RefusedEntry;
    std::optional<std::vector<uint8_t>> m_Coding;
    bool m_CodingByUpload = false;
    bool m_ReadByUpload = false;
};

}  // namespace tolvane
