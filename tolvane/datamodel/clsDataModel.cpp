/*
 * Keeps a device's parameter set consistent: it builds the set, runs unit, coupling and rule
 * follow-ups when values change, and ties HART transactions to the running context. CreateModel
 * comes first, since it fills the parameters, renews the unit table and connects the put-back
 * signal. Changes then enter through DataChanged for one element or DataSetChanged for a whole
 * set. Both share ChangeDepth, which tells a change from outside from those it causes, and both
 * end by updating the set's validity and comparing it with the stored values to set or take back
 * DataStatus. Loaded lists without entries wait until SetLanguage has translated the parameters.
 */
#include "tolvane/datamodel/clsDataModel.h"

#include <exception>
#include <vector>

#include "platform/core/PropertyBag.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "runtime/CommunicationManager.h"
#include "runtime/ContextServices.h"
#include "runtime/DTMContext.h"
#include "runtime/Dictionary.h"
#include "runtime/HartUnitTable.h"
#include "runtime/ParameterCollection.h"
#include "runtime/ProcessManager.h"
#include "runtime/TransactionRequest.h"
#include "tolvane/datamodel/DataModelHelpers.h"
#include "tolvane/datamodel/DataModelSite.h"
#include "tolvane/datamodel/DataSetStateCache.h"
#include "tolvane/datamodel/DepthGuard.h"
#include "tolvane/datamodel/HartCoding.h"
#include "tolvane/datamodel/HartTransactions.h"
#include "tolvane/datamodel/LanguageHelpers.h"
#include "tolvane/datamodel/UnitNotFollowed.h"
#include "tolvane/datamodel/ValueListCheck.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMInformation.h"
#include "tolvane/dtm/DownloadCheck.h"
#include "tolvane/dtm/LangSupp.h"
#include "tolvane/dtm/TraceFile.h"
#include "tolvane/rules/UserUnits.h"

namespace tolvane {

namespace {

using platform::Variant;

constexpr char kDictionaryName[] = "DTMDictionary";
constexpr int16_t kDataStatusChanged = 2;
constexpr int32_t kFirstUnitCode = 1;
constexpr int32_t kLastUnitCode = 255;

// Gives null both for a null element and for one of another class, so callers test the result
// before using it.
std::shared_ptr<clsDataElement> AsElement(const std::shared_ptr<runtime::IPrivateDataElement>& element)
{
    return std::dynamic_pointer_cast<clsDataElement>(element);
}

// A comparison that throws, as for a value that can't be compared with a number, counts as
// unequal, so a status of an odd type never stops the caller.
bool Equals(const Variant& value, int32_t n)
{
    try {
        return platform::VbEquals(value, Variant(n));
    } catch (const std::exception&) {
        return false;
    }
}

// The result holds plain pointers to the parameters and units and closures over the context by
// reference, so it must not outlive the call it is built for. UnitCollection keeps its default
// when the context's state is no data model site.
HartEnvironment EnvironmentOf(runtime::DTMContext& context, const runtime::HartUnitTable& units)
{
    HartEnvironment env;
    env.Parameters = &context.Parameters();
    env.HartUnits = &units;
    if (IDataModelSite* site = DataModelSiteOf(context)) env.UnitCollection = &site->UnitCollection();
    // Asked when the transaction code calls it, not when the environment is built, so an upload
    // that starts or ends in between is seen. Without a process manager the answer is no.
    env.UploadRunning = [&context] {
        const auto processes = ProcessesOf(context);
        return processes != nullptr && processes->State() == runtime::psUpload;
    };
    env.RepeatTransaction = [&context] {
        if (const auto communication = CommunicationOf(context)) communication->RepeatTransaction();
    };
    return env;
}

// A value that may not go to the device (one loaded from a damaged project, say) is sent by no door: the
// download's check decides for every request built.
void RefuseInputErrors(runtime::DTMContext& context, const std::shared_ptr<clsDataElement>& element)
{
    // A negative write command leaves the element out of this check, as does an element of another
    // class.
    if (!element || element->HARTParamWriteCommand < 0) return;
    const std::vector<runtime::ExchangeFailure> held = DownloadCheck::HeldBack(context, *element);
    if (held.empty()) return;
    // Throwing here ends the build before any request is filled in. Only the first of the failures
    // is named in the message.
    throw platform::VbError(platform::vbErrInvalidProcedureCall, "clsDataModel",
                            "\"" + held.front().element + "\" is not written: " + held.front().reason);
}

}  // namespace

// The pointer owns nothing: it is valid only while the context keeps its state object, and it is
// null when that state does not implement the site interface.
IDataModelSite* DataModelSiteOf(runtime::DTMContext& context)
{
    return dynamic_cast<IDataModelSite*>(context.State().get());
}

// The context's own manager wins over the one registered in ContextServices. Callers here still
// test for null.
std::shared_ptr<runtime::CommunicationManager> CommunicationOf(runtime::DTMContext& context)
{
    if (auto communication = context.Communication()) return communication;
    return runtime::ContextServices::Communication(context);
}

std::shared_ptr<runtime::ProcessManager> ProcessesOf(runtime::DTMContext& context)
{
    if (auto processes = context.Processes()) return processes;
    return runtime::ContextServices::Processes(context);
}

clsDataModel::clsDataModel()
    : m_HartUnits(std::make_unique<runtime::HartUnitTable>()),
      m_DataSetState(std::make_unique<DataSetStateCache>())
{
}

clsDataModel::~clsDataModel() = default;

std::string clsDataModel::DTMName()
{
    return TolvaneVersion().Title;
}

std::string clsDataModel::DTMVendor()
{
    return TolvaneVersion().CompanyName;
}

std::string clsDataModel::DTMVersion()
{
    return TolvaneVersionText();
}

// The date is parsed from the Comments field of the version information. Text that is no date
// gives date 0 instead of an error, which VB shows as 30 December 1899.
Variant clsDataModel::DTMDate()
{
    try {
        return platform::CDate(Variant(TolvaneVersion().Comments));
    } catch (const std::exception&) {
        return Variant::Date(0);
    }
}

std::string clsDataModel::DTMDescriptor()
{
    return TolvaneVersion().FileDescription;
}

const runtime::HartUnitTable& clsDataModel::HartUnits() const
{
    return *m_HartUnits;
}

// The reference ends with the next CreateModel, which replaces the table, so fetch it again
// instead of keeping it.
runtime::HartUnitTable& clsDataModel::HartUnits()
{
    return *m_HartUnits;
}

void clsDataModel::CreateModel(runtime::DTMContext& context)
{
    // Dropped before the new set is built, so that its values are not compared with those stored
    // for the previous one.
    m_Stored.Forget();
    runtime::Dictionary& dictionary = context.Dictionary();
    if (dictionary.Document() == nullptr) dictionary.Load(context, kDictionaryName);
    m_HartUnits = std::make_unique<runtime::HartUnitTable>();
    DataModelHelpers::BuildDataModel(context);
    context.Parameters().SetDataSetState(runtime::dssCreated);
    // The handler captures this model and the context by reference, so both must live as long as
    // the signal can still reach it.
    m_PutBack = context.Parameters().PutBack.Connect(
        [this, &context](const runtime::ParameterCollection::ElementPtr& element) {
            FollowPutBack(element, context);
        });
    if (const auto communication = CommunicationOf(context)) {
        communication->SetCommSetting1(1);
        communication->SetCommSetting2(2);
        communication->SetRetryCount(3);
    }
}

void clsDataModel::SetLanguage(runtime::DTMContext& context, int32_t languageId)
{
    // Only the primary language counts, so regional variants share one id: 0x0407 and 0x0C07 are
    // both German, primary language 0x07, and switching between them does no work.
    const int32_t id = LangSupp::MakeLcid(LangSupp::PrimaryLangId(languageId), 0, 0);
    // Zero stands for no language set yet, so the first call always goes through.
    if (CurrentLanguageId != 0 && CurrentLanguageId == id) return;
    try {
        runtime::Dictionary& dictionary = context.Dictionary();
        if (!dictionary.SelectLanguage(id, false)) {
            // The dictionary is loaded again only when the language can't be selected from what it
            // already holds; the selection is then repeated.
            if (dictionary.Load(context, kDictionaryName)) dictionary.SelectLanguage(id, false);
        }
        ApplyUnitTexts(context);
        LanguageHelpers::TranslateParameters(context);
        CheckLoadedListValues(context);
        // Set last, so a failure in an earlier step leaves the old id in place and a repeated call
        // with the same language tries again instead of returning early.
        CurrentLanguageId = id;
    } catch (const std::exception&) {
        context.ShowError("Error setting LanguageId " + std::to_string(id));
    }
}

void clsDataModel::ApplyUnitTexts(runtime::DTMContext& context)
{
    runtime::Dictionary& dictionary = context.Dictionary();
    const runtime::DictionarySection section = dictionary.Section("units");
    for (int32_t code = kFirstUnitCode; code <= kLastUnitCode; ++code) {
        // The try sits inside the loop so that one unreadable entry costs only its own code; the
        // codes after it still get their texts.
        try {
            runtime::DictionaryEntry entry;
            if (dictionary.FindEntry(section, m_HartUnits->UnitKey(code), entry))
                m_HartUnits->SetUnitText(code, platform::CStr(entry.GetAttribute("text")));
        } catch (const std::exception&) {
            // The code keeps its text.
        }
    }
}

// Runs the follow-ups of one changed element and may be entered again by the changes they cause.
// Each step runs even if an earlier one threw, and the last error is rethrown once the depth is
// back. If both the unit step and the rules throw, the caller gets the error of the rules.
void clsDataModel::DataChanged(const std::shared_ptr<runtime::IPrivateDataElement>& element,
                               runtime::DTMContext& context)
{
    WriteTrace("clsDataModel-DataChanged_Begin", "", context);
    const std::shared_ptr<clsDataElement> da = AsElement(element);
    std::exception_ptr lastError;
    const auto step = [&](auto&& body) {
        try {
            body();
        } catch (...) {
            lastError = std::current_exception();
        }
    };

    ++ChangeDepth;
    step([&] {
        if (!da)
            throw platform::VbError(platform::vbErrTypeMismatch, "clsDataModel",
                                    "No data element of the DTM");
    });
    if (da) {
        // True only for the outermost change: a change from outside enters with depth 1, one
        // caused by it with 2 or more.
        da->FollowFallBack(ChangeDepth == 1);
        step([&] {
            if (da->IsUnit()) da->UpdateUnitDependedParameter(&context);
        });
        step([&] {
            // Coupled copies follow only the outermost change, not the changes it causes.
            if (da->IsCoupled() && ChangeDepth <= 1) da->UpdateCoupledParameter(&context);
        });
        step([&] { DataModelHelpers::ApplyElementChange(da, context, ChangeDepth); });
    }
    --ChangeDepth;
    // Leaves before the validity and stored-value checks below. It also guards them from a null
    // element, because the first step has then recorded an error.
    if (lastError) std::rethrow_exception(lastError);

    runtime::ParameterCollection& parameters = context.Parameters();
    // A cascade is evaluated once, when its outermost change ends. If A changes B, B returns here
    // at depth 1 and skips this, then A returns at 0 and evaluates the finished set.
    if (ChangeDepth == 0) EvaluateDataSetState(parameters);
    // Answers of the device count as well when they differ from what the project holds; values that
    // change by themselves never do.
    if (m_Stored.Counts(*da) && parameters.IsInitialized())
        FollowStoredDataSet(parameters, m_Stored.Follow(*da, context));
    WriteTrace("clsDataModel-DataChanged_End", "", context);
}

void clsDataModel::DataSetChanged(runtime::DTMContext& context)
{
    WriteTrace("clsDataModel-DataSetChanged_Begin", "", context);
    runtime::ParameterCollection& parameters = context.Parameters();
    // The values of the set were expressed in the user units it holds itself.
    VeltrumDataModel_2::RegisterUserUnits(context, *m_HartUnits);
    {
        // Every element is an outermost change; what they announce runs one level deeper.
        const DepthGuard outermost(ChangeDepth);
        for (const auto& item : parameters.Elements()) {
            const std::shared_ptr<clsDataElement> da = AsElement(item);
            if (!da) continue;
            // A whole set that changes (a load, a read, a restore) gives no element a value of its own.
            da->FollowFallBack(false);
            // Device commands take no part in units, coupling or rules; only the fall-back step
            // above reaches them.
            if ((da->ElementMode & ElementMode::DeviceCommand) != 0) continue;
            if (da->IsUnit())
                da->UpdateUnitDependedParameter(&context, clsDataElement::UnitPass::EachThatCan);
            if (da->IsCoupled()) da->UpdateCoupledParameter(&context);
            // Just this one error is passed over. Any other leaves the loop, and the elements
            // after it are not followed.
            try {
                DataModelHelpers::ApplyElementChange(da, context, 1);
            } catch (const UnitNotFollowed&) {
                // A unit its rules chose kept the unit its values are given in; the set goes on.
            }
        }
    }
    EvaluateDataSetState(parameters);
    // Until the collection is initialized, differences from the stored set do not touch
    // DataStatus.
    if (parameters.IsInitialized()) FollowStoredDataSet(parameters, m_Stored.FollowAll(context));
    WriteTrace("clsDataModel-DataSetChanged_End", "", context);
}

void clsDataModel::MarkDataSetChanged(runtime::ParameterCollection& parameters)
{
    auto dataStatus = AsElement(parameters.Item("DataStatus"));
    if (!dataStatus) throw platform::VbError(platform::vbErrTypeMismatch, "clsDataModel", "DataStatus");
    // Returning here also protects the remembered state: with a status of 1, the first call
    // remembers 1 and sets 2, while a second pass without this test would remember 2 and the 1
    // could not be restored.
    if (Equals(dataStatus->TransientValue, kDataStatusChanged)) return;
    m_StateBeforeChange = dataStatus->TransientValue;
    dataStatus->TransientValue = Variant(kDataStatusChanged);
    // Announced after the value is set, so a handler that leads back here finds the changed status
    // and stops at the test above.
    parameters.NotifyChanged(dataStatus, std::string());
}

void clsDataModel::FollowStoredDataSet(runtime::ParameterCollection& parameters, bool differs)
{
    if (differs) {
        MarkDataSetChanged(parameters);
        return;
    }
    // Every value of the person is the project's again (a Read of the same values, an edit taken back).
    auto dataStatus = AsElement(parameters.Find("DataStatus"));
    // Only a changed status is taken back, and only if an earlier one was remembered. With none
    // remembered, the status stays as it is.
    if (!dataStatus || !Equals(dataStatus->TransientValue, kDataStatusChanged) ||
        m_StateBeforeChange.IsEmpty())
        return;
    dataStatus->TransientValue = m_StateBeforeChange;
    parameters.NotifyChanged(dataStatus, std::string());
}

// Handles a value put back after an exchange: it repeats only the stored-value comparison that
// ends DataChanged, without units, coupling, rules or a new validity check.
void clsDataModel::FollowPutBack(const std::shared_ptr<runtime::IPrivateDataElement>& element,
                                 runtime::DTMContext& context)
{
    runtime::ParameterCollection& parameters = context.Parameters();
    const std::shared_ptr<clsDataElement> da = AsElement(element);
    // The built value was the exchange's (an object's header in its write state), never the person's.
    if (da && m_Stored.Counts(*da) && parameters.IsInitialized())
        FollowStoredDataSet(parameters, m_Stored.Follow(*da, context));
}

void clsDataModel::EvaluateDataSetState(runtime::ParameterCollection& parameters)
{
    parameters.SetDataSetState(m_DataSetState->IsInvalid(parameters) ? runtime::dssInvalid
                                                                     : runtime::dssAcceptable);
}

// Checks the elements whose names occur in the loaded bag; secret ones and those absent from it
// are passed over. Validity is evaluated once at the end, when the flags of all checked elements
// are known.
void clsDataModel::CheckLoadedValues(runtime::DTMContext& context, const platform::PropertyBag& bag)
{
    runtime::ParameterCollection& parameters = context.Parameters();
    m_UncheckedListValues.clear();
    for (const auto& item : parameters.Elements()) {
        const std::shared_ptr<clsDataElement> da = AsElement(item);
        if (!da || da->Secret() || !bag.Contains(da->Name)) continue;
        if (m_HartUnits) da->KeepLinesOfValueNotHeld(bag, *m_HartUnits);
        da->CheckLoadedValue(&context);
        // A list without entries can't confirm or reject a value yet, so its name is kept for
        // CheckLoadedListValues.
        if (da->ControlType() == ctltList && da->ValueList().empty())
            m_UncheckedListValues.push_back(da->Name);
    }
    EvaluateDataSetState(parameters);
}

// Second half of the check on loaded values, run by SetLanguage after the parameters are
// translated. Names are looked up afresh, and elements that are gone or hold no value are skipped.
void clsDataModel::CheckLoadedListValues(runtime::DTMContext& context)
{
    if (m_UncheckedListValues.empty()) return;
    runtime::ParameterCollection& parameters = context.Parameters();
    for (const std::string& name : m_UncheckedListValues) {
        const std::shared_ptr<clsDataElement> da = AsElement(parameters.Find(name));
        if (!da || da->TransientValue.IsEmpty() || da->TransientValue.IsNull()) continue;
        // An element that already carries an input error keeps that one; out of range is added
        // only where none is set.
        if ((da->StatusFlags() & StatusBits::InputErrorMask) == 0 && !InValueList(*da, da->TransientValue))
            da->SetStatusFlag(StatusBits::InputOutOfRange);
    }
    // Each load is followed up once: later language changes find the list empty and return at the
    // top.
    m_UncheckedListValues.clear();
    EvaluateDataSetState(parameters);
}

bool clsDataModel::BuildTransactionRequest(runtime::DTMContext& context,
                                           runtime::TransactionRequest& transaction, bool bWrite,
                                           const std::shared_ptr<runtime::IPrivateDataElement>& element)
{
    const HartEnvironment env = EnvironmentOf(context, *m_HartUnits);
    // Reads pass unchecked; a write with held-back values throws here, before the request is
    // touched.
    if (bWrite) RefuseInputErrors(context, AsElement(element));
    return HartTransactions::BuildTransactionRequest(env, transaction, bWrite, element);
}

bool clsDataModel::ReadTransactionResponse(runtime::DTMContext& context,
                                           runtime::TransactionRequest& transaction, bool bWrite,
                                           const std::shared_ptr<runtime::IPrivateDataElement>& element)
{
    return HartTransactions::ReadTransactionResponse(EnvironmentOf(context, *m_HartUnits), transaction,
                                                     bWrite, element, BusyRetryCount);
}

std::optional<Variant> clsDataModel::AnsweredValue(runtime::DTMContext& context,
                                                   const clsDataElement& element)
{
    return HartCoding::AnsweredValue(EnvironmentOf(context, *m_HartUnits), element);
}

}  // namespace tolvane
