/*
 * Lets a test drive the runtime through its interfaces and then check the calls, in order, as
 * lines of text. BoundContext owns the log and a context initialised with the recording model; its
 * Add and Page create elements and pages, point them at that log and register them with the
 * context. On a change notification the model and the pages log first and then run an optional
 * callback, so whatever the callback causes is logged after its trigger. A FakePersist is
 * constructed by the test itself, with the log it should write to.
 */
#pragma once
// Small stand-ins for the parts the runtime calls: a data element, a data model and a page that
// record what happened to them in one shared log.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/PropertyBag.h"
#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "runtime/GUIManager.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/IPrivateDataModel.h"
#include "runtime/IPrivateGUI.h"
#include "runtime/IPrivatePersist.h"
#include "runtime/ParameterCollection.h"

namespace runtime::test {

using Log = std::vector<std::string>;

class FakeElement : public IPrivateDataElement {
public:
    explicit FakeElement(std::string name, int32_t mode = 144) : name_(std::move(name)), mode_(mode) {}

    std::string GetName() const override { return name_; }
    void LetName(const std::string& v) override { name_ = v; }
    // Value type, length, status flags and nesting level read as 0 whatever was set, since their
    // setters drop the argument; the name and the mode are kept.
    int32_t GetValueType() const override { return 0; }
    void LetValueType(int32_t) override {}
    int32_t GetValueTypeLength() const override { return 0; }
    void LetValueTypeLength(int32_t) override {}
    int32_t GetStatusFlags() const override { return 0; }
    void LetStatusFlags(int32_t) override {}
    int32_t GetElementMode() const override { return mode_; }
    void LetElementMode(int32_t v) override { mode_ = v; }
    platform::Variant GetTransientValue() const override { return transient; }
    void LetTransientValue(const platform::Variant& v) override { transient = v; }
    // Persistent and device values are not stored either, so the transient value is the one a test
    // can follow.
    platform::Variant GetPersistentValue() const override { return {}; }
    void LetPersistentValue(const platform::Variant&) override {}
    platform::Variant GetDeviceValue() const override { return {}; }
    void LetDeviceValue(const platform::Variant&) override {}
    bool InitNew(DTMContext*, const platform::Variant&) override
    {
        // Replaces whatever the transient value was, so a test sets initial before the runtime
        // initialises the element.
        transient = initial;
        if (log) log->push_back("InitNew " + name_);
        return true;
    }
    bool ReadFromPropBag(platform::PropertyBag& bag, DTMContext*) override
    {
        // Fails before touching anything: the transient value stays as it was and no Read line
        // appears in the log.
        if (failLoad) return false;
        transient = bag.ReadProperty(name_);
        if (log) log->push_back("Read " + name_);
        return true;
    }
    bool WriteToPropBag(platform::PropertyBag& bag, DTMContext*) override
    {
        // Stored under the current name, the key ReadFromPropBag looks up, so a rename between the
        // two would miss the value. Writing leaves no line in the log.
        bag.WriteProperty(name_, transient);
        return true;
    }
    // The XML methods report success without reading or changing the node.
    bool ReadFromDtmVariable(pugi::xml_node, DTMContext*) override { return true; }
    bool WriteToDtmVariable(pugi::xml_node, DTMContext*) override { return true; }
    bool WriteToDocVariable(pugi::xml_node, DTMContext*) override { return true; }
    bool IsUploadParam(DTMContext*) const override { return true; }
    bool IsDownloadParam(DTMContext*) const override { return true; }
    bool IsDeviceCommand(DTMContext*) const override { return false; }
    int32_t GetNestProcessLevel() const override { return 0; }
    void LetNestProcessLevel(int32_t) override {}

    platform::Variant transient;
    platform::Variant initial;
    bool failLoad = false;
    // Not owned and may be null, in which case the element works but records nothing;
    // BoundContext::Add sets it.
    Log* log = nullptr;

private:
    std::string name_;
    int32_t mode_;
};

class FakeDataModel : public IPrivateDataModel {
public:
    explicit FakeDataModel(Log& log) : log_(log) {}

    std::string DTMName() override { return "Fake"; }
    std::string DTMVendor() override { return "Fake"; }
    std::string DTMVersion() override { return "1.0.0"; }
    platform::Variant DTMDate() override { return platform::Variant::Date(0); }
    std::string DTMDescriptor() override { return "Fake"; }
    void CreateModel(DTMContext&) override { log_.push_back("CreateModel"); }
    void SetLanguage(DTMContext&, int32_t id) override
    {
        log_.push_back("Model.SetLanguage " + std::to_string(id));
    }
    void DataChanged(const std::shared_ptr<IPrivateDataElement>& e, DTMContext& c) override
    {
        log_.push_back("DataChanged " + e->GetName());
        // An empty std::function throws when called, hence the test first.
        if (onDataChanged) onDataChanged(e, c);
    }
    void DataSetChanged(DTMContext& c) override
    {
        // Records the collection's state at the moment of the call, which shows whether the
        // notification came before or after initialisation: the line ends in 1 or 0.
        log_.push_back(std::string("DataSetChanged initialized=") +
                       (c.Parameters().IsInitialized() ? "1" : "0"));
    }
    // Both transaction methods return false and leave the request untouched, so this model never
    // supplies a transaction.
    bool BuildTransactionRequest(DTMContext&, TransactionRequest&, bool,
                                 const std::shared_ptr<IPrivateDataElement>&) override
    {
        return false;
    }
    bool ReadTransactionResponse(DTMContext&, TransactionRequest&, bool,
                                 const std::shared_ptr<IPrivateDataElement>&) override
    {
        return false;
    }

    std::function<void(const std::shared_ptr<IPrivateDataElement>&, DTMContext&)> onDataChanged;

private:
    Log& log_;
};

class FakePage : public IPrivateGUI {
public:
    FakePage(std::string name, Log& log) : name_(std::move(name)), log_(log) {}

    bool CloseGUI() override
    {
        log_.push_back(name_ + ".CloseGUI");
        // The attempt is logged even when closes is false and the page refuses.
        return closes;
    }
    void LockStateChanged(bool b) override { log_.push_back(name_ + ".LockStateChanged " + (b ? "1" : "0")); }
    void ParameterChanged(const std::shared_ptr<IPrivateDataElement>& e) override
    {
        log_.push_back(name_ + ".ParameterChanged " + e->GetName());
        if (onParameterChanged) onParameterChanged(e);
    }
    void ParameterSetChanged() override { log_.push_back(name_ + ".ParameterSetChanged"); }
    void ValidateParameters() override { log_.push_back(name_ + ".ValidateParameters"); }
    void SetLanguage(int32_t id) override { log_.push_back(name_ + ".SetLanguage " + std::to_string(id)); }

    bool closes = true;
    std::function<void(const std::shared_ptr<IPrivateDataElement>&)> onParameterChanged;

private:
    std::string name_;
    Log& log_;
};

// Keeps one setting under a key made from its name, so several can share a bag. With the name P, a
// write stores "kept" under P.Setting, and reading that bag back logs "P.Read kept".
class FakePersist : public IPrivatePersist {
public:
    FakePersist(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    void InitNew(DTMContext*) override { log_.push_back(name_ + ".InitNew"); }
    void ReadFromPropBag(const platform::PropertyBag& bag) override
    {
        log_.push_back(name_ + ".Read " + platform::CStr(bag.ReadProperty(name_ + ".Setting")));
    }
    void WriteToPropBag(platform::PropertyBag& bag) override
    {
        bag.WriteProperty(name_ + ".Setting", platform::Variant("kept"));
        log_.push_back(name_ + ".Write");
    }

private:
    std::string name_;
    Log& log_;
};

// A context bound to a recording data model.
struct BoundContext {
    // Declared before the model, which takes a reference to it on construction; members are
    // destroyed in reverse order, so the log also outlives the context and the model held here.
    Log log;
    std::shared_ptr<FakeDataModel> model = std::make_shared<FakeDataModel>(log);
    DTMContext context;

    BoundContext() { context.Init(nullptr, model, nullptr, nullptr); }

    std::shared_ptr<FakeElement> Add(const std::string& name, int32_t mode = 144)
    {
        auto e = std::make_shared<FakeElement>(name, mode);
        // Set before the element joins the collection, so that no call from then on goes
        // unrecorded.
        e->log = &log;
        context.Parameters().Add(e);
        return e;
    }
    std::shared_ptr<FakePage> Page(const std::string& name, const std::string& invokeId)
    {
        auto p = std::make_shared<FakePage>(name, log);
        context.GUIManager().RegisterGUI(invokeId, p, true);
        return p;
    }
};

}  // namespace runtime::test
