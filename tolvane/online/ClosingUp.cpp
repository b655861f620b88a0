/*
 * Shares a shortage of height out among the bands once, in the constructor, and afterwards only
 * maps design heights through that fixed result. At subtracts what the bands above a height give,
 * and Place sends tops and shape edges through it. Place starts from design positions, so
 * repeating it does not add up.
 */
#include "tolvane/online/ClosingUp.h"

#include <algorithm>
#include <utility>

#include "platform/forms/ControlCollection.h"

namespace tolvane {

ClosingUp::ClosingUp(std::vector<Band> bands, platform::Twips needed) : bands_(std::move(bands))
{
    platform::Twips left = std::max<platform::Twips>(0, needed);
    for (const Band& band : bands_) {
        const platform::Twips give = std::min(left, band.most);
        gives_.push_back(give);
        given_ += give;
        left -= give;
    }
}

platform::Twips ClosingUp::Most(const std::vector<Band>& bands)
{
    platform::Twips most = 0;
    for (const Band& band : bands) most += band.most;
    return most;
}

platform::Twips ClosingUp::At(platform::Twips designY) const
{
    platform::Twips y = designY;
    for (size_t i = 0; i < bands_.size(); ++i) {
        const Band& band = bands_[i];
        if (gives_[i] <= 0 || designY <= band.top) continue;
        const platform::Twips within = std::min(designY, band.bottom) - band.top;
        // Past the band's bottom a height loses the whole give, inside it a proportional part:
        // with 180 given between 435 and 675, the height 555 loses 180 * 120 / 240 = 90.
        y -= gives_[i] * within / (band.bottom - band.top);
    }
    return y;
}

void ClosingUp::Place(const platform::FormTable& form, const platform::ControlCollection& controls,
                      const std::function<platform::Twips(const platform::FormRow&)>& designTop) const
{
    for (const platform::FormRow& row : form) {
        if (!row.container.empty() || row.name == "ctlVelProgBar") continue;
        platform::Control* control =
            row.index < 0 ? controls.Find(row.name) : controls.Find(row.name, row.index);
        if (!control) continue;
        if (row.name == "ctlHeadline1") {
            control->SetVisible(!Gives(0));
            continue;
        }
        const platform::Twips top = designTop(row);
        control->SetTop(At(top));
        // Both edges are mapped, so a shape that spans a band shrinks by what the band gives.
        if (row.kind == platform::ControlKind::Shape) control->SetHeight(At(top + row.height) - At(top));
    }
}

}  // namespace tolvane
