#pragma once
// Rows of the parts every page form carries, so that a page's form table reads as its layout:
//   static const platform::FormTable form = {
//       PageRows::Bar(0, 0, 7575, 2415),
//       PageRows::Param(0, 240, 720, 5775, "p33017_32_nennweite/p33017_32_nennweite"),
//       PageRows::ReadWrite("ctlReadWrite1", 480, 6000, 2055, 375),
//       PageRows::Help("ctlParamHelp1", 3240, 5640, 1095, 495),
//       PageRows::Site("ctlParamSite1")};
// Rows come in the order of the page's controls: bars first (they lie behind the rows), the site
// and help panel last.
#include <string>
#include <vector>

#include "platform/forms/FormTable.h"

namespace tolvane::PageRows {

using platform::Twips;

// The white bar Shape(index) behind a group of rows.
platform::FormRow Bar(int index, Twips top, Twips width, Twips height);
// ctlParameter(index), 315 twips high, a text row unless `properties` say otherwise; the label text
// is the tag until the link puts in the element's label.
platform::FormRow Param(int index, Twips left, Twips top, Twips width, const std::string& tag,
                        std::vector<platform::DesignProperty> properties = {});
// A caption the dictionary fills in (key: page name, "_", control name).
platform::FormRow Caption(const std::string& name, Twips left, Twips top, Twips width, Twips height,
                          std::vector<platform::DesignProperty> properties = {});
platform::FormRow Site(const std::string& name);
platform::FormRow Help(const std::string& name, Twips left, Twips top, Twips width, Twips height);
// The orientation area (a nested user interface of the page), configured in ConfigureOrientationArea.
platform::FormRow Area(const std::string& name, Twips left, Twips top, Twips width, Twips height);
// Invisible, as on most pages.
platform::FormRow ReadWrite(const std::string& name, Twips left, Twips top, Twips width, Twips height);

}  // namespace tolvane::PageRows
