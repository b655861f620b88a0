/*
 * Fills a data set from empty with the elements of the device's data model. BuildDataModel checks
 * the model, clears the collection, registers the added units, and then adds status, settings,
 * identity, command and calibration elements before the two device catalogues. Two closing passes
 * work on the finished collection: one raises the user level of certain commands, the other
 * converts initial values to their coded type. The small helpers above it each add one family of
 * elements and share the collection as their only state.
 */
#include <memory>
#include <string>

#include "platform/core/Services.h"
#include "platform/core/VbError.h"
#include "runtime/DTMContext.h"
#include "runtime/HartUnitTable.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/catalogue/CatalogueStart.h"
#include "tolvane/catalogue/DeviceCatalogue1.h"
#include "tolvane/catalogue/DeviceCatalogue2.h"
#include "tolvane/catalogue/ObjectDefinition.h"
#include "tolvane/datamodel/AddedUnits.h"
#include "tolvane/datamodel/DataModelHelpers.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/datamodel/clsDataModel.h"

namespace tolvane::DataModelHelpers {

namespace {

using platform::Variant;
using ElementPtr = std::shared_ptr<clsDataElement>;

constexpr int32_t kReadOnlyStatus = 0x1;
constexpr uint8_t kMilliamperes = 39;

// Makes an integer literal a 16-bit Variant, so that the initial value does not take the wider
// type of a plain int.
Variant I16(int16_t v)
{
    return Variant(v);
}

// Sets command and position together but leaves ElementMode alone; a caller that needs another
// mode than the one from AddDataElement assigns it separately. SetWrite does the same for the
// write side.
void SetRead(clsDataElement& e, int16_t command, int16_t position)
{
    e.HARTParamReadCommand = command;
    e.ReadResponsePosition = position;
}

void SetWrite(clsDataElement& e, int16_t command, int16_t requestPosition, int16_t responsePosition)
{
    e.HARTParamWriteCommand = command;
    e.WriteRequestPosition = requestPosition;
    e.WriteResponsePosition = responsePosition;
}

void AddStatusElements(runtime::ParameterCollection& p)
{
    AddDataElement(p, "~/Tag", Variant("HART TAG"), 14, 10);

    ElementPtr e = AddDataElement(p, "~/Address", I16(0), 2, 1);
    e->RequiredUserLevel = 2;
    // Sixteen value:text pairs, so the list offers the addresses 0 to 15 and shows each as its own
    // number.
    e->ValueList("0:0|1:1|2:2|3:3|4:4|5:5|6:6|7:7|8:8|9:9|10:10|11:11|12:12|13:13|14:14|15:15");
    e->ControlType(ctltList);

    e = AddDataElement(p, "DataStatus", I16(0), 2, 1);
    e->ElementMode = 0;
    e->StatusFlags(kReadOnlyStatus);

    e = AddDataElement(p, "CommStatus", Variant(false), 10, 1);
    e->ElementMode = 0;
    e->StatusFlags(kReadOnlyStatus);

    e = AddDataElement(p, "DevState", I16(0), 2, 1);
    e->ElementMode = 0x100080;
    e->StatusFlags(kReadOnlyStatus);
    e->bBitEncoding = true;
    e->ControlType(ctltBits);

    e = AddDataElement(p, "OptParList", Variant(), 1, 8);
    e->ControlType(ctltBits);
}

// One single-byte field of the command 0 response. Positions count from 0, so the first member at
// 1 leaves byte 0 unmapped.
void AddIdentityMember(runtime::ParameterCollection& p, const char* tag, const Variant& value,
                       int16_t position)
{
    ElementPtr e = AddDataElement(p, tag, value, 2, 1);
    SetRead(*e, 0, position);
    e->StatusFlags(kReadOnlyStatus);
}

void AddCommand0Elements(runtime::ParameterCollection& p)
{
    ElementPtr e = AddDataElement(p, "UC000/", Variant(), 0, 0);
    e->ElementMode = ElementMode::Upload;
    e->HARTParamReadCommand = 0;

    AddIdentityMember(p, "UC000/ManuId", I16(0), 1);
    AddIdentityMember(p, "UC000/DevTypeId", I16(0), 2);
    AddIdentityMember(p, "UC000/Preambles", I16(5), 3);
    AddIdentityMember(p, "UC000/UCRev", I16(5), 4);
    AddIdentityMember(p, "UC000/SCRev", I16(0), 5);
    AddIdentityMember(p, "UC000/SoftRev", I16(0), 6);

    e = AddDataElement(p, "UC000/HardRev", I16(0), 2, 1);
    // The predefined mode with bit 0x80 cleared; its other bits stay.
    e->ElementMode = ElementMode::FactoryDefault & ~0x80;
    SetRead(*e, 0, 7);
    e->StatusFlags(kReadOnlyStatus);

    // Three bytes from position 9, that is 9 to 11; position 8 between this and HardRev has no
    // element.
    e = AddDataElement(p, "UC000/DevIdNum", I16(0), 4, 3);
    SetRead(*e, 0, 9);
    e->StatusFlags(kReadOnlyStatus);

    e = AddDataElement(p, "HardRevStr", Variant(""), 14, 10);
    e->StatusFlags(kReadOnlyStatus);
}

void AddAddressAndMessageElements(runtime::ParameterCollection& p)
{
    ElementPtr e = AddDataElement(p, "UC006", I16(0), 2, 1);
    e->ElementMode = ElementMode::DeviceCommand;
    SetWrite(*e, 6, 0, 0);
    e->RequiredUserLevel = 2;

    e = AddDataElement(p, "CC059", I16(5), 2, 1);
    e->ElementMode = 18;
    SetWrite(*e, 59, 0, 0);
    e->RequiredUserLevel = 2;
    e->SetRange(0, I16(2), I16(20));

    // One value with two commands: it is read with 12 and written with 17, both from position 0.
    e = AddDataElement(p, "UC012", Variant("HART MESSAGE"), 14, 32);
    e->ElementMode = 211;
    SetRead(*e, 12, 0);
    SetWrite(*e, 17, 0, 0);
}

// One member of an identity object at position 5 of the command-128 data.
void AddIdentityObject(runtime::ParameterCollection& p, const std::string& name, int32_t objectNumber,
                       const Variant& value, int32_t type, int32_t length, bool packed)
{
    // The object must be defined first, since it supplies the group and the header in front of the
    // member. The trailing slash and the repeated name give tags such as
    // "p14004_32_hart_tag/p14004_32_hart_tag".
    VeltrumHelpersObx2Hart::DefineDeviceObject(p, name + "/", false, objectNumber, 33, 0);
    ElementPtr e = AddDataElement(p, name + "/" + name, value, type, length);
    SetRead(*e, 128, 5);
    SetWrite(*e, 128, 5, 5);
    e->ControlType(ctltText);
    e->RequiredUserLevel = 2;
    // Only switches packing off; with `packed` true the element keeps the coding it was created
    // with.
    if (!packed) e->bPackedCoding = false;
}

void AddStatusCommandElements(runtime::ParameterCollection& p)
{
    ElementPtr e = AddDataElement(p, "CC048/", Variant(), 0, 0);
    e->ElementMode = ElementMode::DeviceCommand;
    SetRead(*e, 48, 0);

    // The device's additional status changes by itself, like a measured value.
    e = AddDataElement(p, "CC048/Additional_Status", Variant(), 1, 25);
    SetRead(*e, 48, 0);
    e->StatusFlags(kReadOnlyStatus | StatusBits::Dynamic);

    // A second way to the additional status, through an object on command 128. Its data is 13
    // bytes behind the five header bytes, against 25 bytes from position 0 with command 48.
    VeltrumHelpersObx2Hart::DefineDeviceObject(p, "CC048_Over_OBX/", true, 32765, 29, 0);
    e = AddDataElement(p, "CC048_Over_OBX/Additional_Status", Variant(), 1, 13);
    SetRead(*e, 128, 5);
    e->StatusFlags(kReadOnlyStatus | StatusBits::Dynamic);

    e = AddDataElement(p, "ReadOverOBXOrHART", I16(0), 2, 1);
    e->ControlType(ctltList);
}

// A write-only value: no read command is set. The initial value should lie within rangeMin and
// rangeMax, as it does in each call below. Without `milliamperes` the initial unit stays as
// created.
void AddCalibrationElement(runtime::ParameterCollection& p, const char* tag, double value, int16_t command,
                           double rangeMin, double rangeMax, bool milliamperes)
{
    ElementPtr e = AddDataElement(p, tag, Variant(value), 8, 4);
    e->ElementMode = 20;
    SetWrite(*e, command, 0, 0);
    e->RequiredUserLevel = 2;
    e->SetRange(0, Variant(rangeMin), Variant(rangeMax));
    if (milliamperes) e->nInitUnit = kMilliamperes;
}

// The element has no value and no request or response positions, since the command number alone is
// what it contributes.
void AddDeviceCommand(runtime::ParameterCollection& p, const char* tag, int16_t command)
{
    ElementPtr e = AddDataElement(p, tag, Variant(), 0, 0);
    e->ElementMode = ElementMode::DeviceCommand;
    e->HARTParamWriteCommand = command;
    e->RequiredUserLevel = 2;
}

// Commands that restart the device or overwrite its data need the maintenance level, as CC038 does.
constexpr const char* kMaintenanceCommands[] = {"WARMSTART/", "COLDSTART/", "ERRORRESET/",
                                                "p32767_28_kopiere_parameterblock/",
                                                "p32767_28_copy_data_active_to_factory/"};

void RequireMaintenanceLevel(runtime::ParameterCollection& p)
{
    // A tag that is not found, or is not a clsDataElement, is passed over without an error, so the
    // spelling here must match the defined tag, closing slash included.
    for (const char* tag : kMaintenanceCommands)
        if (const auto e = std::dynamic_pointer_cast<clsDataElement>(p.Find(tag))) e->RequiredUserLevel = 2;
}

// An element the device's answers or a parameter document fill gets their type from them (a byte for
// a code byte); a catalogue value of another kind (the integer 5) starts as that type already, so that
// a stored data set keeps its types whatever filled it last.
void TypeInitialValuesAsCoded(runtime::ParameterCollection& p)
{
    for (const auto& item : p.Elements()) {
        const auto e = std::dynamic_pointer_cast<clsDataElement>(item);
        if (!e || e->ValueType == ValueTypes::None || e->ValueType == ValueTypes::ByteString) continue;
        // Compared with >= 0 because 0 is a real command, the one that reads the identity.
        // Elements without a command still count when their mode has the upload or download bit.
        const bool coded = e->HARTParamReadCommand >= 0 || e->HARTParamWriteCommand >= 0 ||
                           (e->ElementMode & (ElementMode::Upload | ElementMode::Download)) != 0;
        if (!coded) continue;
        // A null result means there is no typed form to store, so the initial value is then left
        // as it was.
        const Variant typed = e->GetTypedValue(e->InitialValue);
        if (!typed.IsNull()) e->InitialValue = typed;
    }
}

}  // namespace

void BuildDataModel(runtime::DTMContext& Context)
{
    runtime::ParameterCollection& p = Context.Parameters();
    // Checked before Clear, so that a data set without the right model is left untouched when the
    // error is thrown.
    auto model = std::dynamic_pointer_cast<clsDataModel>(p.DataModel());
    if (!model)
        throw platform::VbError(platform::vbErrObjectNotSet, "DataModelHelpers",
                                "BuildDataModel: the data set has no data model of the DTM");
    p.Clear();

    AddDataModelUnits(model->HartUnits());

    AddStatusElements(p);
    CreateDtmSettingElements(Context);
    AddCommand0Elements(p);
    AddAddressAndMessageElements(p);

    AddIdentityObject(p, "p14004_32_hart_tag", 14004, Variant("HART TAG"), 14, 8, false);
    AddIdentityObject(p, "p14006_32_hart_description", 14006, Variant("HART DESCRIPTION"), 14, 16, false);
    // The initial date is the current day of the clock service, so two builds on different days
    // start with different values.
    AddIdentityObject(p, "p14008_32_hart_date", 14008,
                      Variant::Date(platform::Services::Current().Clock().Today()), 11, 8, true);
    AddIdentityObject(p, "p14007_32_hart_final_assembly_nr", 14007, I16(0), 4, 3, true);

    AddStatusCommandElements(p);

    // The three command 40 elements differ in range: two are limited to 4 to 20, the third to 0 to
    // 25 and without the milliampere unit.
    AddCalibrationElement(p, "Calib/CC040.1", 4.0, 40, 4.0, 20.0, true);
    AddCalibrationElement(p, "Calib/CC040.2", 20.0, 40, 4.0, 20.0, true);
    AddCalibrationElement(p, "Calib/CC040.3", 0.0, 40, 0.0, 25.0, false);
    AddCalibrationElement(p, "Calib/CC045", 4.0, 45, 0.0, 25.0, true);
    AddCalibrationElement(p, "Calib/CC046", 20.0, 46, 0.0, 40.0, true);
    AddDeviceCommand(p, "CC038", 38);
    AddDeviceCommand(p, "CC042", 42);

    VeltrumDataModel_1::CreateDeviceCatalogue1(Context);
    VeltrumDataModel_2::CreateDeviceCatalogue2(Context);
    // Looks elements up by tag, so it has to follow the calls that add them; run earlier, it would
    // skip the missing ones silently.
    RequireMaintenanceLevel(p);
    // Runs last so that it also covers the catalogue elements; anything added after it would keep
    // its initial value untyped.
    TypeInitialValuesAsCoded(p);
}

}  // namespace tolvane::DataModelHelpers
