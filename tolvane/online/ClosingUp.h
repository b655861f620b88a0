#pragma once
// The empty bands of a window's design that it gives up, in their order, where its frame is shorter than
// even its least height: a height of the design moves up by what the bands above it give, and by part
// of what a band gives within it.
#include <functional>
#include <vector>

#include "platform/forms/FormTable.h"
#include "platform/forms/Twips.h"

namespace platform {
class ControlCollection;
}

namespace tolvane {

class ClosingUp {
public:
    struct Band {
        platform::Twips top;
        platform::Twips bottom;
        platform::Twips most;  // what it may give, at most its height
    };

    // `needed`: what the frame lacks; the bands give it in their order, as far as they can.
    ClosingUp(std::vector<Band> bands, platform::Twips needed);

    // What all the bands may give.
    static platform::Twips Most(const std::vector<Band>& bands);
    platform::Twips Given() const { return given_; }
    // Whether the band gives anything.
    bool Gives(size_t band) const { return band < gives_.size() && gives_[band] > 0; }
    // Where a height of the design comes to lie.
    platform::Twips At(platform::Twips designY) const;
    // Moves the controls that lie on the form itself (not on a panel) to their places and their shapes to
    // their heights, `designTop` giving a control's place in the design; the step bar stays where the
    // window puts it, and the logo band's headline shows only where its band gives nothing.
    void Place(const platform::FormTable& form, const platform::ControlCollection& controls,
               const std::function<platform::Twips(const platform::FormRow&)>& designTop) const;

private:
    std::vector<Band> bands_;
    std::vector<platform::Twips> gives_;
    platform::Twips given_ = 0;
};

}  // namespace tolvane
