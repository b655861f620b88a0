#pragma once
// Rows that the units, special functions, service parameters and service access forms share.
#include <string>
#include <vector>

#include "platform/forms/FormTable.h"

namespace tolvane::ServiceRows {

using platform::Twips;

// A parameter row with its design label, the window-text value colour and no unit column (its font is
// the page's); `properties` add to or override these.
platform::FormRow Row(int index, Twips left, Twips top, Twips width, const std::string& tag,
                      const std::string& label, int labelWidth, int controlType,
                      std::vector<platform::DesignProperty> properties = {});
// A command button (control type 5) with a fifth of its width for the label.
platform::FormRow Command(int index, Twips left, Twips top, Twips width, const std::string& tag,
                          const std::string& label);
// The white bar Shape(index) as the form places it, 120 twips in; the layout moves it to the left edge.
platform::FormRow Bar(int index, Twips top, Twips width, Twips height);
// A section heading: Arial 12.75 bold.
platform::FormRow Heading(const std::string& name, Twips left, Twips top, Twips width, Twips height);
// An explanatory text in a single border on the window colour, Arial 9, wrapped; its height is the
// one its text needs, `height` only until the caption is set.
platform::FormRow Remark(const std::string& name, Twips left, Twips top, Twips width, Twips height);
// Plain text in Arial 9, wrapped.
platform::FormRow Text(const std::string& name, Twips left, Twips top, Twips width, Twips height);

}  // namespace tolvane::ServiceRows
