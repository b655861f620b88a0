#pragma once
// The data set as it stood at one moment, for a step the user may still cancel: every element with its
// values (each of its own type), unit, status word (the changed marker and the mark of a value the
// project lacked among its bits), what its load left beside them and a text typed for it that was not
// taken, and the data state. Restore puts back what the step changed, lets the rules and the pages
// follow, and gives the data state back last.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Variant.h"
#include "tolvane/datamodel/clsDataElement.h"

namespace runtime {
class DTMContext;
}

namespace tolvane {

class DataSetSnapshot {
public:
    DataSetSnapshot() = default;

    // Keeps the data set of `context` as it is now; a snapshot kept before is dropped.
    void Take(runtime::DTMContext& context);
    bool Taken() const { return taken_; }
    // Puts back only the elements `own` accepts by name, what the step itself changed, and drops the
    // snapshot; the data state goes back as well when every other element is still as kept and the
    // project was neither saved nor loaded meanwhile, else it stays as the changes made it. Without a
    // snapshot it does nothing.
    void Restore(runtime::DTMContext& context, const std::function<bool(const std::string&)>& own);
    // The names of the kept elements that differ now; without `savesToo` a changed stored value (what
    // a save changes) does not count.
    std::vector<std::string> Differing(bool savesToo = true) const;
    // `element` is kept as it is now (a value the device has taken and holds): a restore leaves it so.
    void Keep(const clsDataElement& element);
    void Drop();
    // Whether `element` is kept.
    bool Holds(const clsDataElement& element) const;
    // Whether `element` differs now from how it was kept; false for one not kept. `savesToo`: a
    // changed stored value counts.
    bool Changed(const clsDataElement& element, bool savesToo = true) const;
    // Keeps `element` as it is now, also one not kept before (a snapshot of single elements).
    void Note(const std::shared_ptr<clsDataElement>& element);
    // The project was saved or loaded meanwhile: the stored values kept become those it holds now, and
    // a restore leaves the data state to follow the project.
    void ProjectReplaced();

private:
    using LoadMarks = clsDataElement::LoadMarks;
    struct Kept {
        std::weak_ptr<clsDataElement> element;
        platform::Variant transient;
        platform::Variant persistent;
        platform::Variant device;
        uint8_t unit = 0;
        int32_t statusWord = 0;
        LoadMarks marks;  // what the load left beside the status word's needed bit
        std::optional<clsDataElement::ShownEntry> refused;
    };
    static bool Differs(const clsDataElement& element, const Kept& kept, bool savesToo = true);
    const Kept* Find(const clsDataElement& element) const;
    static Kept Of(const std::shared_ptr<clsDataElement>& element);
    // Puts `kept` back into its element; true when anything differed, a text not taken included.
    static bool PutBack(clsDataElement& element, const Kept& kept);

    std::vector<Kept> kept_;
    // Where each kept element stands in kept_.
    std::unordered_map<const clsDataElement*, size_t> index_;
    platform::Variant dataStatus_;
    int32_t dataSetState_ = 0;
    int32_t modificationState_ = 0;
    bool taken_ = false;
    bool projectReplaced_ = false;
};

}  // namespace tolvane
