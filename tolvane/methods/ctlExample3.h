#pragma once
// The template of a guided method page: five steps shown as pictures and texts, walked with the step
// bar, the DTM-wide running flag claimed on the way into the first step and given back on the way to
// idle, and a release that is refused while a method runs. Two scales with a small harness that sets
// them to entered values.
#include <cstdint>
#include <memory>

#include "runtime/IPrivateProcess.h"
#include "tolvane/methods/WithMethodSteps.h"
#include "tolvane/pages/common/ReleaseTraces.h"

namespace tolvane {

class ctlVelProgBar;

class ctlExample3 final : public WithMethodSteps<DevicePage>,
                          public runtime::IPrivateProcess,
                          public IReleaseTraces {
public:
    static constexpr const char* kProgId = "Tolvane.ctlExample3";
    static constexpr const char* kClsid = "{6F1D3C52-2B7E-4E0A-9C61-0D8B5E3A7F24}";
    static constexpr int16_t kSteps = 5;

    ctlExample3();
    static std::shared_ptr<ctlExample3> Make();

    bool Init(const std::string& invokeId, const std::string& functionCall,
              std::shared_ptr<fdt::IDtm> dtm) override;
    bool PrepareToRelease() override;
    // Its release lines, traced without the context.
    const Texts& ReleaseTraceTexts() const override;
    void ChangeStyleGuideColors() override;
    void ChangeControlsPosition() override;

    // The method pages built on the template receive their completions here; the template does nothing.
    void OnProcessProgress(const std::string&, int32_t, const platform::Variant&) override {}
    void OnProcessFinished(const std::string&, const platform::Variant&) override {}

    ctlVelProgBar& StepBar() const;

protected:
    void Initialize() override;

private:
    void SetStepButtons(bool back, bool next, bool cancel) override;
    void ShowStepPicture(int16_t state) override;
    void SetStepValue(int16_t value) override;
    void OnStepButton(int16_t button);
    void SetScales();

    std::vector<platform::ScopedConnection> events_;
};

}  // namespace tolvane
