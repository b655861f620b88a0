#pragma once
// The data set: every data element of the DTM under its name, in definition order. Names compare
// exactly. Announcing a change runs the data model's change processing and then tells every
// registered user interface, synchronously, before the call returns; handlers may announce again.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Variant.h"

namespace runtime {

class DTMContext;
class IPrivateDataElement;
class IPrivateDataModel;
class IPrivateProcess;

// States of the data set that the data model and the DTM object set.
enum DataSetStateCode : int32_t {
    dssCreated = 0,
    dssAcceptable = 1,
    dssInvalid = 2,
    dssReleased = 4,
};

class ParameterCollection {
public:
    using ElementPtr = std::shared_ptr<IPrivateDataElement>;

    explicit ParameterCollection(DTMContext& context);
    ParameterCollection(const ParameterCollection&) = delete;
    ParameterCollection& operator=(const ParameterCollection&) = delete;

    // Keeps the element under its Name. `before`/`after` place it before or after an existing element
    // given by name or by 1-based index (Empty: appended). A name already present, an empty name or a
    // placement that finds nothing raise a VbError and add nothing.
    void Add(const ElementPtr& element, const platform::Variant& before = {},
             const platform::Variant& after = {});
    // The element of that name; a missing name raises a VbError.
    ElementPtr Item(const std::string& name) const;
    // 1-based position in definition order; out of range raises a VbError.
    ElementPtr Item(int32_t index) const;
    // The element of that name or nullptr: the look-up for callers that probe.
    ElementPtr Find(const std::string& name) const;
    bool Contains(const std::string& name) const { return index_.count(name) != 0; }
    int32_t Count() const { return static_cast<int32_t>(elements_.size()); }
    // Empties the data set; it counts as not initialised until it is initialised or loaded again.
    void Clear();
    // A missing name raises a VbError.
    void Remove(const std::string& name);
    // All elements in definition order (a copy, safe against changes while it is walked).
    std::vector<ElementPtr> Elements() const { return elements_; }
    // The name each element was added under, in definition order.
    const std::vector<std::string>& Names() const { return names_; }
    // Changes with every Add, Remove and Clear; no two collections share a revision.
    uint64_t Revision() const { return revision_; }

    // The members of a group ("G/"): every element whose name starts with the group name, without the
    // group element itself, in definition order.
    std::vector<ElementPtr> GetGroupMembers(const std::string& groupName) const;

    // Runs IPrivateDataModel::DataChanged and then every registered page's ParameterChanged (inside
    // BeginUpdate/EndUpdate the pages hear of it once, at EndUpdate). Every handler runs even when one
    // fails; the first error is raised again afterwards.
    void NotifyChanged(const ElementPtr& element, const std::string& senderInvokeId);
    // The whole data set changed: a data set that is not initialised yet is initialised as new
    // (DTMContext::InitNewDataSet); then IPrivateDataModel::DataSetChanged and every page's
    // ParameterSetChanged.
    void NotifySetChanged(const std::string& senderInvokeId);
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return updateDepth_ > 0; }

    std::shared_ptr<IPrivateDataModel> DataModel() const;

    int32_t DataSetState() const { return dataSetState_; }
    void SetDataSetState(int32_t state) { dataSetState_ = state; }
    // False while the data set is being built or loaded.
    bool IsInitialized() const { return initialized_; }
    void SetInitialized(bool initialized) { initialized_ = initialized; }
    // True while the DTM is connected to its device.
    bool IsOnline() const { return online_; }
    void SetOnline(bool online) { online_ = online; }
    // 1 once an element whose change counts for the data set (mode bit 0x10) changed after the data
    // set was initialised; 0 after it was initialised, loaded or saved.
    int32_t ModificationState() const { return modificationState_; }
    void SetModificationState(int32_t state) { modificationState_ = state; }

    // The data-set lock between users of the data set in the frame. LockDataSet is refused while
    // another user holds the lock, or when the frame's container refuses it; without a container
    // the lock is granted.
    bool LockDataSet();
    // Gives back the own lock; True when one was held. `foreignLocked` (optional) receives IsForeignLocked.
    bool UnlockDataSet(bool* foreignLocked = nullptr);
    bool IsLocked() const { return ownLock_ || foreignLock_; }
    bool IsForeignLocked() const { return foreignLock_; }
    bool HoldsLock() const { return ownLock_; }

    // The frame's events (IFdtEvents), forwarded by the DTM object.
    void OnChildParameterChanged(const std::string& systemTag);
    void OnParameterChanged(const std::string& systemTag, const std::string& parameterXml);
    // Another user locked the data set: the user interfaces are locked.
    void OnLockDataSet(const std::string& systemTag, const std::string& userName);
    // The other user's lock is gone; True.
    bool OnUnlockDataSet(const std::string& systemTag, const std::string& userName);

    platform::Event<const std::string&> ChildParameterChanged;                      // system tag
    platform::Event<const std::string&, const std::string&> FrameParameterChanged;  // system tag, XML
    platform::Event<bool> LockStateChanged;  // IsLocked after a change of either lock
    // Every announcement with its cause: the element whose announcement began it (the element itself
    // when no other announcement runs). What the change processing announces in turn shares the cause.
    platform::Event<const ElementPtr&, const ElementPtr&> Announced;  // element, cause
    // An exchange started for a process asks the device for an element (a read or a write).
    platform::Event<const IPrivateProcess*, const ElementPtr&> Requested;
    // An exchange has put back a value its request built (an object's header after its write), with no
    // announcement: the answer that showed the built value is no more, and what follows the project
    // takes the value as it is again.
    platform::Event<const ElementPtr&> PutBack;

private:
    size_t PositionOf(const platform::Variant& where, const char* what) const;
    void Reindex(size_t from);
    void NextRevision();

    DTMContext& context_;
    std::vector<ElementPtr> elements_;
    std::vector<std::string> names_;  // kept beside the elements: the key does not follow a later rename
    std::unordered_map<std::string, size_t> index_;
    uint64_t revision_ = 0;
    mutable std::vector<size_t> byName_;  // positions in name order, for the members of a group
    mutable uint64_t byNameRevision_ = 0;
    int32_t dataSetState_ = dssCreated;
    bool initialized_ = false;
    bool online_ = false;
    int32_t modificationState_ = 0;
    int32_t updateDepth_ = 0;
    bool changedWhileUpdating_ = false;
    ElementPtr cause_;  // of the announcements running now
    bool ownLock_ = false;
    bool foreignLock_ = false;
};

}  // namespace runtime
