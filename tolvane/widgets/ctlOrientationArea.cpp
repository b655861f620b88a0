/*
 * Shows a signal path as rows of block pictures on both sides of a bus picture and ties the
 * control to the DTM while it is in use. Init binds it through gui_, then prepares the parameter
 * site and the texts. Configure, which needs the context and so must come after Init and before
 * PrepareToRelease, hides everything, places the parts by style and shows the chosen blocks; Paint
 * then draws the joining lines from what is visible. Configure also stores corners_ and blocks_,
 * from which a later language change rebuilds captions and tool tips.
 */
#include "tolvane/widgets/ctlOrientationArea.h"

#include <QPainter>
#include <algorithm>

#include "paramix/ctlParamSite.h"
#include "platform/core/VbError.h"
#include "platform/forms/Image.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "runtime/DTMContext.h"
#include "runtime/Dictionary.h"
#include "runtime/GUIManager.h"
#include "tolvane/dtm/LangSupp.h"
#include "tolvane/pagehost/PageHelpers.h"
#include "tolvane/pagehost/TranslateControls.h"
#include "tolvane/pagehost/clsParamLink.h"
#include "tolvane/widgets/TolvanePictures.h"

namespace tolvane {

using platform::ControlKind;
using platform::Twips;
using platform::Variant;

namespace {

constexpr const char* kPictureGroup = "OrientationArea";
constexpr const char* kTrue = "ReturnValue = TRUE";
constexpr const char* kFalse = "ReturnValue = FALSE";

// Enumeration names of the block values 1 to 38, also their picture keys.
constexpr const char* kBlockNames[ctlOrientationArea::kBlockPictures] = {
    "oabim_Calib_H",
    "oabim_Calib_N",
    "oabim_Filter_H",
    "oabim_Filter_N",
    "oabim_Pulse_Freq_A_H",
    "oabim_Pulse_Freq_A_N",
    "oabim_Pulse_Freq_B_H",
    "oabim_Pulse_Freq_B_N",
    "oabim_Pulse_Freq_C_H",
    "oabim_Pulse_Freq_C_N",
    "oabim_Pulse_Freq_D_H",
    "oabim_Pulse_Freq_D_N",
    "oabim_Current_Out_A_H",
    "oabim_Current_Out_A_N",
    "oabim_Current_Out_B_H",
    "oabim_Current_Out_B_N",
    "oabim_Current_Out_C_H",
    "oabim_Current_Out_C_N",
    "oabim_Current_Out_D_H",
    "oabim_Current_Out_D_N",
    "oabim_Digital_Status_Out_a_H",
    "oabim_Digital_Status_Out_A_N",
    "oabim_Digital_Status_Out_b_H",
    "oabim_Digital_Status_Out_B_N",
    "oabim_Digital_Status_Out_C_H",
    "oabim_Digital_Status_Out_C_N",
    "oabim_Digital_Status_Out_d_H",
    "oabim_Digital_Status_Out_D_N",
    "oabim_Scaling_H",
    "oabim_Scaling_N",
    "oabim_Selection_H",
    "oabim_Selection_N",
    "oabim_Selftest_H",
    "oabim_Selftest_N",
    "oabim_Sensor_H",
    "oabim_Sensor_N",
    "oabim_Sum_H",
    "oabim_Sum_N",
};

// Tool-tip keys by pair of values: (value + 1) / 2 - 1 for the values 1 to 38, pulse, current and
// status outputs sharing one key over their four terminals.
std::string PairTextKey(int pair)
{
    // Value 13 gives (13 + 1) / 2 - 1 = 6, "CurrentOutput"; 14 gives the same 6, because 15 / 2 is
    // cut to 7. The index is not checked here: it must be 0 to 18, which BlockTextKey ensures by
    // its range test.
    static constexpr const char* kPairs[] = {"Calibration",
                                             "Filter",
                                             "PulsFreqOutput",
                                             "PulsFreqOutput",
                                             "PulsFreqOutput",
                                             "PulsFreqOutput",
                                             "CurrentOutput",
                                             "CurrentOutput",
                                             "CurrentOutput",
                                             "CurrentOutput",
                                             "StatusOutput",
                                             "StatusOutput",
                                             "StatusOutput",
                                             "StatusOutput",
                                             "Scaling",
                                             "Selection",
                                             "Selftest",
                                             "Sensor",
                                             "Sum"};
    return std::string("ctlOrientationArea_tooltip") + kPairs[pair];
}

// In the order of SpecificLabelText from slt_HART = 1 on; slt_Standard has no entry, hence the "-
// 1" in CornerTextKey.
constexpr const char* kCornerKeys[] = {"HART", "PROFIbus", "PB", "TB", "FB", "AI", "TOT", "FF"};
// Same order as corners_, which Configure fills as left top, right top, right bottom.
// ApplyCornerCaptions pairs the two by index, so neither may be reordered alone.
constexpr const char* kCornerLabels[] = {"lblProcInput", "lblIO", "lblDevice"};

Twips Px(int16_t pixels)
{
    return PixelsToTwips(pixels);
}

platform::FormRow CornerRow(const char* name, Twips left, Twips top, Twips width, const char* caption)
{
    return {ControlKind::Label,
            name,
            -1,
            "",
            left,
            top,
            width,
            255,
            {{"Caption", std::string(caption)},
             {"Font.Name", std::string("Arial")},
             {"Font.Size", 9.0},
             {"Font.Bold", true}}};
}

platform::FormRow BlockRow(int index, int leftPx, int topPx)
{
    // 15 twips to the pixel: a left of 27 becomes 405. The starting size of 675 by 540 twips is 45
    // by 36 pixels, the measures that PlaceBranchLine and Paint count on.
    return {ControlKind::Image, "ImgBlock", index, "", Twips(leftPx * 15), Twips(topPx * 15), 675, 540, {}};
}

platform::FormRow ListRow(const char* name)
{
    return {ControlKind::ImageList, name, -1, "", 0, 0, 0, 0, {{"UseMaskColor", false}}};
}

// The image takes the picture and its size, as an image without Stretch does.
void ShowPicture(platform::Image& image, const platform::ImageList& list, int index)
{
    // The index is 1-based, so the order in which LoadPictures fills a list decides which picture
    // appears.
    const QPixmap& picture = list.Item(Variant(int32_t{index})).Picture;
    image.SetPicture(picture);
    const QSizeF size = picture.deviceIndependentSize();
    image.Move(image.Left(), image.Top(), platform::PxToTwips(qRound(size.width())),
               platform::PxToTwips(qRound(size.height())));
    // Showing is part of the job: a caller that wants the image hidden must hide it after this
    // call, as PlaceAll does with the third arrow.
    image.SetVisible(true);
}

}  // namespace

ctlOrientationArea::ctlOrientationArea() : UserControl("ctlOrientationArea") {}

ctlOrientationArea::~ctlOrientationArea() = default;

const platform::FormTable& ctlOrientationArea::Form() const
{
    static const platform::FormTable table = [] {
        platform::FormTable t = {
            CornerRow("lblProcInput", 120, 120, 1695, "Process input"),
            CornerRow("lblIO", 5640, 120, 1575, "Inputs/outputs"),
            CornerRow("lblDevice", 5640, 1920, 1575, "Device"),
            // Below the blocks, so that a block covers the end of the branch line.
            {ControlKind::Image, "ImgLine", -1, "", 2640, 1440, 855, 735, {}},
        };
        // Pixel positions 54 apart, which leaves 9 pixels between blocks 45 wide. Indexes 0 to 3
        // are the input row, 4 to 8 the upper output row and 9 to 13 the lower one; the placing
        // and painting code relies on this numbering.
        const int inputLefts[] = {27, 81, 135, 189};
        const int outputLefts[] = {272, 326, 380, 434, 488};
        for (int i = 0; i < 4; ++i) t.push_back(BlockRow(i, inputLefts[i], 55));
        for (int i = 0; i < 5; ++i) t.push_back(BlockRow(4 + i, outputLefts[i], 37));
        for (int i = 0; i < 5; ++i) t.push_back(BlockRow(9 + i, outputLefts[i], 86));
        t.push_back({ControlKind::Image, "ImgOBXBus", -1, "", 3570, 240, 450, 1770, {}});
        t.push_back({ControlKind::Image, "ImgArrow", 0, "", 165, 960, 135, 255, {}});
        t.push_back({ControlKind::Image, "ImgArrow", 1, "", 8100, 705, 135, 255, {}});
        t.push_back({ControlKind::Image, "ImgArrow", 2, "", 8100, 1440, 135, 255, {}});
        t.push_back(ListRow("ListImgBlocks"));
        t.push_back(ListRow("ListImgOBXBus"));
        t.push_back(ListRow("ListImgArrows"));
        t.push_back(ListRow("ListImgLines"));
        // Invisible, yet it does the parameter work: locking, updates and validation are passed on
        // to it.
        t.push_back({ControlKind::UserControl,
                     "ctlParamSite1",
                     -1,
                     "",
                     0,
                     0,
                     480,
                     240,
                     {{"Visible", false}},
                     &paramix::ctlParamSite::Create});
        return t;
    }();
    return table;
}

// --- children ---

platform::Image& ctlOrientationArea::ImgBlock(int position) const
{
    return Controls().Get<platform::Image>("ImgBlock", position);
}
platform::Image& ctlOrientationArea::ImgArrow(int index) const
{
    return Controls().Get<platform::Image>("ImgArrow", index);
}
platform::Image& ctlOrientationArea::ImgOBXBus() const
{
    return Controls().Get<platform::Image>("ImgOBXBus");
}
platform::Image& ctlOrientationArea::ImgLine() const
{
    return Controls().Get<platform::Image>("ImgLine");
}
platform::Label& ctlOrientationArea::Corner(const char* name) const
{
    return Controls().Get<platform::Label>(name);
}
paramix::ctlParamSite& ctlOrientationArea::ParamSite() const
{
    return Controls().Get<paramix::ctlParamSite>("ctlParamSite1");
}

// --- keys ---

std::string ctlOrientationArea::BlockTextKey(int32_t value)
{
    // oabim_None and values beyond the last picture give an empty key, which BlockText turns into
    // an empty tool tip without asking the dictionary.
    if (value < 1 || value > kBlockPictures) return {};
    return PairTextKey((value + 1) / 2 - 1);
}

std::string ctlOrientationArea::CornerTextKey(int32_t selection)
{
    if (selection < 1 || selection > 8) return {};
    return std::string("ctlOrientationArea_tooltip") + kCornerKeys[selection - 1];
}

std::string ctlOrientationArea::BlockPictureKey(int32_t value)
{
    if (value < 1 || value > kBlockPictures) return {};
    return kBlockNames[value - 1];
}

// --- life cycle ---

void ctlOrientationArea::Initialize()
{
    Control::SetBackColor(kBackground);
    for (const char* name : kCornerLabels) Corner(name).SetBackColor(kBackground);
    LoadPictures();
}

void ctlOrientationArea::LoadPictures()
{
    auto& blocks = Controls().Get<platform::ImageList>("ListImgBlocks");
    // Added in the order of the enumeration, because ShowBlocks uses the block value itself as the
    // list index. A drawing that cannot be loaded is still passed on as a null picture; skipping
    // it would shift the index of every later block.
    for (const char* key : kBlockNames) blocks.Add(key, TolvanePictures::Load(kPictureGroup, key));
    auto& bus = Controls().Get<platform::ImageList>("ListImgOBXBus");
    for (const char* key : {"oabus_Size125", "oabus_Size150"})
        bus.Add(key, TolvanePictures::Load(kPictureGroup, key));
    Controls()
        .Get<platform::ImageList>("ListImgArrows")
        .Add("oaar_RightArrow", TolvanePictures::Load(kPictureGroup, "oaar_RightArrow"));
    Controls()
        .Get<platform::ImageList>("ListImgLines")
        .Add("oabrs_TopToRight_90_Deg", TolvanePictures::Load(kPictureGroup, "oabrs_TopToRight_90_Deg"));
}

void ctlOrientationArea::Terminate()
{
    // Covers a control that ends without PrepareToRelease: its registration is given up here.
    gui_.TraceWithoutContext("-UserControl_Terminate", "");
    gui_.ReleaseQuietly();
}

void ctlOrientationArea::AmbientChanged(const std::string& propertyName)
{
    // Before Init there is no context, and the language step would end in VbError 91.
    if (propertyName == "LocaleID" && gui_.Initialised())
        InitLanguageDependedControls(LangSupp::PrimaryLangId(Ambient().LocaleID));
}

// --- IDtmActiveXControl ---

bool ctlOrientationArea::Init(const std::string& invokeId, const std::string& functionCall,
                              std::shared_ptr<fdt::IDtm> dtm)
{
    bool result = false;
    try {
        // shared_from_this needs the control to be owned by a shared_ptr already, so Init cannot
        // be called from the constructor.
        if (gui_.Bind(invokeId, dtm, shared_from_this())) {
            InitControls();
            int n = 0;
            for (const auto& child : Controls()) {
                // Children that are DTM controls themselves get an id derived from this one: under
                // "A" the first receives "A.1$" and the second "A.2$". The "$" keeps them from
                // being registered as top-level, and the number counts such children only, not
                // every control on the form.
                if (auto* nested = dynamic_cast<fdt::IDtmActiveXControl*>(child.get()))
                    nested->Init(invokeId + "." + std::to_string(++n) + "$", functionCall, dtm);
            }
            result = true;
        }
    } catch (const std::exception& e) {
        // Nothing taken stays taken: a failed Init leaves the control unregistered.
        gui_.Trace("-IDtmActiveXControl_Init", std::string("Error: ") + e.what());
        // Comes after the error trace, so that the trace can still use the DTM's context if Bind
        // had succeeded.
        gui_.ReleaseQuietly();
    }
    gui_.Trace("-IDtmActiveXControl_Init", result ? kTrue : kFalse);
    return result;
}

bool ctlOrientationArea::PrepareToRelease()
{
    const char* suffix = "-IDtmActiveXControl_PrepareToRelease";
    // A call before Init, or a second one after a release, has nothing to undo and reports
    // success.
    if (!gui_.Initialised()) {
        gui_.TraceWithoutContext(suffix, "m_InvokeId not available-Return Value = TRUE");
        return true;
    }
    // The nested controls are asked before anything of this control is taken down, so a refusal
    // leaves it registered, visible and holding its DTM.
    for (const auto& child : Controls()) {
        auto* nested = dynamic_cast<fdt::IDtmActiveXControl*>(child.get());
        if (nested && !nested->PrepareToRelease()) return false;
    }
    // The parameter site is closed while the DTM is still held, since InitControls gave it the
    // DTM's context. Release must therefore stay last, and the closing trace has to do without the
    // context.
    ExitControls();
    if (Widget()) Widget()->hide();
    gui_.Release();
    gui_.TraceWithoutContext(suffix, "ExitControls successfull-Return Value = TRUE");
    return true;
}

// --- IPrivateGUI ---

bool ctlOrientationArea::CloseGUI()
{
    // Read beforehand, because a successful PrepareToRelease drops the DTM and Initialised would
    // then answer false.
    const bool initialised = gui_.Initialised();
    const bool result = initialised ? PrepareToRelease() : true;
    gui_.Trace("-IPrivateGUI_CloseGUI", initialised ? "successful" : "failed");
    return result;
}

// This call and the next three go straight to the parameter site; pictures, captions and tool tips
// depend on neither the lock nor parameter values.
void ctlOrientationArea::LockStateChanged(bool bLockState)
{
    ParamSite().EnableControls(!bLockState);
}

void ctlOrientationArea::ParameterChanged(const std::shared_ptr<runtime::IPrivateDataElement>& element)
{
    ParamSite().UpdateParameter(element);
}

void ctlOrientationArea::ParameterSetChanged()
{
    ParamSite().UpdateParameterSet();
}

void ctlOrientationArea::ValidateParameters()
{
    ParamSite().ValidateControls();
}

void ctlOrientationArea::SetLanguage(int32_t languageId)
{
    gui_.Trace("-IPrivateGUI_SetLanguage", "");
    InitLanguageDependedControls(languageId);
}

// --- procedures ---

void ctlOrientationArea::InitControls()
{
    gui_.Trace("-InitControls", "");
    runtime::DTMContext& context = gui_.RequireContext();
    // The site gets its context and link first; the lock, language and parameter steps below all
    // work on a site prepared this way.
    ParamSite().InitControls(context, gui_.InvokeId(), std::make_shared<clsParamLink>());
    // Applies a lock that is already in force when the control starts; later changes arrive
    // through LockStateChanged.
    if (context.GUIManager().IsLocked()) ParamSite().EnableControls(false);
    InitLanguageDependedControls(context.GUIManager().LanguageId());
    ParamSite().UpdateParameterSet();
}

bool ctlOrientationArea::ExitControls()
{
    gui_.Trace("-ExitControls", "");
    ParamSite().ExitControls();
    return true;
}

void ctlOrientationArea::InitLanguageDependedControls(int32_t languageId)
{
    gui_.Trace("-InitLanguageDependedControls", "");
    runtime::DTMContext& context = gui_.RequireContext();
    ParamSite().InitLanguageDepended(languageId);
    // Runs before the two Apply steps so that the configured corner captions and the block tool
    // tips have the last word over the general translation.
    TranslateControls(context, gui_.Name() + "_", Controls());
    ApplyCornerCaptions();
    ApplyBlockToolTips();
}

void ctlOrientationArea::ApplyCornerCaptions()
{
    for (size_t i = 0; i < corners_.size(); ++i) {
        // slt_Standard leaves the caption as it is. slt_AIBlock = 6 reads kCornerKeys[5] and asks
        // for "ctlOrientationArea_tooltipAI"; a value outside 0 to 8 has no key and blanks the
        // caption.
        if (corners_[i] != slt_Standard) {
            const std::string key = CornerTextKey(corners_[i]);
            Corner(kCornerLabels[i]).SetCaption(key.empty() ? std::string() : gui_.Text(key));
        }
    }
}

void ctlOrientationArea::ApplyBlockToolTips()
{
    for (int i = 0; i < kBlocks; ++i) {
        try {
            ImgBlock(i).SetToolTipText(BlockText(blocks_[i]));
        } catch (const std::exception&) {
            // One block without its tool tip does not keep the others from theirs.
        }
    }
}

std::string ctlOrientationArea::BlockText(int32_t value) const
{
    const std::string key = BlockTextKey(value);
    return key.empty() ? std::string() : gui_.Text(key);
}

void ctlOrientationArea::Configure(OrientationAreaStyle GeneralStyle, OrientationAreaBranchPos BranchPosition,
                                   SpecificLabelText LeftTopText, SpecificLabelText RightTopText,
                                   SpecificLabelText RightBottomText, const BlockImages& blocks)
{
    // Checked in full before anything changes, so a rejected call leaves the earlier display
    // intact. 0 (no block) to 38 pass.
    for (OrientationAreaBlockImage v : blocks) {
        if (v < oabim_None || v > kBlockPictures)
            throw platform::VbError(35600, "ctlOrientationArea", "Index out of bounds");
    }
    // Fetched ahead of HideAll: without a DTM this throws while the display is still untouched.
    runtime::Dictionary& dictionary = gui_.RequireContext().Dictionary();
    HideAll();
    PlaceAll(GeneralStyle);
    PlaceBranchLine(BranchPosition);
    // Must be set before the language step at the end, which reads corners_ to choose the
    // captions.
    corners_ = {LeftTopText, RightTopText, RightBottomText};
    ShowBlocks(blocks);
    InitLanguageDependedControls(dictionary.LanguageIdOf(dictionary.CurrentLanguage()));
}

// Clears what an earlier Configure left behind. PlaceBranchLine depends on it: for oabrp_None it
// returns without touching the line, which stays hidden only because of this step.
void ctlOrientationArea::HideAll()
{
    for (const char* name : kCornerLabels) Corner(name).SetVisible(false);
    for (int i = 0; i < 3; ++i) ImgArrow(i).SetVisible(false);
    for (int i = 0; i < kBlocks; ++i) {
        ImgBlock(i).SetVisible(false);
        ImgBlock(i).SetToolTipText("");
    }
    ImgOBXBus().SetVisible(false);
    ImgLine().SetVisible(false);
}

void ctlOrientationArea::PlaceAll(OrientationAreaStyle style)
{
    // Any style other than oast_Size125, unlisted values included, gets the large layout.
    const bool small = style == oast_Size125;
    Move(Left(), Top(), Px(560), Px(small ? 125 : 150));
    Corner("lblIO").SetLeft(Px(small ? 400 : 376));
    Corner("lblDevice").SetLeft(Px(small ? 400 : 376));
    Corner("lblProcInput").SetLeft(Px(8));
    // The small style puts the input row and the upper output row at the same height; the large
    // one has them at 55 and 37 pixels. Positions 9 to 13 keep their top of 86 from the form
    // table.
    for (int i = 0; i <= 3; ++i) ImgBlock(i).SetTop(Px(small ? 50 : 55));
    for (int i = 4; i <= 8; ++i) ImgBlock(i).SetTop(Px(small ? 50 : 37));
    // Each arrow sits 10 pixels below the top of its row: 60 for 50, 65 for 55, 47 for 37 and 96
    // for 86. Change a row and its arrow together.
    ImgArrow(0).SetTop(Px(small ? 60 : 65));
    ImgArrow(1).SetTop(Px(small ? 60 : 47));
    if (!small) ImgArrow(2).SetTop(Px(96));
    Corner("lblIO").SetVisible(true);
    Corner("lblProcInput").SetVisible(true);
    Corner("lblDevice").SetVisible(!small);
    const auto& arrows = Controls().Get<platform::ImageList>("ListImgArrows");
    for (int i = 0; i < 3; ++i) ShowPicture(ImgArrow(i), arrows, 1);
    // The loop above has just made all three arrows visible, so the third is hidden again here for
    // the small style.
    ImgArrow(2).SetVisible(!small);
    ShowPicture(ImgOBXBus(), Controls().Get<platform::ImageList>("ListImgOBXBus"), small ? 1 : 2);
}

void ctlOrientationArea::PlaceBranchLine(OrientationAreaBranchPos position)
{
    if (position == oabrp_None) return;
    ImgLine().SetTop(Px(75));
    // The branch position maps to a block index by adding 2: oabrp_AfterBlockImage4 = 2 means
    // block 4, whose left of 272 plus its width of 45 puts the line at 317 pixels. An unlisted
    // position keeps the previous left, and the line is still shown.
    if (position >= oabrp_AfterBlockImage4 && position <= oabrp_AfterBlockImage7)
        ImgLine().SetLeft(ImgBlock(position + 2).Left() + Px(45));
    ShowPicture(ImgLine(), Controls().Get<platform::ImageList>("ListImgLines"), 1);
}

void ctlOrientationArea::ShowBlocks(const BlockImages& blocks)
{
    const auto& pictures = Controls().Get<platform::ImageList>("ListImgBlocks");
    for (int i = 0; i < kBlocks; ++i) {
        const OrientationAreaBlockImage v = blocks[i];
        try {
            // A text that cannot be fetched costs this block its tool tip only; its picture is
            // still shown below.
            ImgBlock(i).SetToolTipText(BlockText(v));
        } catch (const std::exception&) {
        }
        // Remembered so that ApplyBlockToolTips can fetch the text again in another language.
        blocks_[i] = v;
        if (v != oabim_None)
            ShowPicture(ImgBlock(i), pictures, v);
        else
            ImgBlock(i).SetVisible(false);
    }
}

// The signal path behind the pictures: the input row into the bus, the bus into each output row.
void ctlOrientationArea::Paint(QPainter& painter)
{
    if (!ImgOBXBus().Visible()) return;
    auto px = [](Twips t) { return platform::TwipsToPx(t); };
    painter.setPen(QPen(platform::ToQColor(platform::Rgb(57, 115, 188)), 2));
    const platform::Image& bus = ImgOBXBus();
    // 18 pixels is half the height of a 36-pixel block, so the line runs through the middle of the
    // row: a top of 55 gives y = 73.
    const auto rowY = [&](int block) { return px(ImgBlock(block).Top()) + 18; };
    const int busLeft = px(bus.Left());
    const int busRight = px(bus.Left() + bus.Width());
    painter.drawLine(px(ImgArrow(0).Left() + ImgArrow(0).Width()), rowY(0), busLeft, rowY(0));
    painter.drawLine(busRight, rowY(4), px(ImgArrow(1).Left()), rowY(4));
    // The third arrow stands for the lower output row; PlaceAll shows it in the large style only.
    if (!ImgArrow(2).Visible()) return;
    // The lower line begins at the leftmost of the branch line and the visible lower blocks. With
    // the branch at 317 it starts there, or at 272 if block 9 is shown. With neither, start stays
    // at the arrow and the line has no length.
    int start = px(ImgArrow(2).Left());
    if (ImgLine().Visible()) start = px(ImgLine().Left());
    for (int i = 9; i < kBlocks; ++i) {
        if (ImgBlock(i).Visible()) start = std::min(start, px(ImgBlock(i).Left()));
    }
    painter.drawLine(start, rowY(9), px(ImgArrow(2).Left()), rowY(9));
}

}  // namespace tolvane
