/*
 * Shows four symbols in a row of picture boxes and swaps the drawing in each between two image
 * lists, one with the normal and one with the disabled pictures. Initialize fills both lists, then
 * looks the boxes up once and keeps plain pointers to them, so it has to run before any accessor,
 * and Terminate ends their use. One index counted from 1 picks the box, the picture in the list
 * and the remembered enabled flag; Slot turns it into the array index. The group methods measure
 * and size the boxes together.
 */
#include "wayfell/panes/status/ctlStatusBarNamurIcons.h"

#include "platform/core/VbError.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/PictureBox.h"
#include "wayfell/panes/status/StatusPictures.h"

namespace wayfell {

namespace {

using platform::ControlKind;

// Twips counted between neighbouring boxes in the width sums; four boxes have three gaps, 15 twips
// in all.
constexpr float kGap = 5;
constexpr int kBoxes = 4;

// Picture i of each list belongs to StateSymbolConstants value i.
const std::vector<std::string> kSymbols = {"sscOk", "sscMaintenance", "sscFuncTest", "sscFailure"};

// Keeps the order of kSymbols, so one index finds the same symbol in both lists: "sscOk" and
// "sscOkDisabled" are both picture 1.
std::vector<std::string> DisabledSymbols()
{
    std::vector<std::string> keys;
    for (const auto& k : kSymbols) keys.push_back(k + "Disabled");
    return keys;
}

}  // namespace

ctlStatusBarNamurIcons::ctlStatusBarNamurIcons() : UserControl("ctlStatusBarNamurIcons") {}

std::shared_ptr<platform::Control> ctlStatusBarNamurIcons::Create()
{
    return std::make_shared<ctlStatusBarNamurIcons>();
}

const platform::FormTable& ctlStatusBarNamurIcons::Form() const
{
    using platform::vbMenuBar;
    using platform::vbWindowText;
    static const platform::FormTable table = {
        {ControlKind::PictureBox,
         "picNamur1",
         -1,
         "",
         0,
         0,
         240,
         240,
         {{"BackColor", int32_t(vbMenuBar)}, {"ForeColor", int32_t(vbWindowText)}}},
        {ControlKind::PictureBox,
         "picNamur2",
         -1,
         "",
         315,
         0,
         240,
         240,
         {{"BackColor", int32_t(vbMenuBar)}, {"ForeColor", int32_t(vbWindowText)}}},
        {ControlKind::PictureBox,
         "picNamur3",
         -1,
         "",
         630,
         0,
         240,
         240,
         {{"BackColor", int32_t(vbMenuBar)}, {"ForeColor", int32_t(vbWindowText)}}},
        {ControlKind::PictureBox,
         "picNamur4",
         -1,
         "",
         945,
         0,
         240,
         240,
         {{"BackColor", int32_t(vbMenuBar)}, {"ForeColor", int32_t(vbWindowText)}}},
        {ControlKind::ImageList,
         "imgLstDeviceState",
         -1,
         "",
         0,
         0,
         0,
         0,
         {{"ImageWidth", 16}, {"ImageHeight", 16}}},
        {ControlKind::ImageList,
         "imgLstDeviceStateDisabled",
         -1,
         "",
         0,
         0,
         0,
         0,
         {{"ImageWidth", 16}, {"ImageHeight", 16}}},
    };
    return table;
}

platform::ImageList& ctlStatusBarNamurIcons::List(bool enabled) const
{
    return dynamic_cast<platform::ImageList&>(
        *Controls().Find(enabled ? "imgLstDeviceState" : "imgLstDeviceStateDisabled"));
}

void ctlStatusBarNamurIcons::Initialize()
{
    StatusPictures::Fill(List(true), kSymbols, false);
    StatusPictures::Fill(List(false), DisabledSymbols(), false);
    for (int i = 0; i < kBoxes; ++i) {
        // The form numbers its boxes from 1 and the array from 0, so boxes_[0] is "picNamur1". The
        // pointers are borrowed from the control collection.
        boxes_[i] = dynamic_cast<platform::PictureBox*>(Controls().Find("picNamur" + std::to_string(i + 1)));
        boxes_[i]->SetVisible(true);
        boxes_[i]->SetBorderStyle(0);
        boxes_[i]->SetPicture(List(false).Item(platform::Variant(int32_t(i + 1))).Picture);
        enabled_[i] = true;
    }
}

void ctlStatusBarNamurIcons::Terminate()
{
    // Drops the borrowed pointers; no accessor may run after this.
    boxes_.fill(nullptr);
}

// Index 1 becomes slot 0 and index 4 slot 3; 0 and 5 raise the error before any array is touched.
size_t ctlStatusBarNamurIcons::Slot(int32_t Index)
{
    if (Index < 1 || Index > kBoxes)
        throw platform::VbError(9, "ctlStatusBarNamurIcons", "Subscript out of range");
    return static_cast<size_t>(Index - 1);
}

platform::PictureBox& ctlStatusBarNamurIcons::picNamur(int32_t Index) const
{
    return *boxes_[Slot(Index)];
}

std::string ctlStatusBarNamurIcons::IconToolTipText(int32_t Index) const
{
    return picNamur(Index).ToolTipText();
}

void ctlStatusBarNamurIcons::SetIconToolTipText(int32_t Index, const std::string& text)
{
    picNamur(Index).SetToolTipText(text);
}

bool ctlStatusBarNamurIcons::IconVisible(int32_t Index) const
{
    return picNamur(Index).Visible();
}

void ctlStatusBarNamurIcons::SetIconVisible(int32_t Index, bool visible)
{
    picNamur(Index).SetVisible(visible);
}

bool ctlStatusBarNamurIcons::IconEnable(int32_t Index) const
{
    return enabled_[Slot(Index)];
}

void ctlStatusBarNamurIcons::SetIconEnable(int32_t Index, bool enable)
{
    // The picture is set first, so an index out of range or a failed picture lookup leaves the
    // remembered flag as it was.
    picNamur(Index).SetPicture(List(enable).Item(platform::Variant(Index)).Picture);
    enabled_[Slot(Index)] = enable;
}

float ctlStatusBarNamurIcons::GroupWidth() const
{
    float sum = 0;
    // Adds a gap after each box and takes the last one off again: four boxes of 240 give 4 * 245 -
    // 5 = 975.
    for (const auto* box : boxes_) sum += box->Width() + kGap;
    return sum - kGap;
}

void ctlStatusBarNamurIcons::SetGroupWidth(float width)
{
    // The reverse of GroupWidth: 975 gives (975 - 15) / 4 = 240 for each box. A width under 15
    // would make this negative and is ignored, leaving the boxes as they are.
    const float each = (width - (kBoxes * kGap - kGap)) / kBoxes;
    if (each < 0) return;
    for (auto* box : boxes_) box->SetWidth(each);
}

float ctlStatusBarNamurIcons::GroupHeight() const
{
    float highest = 0;
    for (const auto* box : boxes_) highest = std::max(highest, box->Height());
    return highest;
}

void ctlStatusBarNamurIcons::SetGroupHeight(float height)
{
    if (height < 0) return;
    for (auto* box : boxes_) box->SetHeight(height);
}

}  // namespace wayfell
