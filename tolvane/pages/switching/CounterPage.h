#pragma once
// The base of the counter pages: the settings of one internal counter (function, measurement,
// low-flow cutoff with hysteresis, time constant, preset value) and the commands and set values of
// one, possibly another, internal counter. Volume and mass members share their rows; the ± follows
// the counter's function; at set-up the two set values are announced, so that the rules put them
// into the Set commands. The commands themselves are the parameter links' (confirmation, user
// level, one at a time, failure shown).
#include <string>

#include "tolvane/pages/outputs/common/OutputPage.h"
#include "tolvane/pages/outputs/common/OutputRows.h"

namespace tolvane {

struct CounterTags {
    // Settings
    const char* function;
    const char* measurement;
    const char* cutoffVolume;
    const char* hysteresisVolume;
    const char* cutoffMass;
    const char* hysteresisMass;
    const char* timeConstant;
    const char* presetVolume;
    const char* presetMass;
    // Commands and set values
    const char* reset;
    const char* setVolume;
    const char* setMass;
    const char* setValueVolume;
    const char* setValueMass;
    const char* stop;
    const char* start;
};

struct CounterForm {
    int commandLabelWidth;  // Reset, Set and Stop
    ControlPlace readWrite;
};

class CounterPage : public OutputPage {
public:
    CounterPage(std::string name, const CounterTags& tags, const CounterForm& form);

protected:
    void LastSetUpStep() override;

private:
    void Announce(const std::string& tag);

    const CounterTags& tags_;
};

}  // namespace tolvane
