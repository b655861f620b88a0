#pragma once
// A form declared as data: one row a control, in the order of the form's Controls collection.
// A container (frame, picture box, parent menu) must come before the rows it holds.
//
//   const FormTable kForm = {
//       {ControlKind::Frame, "fraMain", -1, "", 120, 120, 4800, 3000, {{"Caption", "Main"}}},
//       {ControlKind::Label, "lblUnit", 0, "fraMain", 240, 360, 1500, 255, {{"Caption", "Unit"}}},
//       {ControlKind::UserControl, "ctlParameter1", -1, "fraMain", 240, 700, 4300, 315,
//        {{"ParameterTag", "G/member"}}, &ctlParameter::Create},
//       {ControlKind::Menu, "mnuContext", -1, "", 0, 0, 0, 0, {{"Visible", false}}},
//       {ControlKind::Menu, "mnuContextItem", 0, "mnuContext", 0, 0, 0, 0, {{"Caption", "-"}}},
//   };
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Variant.h"
#include "platform/forms/ControlKind.h"
#include "platform/forms/Twips.h"

namespace platform {

class Control;

using ControlFactory = std::shared_ptr<Control> (*)();

struct DesignProperty {
    std::string name;
    Variant value;
};

struct FormRow {
    ControlKind kind = ControlKind::Label;
    std::string name = {};
    int index = -1;              // control-array index, -1 for a single control
    std::string container = {};  // "" for the form, else "fraName" or "fraName(2)"
    Twips left = 0, top = 0, width = 0, height = 0;
    // Standard controls: their design properties. User controls: Visible, Enabled, TabStop, ToolTipText
    // and Tag go to the extender, everything else is the property bag of ReadProperties.
    std::vector<DesignProperty> properties = {};
    ControlFactory factory = nullptr;  // required for user controls; optional subclass for other kinds
};

using FormTable = std::vector<FormRow>;

}  // namespace platform
