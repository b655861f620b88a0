#pragma once
// The signal-chain diagram at the foot of a device page: the process-input blocks, the OBX bus and the
// output blocks, the page's own block highlighted, each block with a translated tool tip. A nested user
// interface of its page; the page calls Configure between Init and PrepareToRelease.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/forms/UserControl.h"
#include "runtime/IPrivateGUI.h"
#include "runtime/fdt/IDtmActiveXControl.h"
#include "tolvane/widgets/NestedGui.h"
#include "tolvane/widgets/OrientationAreaEnums.h"

namespace platform {
class Image;
class Label;
}  // namespace platform
namespace paramix {
class ctlParamSite;
}

namespace tolvane {

class ctlOrientationArea : public platform::UserControl,
                           public fdt::IDtmActiveXControl,
                           public runtime::IPrivateGUI,
                           public std::enable_shared_from_this<ctlOrientationArea> {
public:
    static constexpr const char* kProgId = "Tolvane.ctlOrientationArea";
    static constexpr const char* kClsid = "{5E1A7C42-93B0-4D6F-8A2E-7B4C19D3E605}";
    static constexpr int kBlocks = 14;
    static constexpr int kBlockPictures = 38;
    static constexpr platform::OleColor kBackground = platform::Rgb(216, 233, 245);

    using BlockImages = std::array<OrientationAreaBlockImage, kBlocks>;

    ctlOrientationArea();
    ~ctlOrientationArea() override;
    static std::shared_ptr<platform::Control> Create() { return std::make_shared<ctlOrientationArea>(); }
    static platform::ComObjectPtr Make() { return std::make_shared<ctlOrientationArea>(); }

    // Rebuilds the whole diagram. A block value outside 0 to 38 raises VbError 35600 before anything
    // changes; outside Init and PrepareToRelease VbError 91 (no context for the texts).
    void Configure(OrientationAreaStyle GeneralStyle, OrientationAreaBranchPos BranchPosition,
                   SpecificLabelText LeftTopText = slt_Standard,
                   SpecificLabelText RightTopText = slt_Standard,
                   SpecificLabelText RightBottomText = slt_Standard, const BlockImages& blocks = {});

    // --- IDtmActiveXControl ---
    bool Init(const std::string& invokeId, const std::string& functionCall,
              std::shared_ptr<fdt::IDtm> dtm) override;
    bool PrepareToRelease() override;
    // --- IPrivateGUI ---
    bool CloseGUI() override;
    void LockStateChanged(bool bLockState) override;
    void ParameterChanged(const std::shared_ptr<runtime::IPrivateDataElement>& element) override;
    void ParameterSetChanged() override;
    void ValidateParameters() override;
    void SetLanguage(int32_t languageId) override;

    // --- for the page and tests ---
    const std::string& InvokeId() const { return gui_.InvokeId(); }
    OrientationAreaBlockImage BlockValue(int position) const { return blocks_.at(position); }
    platform::Image& ImgBlock(int position) const;
    platform::Image& ImgArrow(int index) const;
    platform::Image& ImgOBXBus() const;
    platform::Image& ImgLine() const;
    platform::Label& Corner(const char* name) const;
    paramix::ctlParamSite& ParamSite() const;

    // The dictionary key of a block's tool tip and of a corner caption; empty for none.
    static std::string BlockTextKey(int32_t value);
    static std::string CornerTextKey(int32_t selection);
    // The picture key of a block value (its enumeration name).
    static std::string BlockPictureKey(int32_t value);

protected:
    const platform::FormTable& Form() const override;
    void Initialize() override;
    void Paint(QPainter& painter) override;
    void Terminate() override;
    void EnterFocus() override { gui_.EnterFocus(); }
    void ExitFocus() override { gui_.ExitFocus(); }
    void AmbientChanged(const std::string& propertyName) override;

private:
    void InitControls();
    void InitLanguageDependedControls(int32_t languageId);
    bool ExitControls();
    void HideAll();
    void PlaceAll(OrientationAreaStyle style);
    void PlaceBranchLine(OrientationAreaBranchPos position);
    void ShowBlocks(const BlockImages& blocks);
    std::string BlockText(int32_t value) const;
    void ApplyCornerCaptions();
    void ApplyBlockToolTips();
    void LoadPictures();

    NestedGui gui_{"ctlOrientationArea"};
    BlockImages blocks_{};
    std::array<SpecificLabelText, 3> corners_{};
};

}  // namespace tolvane
