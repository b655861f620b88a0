#pragma once
// The base of the output pages (current, frequency, pulse, status output, limit switch, control
// input, counter): the online set-up order, read/write and print, the signal chain of the I/O pages
// in the orientation area with the page's own block highlighted, the alternative rows stacked once
// at set-up, and the labels and unit widths that follow a selection element. A page is its form
// and its OutputPageSetup:
//   class stromausgang_a final : public OutputPage {
//       stromausgang_a() : OutputPage("stromausgang_a", PageForm(), PageSetup()) {}
//   };
#include <optional>
#include <string>
#include <vector>

#include "tolvane/pages/common/AlternativeRows.h"
#include "tolvane/pages/common/WithPrint.h"
#include "tolvane/pages/common/WithReadWrite.h"
#include "tolvane/widgets/OrientationAreaEnums.h"

namespace tolvane {

// A label of the page: control array name and index (-1 for a single control).
struct LabelRef {
    std::string name;
    int index = -1;
};

// What one value of the selection makes of the labels and of the unit width of one row.
struct DisplayCase {
    int value;
    bool labelsVisible;
    std::optional<int32_t> unitWidth;  // set before the labels are switched
};

// Labels and a unit width that follow the transient value of a selection element. An empty value
// counts as 0; a value no case names changes nothing.
struct DependentDisplay {
    std::string selection;
    std::vector<LabelRef> labels;
    std::string unitRow;  // the tag of the row whose UnitWidth a case sets; may stay empty
    std::vector<DisplayCase> cases;
    bool emptyCountsAsZero = true;  // false: an empty value changes nothing either
    // The labels for a value no case names, an empty or non-numeric one included; nothing: unchanged.
    std::optional<bool> otherLabelsVisible = std::nullopt;
};

struct OutputPageSetup {
    OrientationAreaBlockImage block;     // the page's own block, highlighted
    std::vector<AlternativeRow> groups;  // aligned once, as the last set-up step
    std::optional<DependentDisplay> display;
};

class OutputPage : public WithPrint<WithReadWrite<DevicePage>> {
public:
    OutputPage(std::string name, const platform::FormTable& form, OutputPageSetup setup);

protected:
    void ConfigureOrientationArea() override;
    void LastSetUpStep() override;
    void UpdateDependentDisplay() override;

private:
    platform::Control& Label(const LabelRef& label) const;

    OutputPageSetup setup_;
};

}  // namespace tolvane
