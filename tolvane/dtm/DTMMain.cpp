/*
 * Carries the host's FDT calls into the runtime: loading and saving the project, the life cycle,
 * communication, functions, documentation and parameters. A call first asks m_Fdt through Refused
 * whether it may run now; life-cycle and persistence calls report their outcome back with
 * m_Fdt.End, which is how the order of calls is tracked. The work is done by the context, the data
 * model, the function manager and the communication object, which Class_Initialize creates and
 * joins. Failures are traced and come back as false or empty text. The event handlers near the end
 * are notifications from the host and pass no such gate.
 */
#include "tolvane/dtm/DTMMain.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/IMessageBox.h"
#include "platform/core/PropertyBag.h"
#include "platform/core/VbConv.h"
#include "runtime/CommunicationManager.h"
#include "runtime/ConnectionValidator.h"
#include "runtime/ContextServices.h"
#include "runtime/DTMContext.h"
#include "runtime/DeviceTypeInfo.h"
#include "runtime/Dictionary.h"
#include "runtime/FunctionCall.h"
#include "runtime/GUIManager.h"
#include "runtime/HartUnitTable.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/InformationBuilder.h"
#include "runtime/OperationPhaseInfo.h"
#include "runtime/ParameterCollection.h"
#include "runtime/ParameterDocument.h"
#include "runtime/ProcessManager.h"
#include "runtime/RequestList.h"
#include "runtime/UserInfo.h"
#include "runtime/XMLHelper.h"
#include "runtime/fdt/IFdtContainer.h"
#include "runtime/fdt/IFdtContainerNotifications.h"
#include "runtime/fdt/IFdtDataSetRequests.h"
#include "tolvane/catalogue/CatalogueStart.h"
#include "tolvane/datamodel/BuiltInTexts.h"
#include "tolvane/datamodel/ElementFlags.h"
#include "tolvane/datamodel/ElementRuntime.h"
#include "tolvane/datamodel/HartCoding.h"
#include "tolvane/datamodel/LanguageHelpers.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/datamodel/clsDataModel.h"
#include "tolvane/dtm/APIHelpers.h"
#include "tolvane/dtm/DTMInformation.h"
#include "tolvane/dtm/DTMState.h"
#include "tolvane/dtm/DataFileReports.h"
#include "tolvane/dtm/DTMHelpers.h"
#include "tolvane/dtm/DownloadCheck.h"
#include "tolvane/dtm/IMonitorLines.h"
#include "tolvane/dtm/LangSupp.h"
#include "tolvane/dtm/ParameterDocumentChecks.h"
#include "tolvane/dtm/TraceFile.h"
#include "tolvane/dtm/UpdateCommStatus.h"
#include "tolvane/dtm/clsDTMOptions.h"
#include "tolvane/dtm/clsFunctionMan.h"
#include "tolvane/rules/HardwareValueLists.h"
#include "tolvane/rules/UserUnits.h"

namespace tolvane {
namespace {

using runtime::FdtCall;

// Closing trace texts, so that every call states its result in the same words.
constexpr const char* kTrue = "RetValue = TRUE";
constexpr const char* kFalse = "RetValue = FALSE";

// Null when there is no frame container or it does not offer the notifications interface; callers
// test the result before they notify.
std::shared_ptr<fdt::IFdtContainerNotifications> NotificationsOf(runtime::DTMContext& context)
{
    return std::dynamic_pointer_cast<fdt::IFdtContainerNotifications>(context.FrameContainer());
}

// Tells whether a device identity value was given at all. Empty, Null and the empty text count as
// not given, while the number 0 has the text "0" and counts as given.
bool IsSet(const platform::Variant& v)
{
    if (v.IsEmpty() || v.IsNull()) return false;
    try {
        return !platform::CStr(v).empty();
    } catch (const std::exception&) {
        // A value that has no text form is still a value, so a failed conversion counts as set.
        return true;
    }
}

// Why a parameter document set nothing: every value it gives that is not taken, each named.
std::string RefusedDocumentText(runtime::DTMContext& context, const runtime::ParameterDocument& document)
{
    // The refusals serve twice: they choose the title and fill the list.
    platform::ListedMessage message = DownloadCheck::Listed(
        context, DownloadCheck::RefusalTitle("set_values_refused", document.Refusals()), document.Refusals());
    // The limit on listed items is raised to the number of items, so that this text names every
    // refusal instead of a shortened list.
    message.mostListed = message.items.size();
    return platform::ListedText(message);
}

// The values a document left as the data set holds them, each by the name messages give it.
std::vector<std::string> LeftAsHeldNames(runtime::DTMContext& context, const std::vector<std::string>& left)
{
    DownloadCheck::ValueNames nameOf(context);
    std::vector<std::string> names;
    for (const std::string& name : left) {
        // A name that finds no element, or one of another class, is listed as it stands, so the
        // result has as many entries as the input and in the same order.
        const auto element = std::dynamic_pointer_cast<clsDataElement>(context.Parameters().Find(name));
        names.push_back(element ? nameOf(*element) : name);
    }
    return names;
}

}  // namespace

DTMMain::DTMMain() = default;

// Undoes the Attach of Class_Initialize. The context is null when Class_Initialize threw before
// creating it, and then there is nothing to detach.
DTMMain::~DTMMain()
{
    if (m_DTMContext) runtime::ContextServices::Detach(*m_DTMContext);
}

// Construction takes two steps because Class_Initialize calls shared_from_this, which needs a
// shared_ptr that already owns the object; called from the constructor it would throw.
std::shared_ptr<DTMMain> DTMMain::Create()
{
    std::shared_ptr<DTMMain> dtm(new DTMMain());
    dtm->Class_Initialize();
    return dtm;
}

// Builds the object graph in order of dependence: model, connection validator and function manager
// first, then the context that is given all three, then the services attached to the context, then
// the state and the request list that use them.
void DTMMain::Class_Initialize()
{
    // The context does not exist yet, so this line is written with a null context.
    Trace("-Class_Initialize", "Begin");
    m_DataModel = std::make_shared<clsDataModel>();
    m_CommObj = std::make_shared<runtime::ConnectionValidator>();
    // The handler holds a plain this, so the subscription kept in m_CommObjEvents must not outlive
    // the object. The flag is passed by reference, which lets the handler's answer reach the
    // validator.
    m_CommObjEvents =
        m_CommObj->ConnectionIsValidated.Connect([this](bool& cancel) { ConnectionIsValidated(cancel); });
    m_FunctionMan = std::make_shared<clsFunctionMan>();
    m_DTMContext = std::make_shared<runtime::DTMContext>();
    m_DTMContext->Init(shared_from_this(), m_DataModel, m_CommObj, m_FunctionMan);
    m_DTMContext->Dictionary().SetBuiltIn(BuiltInTexts::DtmTexts());
    // The communication and process objects live as long as this object; the context only finds them.
    const runtime::ContextServices::Objects services = runtime::ContextServices::Attach(*m_DTMContext);
    m_Communication = services.communication;
    m_Processes = services.processes;
    // The folder is read here once; a later SetTolvaneFolder does not change the path already
    // given to the helpers.
    m_DTMContext->XMLHelpers().SetPath((TolvaneFolder() / "XMLData").string() + "/");
    m_CtlMonitorPointer.reset();
    ReadDTMInformation();
    auto state = std::make_shared<DTMState>();
    // The state is placed in the context before its Init runs, so code reached from Init can
    // already find it there.
    m_DTMContext->SetState(state);
    state->Init(m_DTMContext);
    // Needs m_Communication, which is set from the result of Attach above.
    m_RequestList = std::make_unique<runtime::RequestList>(m_Communication);
    Trace("-Class_Initialize", "End");
    // Switched on last, when the context, services and state are all in place for a validation.
    m_CommObj->SetEnabled(true);
}

// The monitor is held weakly: this object does not keep it alive, and lines sent after it is gone
// are dropped.
void DTMMain::CtlMonitorPointer(const std::shared_ptr<IMonitorLines>& monitor)
{
    m_CtlMonitorPointer = monitor;
}

// Lets go of the monitor if it is the one named or has already expired. If monitor B has replaced
// A, a late release by A leaves B connected.
void DTMMain::ReleaseCtlMonitorPointer(const IMonitorLines* monitor)
{
    const auto current = m_CtlMonitorPointer.lock();
    if (!current || current.get() == monitor) m_CtlMonitorPointer.reset();
}

// Works before the context exists as well, since get() on the empty pointer passes null to
// WriteTrace.
void DTMMain::Trace(const std::string& suffix, const std::string& text)
{
    WriteTrace("DTMMain" + suffix, text, m_DTMContext.get());
}

// The lock keeps the monitor alive while it takes the line; without a monitor the text is dropped.
void DTMMain::Monitor(const std::string& text, int32_t color, bool isInterface)
{
    if (const auto monitor = m_CtlMonitorPointer.lock()) monitor->MessageLine(text, color, isInterface);
}

// True means the caller must return at once without doing its work. The reason and the FALSE
// result are traced here, so callers add no trace of their own for a refusal.
bool DTMMain::Refused(FdtCall call, const std::string& suffix)
{
    if (m_Fdt.Begin(call)) return false;
    Trace(suffix, m_Fdt.RefusalText());
    Trace(suffix, kFalse);
    return true;
}

// Returns false so that a catch block can end with "return Failed(...)"; methods that return text
// call it for the trace and then return an empty string. It does not call m_Fdt.End.
bool DTMMain::Failed(const std::string& suffix, const std::exception& e)
{
    Trace(suffix, std::string("Error: ") + e.what());
    Trace(suffix, kFalse);
    return false;
}

// Counts as off while the state or its options are missing.
bool DTMMain::AutoConnectOption() const
{
    const DTMState* state = DTMStateOf(*m_DTMContext);
    return state && state->DTMOptions && state->DTMOptions->AutoConnect();
}

// Sets the transient value and then tells the listeners, in that order, so that they read the new
// value. A model without the element is left alone. Loading and a save that clears the modified
// mark both set 0.
void DTMMain::SetDataStatus(int16_t value)
{
    const auto element = m_DTMContext->Parameters().Find("DataStatus");
    if (!element) return;
    element->LetTransientValue(platform::Variant(value));
    m_DTMContext->Parameters().NotifyChanged(element, "");
}

// ---- persistence ----

bool DTMMain::ReadProperties(platform::PropertyBag& bag)
{
    // Loads a project in a fixed order: build the model, read the bag into it, complete and check
    // what was read, then report. Any exception ends the load with false and its text in
    // m_LoadError.
    const char* suffix = "-Class_ReadProperties";
    if (Refused(FdtCall::Load, suffix)) return false;
    try {
        Trace(suffix, "");
        // Cleared after the gate, so a refused call leaves the outcome of the previous load
        // readable.
        m_LoadError.clear();
        m_NothingHeld.clear();
        // The elements must exist before the bag is read, because the values are read into them.
        m_DataModel->CreateModel(*m_DTMContext);
        ReportUnreadableDataFiles(*m_DTMContext);
        // The user units are taken from the bag itself, ahead of the values, so the unit table
        // knows them while the values are read. RegisterUserUnits later does the same from the
        // loaded elements.
        VeltrumDataModel_2::RegisterStoredUserUnits(*m_DTMContext, m_DataModel->HartUnits(), bag);
        m_DTMContext->ReadFromPropBag(bag);
        // Must follow the read, since it looks at the device type that the project has just
        // supplied.
        KeepDeviceType();
        ResetRunTimeState(*m_DTMContext);
        m_DataModel->CheckLoadedValues(*m_DTMContext, bag);
        ReportResetHeaders(suffix);
        // The bag is kept as the stored project only after the loaded values were checked.
        m_DataModel->Stored().Keep(bag, *m_DTMContext);
        // The values the project lacks are named; marked as lacked, they are the project as stored.
        ReportFallBacks(suffix);
        ReportUnusedCodings(suffix, bag);
        // The loaded data set starts with status 0, set after the steps that may still change or
        // mark values.
        SetDataStatus(0);
        m_Fdt.End(FdtCall::Load, true);
        return true;
    } catch (const std::exception& e) {
        m_LoadError = e.what();
        return Failed(suffix, e);
    }
}

// A project that keeps no device type (an empty bag) is of the one device type this DTM supports: a
// save keeps it, and the connection is validated against it.
void DTMMain::KeepDeviceType()
{
    // Both identifiers must be set for the kept type to stand; with one missing the whole type is
    // replaced. If OnlySupported gives none, the incomplete type stays.
    const runtime::DeviceTypeInfo& kept = m_DTMContext->DeviceType();
    if (IsSet(kept.ManufacturerId()) && IsSet(kept.DeviceTypeId())) return;
    if (auto only = runtime::DeviceTypeInfo::OnlySupported(*m_DTMContext))
        m_DTMContext->SetDeviceType(std::move(only));
}

// Object headers of the project that named another object than their definition were reset.
void DTMMain::ReportResetHeaders(const std::string& suffix)
{
    // Rebuilt by each load that gets this far, so the list holds no names from an earlier project.
    m_ResetHeaders.clear();
    for (const auto& item : m_DTMContext->Parameters().Elements()) {
        const auto* element = dynamic_cast<const clsDataElement*>(item.get());
        if (!element || !element->HeaderResetOnLoad()) continue;
        m_ResetHeaders.push_back(element->Name);
        Trace(suffix, "Object header reset from its definition: " + element->Name);
    }
}

namespace {

// Two upper-case digits for each byte, high half first and without separators: the bytes 10 and
// 255 give "0AFF". No bytes give an empty text.
std::string HexOf(const std::vector<uint8_t>& bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (const uint8_t b : bytes) {
        text += kDigits[b >> 4];
        text += kDigits[b & 0x0F];
    }
    return text;
}

// Why the project's line of the device's bytes of a value it holds is none the load can use, or none
// where it codes that value.
std::optional<std::string> CodingLineUnused(runtime::DTMContext& context, const runtime::HartUnitTable* units,
                                            const clsDataElement& e, const platform::PropertyBag& bag)
{
    // The checks go from coarse to fine: is it a byte array, has it the right length, does it code
    // the held value. The first that fails supplies the reason, so the later ones can rely on the
    // earlier.
    const EntryKey key = e.CodingKey();
    // An entry the bag lists as unread is treated as an empty value, so it ends in the same "no
    // bytes" reason as an entry of another type.
    const platform::Variant stated = bag.Unread(key) ? platform::Variant() : bag.ReadProperty(key);
    const auto* bytes = stated.Get<platform::ByteArray>();
    if (!bytes) return LanguageHelpers::GetLangText(context, "load_coding_no_bytes");
    const size_t length = static_cast<size_t>(HartCoding::CodedValueLength(e));
    // The text gives the bytes, their number and the number needed: three bytes for a four-byte
    // value are reported with their six hex digits, 3 and 4.
    if (bytes->data.size() != length)
        return LanguageHelpers::GetLangText(context, "load_coding_length", platform::Variant(HexOf(bytes->data)),
                                            platform::Variant(static_cast<int32_t>(bytes->data.size())),
                                            platform::Variant(static_cast<int32_t>(length)));
    // Both conditions are needed: the element must have taken exactly these bytes, and they must
    // still code the value it holds in its unit.
    if (e.Coding() == bytes->data && HartCoding::CodingHolds(units, e)) return std::nullopt;
    return LanguageHelpers::GetLangText(context, "load_coding_other_value", platform::Variant(HexOf(bytes->data)));
}

// The values whose ".Coding" line the load cannot use, each with what a download sends instead.
std::vector<runtime::ExchangeFailure> UnusedCodingLines(runtime::DTMContext& context,
                                                        const platform::PropertyBag& bag)
{
    std::vector<runtime::ExchangeFailure> unused;
    const runtime::HartUnitTable* units = ElementRuntime::HartUnitsOf(&context);
    DownloadCheck::ValueNames names(context);
    for (const auto& item : context.Parameters().Elements()) {
        // Elements of other classes and those that keep no coding have no such line to judge.
        const auto* e = dynamic_cast<const clsDataElement*>(item.get());
        // A value the project does not hold keeps its lines as they stand, and is named for that.
        if (!e || e->FellBackOnLoad() || !HartCoding::KeepsCoding(*e)) continue;
        const EntryKey key = e->CodingKey();
        // A project without the line has nothing unusable in it and is not reported. An unread
        // entry counts as present, because the project did try to state it.
        if (!bag.Contains(key) && !bag.Unread(key)) continue;
        const std::optional<std::string> why = CodingLineUnused(context, units, *e, bag);
        if (!why) continue;
        // There may be no coding for the held value at all; the message then uses a different
        // sentence and shows no bytes.
        const std::optional<std::vector<uint8_t>> nearest = HartCoding::NearestCoding(units, *e);
        // The value is shown with its unit in brackets, unless the unit code is 0 or there is no
        // unit table.
        std::string held = DTMHelpers::MessageText(e->TransientValue);
        if (units && e->nUnit != 0) held += " [" + ElementRuntime::NamedUnit(*units, e->nUnit) + "]";
        const std::string sent =
            nearest ? LanguageHelpers::GetLangText(context, "load_coding_sends", platform::Variant(HexOf(*nearest)),
                                                   platform::Variant(held))
                    : LanguageHelpers::GetLangText(context, "load_coding_sends_none", platform::Variant(held));
        // The plain element name goes along for the trace, while the message text uses the name
        // shown to the user.
        unused.push_back({e->Name, LanguageHelpers::GetLangText(context, "load_coding_unused",
                                                                platform::Variant(names(*e)),
                                                                platform::Variant(*why), platform::Variant(sent))});
    }
    return unused;
}

}  // namespace

// A ".Coding" line the load cannot use (no bytes, bytes of another length, or bytes that code another value
// than the one held) is named with what a download sends instead.
void DTMMain::ReportUnusedCodings(const std::string& suffix, const platform::PropertyBag& bag)
{
    // Each value gets its own trace line, but the user sees a single box for all of them and none
    // when the list is empty.
    const std::vector<runtime::ExchangeFailure> unused = UnusedCodingLines(*m_DTMContext, bag);
    for (const runtime::ExchangeFailure& value : unused) Trace(suffix, "Coding line not used: " + value.element);
    if (!unused.empty())
        m_DTMContext->MessageBox(DownloadCheck::Listed(*m_DTMContext, "load_coding_unused_title", unused),
                                 platform::vbOKOnly | platform::vbExclamation);
}

// Values the project did not hold took their initial values: they are named once. A value the project
// holds marked as lacked is known to it and shown so by its field.
void DTMMain::ReportFallBacks(const std::string& suffix)
{
    // Shared by the three reports below: one trace line for each value, then one box for the whole
    // list. An empty list does neither.
    const auto report = [&](const std::vector<runtime::ExchangeFailure>& values, const std::string& traced,
                            const char* titleKey) {
        for (const runtime::ExchangeFailure& value : values) Trace(suffix, traced + value.element);
        if (!values.empty())
            m_DTMContext->MessageBox(DownloadCheck::Listed(*m_DTMContext, titleKey, values),
                                     platform::vbOKOnly | platform::vbExclamation);
    };
    // The three groups are kept apart because each has its own title and trace text, so a load can
    // show up to three boxes here, one after the other.
    report(DownloadCheck::FellBackOnLoad(*m_DTMContext),
           "Not in the project, initial value taken: ", "load_fell_back_title");
    report(DownloadCheck::StatedNotValidOnLoad(*m_DTMContext),
           "Marked by the project as not in the device, which holds it: ", "load_stated_not_valid_title");
    report(DownloadCheck::NotValidOnLoad(*m_DTMContext),
           "Marked by the project as not in the device: ", "load_not_valid_title");
}

namespace {

// Writing the data set marks every value as stored and the set as unmodified; a look puts both back.
class LookOnly {
public:
    // Takes the snapshot, so it has to be built before the write begins. The collection is held by
    // reference and must outlive this object.
    explicit LookOnly(runtime::ParameterCollection& parameters)
        : parameters_(parameters), modification_(parameters.ModificationState())
    {
        for (const auto& element : parameters.Elements())
            persistent_.emplace_back(element, element->GetPersistentValue());
    }
    // Restores in the destructor, so the data set is also put back when the write throws. The
    // modification state comes last, so that it ends as recorded whatever restoring the values did
    // to it.
    ~LookOnly()
    {
        for (const auto& [element, value] : persistent_) element->LetPersistentValue(value);
        parameters_.SetModificationState(modification_);
    }
    // Not copyable: a second object would restore the same snapshot again at a later time.
    LookOnly(const LookOnly&) = delete;
    LookOnly& operator=(const LookOnly&) = delete;

private:
    runtime::ParameterCollection& parameters_;
    int32_t modification_;
    // Holds the elements themselves, not their names, so each value goes back to the element it
    // came from.
    std::vector<std::pair<std::shared_ptr<runtime::IPrivateDataElement>, platform::Variant>> persistent_;
};

}  // namespace

// Writes the project into the bag. With clearDirty it is a real save: the data set counts as
// stored afterwards. Without it the bag gets its contents, but the persistent values and the
// modification state stay as they were.
bool DTMMain::WriteProperties(platform::PropertyBag& bag, bool clearDirty)
{
    const char* suffix = "-Class_WriteProperties";
    if (Refused(FdtCall::Save, suffix)) return false;
    try {
        Trace(suffix, "");
        // Runs before the write, so the open user interfaces have had their parameters validated
        // when the values go into the bag.
        m_DTMContext->GUIManager().ValidateParameters();
        if (clearDirty) {
            m_DTMContext->WriteToPropBag(bag);
        } else {
            // The object's scope is this branch, so the marks are already restored when the common
            // steps below run.
            const LookOnly look(m_DTMContext->Parameters());
            m_DTMContext->WriteToPropBag(bag);
        }
        // Must come before Keep, so that the copy kept as the stored project is free of run-time
        // entries too.
        DropRunTimeState(bag);
        if (clearDirty) {
            // Keeping the bag as the stored project belongs to a real save; after a mere look, the
            // last loaded or saved project remains the reference.
            m_DataModel->Stored().Keep(bag, *m_DTMContext);
            SetDataStatus(0);
        }
        m_Fdt.End(FdtCall::Save, true);
        return true;
    } catch (const std::exception& e) {
        return Failed(suffix, e);
    }
}

// ---- IDtm ----

std::string DTMMain::UnsupportedDeviceTypeText(const runtime::DeviceTypeInfo& deviceType)
{
    // An empty text means there is nothing to complain about: the identity is incomplete, so it
    // cannot be judged, or the type is supported.
    if (!IsSet(deviceType.ManufacturerId()) || !IsSet(deviceType.DeviceTypeId()) ||
        deviceType.FindSupported(*m_DTMContext))
        return {};
    return LanguageHelpers::GetLangText(*m_DTMContext, "devtype_not_supported", deviceType.ManufacturerId(),
                                        deviceType.DeviceTypeId(), deviceType.DeviceRevision());
}

// Completes a supported type in place with the languages and entry properties of its matching
// entry. An incomplete or unsupported type stays unchanged; the latter is shown to the user, but
// the calling method does not fail for it.
void DTMMain::CheckDeviceType(runtime::DeviceTypeInfo& deviceType)
{
    if (!IsSet(deviceType.ManufacturerId()) || !IsSet(deviceType.DeviceTypeId())) return;
    const auto supported = deviceType.FindSupported(*m_DTMContext);
    if (!supported) {
        // An identity file that cannot be read has been named already: it is the reason.
        if (DTMInformationProblem().empty()) m_DTMContext->ShowError(UnsupportedDeviceTypeText(deviceType));
        return;
    }
    deviceType.SetEntryPropertyA(supported->EntryPropertyA());
    deviceType.SetLanguages(supported->Languages());
    deviceType.SetEntryPropertyB(supported->EntryPropertyB());
    deviceType.SetEntryPropertyC(supported->EntryPropertyC());
}

// Accepts the host's container when the tag is not empty and the container offers the
// notifications interface. Otherwise it returns false, and the tag and container held so far stay
// in place.
bool DTMMain::Environment(const std::string& systemTag, std::shared_ptr<fdt::IFdtContainer> container)
{
    const char* suffix = "-IDtm_Environment";
    if (Refused(FdtCall::Environment, suffix)) return false;
    try {
        MonitorCall("IDtm_Environment()");
        bool r = false;
        if (!systemTag.empty() && container &&
            std::dynamic_pointer_cast<fdt::IFdtContainerNotifications>(container)) {
            m_DTMContext->SetSystemTag(systemTag);
            m_DTMContext->SetContainer(container);
            // Checks the type the context holds at this moment, such as one read earlier by
            // ReadProperties. A type that is not supported is reported, yet the result stays true.
            CheckDeviceType(m_DTMContext->DeviceType());
            r = true;
        }
        Trace(suffix, r ? kTrue : kFalse);
        m_Fdt.End(FdtCall::Environment, r);
        return r;
    } catch (const std::exception& e) {
        return Failed(suffix, e);
    }
}

// Starts a new data set for the given device type. The type is built in a local object and handed
// to the context at the end, so a text that does not load leaves the current model and type
// untouched.
bool DTMMain::InitNew(const std::string& deviceType)
{
    const char* suffix = "-IDtm_InitNew";
    if (Refused(FdtCall::InitNew, suffix)) return false;
    try {
        MonitorCall("IDtm_InitNew()");
        auto type = std::make_shared<runtime::DeviceTypeInfo>();
        bool r = false;
        if (type->LoadDeviceType(deviceType, *m_DTMContext)) {
            m_DataModel->CreateModel(*m_DTMContext);
            ReportUnreadableDataFiles(*m_DTMContext);
            // Done before the type is handed over, so the context receives it with its languages
            // and entry properties filled in.
            CheckDeviceType(*type);
            m_DTMContext->SetDeviceType(type);
            // Sent once the model and the device type are both in place, so listeners that read
            // them find the new ones.
            m_DTMContext->Parameters().NotifySetChanged("");
            r = true;
        }
        Trace(suffix, r ? kTrue : kFalse);
        m_Fdt.End(FdtCall::InitNew, r);
        return r;
    } catch (const std::exception& e) {
        return Failed(suffix, e);
    }
}

// Puts the user-defined units into the unit table from the transient values of their factor and
// text elements. A unit whose elements are missing or not valid is skipped and the others still go
// in.
void DTMMain::RegisterUserUnits()
{
    runtime::HartUnitTable& units = m_DataModel->HartUnits();
    runtime::ParameterCollection& parameters = m_DTMContext->Parameters();
    for (const VeltrumDataModel_2::UserUnitQuantity& unit : VeltrumDataModel_2::UserUnitQuantities()) {
        const auto factor = parameters.Find(std::string(unit.FactorElement));
        const auto text = parameters.Find(std::string(unit.TextElement));
        if (!factor || !text) continue;  // a data set without the user units has nothing to register
        // A factor or text that fails its check is the value's own problem: the unit keeps its registration.
        if ((factor->GetStatusFlags() | text->GetStatusFlags()) & StatusBits::InputErrorMask) continue;
        // The factor is read in single precision, as a VB Single, and widened to double for the
        // table.
        const float value = platform::CSng(factor->GetTransientValue());
        // Written as a negated comparison so that NaN is skipped along with 0 and negative
        // factors; "value <= 0" would let NaN through. A factor of 2.5 passes.
        if (!(value > 0.0f)) continue;  // the table divides by it; the unit keeps its registration
        units.AddUnit(unit.UserCode, static_cast<double>(value), 0, 0,
                      platform::CStr(text->GetTransientValue()), std::string(unit.HelpKey));
    }
}

// Applies the user information of the host. The result tells only whether that was accepted; the
// notification, value lists, units and unlocking follow in either case.
bool DTMMain::Config(const std::string& userInformation)
{
    const char* suffix = "-IDtm_Config";
    if (Refused(FdtCall::Config, suffix)) return false;
    try {
        Trace(suffix, "");
        MonitorCall("IDtm_Config()");
        const bool r = m_DTMContext->UserInfo().Config(userInformation, *m_DTMContext);
        // Told after the user information is applied, so a host that asks for the functions again
        // in answer gets them for the new user.
        if (const auto notifications = NotificationsOf(*m_DTMContext))
            notifications->OnFunctionChanged(m_DTMContext->SystemTag());
        VeltrumReadWriteIniFiles::SelectHardwareValueLists(*m_DTMContext);
        RegisterUserUnits();
        m_DTMContext->Parameters().UnlockDataSet();
        m_Fdt.End(FdtCall::Config, r);
        return r;
    } catch (const std::exception& e) {
        return Failed(suffix, e);
    }
}

// Takes over the communication pointer of the host. A null pointer is refused, and so is a new one
// while communication is active, since that would swap the channel under running work.
bool DTMMain::SetCommunication(std::shared_ptr<fdt::IFdtCommunication> communication)
{
    const char* suffix = "-IDtm_SetCommunication";
    if (Refused(FdtCall::SetCommunication, suffix)) return false;
    try {
        MonitorCall("IDtm_SetCommunication()");
        if (m_Communication->IsActive() || !communication) {
            Trace(suffix, kFalse);
            return false;
        }
        m_Communication->SetCommunication(communication);
        // An id left from an earlier release request does not belong to the new communication.
        m_ReleaseInvokeId.clear();
        Trace(suffix, kTrue);
        UpdateCommStatus(m_DTMContext.get(), 1);
        // Whether the connection was made here is remembered, so that DoReleaseCommunication ends
        // it again. A failed connect does not change the result: the pointer has been accepted.
        if (AutoConnectOption()) m_AutoConnected = m_Communication->Connect();
        m_Fdt.End(FdtCall::SetCommunication, true);
        return true;
    } catch (const std::exception& e) {
        return Failed(suffix, e);
    }
}

// The release itself, shared by ReleaseCommunication and PrepareToRelease. It does not touch
// m_Fdt; both callers report the end of the call themselves. With communication active it returns
// false and changes nothing.
bool DTMMain::DoReleaseCommunication()
{
    const char* suffix = "-IDtm_ReleaseCommunication";
    MonitorCall("IDtm_ReleaseCommunication()");
    if (m_Communication->IsActive()) {
        Trace(suffix, "CommunicationIsActive, RetValue = FALSE");
        return false;
    }
    if (AutoConnectOption() && m_AutoConnected) {
        // Cleared before the disconnect, so that a repeated release does not disconnect a second
        // time even if this one throws.
        m_AutoConnected = false;
        m_Communication->Disconnect();
    }
    // Must follow Disconnect, which still needs the communication pointer.
    m_Communication->SetCommunication(nullptr);
    m_ReleaseInvokeId.clear();
    Trace(suffix, kTrue);
    UpdateCommStatus(m_DTMContext.get(), 6);
    return true;
}

bool DTMMain::ReleaseCommunication()
{
    const char* suffix = "-IDtm_ReleaseCommunication";
    if (Refused(FdtCall::ReleaseCommunication, suffix)) return false;
    try {
        const bool r = DoReleaseCommunication();
        m_Fdt.End(FdtCall::ReleaseCommunication, r);
        return r;
    } catch (const std::exception& e) {
        return Failed(suffix, e);
    }
}

// Prepares the release in one of two ways. Active communication is asked to wind down under a new
// invoke id; with none active the pointer is dropped and the host is notified within this very
// call.
bool DTMMain::PrepareToReleaseCommunication()
{
    const char* suffix = "-IDtm_PrepareToReleaseCommunication";
    if (Refused(FdtCall::PrepareToReleaseCommunication, suffix)) return false;
    try {
        MonitorCall("IDtm_PrepareToReleaseCommunication()");
        bool r = false;
        if (m_Communication->IsActive()) {
            Trace(suffix, "Communication is active");
            m_ReleaseInvokeId = APIHelpers::NewGuidString(false);
            // This object is passed along with the id as the other side of the request. The id is
            // kept when the request is accepted and cleared again when it is not.
            r = m_Communication->PrepareToRelease(m_ReleaseInvokeId, shared_from_this());
            if (!r) {
                m_ReleaseInvokeId.clear();
                m_DTMContext->ShowError("Cannot shut down communication.");
            }
            Trace(suffix, r ? kTrue : kFalse);
            m_Fdt.End(FdtCall::PrepareToReleaseCommunication, r);
        } else {
            Trace(suffix, "Communication is not active");
            m_ReleaseInvokeId.clear();
            m_Communication->SetCommunication(nullptr);
            // No request is under way on this path, so the host gets its notification here. A host
            // without the interface is not told, and the result is still true.
            if (const auto notifications = NotificationsOf(*m_DTMContext)) {
                notifications->OnPreparedToReleaseCommunication(m_DTMContext->SystemTag());
                Trace(suffix, "OnPreparedToReleaseCommunication sended");
            }
            r = true;
            m_Fdt.End(FdtCall::PrepareToReleaseCommunication, r);
        }
        // Both ways share this status, which is set only on success.
        if (r) UpdateCommStatus(m_DTMContext.get(), 5);
        return r;
    } catch (const std::exception& e) {
        return Failed(suffix, e);
    }
}

// Shuts down step by step: user interfaces, communication, save request, data set lock, and last
// the notification to the host. A step that fails ends the call with false; what was closed before
// it stays closed, so a repeated call carries on from there.
bool DTMMain::PrepareToRelease()
{
    const char* suffix = "-IDtm_PrepareToRelease";
    if (Refused(FdtCall::PrepareToRelease, suffix)) return false;
    try {
        Trace(suffix, "Function Begin");
        MonitorCall("IDtm_PrepareToRelease()");
        runtime::GUIManager& guis = m_DTMContext->GUIManager();
        if (guis.IsAnyGUIActive()) {
            Trace(suffix, "One or more GUIIsActive");
            if (!guis.CloseAllGUIs()) {
                m_DTMContext->ShowError("Error closing user interaces.");
                Trace(suffix, "cannot close user interfaces");
                return false;
            }
        }
        // Terminate is called only for active communication; the release below tests the activity
        // again and refuses if any is left.
        if (m_Communication->IsActive() && !m_Communication->Terminate()) {
            m_DTMContext->ShowError("Error terminating communication.");
            Trace(suffix, "Error terminating communication");
            return false;
        }
        if (!DoReleaseCommunication()) {
            Trace(suffix, "cannot release communication");
            return false;
        }
        // The communication was released without the host calling ReleaseCommunication, so the
        // call sequence is told of it here.
        m_Fdt.End(FdtCall::ReleaseCommunication, true);
        runtime::ParameterCollection& parameters = m_DTMContext->Parameters();
        // The save request goes out before the state becomes released. Because the state is part
        // of the test, a second call does not ask the host to save again.
        if (parameters.ModificationState() == 1 && parameters.DataSetState() != runtime::dssReleased)
            if (const auto requests =
                    std::dynamic_pointer_cast<fdt::IFdtDataSetRequests>(m_DTMContext->Container()))
                requests->SaveRequest(m_DTMContext->SystemTag());
        parameters.SetDataSetState(runtime::dssReleased);
        // A lock held by someone else is left alone; only the data set's own lock is given back.
        if (parameters.IsLocked() && !parameters.IsForeignLocked()) {
            parameters.UnlockDataSet();
            Trace(suffix, "UnlockDataSet called");
        }
        // Sent when everything is released, since the host may drop this object once it has the
        // notification.
        if (const auto notifications = NotificationsOf(*m_DTMContext))
            notifications->OnPreparedToRelease(m_DTMContext->SystemTag());
        Trace(suffix, kTrue);
        m_Fdt.End(FdtCall::PrepareToRelease, true);
        return true;
    } catch (const std::exception& e) {
        return Failed(suffix, e);
    }
}

// Closes nothing by itself: active communication or an open user interface gives false and leaves
// the state as it is. The data set is marked released only when neither is there.
bool DTMMain::PrepareToDelete()
{
    const char* suffix = "-IDtm_PrepareToDelete";
    if (Refused(FdtCall::PrepareToDelete, suffix)) return false;
    try {
        MonitorCall("IDtm_PrepareToDelete()");
        const bool r = !m_Communication->IsActive() && !m_DTMContext->GUIManager().IsAnyGUIActive();
        if (r) m_DTMContext->Parameters().SetDataSetState(runtime::dssReleased);
        Trace(suffix, r ? kTrue : kFalse);
        m_Fdt.End(FdtCall::PrepareToDelete, r);
        return r;
    } catch (const std::exception& e) {
        return Failed(suffix, e);
    }
}

// Chooses the language of the user interface, limited to those of the device type. An identifier
// that is not in the list is replaced by the first entry: with 1033 and 1031 listed, a request for
// 1036 selects 1033.
bool DTMMain::SetLanguage(int32_t languageId)
{
    const char* suffix = "-IDtm_SetLanguage";
    if (Refused(FdtCall::SetLanguage, suffix)) return false;
    try {
        const platform::Variant& languages = m_DTMContext->DeviceType().Languages();
        // Without a list, or with an empty one, the requested identifier is used unchanged.
        if (const platform::VariantArray* list = languages.GetArray(); list && !list->items.empty()) {
            bool found = false;
            for (const platform::Variant& entry : list->items) {
                try {
                    if (platform::VbEquals(entry, platform::Variant(languageId))) {
                        found = true;
                        break;
                    }
                } catch (const std::exception&) {
                    // an entry that does not compare is not the language
                }
            }
            if (!found) languageId = platform::CLng(list->items.front());
        }
        MonitorCall("IDtm_SetLanguage()");
        m_DTMContext->GUIManager().SetLanguage(languageId);
        Trace(suffix, "");
        // Compares with the identifier after any replacement, so the result is also true when the
        // first listed language was taken instead of the requested one.
        const bool r = m_DTMContext->GUIManager().LanguageId() == languageId;
        m_Fdt.End(FdtCall::SetLanguage, r);
        return r;
    } catch (const std::exception& e) {
        return Failed(suffix, e);
    }
}

// Gives the function list for the operation phase stated by the host. A refusal, a phase text that
// does not parse, an unreadable navigation file and an exception all give an empty text; the trace
// tells a refusal and an exception apart.
std::string DTMMain::GetFunctions(const std::string& operationState)
{
    const char* suffix = "-IDtm_GetFunctions";
    if (Refused(FdtCall::GetFunctions, suffix)) return {};
    try {
        Trace(suffix, "");
        MonitorCall("IDtm_GetFunctions()");
        runtime::OperationPhaseInfo phase;
        if (!phase.Init(operationState, *m_DTMContext)) return {};
        // Without its navigation file the list would lack the main user interface: none is given.
        if (!NavTreeReadable(*m_DTMContext)) return {};
        return m_FunctionMan->GetFunctions(*m_DTMContext, phase);
    } catch (const std::exception& e) {
        Failed(suffix, e);
        return {};
    }
}

bool DTMMain::InvokeFunctionRequest(const std::string& invokeId, const std::string& functionCall)
{
    const char* suffix = "-IDtm_InvokeFunctionRequest";
    if (Refused(FdtCall::InvokeFunctionRequest, suffix)) return false;
    try {
        Trace(suffix, "");
        MonitorCall("IDtm_InvokeFunctionRequest()");
        runtime::FunctionCall call;
        // A call text that does not parse ends here with false, before the function manager is
        // involved.
        if (!call.Parse(functionCall, *m_DTMContext)) return false;
        return m_FunctionMan->InvokeFunctionRequest(*m_DTMContext, invokeId, call);
    } catch (const std::exception& e) {
        return Failed(suffix, e);
    }
}

// Stores the host's permission in the context; dialogs already open are not touched here.
bool DTMMain::PrivateDialogEnabled(bool enabled)
{
    const char* suffix = "-IDtm_PrivateDialogEnabled";
    if (Refused(FdtCall::PrivateDialogEnabled, suffix)) return false;
    MonitorCall("IDtm_PrivateDialogEnabled()");
    m_DTMContext->SetPrivateDialogEnabled(enabled);
    Trace(suffix, "");
    return true;
}

// ---- IDtmActiveXInformation, IDtmDocumentation, IDtmInformation, IDtmParameter ----

std::string DTMMain::GetActiveXProgId(const std::string& functionCall)
{
    const char* suffix = "-IDtmActiveXInformation_GetActiveXProgId";
    if (Refused(FdtCall::GetActiveXProgId, suffix)) return {};
    try {
        MonitorCall("IDtmActiveXInformation_GetActiveXProgId()");
        runtime::FunctionCall call;
        std::string progId;
        // A call text that does not parse leaves the result empty, the same answer as for a
        // function without a control.
        if (call.Parse(functionCall, *m_DTMContext))
            progId = m_FunctionMan->GetActiveXProgId(*m_DTMContext, call);
        Trace(suffix, "");
        return progId;
    } catch (const std::exception& e) {
        Failed(suffix, e);
        return {};
    }
}

// Finds the class identifier by way of the program identifier. It calls the public
// GetActiveXProgId, so that method's own gate, monitor line and trace apply as well, and a refusal
// there gives an empty result here.
std::string DTMMain::GetActiveXGuid(const std::string& functionCall)
{
    const char* suffix = "-IDtmActiveXInformation_GetActiveXGuid";
    if (Refused(FdtCall::GetActiveXGuid, suffix)) return {};
    try {
        MonitorCall("IDtmActiveXInformation_GetActiveXGuid()");
        const std::string progId = GetActiveXProgId(functionCall);
        std::string result;
        platform::Guid clsid;
        if (!progId.empty() && APIHelpers::ProgIdToClsid(progId, clsid)) {
            // The host gets the identifier without braces: "{1234...}" becomes "1234...", with the
            // hyphens kept.
            for (char c : APIHelpers::GuidToString(clsid))
                if (c != '{' && c != '}') result += c;
        }
        Trace(suffix, "");
        return result;
    } catch (const std::exception& e) {
        Failed(suffix, e);
        return {};
    }
}

std::string DTMMain::GetDocumentation(const std::string& functionCall)
{
    const char* suffix = "-IDtmDocumentation_GetDocumentation";
    if (Refused(FdtCall::GetDocumentation, suffix)) return {};
    try {
        // Validated before the document is built, so it rests on the state the open user
        // interfaces leave behind.
        m_DTMContext->GUIManager().ValidateParameters();
        MonitorCall("IDtmDocumentation_GetDocumentation()");
        std::string result;
        // User level 0 gets no documentation. The level is tested first, so the navigation file is
        // not looked at for such a user.
        if (m_DTMContext->UserInfo().UserLevel() != 0 && NavTreeReadable(*m_DTMContext)) {
            runtime::FunctionCall call;
            if (call.Parse(functionCall, *m_DTMContext))
                result = m_FunctionMan->GetDocumentation(*m_DTMContext, call);
        }
        Trace(suffix, "");
        return result;
    } catch (const std::exception& e) {
        Failed(suffix, e);
        return {};
    }
}

std::string DTMMain::GetInformation()
{
    const char* suffix = "-IDtmInformation_GetInformation";
    if (Refused(FdtCall::GetInformation, suffix)) return {};
    try {
        runtime::Dictionary& dictionary = m_DTMContext->Dictionary();
        // The host may ask for the information before any language was chosen. The dictionary is
        // then loaded on demand; once a language is current this step is skipped.
        if (dictionary.CurrentLanguage().IsNull()) {
            bool ok = false;
            dictionary.Load(*m_DTMContext, "DTMDictionary", ok);
            const int32_t id = m_DTMContext->GUIManager().LanguageId();
            // If the exact language is missing, its primary language is tried without the regional
            // part: 0x0C07 (German, Austria) falls back to 0x07 (German).
            if (!dictionary.SelectLanguage(id, true))
                dictionary.SelectLanguage(LangSupp::MakeLcid(LangSupp::PrimaryLangId(id), 0, 0), true);
        }
        runtime::InformationBuilder builder;
        const std::string result = builder.Build(*m_DTMContext);
        Trace(suffix, "");
        MonitorCall("IDtmInformation_GetInformation()");
        return result;
    } catch (const std::exception& e) {
        Failed(suffix, e);
        return {};
    }
}

std::string DTMMain::GetParameters(const std::string& parameterPath)
{
    const char* suffix = "-IDtmParameter_GetParameters";
    // Cleared ahead of the gate, so that a refused call does not leave the text of an earlier one
    // behind.
    m_GetParametersError.clear();
    if (Refused(FdtCall::GetParameters, suffix)) return {};
    try {
        MonitorCall("IDtmParameter_GetParameters()");
        m_DTMContext->GUIManager().ValidateParameters();
        runtime::ParameterDocument document;
        const std::string result = document.GetParameters(*m_DTMContext, parameterPath,
                                                          runtime::ParameterDocument::kDeviceParameters);
        // Taken over even when a document came back, so callers can tell an empty result with a
        // reason from one without.
        m_GetParametersError = document.LastErrorText();
        Trace(suffix, m_GetParametersError);
        return result;
    } catch (const std::exception& e) {
        m_GetParametersError = e.what();
        Failed(suffix, e);
        return {};
    }
}

// Applies a parameter document under the data set lock, with the changes gathered between
// BeginUpdate and EndUpdate. Afterwards m_SetParametersError holds the reason for a failure and
// m_SetParametersLeft the values an applied document did not change.
bool DTMMain::SetParameters(const std::string& parameterPath, const std::string& xmlDocument)
{
    const char* suffix = "-IDtmParameter_SetParameters";
    if (Refused(FdtCall::SetParameters, suffix)) return false;
    try {
        MonitorCall("IDtmParameter_SetParameters()");
        runtime::ParameterCollection& parameters = m_DTMContext->Parameters();
        const int32_t level = m_DTMContext->UserInfo().UserLevel();
        // The lock is tried whatever the user level is, so every way out below has to give it back
        // if it was obtained.
        const bool locked = parameters.LockDataSet();
        bool r = false;
        m_SetParametersLeft.clear();
        // The user level takes precedence: a level 0 user reads that reason even when the data set
        // is locked too.
        m_SetParametersError = level == 0 ? "User level 0 may not set parameters."
                               : locked   ? ""
                                          : "The data set is locked.";
        if (level != 0 && locked) {
            parameters.BeginUpdate();
            // Has its own catch so that a failing document still reaches EndUpdate and the
            // unlocking below; the outer catch would skip both.
            try {
                runtime::ParameterDocument document;
                runtime::DTMContext& context = *m_DTMContext;
                const ParameterDocumentChecks checks(context);
                r = document.SetParameters(xmlDocument, context, parameterPath,
                                           runtime::ParameterDocument::kDeviceParameters, checks.Checks());
                // Refused values are listed by name; a document that failed for another reason has
                // no refusals and gives its last error text instead.
                m_SetParametersError = document.Refusals().empty() ? document.LastErrorText()
                                                                   : RefusedDocumentText(context, document);
                if (r) m_SetParametersLeft = LeftAsHeldNames(context, document.LeftAsHeld());
            } catch (const std::exception& e) {
                m_SetParametersError = std::string("Error: ") + e.what();
                r = false;
            }
            if (!r) Trace(suffix, m_SetParametersError);
            // A failure while the update is closed is traced but does not alter the result, and
            // the save request and unlocking still follow.
            try {
                parameters.EndUpdate();
            } catch (const std::exception& e) {
                Trace(suffix, std::string("Error: ") + e.what());
            }
            // Only an applied document is worth saving.
            if (r)
                if (const auto requests =
                        std::dynamic_pointer_cast<fdt::IFdtDataSetRequests>(m_DTMContext->Container()))
                    requests->SaveRequest(m_DTMContext->SystemTag());
        }
        // Gives back the lock taken above; a lock that was not obtained is not this call's to
        // release.
        if (locked) parameters.UnlockDataSet();
        Trace(suffix, "");
        return r;
    } catch (const std::exception& e) {
        return Failed(suffix, e);
    }
}

// Marks every data element as not held and then has the data set state evaluated anew, in that
// order, because the state follows from the marks. Does nothing while m_NothingHeld is empty, as
// it is after ReadProperties has cleared it.
void DTMMain::MarkNothingHeld()
{
    if (m_NothingHeld.empty()) return;
    runtime::ParameterCollection& parameters = m_DTMContext->Parameters();
    for (const auto& item : parameters.Elements())
        if (auto* element = dynamic_cast<clsDataElement*>(item.get())) element->MarkNotHeld();
    m_DataModel->EvaluateDataSetState(parameters);
}

// ---- IFdtEvents ----

void DTMMain::OnChildParameterChanged(const std::string& systemTag)
{
    // As in the other event handlers, an exception is traced and goes no further, so a bad
    // notification does not disturb the host that sent it.
    const char* suffix = "-IFdtEvents_OnChildParameterChanged";
    try {
        m_DTMContext->Parameters().OnChildParameterChanged(systemTag);
        Trace(suffix, "");
        MonitorCall("IFdtEvents_OnChildParameterChanged()");
    } catch (const std::exception& e) {
        Failed(suffix, e);
    }
}

void DTMMain::OnParameterChanged(const std::string& systemTag, const std::string& parameterXml)
{
    const char* suffix = "-IFdtEvents_OnParameterChanged";
    try {
        // The collection receives the tag and the document unchanged and decides what they mean
        // for its values.
        m_DTMContext->Parameters().OnParameterChanged(systemTag, parameterXml);
        Trace(suffix, "");
        MonitorCall("IFdtEvents_OnParameterChanged()");
    } catch (const std::exception& e) {
        Failed(suffix, e);
    }
}

void DTMMain::OnLockDataSet(const std::string& systemTag, const std::string& userName)
{
    const char* suffix = "-IFdtEvents_OnLockDataSet";
    try {
        runtime::ParameterCollection& parameters = m_DTMContext->Parameters();
        parameters.OnLockDataSet(systemTag, userName);
        // Read after the notification was passed on, so the trace shows the lock state that
        // resulted from it.
        Trace(suffix, std::string("IsForeignLocked = ") + (parameters.IsForeignLocked() ? "True" : "False"));
        MonitorCall("IFdtEvents_OnLockDataSet()");
    } catch (const std::exception& e) {
        Failed(suffix, e);
    }
}

bool DTMMain::OnUnlockDataSet(const std::string& systemTag, const std::string& userName)
{
    const char* suffix = "-IFdtEvents_OnUnlockDataSet";
    try {
        const bool r = m_DTMContext->Parameters().OnUnlockDataSet(systemTag, userName);
        Trace(suffix, "");
        // The lock of the user interface is lifted whatever the collection answered, so that the
        // fields do not stay locked after the data set was released. The result is still the
        // collection's answer.
        if (m_DTMContext->GUIManager().IsLocked()) {
            m_DTMContext->GUIManager().SetLockState(false);
            Trace(suffix, "Extra Unlock GUI");
        }
        MonitorCall("IFdtEvents_OnUnlockDataSet()");
        return r;
    } catch (const std::exception& e) {
        return Failed(suffix, e);
    }
}

}  // namespace tolvane
