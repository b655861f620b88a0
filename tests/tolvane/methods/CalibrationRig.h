#pragma once
// The built Corvex data set on a scripted channel (see ParamLinkRig), a device script that answers
// the calibration-start object and the delayed-response record, and a page stand-in that records
// what the delayed-calibration protocol shows. The data set is built once per executable.
#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/VbConv.h"
#include "runtime/GUIManager.h"
#include "tolvane/datamodel/DataModelHelpers.h"
#include "tolvane/methods/DelayedCalibration.h"
#include "tolvane/methods/DelayedCalibrationElements.h"
#include "tolvane/pagehost/ParamLinkRig.h"

namespace methodtest {

inline constexpr const char* kStartObject = "s1105_12_leitfaehigkeitkal/";
inline constexpr const char* kResultElement = "p33145_32_elektrodenfaktor/p33145_32_elektrodenfaktor";
inline constexpr const char* kCountElement = "s1105_12_leitfaehigkeitkal/p1117_12_anzahlkalwerte";

inline tolvane::DelayedCalibrationSetup ElectrodeFactorSetup()
{
    tolvane::DelayedCalibrationSetup setup;
    setup.pageName = "Calib_EF_electr_factor";
    setup.startObject = kStartObject;
    setup.objectNumber = 1105;
    setup.subNumber = 13;
    setup.resultMember = "p1116_12_kalrueckgabewert";
    setup.countMember = "p1117_12_anzahlkalwerte";
    setup.resultElement = kResultElement;
    setup.unitElement = "Length_Unit";
    setup.waitingState = 1;
    setup.resultState = 2;
    return setup;
}

// The device's side (object memory images, least significant byte first): the start answer's control byte and
// delay, then `runningPolls` answers "running" before the done status (never, with `neverDone`).
struct CalibrationScript {
    uint8_t control = 0x01;
    uint16_t delayTenths = 125;
    int runningPolls = 3;
    bool neverDone = false;
    uint8_t runningStatus = 128;
    uint8_t doneStatus = 64;
    float result = 0.0031f;
    int16_t values = 10;
    // Record reads are left unanswered (the exchange then ends without an answer).
    bool silentPolls = false;
    int starts = 0;
    int polls = 0;

    std::string Answer(const fdt::HartRequest& r)
    {
        using runtime::exchangetest::ScriptedChannel;
        if (r.commandNumber == 128) {
            ++starts;
            return ScriptedChannel::Ok(128, {0x04, 0x51, 13, control, 6, Low(delayTenths), High(delayTenths),
                                             0, 0, Low(values), High(values)});
        }
        if (r.commandNumber == 131) {
            if (silentPolls) return {};
            const bool done = !neverDone && polls++ >= runningPolls;
            std::vector<uint8_t> data{done ? doneStatus : runningStatus, 0x04, 0x51, 13, 1, 6, 0, 0};
            const auto bits = std::bit_cast<uint32_t>(result);
            for (int shift = 0; shift < 32; shift += 8) data.push_back(static_cast<uint8_t>(bits >> shift));
            data.push_back(Low(values));
            data.push_back(High(values));
            return ScriptedChannel::Ok(131, data);
        }
        return ScriptedChannel::Ok(r.commandNumber, {});
    }

private:
    static uint8_t High(int v) { return static_cast<uint8_t>((v >> 8) & 0xFF); }
    static uint8_t Low(int v) { return static_cast<uint8_t>(v & 0xFF); }
};

// The page as the protocol sees it; it records the lock state at every change of state.
class RecordingHost : public tolvane::IDelayedCalibrationHost {
public:
    explicit RecordingHost(runtime::DTMContext& context) : context_(&context) {}

    int16_t MethodState() const override { return state; }
    void ChangeState(int16_t newState) override
    {
        states.push_back(newState);
        lockedAtState.push_back(context_->GUIManager().IsLocked());
        state = newState;
    }
    void ShowProgress(const tolvane::CalibrationProgress& p) override { progress.push_back(p); }
    void ShowSecondsLeft(const std::string& text) override { secondsText = text; }
    void SetMousePointer(int16_t pointer) override { this->pointer = pointer; }
    void CalibrationFailed() override { ++failures; }

    int16_t state = 1;
    std::vector<int16_t> states;
    std::vector<bool> lockedAtState;
    std::vector<tolvane::CalibrationProgress> progress;
    std::string secondsText;
    int16_t pointer = 0;
    int failures = 0;

private:
    runtime::DTMContext* context_;
};

// The built data set with its channel; the device script is replaced per test.
struct CalibrationRig : paramlinktest::ModelRig {
    CalibrationRig()
    {
        channel->answer = [this](const fdt::HartRequest& r) { return script.Answer(r); };
        // The electrode-factor page defines its result element itself.
        tolvane::DataModelHelpers::AddDataElement(context.Parameters(), kResultElement,
                                                  platform::Variant(1.0f), 8, -1);
        communication->Connect();
        services.dispatcher->RunAll();
    }

    // Back to a connected, unlocked data set without calibration elements or messages.
    void Reset()
    {
        if (!communication->IsConnected()) communication->Connect();
        services.dispatcher->RunAll();
        script = CalibrationScript{};
        context.GUIManager().SetLockState(false);
        services.messageBox->calls.clear();
        services.sleep->calls.clear();
        Element(kResultElement)->TransientValue = platform::Variant(1.0f);
        tolvane::DelayedCalibrationElements::Remove(context, ElectrodeFactorSetup());
        SetMethodClaimed(true);
    }
    void SetMethodClaimed(bool claimed)
    {
        Element("IsMethodRunning")->TransientValue = platform::Variant(claimed);
    }

    // The context as the pages hold it (the rig owns it).
    const std::shared_ptr<runtime::DTMContext>& Shared() const { return shared; }
    std::vector<std::string> Prompts() const
    {
        std::vector<std::string> prompts;
        for (const auto& call : services.messageBox->calls) prompts.push_back(call.prompt);
        return prompts;
    }
    std::string Text(const std::string& key)
    {
        return platform::CStr(context.Dictionary().GetText("common_use", key, "text"));
    }
    bool Has(const std::string& name) { return context.Parameters().Find(name) != nullptr; }

    CalibrationScript script;
    std::shared_ptr<runtime::DTMContext> shared{&context, [](runtime::DTMContext*) {}};
};

}  // namespace methodtest
