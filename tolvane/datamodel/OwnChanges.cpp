#include "tolvane/datamodel/OwnChanges.h"

#include "runtime/DTMContext.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/HartTransactions.h"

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
    announcements_ =
        parameters.Announced.Connect([this](const runtime::ParameterCollection::ElementPtr& element,
                                            const runtime::ParameterCollection::ElementPtr& cause) {
            Announced(element->GetName(), cause->GetName());
        });
    requests_ = parameters.Requested.Connect([this](const runtime::IPrivateProcess* process,
                                                    const runtime::ParameterCollection::ElementPtr& element) {
        if (element && processes_.contains(process)) claimed_.insert(element->GetName());
    });
}

void OwnChanges::Take(runtime::DTMContext& context)
{
    Watch(context);
    changed_.clear();
    kept_.Take(context);
}

void OwnChanges::Claim(const std::vector<std::string>& names)
{
    claimed_.insert(names.begin(), names.end());
}

void OwnChanges::Announced(const std::string& element, const std::string& cause)
{
    if (Taken() && Owns(cause)) changed_.insert(element);
}

void OwnChanges::Run(runtime::DTMContext* context, const std::function<void()>& step)
{
    if (!context) return step();
    DataSetSnapshot before;
    before.Take(*context);
    step();
    if (!Taken()) return;
    for (std::string& name : before.Differing()) changed_.insert(std::move(name));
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

void OwnChanges::Restore(runtime::DTMContext& context)
{
    kept_.Restore(context, [this](const std::string& name) { return Owns(name); });
    changed_.clear();
}

void OwnChanges::Drop()
{
    kept_.Drop();
    changed_.clear();
}

}  // namespace tolvane
