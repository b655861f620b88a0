#pragma once
// What one function (a method, a wizard) changes in the data set from the moment it keeps it: the
// elements it claims (those of its window), the elements its own exchanges read or write, whatever
// changes while its own code runs, and whatever the change processing derives from an announcement of
// any of these. Restore puts back these alone: an edit made elsewhere meanwhile stays, and with it
// the changed data state. What the function uses for itself (its test objects, the headers of its
// objects, the status of the device's last answer) goes back when it ends, however it ends.
// The changes are found from the data set's announcements, so a step costs what it changed.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Event.h"
#include "tolvane/datamodel/DataSetSnapshot.h"

namespace runtime {
class DTMContext;
class IPrivateProcess;
class ParameterCollection;
}  // namespace runtime

namespace tolvane {

class OwnChanges {
public:
    // The exchanges started for `process` are the function's own.
    void Serve(const runtime::IPrivateProcess* process);
    // Follows the data set of `context` from now on: the function's exchanges and announcements.
    void Watch(runtime::DTMContext& context);
    // Keeps the data set as it is now (and watches it); what the function changed before counts no more.
    void Take(runtime::DTMContext& context);
    bool Taken() const { return kept_.Taken(); }
    // The elements `names` (a group with its members) are the function's: its window shows them.
    void Claim(const std::vector<std::string>& names);
    // Runs the function's own code; whatever changes meanwhile is the function's.
    void Run(runtime::DTMContext* context, const std::function<void()>& step);
    // `element` is kept as it is now (the device has taken it): a restore leaves it so.
    void Keep(const clsDataElement& element);
    // Puts back what the function changed and drops what was kept; the data state goes back as well
    // when nothing else changed meanwhile.
    void Restore(runtime::DTMContext& context);
    void Drop();
    // `name` is the function's: claimed, asked for by its exchanges or changed by it since Take.
    bool Owns(const std::string& name) const;
    // The elements `names` (a group with its members) are what the function uses for itself, such as
    // a test object: they go back when it ends.
    void UsesForItself(const std::vector<std::string>& names);
    // The function has ended (Finish): what it used for itself goes back as it was kept, the rest of
    // its work stays; nothing is kept any more.
    void End(runtime::DTMContext& context);

private:
    using ElementPtr = std::shared_ptr<clsDataElement>;
    void Announced(const ElementPtr& element, const std::string& name, const std::string& cause);
    // A step has run: the elements announced meanwhile that differ from how they were before it are
    // the function's.
    void Settle();
    bool UsedForItself(const std::string& name) const;
    // What was announced outside the function's steps is noted as it stands now.
    void NoteAnnouncedElsewhere();
    // The kept elements that changed since Take without any announcement.
    std::set<std::string> ChangedUnannounced() const;
    void Forget();

    DataSetSnapshot kept_;
    // The kept elements announced since Take, as they stood when a step of the function or its Cancel
    // followed their last announcement outside its steps, or after the step that announced them.
    DataSetSnapshot seen_;
    std::vector<ElementPtr> stepAnnounced_;
    // The kept elements announced outside the function's steps (by another window, a transaction of
    // another user interface), noted when the next step starts or at Cancel: what follows such an
    // announcement, the pages showing the value and working out its status word, is part of it.
    std::unordered_map<const clsDataElement*, std::weak_ptr<clsDataElement>> announcedElsewhere_;
    int32_t running_ = 0;
    std::set<std::string> forItself_;
    std::set<const runtime::IPrivateProcess*> processes_;
    // Claimed or asked for by the function's exchanges: the function's for as long as it is watched.
    std::set<std::string> claimed_;
    // Changed by the function since Take.
    std::set<std::string> changed_;
    const runtime::ParameterCollection* watched_ = nullptr;
    platform::ScopedConnection announcements_;
    platform::ScopedConnection requests_;
    platform::ScopedConnection saves_;
};

}  // namespace tolvane
