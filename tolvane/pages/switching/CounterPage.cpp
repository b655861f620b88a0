/*
 * Provides one page class for counters that differ only in their tags and a few form settings. The
 * constructor gets the form from a cache and passes it to OutputPage with a set-up that pairs the
 * volume and mass parameters and controls the ± sign. After the base's last set-up step, the page
 * announces both set values as changed, so that the rules act on them from the start.
 */
#include "tolvane/pages/switching/CounterPage.h"

#include <map>
#include <mutex>
#include <vector>

#include "platform/core/VbError.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/pages/switching/SwitchingPlaces.h"

namespace tolvane {

namespace {

constexpr OutputColumn kLeft = OutputColumn::Left;
constexpr OutputColumn kRight = OutputColumn::Right;
constexpr OutputRowType kText = OutputRowType::Text;
constexpr OutputRowType kList = OutputRowType::List;
constexpr OutputRowType kCommand = OutputRowType::Command;

// In form order; volume and mass members stand 120 twips apart until they are aligned.
std::vector<OutputRow> Rows(const CounterTags& t, int commandLabel)
{
    // A hysteresis shares the top of its cutoff and stands in the right column: 1080 for volume,
    // 1200 for mass. Keep the two tops equal when moving a row.
    return {
        {1, 360, kLeft, t.function, "FCT OF CNT", kList, 0, 0, -45},
        {2, 720, kLeft, t.measurement, "MEASUREMENT", kList, 0, 0, -45},
        {9, 1080, kLeft, t.cutoffVolume, "LOW FLOW CUTOFF", kText, 0, 0, -45},
        {10, 1080, kRight, t.hysteresisVolume, " 100%"},
        {5, 1200, kLeft, t.cutoffMass, "LOW FLOW CUTOFF", kText, 0, 0, -45},
        {6, 1200, kRight, t.hysteresisMass, " 100%"},
        {3, 1440, kLeft, t.timeConstant, "TIME CONST", kText, -10, 0, -45},
        {25, 1800, kLeft, t.presetVolume, "PRESET VAL", kText, -10, 0, -45},
        {4, 1920, kLeft, t.presetMass, "PRESET VAL", kText, -10, 0, -45},
        {7, 2640, kLeft, t.reset, "RESET COUNTER", kCommand, 0, 0, commandLabel},
        {0, 3240, kLeft, t.setVolume, "SET COUNTER", kCommand, 0, 0, commandLabel},
        {14, 3360, kLeft, t.setMass, "SET COUNTER", kCommand, 0, 0, commandLabel},
        {8, 3600, kLeft, t.setValueVolume, "SET CNT", kText, -10, 0, -45},
        {11, 3720, kLeft, t.setValueMass, "SET CNT", kText, -10, 0, -45},
        {12, 4200, kLeft, t.stop, "STOP COUNTER", kCommand, 0, 0, commandLabel},
        {13, 4560, kLeft, t.start, "START COUNTER", kCommand, 0, 0, -45},
    };
}

constexpr BetweenLabel kLabels[] = {{"DblValBinder", 0, 4800, 1080, 315, " ±", 12}};

// One form per tag table, made at the first page of its kind.
const platform::FormTable& CounterFormTable(const CounterTags& tags, const CounterForm& form)
{
    static std::mutex lock;
    static std::map<const CounterTags*, platform::FormTable> forms;
    // Held while the form is built, so a second thread asking for the same tags waits for the
    // finished form.
    const std::lock_guard guard(lock);
    // The key is the address of the tag table, not its contents, so the table must outlive the
    // pages. The form settings count only on the first call for a table; later calls get the
    // stored form, whatever they pass.
    auto [it, made] = forms.try_emplace(&tags);
    if (made) {
        OutputFormPlaces places = SwitchingPlaces(form.readWrite);
        places.rightWidth = 3705;
        it->second = OutputRows::Form(Rows(tags, form.commandLabelWidth), kLabels, places);
    }
    // Still valid after the lock is released: a std::map does not move its elements when others
    // are added, and none is erased here.
    return it->second;
}

// The ± stands while the counter counts (functions 1 to 3); other values leave it as it is.
OutputPageSetup Setup(const CounterTags& t)
{
    // Function 0 hides the sign, and the loop adds the values that show it; 4, for example, has no
    // case.
    DependentDisplay display{t.function, {{"DblValBinder", 0}}, "", {{0, false, std::nullopt}}};
    for (int value : {1, 2, 3}) display.cases.push_back({value, true, std::nullopt});
    // An empty function value must not match the case for 0, which would hide the sign.
    display.emptyCountsAsZero = false;
    // In each pair the volume tag comes first and the mass tag second.
    return {oabim_Sum_H,
            {{t.cutoffVolume, t.cutoffMass},
             {t.hysteresisVolume, t.hysteresisMass},
             {t.setVolume, t.setMass},
             {t.presetVolume, t.presetMass},
             {t.setValueVolume, t.setValueMass}},
            std::move(display)};
}

}  // namespace

// The base is constructed before tags_, so its arguments use the parameter and not the member.
CounterPage::CounterPage(std::string name, const CounterTags& tags, const CounterForm& form)
    : OutputPage(std::move(name), CounterFormTable(tags, form), Setup(tags)), tags_(tags)
{
}

void CounterPage::LastSetUpStep()
{
    // The base finishes first, so the change notices reach a page that is already set up.
    OutputPage::LastSetUpStep();
    Announce(tags_.setValueVolume);
    Announce(tags_.setValueMass);
}

// Told as a change, so the rules copy the set value into the Set command of its measurement.
void CounterPage::Announce(const std::string& tag)
{
    runtime::DTMContext* context = Context();
    // A page without a context announces nothing; a tag without an element is an error that names
    // the page and the tag. If the volume tag fails, the mass tag is not announced either.
    if (!context) return;
    const auto element = context->Parameters().Item(tag);
    if (!element) throw platform::VbError(91, PageName(), "No data element " + tag);
    context->Parameters().NotifyChanged(element, "");
}

}  // namespace tolvane
