/*
 * Stores the elements in three members that have to agree: elements_ and names_ run in parallel by
 * position, and index_ maps a name to that position. Add, Remove and Clear change all three and
 * then draw a new revision, by which GetGroupMembers knows that its sorted cache is stale.
 * NotifyChanged goes to the Announced listeners, the data model and the pages in that order, and
 * holds errors back until all have run. Two flags make up the lock state: one for the own lock,
 * one for another user's as the frame reports it.
 */
#include "runtime/ParameterCollection.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <numeric>

#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "runtime/DTMContext.h"
#include "runtime/GUIManager.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/IPrivateDataModel.h"
#include "runtime/fdt/IFdtContainer.h"

namespace runtime {

namespace {

constexpr const char* kSource = "ParameterCollection";
constexpr int32_t kModeCountsAsChange = 0x10;

// Remembers the first failure of several handlers that must all run.
class FirstError {
public:
    template <typename F>
    void Run(F&& f)
    {
        try {
            f();
        } catch (...) {
            if (!first_) first_ = std::current_exception();
        }
    }
    void RaiseIfAny() const
    {
        if (first_) std::rethrow_exception(first_);
    }

private:
    std::exception_ptr first_;
};

}  // namespace

ParameterCollection::ParameterCollection(DTMContext& context) : context_(context)
{
    // Takes a revision above 0 so that the cache, whose revision starts at 0, counts as stale on
    // first use.
    NextRevision();
}

void ParameterCollection::NextRevision()
{
    // One counter serves all collections; fetch_add returns the old value, so the first revision
    // is 1. Relaxed order is enough since only uniqueness matters.
    static std::atomic<uint64_t> last{0};
    revision_ = last.fetch_add(1, std::memory_order_relaxed) + 1;
}

size_t ParameterCollection::PositionOf(const platform::Variant& where, const char* what) const
{
    // A string is taken as a name even when it looks like a number: "3" means the parameter called
    // 3, not the third.
    if (where.IsString()) {
        const auto& name = *where.Get<std::string>();
        auto it = index_.find(name);
        if (it == index_.end()) {
            throw platform::VbError(
                platform::vbErrInvalidProcedureCall, kSource,
                std::string("Add: no parameter \"") + name + "\" to place the new one " + what);
        }
        return it->second;
    }
    const int32_t i = platform::CLng(where);
    if (i < 1 || i > Count()) {
        throw platform::VbError(platform::vbErrSubscriptOutOfRange, kSource,
                                std::string("Add: no parameter at position ") + std::to_string(i) +
                                    " to place the new one " + what);
    }
    return static_cast<size_t>(i - 1);
}

void ParameterCollection::Reindex(size_t from)
{
    for (size_t i = from; i < names_.size(); ++i) index_[names_[i]] = i;
}

void ParameterCollection::Add(const ElementPtr& element, const platform::Variant& before,
                              const platform::Variant& after)
{
    if (!element) throw platform::VbError(platform::vbErrObjectNotSet, kSource, "Add: no element given");
    std::string name = element->GetName();
    if (name.empty())
        throw platform::VbError(platform::vbErrInvalidProcedureCall, kSource, "Add: the element has no name");
    if (index_.count(name)) {
        throw platform::VbError(457, kSource,
                                "Add: a parameter named \"" + name + "\" is already in the data set");
    }
    if (!before.IsEmpty() && !after.IsEmpty()) {
        throw platform::VbError(platform::vbErrInvalidProcedureCall, kSource,
                                "Add: give either before or after, not both");
    }
    // The position is found before anything is inserted, so a placement that fails leaves the
    // collection untouched. With 1-based position 3, `before` gives 2 and `after` gives 3 as the
    // zero-based place.
    size_t at = elements_.size();
    if (!before.IsEmpty()) at = PositionOf(before, "before");
    if (!after.IsEmpty()) at = PositionOf(after, "after") + 1;
    elements_.insert(elements_.begin() + static_cast<std::ptrdiff_t>(at), element);
    names_.insert(names_.begin() + static_cast<std::ptrdiff_t>(at), name);
    index_.emplace(std::move(name), at);
    Reindex(at + 1);
    NextRevision();
}

ParameterCollection::ElementPtr ParameterCollection::Find(const std::string& name) const
{
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : elements_[it->second];
}

ParameterCollection::ElementPtr ParameterCollection::Item(const std::string& name) const
{
    if (auto e = Find(name)) return e;
    throw platform::VbError(platform::vbErrInvalidProcedureCall, kSource,
                            "The parameter \"" + name + "\" is not in the data set");
}

ParameterCollection::ElementPtr ParameterCollection::Item(int32_t index) const
{
    if (index < 1 || index > Count()) {
        throw platform::VbError(
            platform::vbErrSubscriptOutOfRange, kSource,
            "No parameter at position " + std::to_string(index) + " of " + std::to_string(Count()));
    }
    return elements_[static_cast<size_t>(index - 1)];
}

void ParameterCollection::Clear()
{
    elements_.clear();
    names_.clear();
    index_.clear();
    // Contents and this flag are reset; locks, online state and update depth stay as they are.
    initialized_ = false;
    NextRevision();
}

void ParameterCollection::Remove(const std::string& name)
{
    auto it = index_.find(name);
    if (it == index_.end()) {
        throw platform::VbError(platform::vbErrInvalidProcedureCall, kSource,
                                "Remove: the parameter \"" + name + "\" is not in the data set");
    }
    // Copied out because erasing the entry invalidates the iterator. Removing A from A, B, C gives
    // 0, and Reindex then sets B to 0 and C to 1.
    const size_t at = it->second;
    index_.erase(it);
    elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(at));
    names_.erase(names_.begin() + static_cast<std::ptrdiff_t>(at));
    Reindex(at);
    NextRevision();
}

std::vector<ParameterCollection::ElementPtr> ParameterCollection::GetGroupMembers(
    const std::string& groupName) const
{
    std::vector<ElementPtr> members;
    if (groupName.empty()) return members;
    if (byNameRevision_ != revision_) {
        byName_.resize(names_.size());
        std::iota(byName_.begin(), byName_.end(), size_t{0});
        std::sort(byName_.begin(), byName_.end(),
                  [this](size_t a, size_t b) { return names_[a] < names_[b]; });
        byNameRevision_ = revision_;
    }
    // The names that start with the group name lie together in name order.
    auto it = std::lower_bound(byName_.begin(), byName_.end(), groupName,
                               [this](size_t i, const std::string& key) { return names_[i] < key; });
    // These come in name order and are sorted back by position. With G/b, A, G/a, G/ at 0 to 3,
    // the walk finds 2 and 0, skipping the group itself, and the result is G/b before G/a.
    std::vector<size_t> found;
    for (; it != byName_.end() && names_[*it].compare(0, groupName.size(), groupName) == 0; ++it)
        if (names_[*it].size() > groupName.size()) found.push_back(*it);
    std::sort(found.begin(), found.end());
    members.reserve(found.size());
    for (size_t i : found) members.push_back(elements_[i]);
    return members;
}

std::shared_ptr<IPrivateDataModel> ParameterCollection::DataModel() const
{
    return context_.DataModel();
}

void ParameterCollection::NotifyChanged(const ElementPtr& element, const std::string& senderInvokeId)
{
    if (!element)
        throw platform::VbError(platform::vbErrObjectNotSet, kSource, "NotifyChanged: no element given");
    if (initialized_ && (element->GetElementMode() & kModeCountsAsChange)) modificationState_ = 1;
    // A nested announcement finds cause_ set and keeps it: when the model's handling of A
    // announces B, listeners get B with cause A.
    const bool outermost = !cause_;
    if (outermost) cause_ = element;
    FirstError errors;
    errors.Run([&] { Announced.Raise(element, cause_); });
    if (auto model = context_.DataModel()) errors.Run([&] { model->DataChanged(element, context_); });
    // Only the pages wait for EndUpdate; the model has already been told of this element.
    if (updateDepth_ > 0) {
        changedWhileUpdating_ = true;
    } else {
        errors.Run([&] { context_.GUIManager().NotifyParameterChanged(element, senderInvokeId); });
    }
    // Errors from handlers are still held in `errors`, so the cause is cleared even after a
    // failure and can't leak into the next announcement.
    if (outermost) cause_.reset();
    errors.RaiseIfAny();
}

void ParameterCollection::NotifySetChanged(const std::string& senderInvokeId)
{
    // Comes first, outside the held errors: if it throws, neither the model nor the pages are
    // told.
    if (!initialized_) context_.InitNewDataSet();
    FirstError errors;
    if (auto model = context_.DataModel()) errors.Run([&] { model->DataSetChanged(context_); });
    errors.Run([&] { context_.GUIManager().NotifyParameterSetChanged(senderInvokeId); });
    errors.RaiseIfAny();
}

void ParameterCollection::BeginUpdate()
{
    // Only the outermost call clears the flag; an inner one would lose changes already noted.
    if (updateDepth_++ == 0) changedWhileUpdating_ = false;
}

void ParameterCollection::EndUpdate()
{
    // An EndUpdate without its BeginUpdate is ignored, which keeps the depth from going negative.
    if (updateDepth_ == 0) return;
    // Nested pairs bring the depth from 2 to 1 to 0; the pages are told at 0, and only if
    // something changed.
    if (--updateDepth_ > 0 || !changedWhileUpdating_) return;
    changedWhileUpdating_ = false;
    context_.GUIManager().NotifyParameterSetChanged({});
}

bool ParameterCollection::LockDataSet()
{
    // The lock isn't counted: a second call succeeds without asking the container, and one
    // UnlockDataSet gives it back.
    if (ownLock_) return true;
    if (foreignLock_) return false;
    if (const auto container = context_.Container()) {
        if (!container->LockDataSet(context_.SystemTag())) return false;
    }
    ownLock_ = true;
    LockStateChanged.Raise(IsLocked());
    return true;
}

bool ParameterCollection::UnlockDataSet(bool* foreignLocked)
{
    const bool held = ownLock_;
    if (held) {
        ownLock_ = false;
        if (const auto container = context_.Container()) container->UnlockDataSet(context_.SystemTag());
        LockStateChanged.Raise(IsLocked());
    }
    if (foreignLocked) *foreignLocked = foreignLock_;
    return held;
}

void ParameterCollection::OnChildParameterChanged(const std::string& systemTag)
{
    ChildParameterChanged.Raise(systemTag);
}

void ParameterCollection::OnParameterChanged(const std::string& systemTag, const std::string& parameterXml)
{
    FrameParameterChanged.Raise(systemTag, parameterXml);
}

void ParameterCollection::OnLockDataSet(const std::string& systemTag, const std::string& userName)
{
    if (ownLock_) return;  // the frame reports our own lock back
    foreignLock_ = true;
    LockStateChanged.Raise(IsLocked());
    context_.GUIManager().SetLockState(true);
}

bool ParameterCollection::OnUnlockDataSet(const std::string& systemTag, const std::string& userName)
{
    // Listeners hear of it only if a foreign lock was noted; any other report changes nothing and
    // still returns true.
    if (foreignLock_) {
        foreignLock_ = false;
        LockStateChanged.Raise(IsLocked());
    }
    return true;
}

}  // namespace runtime
