/*
 * Shows a start picture with the library's version text on a label in front of it. The constructor
 * hands the base a form table that is built once, on first use; the rest is filled in by two later
 * steps. LastSetUpStep loads the picture and fits the box to it, and AfterLanguage writes the
 * label from the dictionary text plus the version. Both look their control up by name, so a
 * renamed table row must be renamed there too.
 */
#include "tolvane/pages/setup/corvex.h"

#include "platform/core/VbConv.h"
#include "platform/forms/OleColor.h"
#include "platform/forms/Picture.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/SvgPicture.h"
#include "runtime/DTMContext.h"
#include "runtime/Dictionary.h"
#include "tolvane/datamodel/LanguageHelpers.h"
#include "tolvane/dtm/DTMInformation.h"
#include "tolvane/pages/common/PageRows.h"
#include "tolvane/widgets/TolvanePictures.h"

namespace tolvane {

namespace {

using platform::Variant;

Variant Color(platform::OleColor color)
{
    return Variant(static_cast<int32_t>(color));
}

const platform::FormTable& PageForm()
{
    using namespace PageRows;
    static const platform::FormTable form = {
        {platform::ControlKind::PictureBox,
         "Picture1",
         -1,
         "",
         480,
         840,
         8160,
         6375,
         {{"BackColor", Color(platform::vbWindowBackground)},
          {"ForeColor", Color(platform::vbWindowText)},
          {"BorderStyle", Variant(0)}}},
        {platform::ControlKind::Label,
         "lblVersionInfo",
         -1,
         "Picture1",
         4380,
         705,
         1815,
         375,
         {{"Caption", Variant("lblVersionInfo")},
          {"BackColor", Color(platform::vbWhite)},
          {"ForeColor", Color(0x00808080)}}},
        Help("ctlParamHelp1", 2280, 0, 2415, 495),
        Site("ctlParamSite1"),
    };
    return form;
}

QPixmap StartPicture()
{
    const std::filesystem::path file =
        TolvanePictures::PictureOrDrawing(TolvaneFolder() / "Resources" / "startscreen.bmp");
    // The path that comes back may end in .svg although a bitmap was asked for, so its extension
    // picks the loader.
    if (file.extension() == ".svg") return platform::LoadSvgPicture(file, platform::SvgPictureSize(file));
    return platform::LoadPicture(file.string());
}

}  // namespace

corvex::corvex()
    : WithPrint(
          "corvex", PageForm(),
          {.onlineOrder = true, .nestedControlPass = false, .layoutAtSetUp = false, .styleGuide = false})
{
    SetFont({"Arial", 9});
    SetBackColor(platform::vbWhite);
    Move(0, 0, 8730, 8700);
}

void corvex::LastSetUpStep()
{
    try {
        const QPixmap picture = StartPicture();
        // Leaves before the box is touched, so that it keeps the design size as well.
        if (picture.isNull()) return;
        auto& box = Controls().Get<platform::PictureBox>("Picture1");
        box.SetPicture(picture);
        // Pixels to twips at 15 per pixel (96 dpi): 544 by 425 pixels give 8160 by 6375, the
        // design size of the box.
        box.SetWidth(static_cast<float>(picture.width()) * 15.0f);
        box.SetHeight(static_cast<float>(picture.height()) * 15.0f);
    } catch (...) {
        // A missing or unreadable picture leaves the design picture.
    }
}

// Built from the base text each time, so that the version is not appended again and again.
void corvex::AfterLanguage(runtime::DTMContext& context)
{
    const std::string base =
        platform::CStr(context.Dictionary().GetText("keys", "corvex_lblVersionInfo", "text"));
    // References are expanded before the version is added, so the version text itself is not
    // searched for them.
    const std::string text =
        LanguageHelpers::ExpandTextReferences(base, context, context.Dictionary().Section("keys"));
    Controls().Find("lblVersionInfo")->SetCaption(text + TolvaneVersionText());
}

}  // namespace tolvane
