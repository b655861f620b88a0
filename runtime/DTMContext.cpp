/*
 * Holds one DTM's shared parts and runs the data set's life cycle through them: initialising,
 * loading and saving go through the parameter elements first and the registered persist objects
 * after them. While a set is being filled its initialised flag is down, and the modification state
 * is cleared once the work gets through. Message boxes pass through here too, so that forbidden
 * dialogs are recorded and answered instead of shown.
 */
#include "runtime/DTMContext.h"

#include "platform/core/IMessageBox.h"
#include "platform/core/LibraryFolder.h"
#include "platform/core/Services.h"
#include "platform/core/VbError.h"
#include "runtime/DeviceTypeInfo.h"
#include "runtime/Dictionary.h"
#include "runtime/GUIManager.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/IPrivatePersist.h"
#include "runtime/ParameterCollection.h"
#include "runtime/UserInfo.h"
#include "runtime/XMLHelper.h"

namespace runtime {

namespace {

constexpr const char* kSource = "DTMContext";

// Marks the data set as being loaded and restores the flag however the load ends.
class LoadingGuard {
public:
    explicit LoadingGuard(ParameterCollection& p) : p_(p) { p_.SetInitialized(false); }
    ~LoadingGuard()
    {
        // Without Done, as when an exception ends the load, the set gets back the flag it had
        // before.
        if (!done_) p_.SetInitialized(wasInitialized_);
    }
    void Done()
    {
        done_ = true;
        p_.SetInitialized(true);
    }

private:
    ParameterCollection& p_;
    // Read before the constructor body lowers the flag, because member initialisers run first; it
    // must stay declared after p_, which it uses.
    bool wasInitialized_ = p_.IsInitialized();
    bool done_ = false;
};

}  // namespace

// The collection and the GUI manager receive this context while the members after them are not yet
// built, so their constructors may keep the reference but not reach for those parts.
DTMContext::DTMContext()
    : parameters_(std::make_unique<ParameterCollection>(*this)),
      guiManager_(std::make_unique<runtime::GUIManager>(*this)),
      dictionary_(std::make_unique<runtime::Dictionary>()),
      xmlHelpers_(std::make_unique<XMLHelper>()),
      userInfo_(std::make_unique<runtime::UserInfo>()),
      deviceType_(std::make_shared<DeviceTypeInfo>())
{
}

// Defaulted here because the unique_ptr members need complete types, which the header only
// declares.
DTMContext::~DTMContext() = default;

void DTMContext::Init(const std::shared_ptr<platform::ComObject>& dtm,
                      const std::shared_ptr<IPrivateDataModel>& dataModel,
                      const std::shared_ptr<platform::ComObject>& connectionValidator,
                      const std::shared_ptr<IPrivateFunctions>& functionManager)
{
    if (bound_)
        throw platform::VbError(platform::vbErrInvalidProcedureCall, kSource,
                                "The DTM context is already initialised");
    dtm_ = dtm;
    dataModel_ = dataModel;
    connectionValidator_ = connectionValidator;
    functionManager_ = functionManager;
    bound_ = true;
}

void DTMContext::SetDeviceType(std::shared_ptr<DeviceTypeInfo> deviceType)
{
    if (!deviceType)
        throw platform::VbError(platform::vbErrObjectNotSet, kSource, "SetDeviceType: no device type given");
    deviceType_ = std::move(deviceType);
}

void DTMContext::ShowError(const std::string& text)
{
    MessageBox(text, platform::vbOKOnly | platform::vbCritical);
}

int DTMContext::MessageBox(const std::string& prompt, int buttons, const std::string& title,
                           const std::string& /*helpFile*/, int32_t /*helpContext*/)
{
    if (!privateDialogEnabled_) {
        suppressed_.push_back(prompt);
        return platform::MsgBoxDefaultAnswer(buttons);
    }
    return platform::Services::Current().MessageBox().Show(prompt, buttons, title);
}

int DTMContext::MessageBox(const platform::ListedMessage& message, int buttons)
{
    if (!privateDialogEnabled_) {
        suppressed_.push_back(platform::ListedText(message));
        return platform::MsgBoxDefaultAnswer(buttons);
    }
    return platform::Services::Current().MessageBox().ShowListed(message, buttons);
}

void DTMContext::AddPersistObject(const std::shared_ptr<IPrivatePersist>& object, const std::string& key)
{
    if (!object)
        throw platform::VbError(platform::vbErrObjectNotSet, kSource, "AddPersistObject: no object given");
    // Keys are compared exactly, and the vector keeps the registration order in which objects are
    // later loaded and saved.
    for (const auto& p : persist_) {
        if (p.key == key) {
            throw platform::VbError(457, kSource,
                                    "AddPersistObject: the key \"" + key + "\" is already registered");
        }
    }
    persist_.push_back(PersistEntry{key, object});
}

std::vector<std::string> DTMContext::PersistKeys() const
{
    std::vector<std::string> keys;
    for (const auto& p : persist_) keys.push_back(p.key);
    return keys;
}

void DTMContext::InitNewDataSet()
{
    LoadingGuard loading(*parameters_);
    for (const auto& e : parameters_->Elements()) e->InitNew(this, {});
    for (const auto& p : persist_) p.object->InitNew(this);
    parameters_->SetModificationState(0);
    loading.Done();
}

void DTMContext::ReadFromPropBag(platform::PropertyBag& bag)
{
    std::vector<std::string> failed;
    {
        LoadingGuard loading(*parameters_);
        // Read into a fresh object so that a bag without a device type leaves the current one in
        // place; done first, so elements given this context already find the new type.
        auto stored = std::make_shared<DeviceTypeInfo>();
        if (stored->ReadFromPropBag(bag)) deviceType_ = std::move(stored);
        for (const auto& e : parameters_->Elements()) {
            // An element that says why it refused its entries is named with its reason.
            std::string reason;
            // An element that returns false is listed by name only, while a VbError adds its
            // description; either way the loop goes on to the next element.
            try {
                if (e->ReadFromPropBag(bag, this)) continue;
            } catch (const platform::VbError& error) {
                if (!error.Description().empty()) reason = ": " + error.Description();
            } catch (const std::exception&) {
            }
            failed.push_back(e->GetName() + reason);
        }
        for (const auto& p : persist_) p.object->ReadFromPropBag(bag);
        parameters_->SetModificationState(0);
        loading.Done();
    }
    // Announced after the guard's scope, so listeners find the set initialised; the state is
    // cleared again afterwards because their reactions may have modified it.
    parameters_->NotifySetChanged({});
    parameters_->SetModificationState(0);
    if (!failed.empty()) {
        std::string names;
        // With 23 failures the message gives the count 23, the first 20 names and then ", ...";
        // the elements that did load stay loaded.
        for (size_t i = 0; i < failed.size() && i < 20; ++i) names += (i ? ", " : "") + failed[i];
        if (failed.size() > 20) names += ", ...";
        throw platform::VbError(
            platform::vbErrInvalidProcedureCall, kSource,
            std::to_string(failed.size()) + " parameter(s) could not be loaded: " + names);
    }
}

void DTMContext::WriteToPropBag(platform::PropertyBag& bag)
{
    for (const auto& e : parameters_->Elements()) {
        // The first element that fails ends the save, leaving the bag partly filled and the
        // modification state as it was.
        if (!e->WriteToPropBag(bag, this)) {
            throw platform::VbError(platform::vbErrInvalidProcedureCall, kSource,
                                    "The parameter \"" + e->GetName() + "\" could not be saved");
        }
    }
    for (const auto& p : persist_) p.object->WriteToPropBag(bag);
    deviceType_->WriteToPropBag(bag);
    parameters_->SetModificationState(0);
}

std::filesystem::path DTMContext::DataFolder() const
{
    if (!dataFolder_.empty()) return dataFolder_;
    // Only its address matters: it lies inside this library and so lets the platform find the
    // library's folder.
    static const int anchor = 0;
    return platform::LibraryFolder(&anchor);
}

}  // namespace runtime
