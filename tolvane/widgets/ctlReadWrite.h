#pragma once
// The read/write control of a parameter page: Read and Write ask the page for the data elements
// (CollectReadParameters, CollectWriteParameters) and carry the requests out against the device
// through the runtime. The values read reach the page through the runtime's change notices;
// ReadCompleted and WriteCompleted follow once the exchange has ended. Its own buttons do the same
// as ReadParameter and WriteParameter; while disabled, busy or not set up it starts nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Variant.h"
#include "platform/forms/UserControl.h"
#include "runtime/HartExchange.h"
#include "runtime/RequestList.h"

namespace runtime {
class DTMContext;
class RequestList;
}  // namespace runtime

namespace tolvane {

class ctlReadWrite : public platform::UserControl {
public:
    static constexpr const char* kProgId = "Tolvane.ctlReadWrite";
    static constexpr const char* kClsid = "{0B7D4E61-93A2-4C58-8F1E-5D2C7A6B3E90}";

    ctlReadWrite();
    ~ctlReadWrite() override;
    static std::shared_ptr<platform::Control> Create();
    static std::shared_ptr<ctlReadWrite> Make() { return std::make_shared<ctlReadWrite>(); }

    // The page's context; the control holds it until ExitControl.
    void Init(runtime::DTMContext& context);
    // True: the control keeps its share of the connection between exchanges; False: it gives it
    // back after each one.
    bool AutoConnect() const { return autoConnect_; }
    void SetAutoConnect(bool value);
    void EnableControl(bool bEnable);
    bool ControlEnabled() const { return enabled_; }
    void SetLanguage(int32_t languageId);
    // True when the exchange started, or when the page named nothing to read or write.
    bool ReadParameter();
    bool WriteParameter();
    // Stops a running exchange (no completion follows), gives the connection back and forgets the
    // context.
    void ExitControl();
    // Ends a running exchange without its completion, telling how far it came; the control stays
    // usable. What its requests built goes back at once. True when one ran.
    bool Stop();

    bool IsInitialized() const { return context_ != nullptr; }
    bool IsBusy() const { return busy_; }
    // What the last exchange did not get through; empty after a success.
    const std::vector<runtime::ExchangeFailure>& LastFailures() const { return failures_; }

    // Events, in the order of the control's event interface.
    platform::Event<runtime::RequestList&, platform::Variant&> CollectReadParameters;
    platform::Event<runtime::RequestList&, platform::Variant&> CollectWriteParameters;
    platform::Event<const std::string&, const platform::Variant&> WriteCompleted;
    platform::Event<const std::string&, const platform::Variant&> ReadCompleted;

protected:
    const platform::FormTable& Form() const override;
    void Initialize() override;
    void Resize() override;
    void Terminate() override;

private:
    class Completion;

    bool Run(bool bWrite);
    void Progressed(const std::string& invokeId);
    void Finished(const std::string& invokeId, const platform::Variant& extra);
    bool Refuse(const std::string& reason);
    void ReportFailures();
    void ReportStopped(const runtime::RequestList::Stopped& stopped);
    void ShowState(const std::string& key);
    void ShowRunning(const std::string& text);
    // "Writing... 3 of 22" while requests remain.
    void ShowProgress();
    void ApplyEnabled();
    std::string Text(const std::string& key) const;

    runtime::DTMContext* context_ = nullptr;
    std::unique_ptr<runtime::RequestList> list_;
    std::shared_ptr<Completion> completion_;
    std::vector<platform::ScopedConnection> buttons_;
    std::vector<runtime::ExchangeFailure> failures_;
    bool autoConnect_ = false;
    bool enabled_ = true;
    bool busy_ = false;
    bool writing_ = false;
    bool holdsConnection_ = false;
    size_t done_ = 0;       // requests of the running exchange done
    std::string running_;  // what the host's info line shows of it
};

}  // namespace tolvane
