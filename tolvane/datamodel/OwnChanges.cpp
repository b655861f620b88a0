#include "tolvane/datamodel/OwnChanges.h"

#include "runtime/DTMContext.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/DepthGuard.h"
#include "tolvane/datamodel/HartTransactions.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/datamodel/clsDataModel.h"

namespace tolvane {
namespace {

bool Contains(const std::set<std::string>& names, const std::string& name)
{
    if (names.contains(name)) return true;
    // A group ("G/") holds its members ("G/…").
    for (size_t slash = name.find('/'); slash != std::string::npos && slash + 1 < name.size();
         slash = name.find('/', slash + 1))
        if (names.contains(name.substr(0, slash + 1))) return true;
    return false;
}

// The 5-byte header of a device object: the answers of the function's exchanges leave theirs in it.
bool IsObjectHeader(const std::string& name)
{
    return name.ends_with("header");
}

}  // namespace

void OwnChanges::Serve(const runtime::IPrivateProcess* process)
{
    processes_.insert(process);
}

void OwnChanges::Watch(runtime::DTMContext& context)
{
    runtime::ParameterCollection& parameters = context.Parameters();
    if (watched_ == &parameters && announcements_.Connected()) return;
    // What was claimed or asked for belongs to another data set.
    if (watched_) claimed_.clear();
    watched_ = &parameters;
    announcements_ = parameters.Announced.Connect([this](
                                                      const runtime::ParameterCollection::ElementPtr& element,
                                                      const runtime::ParameterCollection::ElementPtr& cause) {
        Announced(std::dynamic_pointer_cast<clsDataElement>(element), element->GetName(), cause->GetName());
    });
    requests_ = parameters.Requested.Connect([this](const runtime::IPrivateProcess* process,
                                                    const runtime::ParameterCollection::ElementPtr& element) {
        if (element && processes_.contains(process)) claimed_.insert(element->GetName());
    });
    // A save meanwhile: what the project stores now is what a Cancel leaves stored.
    if (const auto model = std::dynamic_pointer_cast<clsDataModel>(parameters.DataModel()))
        saves_ = model->Stored().Replaced.Connect([this] {
            kept_.ProjectReplaced();
            seen_.ProjectReplaced();
        });
}

void OwnChanges::Take(runtime::DTMContext& context)
{
    Watch(context);
    Forget();
    kept_.Take(context);
}

void OwnChanges::Forget()
{
    changed_.clear();
    seen_.Drop();
    stepAnnounced_.clear();
    announcedElsewhere_.clear();
}

void OwnChanges::Claim(const std::vector<std::string>& names)
{
    claimed_.insert(names.begin(), names.end());
}

void OwnChanges::UsesForItself(const std::vector<std::string>& names)
{
    forItself_.insert(names.begin(), names.end());
}

void OwnChanges::Announced(const ElementPtr& element, const std::string& name, const std::string& cause)
{
    if (!Taken()) return;
    if (Owns(cause)) changed_.insert(name);
    if (!element || !kept_.Holds(*element)) return;
    if (running_ > 0)
        stepAnnounced_.push_back(element);
    else
        announcedElsewhere_[element.get()] = element;
}

void OwnChanges::NoteAnnouncedElsewhere()
{
    for (const auto& [address, announced] : announcedElsewhere_)
        if (const auto element = announced.lock()) seen_.Note(element);
    announcedElsewhere_.clear();
}

void OwnChanges::Run(runtime::DTMContext* context, const std::function<void()>& step)
{
    if (!context) return step();
    Watch(*context);
    if (running_ == 0) NoteAnnouncedElsewhere();
    {
        const DepthGuard running(running_);
        step();
    }
    if (running_ == 0) Settle();
}

void OwnChanges::Settle()
{
    std::vector<ElementPtr> announced;
    announced.swap(stepAnnounced_);
    if (!Taken()) return;
    for (const ElementPtr& element : announced) {
        if (!kept_.Holds(*element)) continue;
        const bool changed = seen_.Holds(*element) ? seen_.Changed(*element) : kept_.Changed(*element);
        if (changed) changed_.insert(element->Name);
        seen_.Note(element);
    }
}

void OwnChanges::Keep(const clsDataElement& element)
{
    kept_.Keep(element);
}

bool OwnChanges::Owns(const std::string& name) const
{
    // The status of the device's last answer goes with the answers that brought it.
    return name == HartTransactions::kDeviceStatusElement || changed_.contains(name) ||
           Contains(claimed_, name);
}

bool OwnChanges::UsedForItself(const std::string& name) const
{
    return name == HartTransactions::kDeviceStatusElement || Contains(forItself_, name) ||
           (IsObjectHeader(name) && Owns(name));
}

std::set<std::string> OwnChanges::ChangedUnannounced() const
{
    std::set<std::string> names;
    if (!watched_) return names;
    // A save meanwhile changes every stored value without a word: that is no change of the function's.
    for (std::string& name : kept_.Differing(false)) {
        const auto element = std::dynamic_pointer_cast<clsDataElement>(watched_->Find(name));
        // An element announced since is as it was then, unless it changed again without a word.
        if (element && (!seen_.Holds(*element) || seen_.Changed(*element, false)))
            names.insert(std::move(name));
    }
    return names;
}

void OwnChanges::Restore(runtime::DTMContext& context)
{
    // A change nobody announced was made by the function's own code, as its steps make them.
    NoteAnnouncedElsewhere();
    const std::set<std::string> unannounced = ChangedUnannounced();
    kept_.Restore(context, [&](const std::string& name) { return Owns(name) || unannounced.contains(name); });
    Forget();
}

void OwnChanges::End(runtime::DTMContext& context)
{
    kept_.Restore(context, [this](const std::string& name) { return UsedForItself(name); });
    Forget();
}

void OwnChanges::Drop()
{
    kept_.Drop();
    Forget();
}

}  // namespace tolvane
