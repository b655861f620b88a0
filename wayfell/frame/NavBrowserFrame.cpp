/*
 * Shows, hides and sizes a frame by rewriting its entry in the size list of the parent FRAMESET.
 * ReadFrameSizes must have found a document before the setters do anything, because positions and
 * original sizes come from its table. Calls resolve the current pane to a frame element, look up
 * its record by id and then work on the live list. When a change would leave only zero entries,
 * the frameset itself is collapsed in its own parent, and ParentResizeMe marks its frames as
 * hidden that way.
 */
#include "wayfell/frame/NavBrowserFrame.h"

#include "wayfell/frame/FrameSizes.h"
#include "wayfell/frame/clsNavCtrlComponentRegister.h"

namespace wayfell {

using platform::HtmlElement;

namespace {

// Index is 1-based and 0 means no position: the second child has position 1, gets Index 2 and
// reads values[1]. A position of -1 gives Index 0, which leaves Value and Entry at their defaults.
tFrameSize Record(const HtmlElement& element, const HtmlElement& parent)
{
    const auto sizes = FrameSizes::GetFrameSetSizes(parent);
    tFrameSize r;
    r.ID = element.Id();
    r.PID = parent.Id();
    r.Where = sizes.where;
    const int position = FrameSizes::GetChildPosition(parent, element);
    r.Index = static_cast<uint8_t>(std::clamp(position + 1, 0, 255));
    if (r.Index >= 1 && r.Index <= sizes.values.size()) {
        r.Value = FrameSizes::ToInt16(sizes.values[r.Index - 1]);
        r.Entry = sizes.entries[r.Index - 1];
    }
    return r;
}

std::string ListOf(const HtmlElement& frameset, fsdFrameSetData where)
{
    return frameset.GetAttribute(FrameSizes::ListName(where));
}

}  // namespace

NavBrowserFrame::NavBrowserFrame(const QWidget* hWnd, DocumentSource document)
    : hWnd_(hWnd), document_(std::move(document))
{
}

// Must run before anything is hidden, or a 0 would be recorded as the size to restore. Framesets
// nested in framesets get records too, since a collapsed one needs its own entry back.
void NavBrowserFrame::ReadFrameSizes()
{
    if (sizesRead_) return;
    auto document = document_();
    if (!document) return;
    for (const auto& e : document->All()) {
        if (e->TagName() != "FRAMESET" && e->TagName() != "FRAME") continue;
        auto parent = e->ParentElement();
        if (parent && parent->TagName() == "FRAMESET") table_.push_back(Record(*e, *parent));
    }
    // Set only once a document was there, so a call that came too early can be repeated.
    sizesRead_ = true;
}

void NavBrowserFrame::Release()
{
    table_.clear();
    pane_.reset();
    // A caller may still hold the frame interface; it answers nothing once its browser is gone.
    hWnd_ = nullptr;
    // A source that returns null rather than an empty std::function, which would throw when
    // called; the callers test for null.
    document_ = [] { return std::shared_ptr<platform::HtmlDocument>(); };
}

// Resolved anew on each call, so the answer follows the latest pane; null once the pane has gone.
std::shared_ptr<HtmlElement> NavBrowserFrame::FrameElement()
{
    auto pane = pane_.lock();
    return pane ? clsNavCtrlComponentRegister().Frame(pane.get(), hWnd_) : nullptr;
}

// The pointer leads into table_ and holds only until the table changes. With duplicate ids the
// first record wins.
tFrameSize* NavBrowserFrame::FindFrameSize(const std::string& id)
{
    for (auto& r : table_) {
        if (r.ID == id) return &r;
    }
    return nullptr;
}

// The record supplies only the position; the size comes from the live list, so a frame hidden by
// its own entry gives 0. -1 means no frame, record or usable position.
int16_t NavBrowserFrame::Size()
{
    auto frame = FrameElement();
    const tFrameSize* record = frame ? FindFrameSize(frame->Id()) : nullptr;
    auto parent = frame ? frame->ParentElement() : nullptr;
    if (!record || !parent || record->Index == 0) return -1;
    const auto sizes = FrameSizes::GetFrameSetSizes(*parent);
    if (record->Index > sizes.values.size()) return -1;
    return FrameSizes::ToInt16(sizes.values[record->Index - 1]);
}

// The table keeps its original values, so hiding and showing the frame later brings back the
// recorded size, not this one.
void NavBrowserFrame::SetSize(int16_t size)
{
    auto frame = FrameElement();
    if (!sizesRead_ || !frame) return;
    const tFrameSize* record = FindFrameSize(frame->Id());
    SetFrameSize(frame->Id(), size, record ? *record : tFrameSize{}, nullptr);
}

bool NavBrowserFrame::Visible()
{
    auto frame = FrameElement();
    const tFrameSize* record = frame ? FindFrameSize(frame->Id()) : nullptr;
    auto parent = frame ? frame->ParentElement() : nullptr;
    // A frame hidden through its frameset has its own entry restored already, so the list alone
    // would report it as shown.
    if (!record || !parent || record->ParentResizeMe || record->Index == 0) return false;
    const auto sizes = FrameSizes::GetFrameSetSizes(*parent);
    return record->Index <= sizes.entries.size() && FrameSizes::EntryShows(sizes.entries[record->Index - 1]);
}

void NavBrowserFrame::SetVisible(bool visible)
{
    auto frame = FrameElement();
    if (!frame || !sizesRead_) return;
    tFrameSize* record = FindFrameSize(frame->Id());
    if (!record) return;
    if (record->ParentResizeMe && visible) {
        // Cleared first: the panes that the new layout resizes already read the frame as shown.
        record->ParentResizeMe = false;
        if (auto parent = frame->ParentElement()) {
            const tFrameSize* parentRecord = FindFrameSize(parent->Id());
            if (parentRecord) SetFrameSetSize(*parent, parentRecord->Value, &parentRecord->Entry);
        }
        return;
    }
    // A copy, because a collapse inside SetFrameSize sets ParentResizeMe on the record in the
    // table.
    const tFrameSize copy = *record;
    SetFrameSize(frame->Id(), visible ? copy.Value : 0, copy, visible ? &copy.Entry : nullptr);
}

float NavBrowserFrame::ClientWidth()
{
    auto frame = FrameElement();
    return frame ? static_cast<float>(frame->ClientWidth()) : 0.0f;
}

// Returns true only when the list was written and the number at that position differs from `size`;
// a collapse returns false.
bool NavBrowserFrame::SetFrameSize(const std::string& id, int16_t size, const tFrameSize& record,
                                   const std::string* entry)
{
    if (!sizesRead_) return false;
    auto document = document_();
    if (!document) return false;
    std::shared_ptr<HtmlElement> frame;
    for (const auto& e : document->All()) {
        if (e->TagName() == "FRAME" && e->Id() == id) {
            frame = e;
            break;
        }
    }
    auto parent = frame ? frame->ParentElement() : nullptr;
    if (!parent || record.Where == fsdUnknown) return false;
    const std::string list = ListOf(*parent, record.Where);
    const int position = record.Index - 1;
    const std::string changed = entry && !entry->empty()
                                    ? FrameSizes::ReplaceSizeEntryText(list, position, *entry)
                                    : FrameSizes::ReplaceSizeEntry(list, position, size);
    // With "0,200", hiding the second frame would give "0,0"; that list is not written, and the
    // frameset is collapsed in its parent instead.
    if (FrameSizes::AllEntriesZero(changed)) {
        CollapseFrameSet(*parent);
        return false;
    }
    // Read before SetAttribute, otherwise the comparison would see the new list.
    const auto old = FrameSizes::GetFrameSetSizes(*parent);
    const bool differs = position < 0 || static_cast<size_t>(position) >= old.values.size() ||
                         old.values[static_cast<size_t>(position)] != size;
    parent->SetAttribute(FrameSizes::ListName(record.Where), changed);
    return differs;
}

// The children get their entries back first, so giving the frameset its size again is enough to
// bring them back.
void NavBrowserFrame::CollapseFrameSet(HtmlElement& frameset)
{
    RestoreFrameSizes(frameset);
    SetFrameSetSize(frameset, 0, nullptr);
}

void NavBrowserFrame::RestoreFrameSizes(HtmlElement& frameset)
{
    for (const auto& child : frameset.Children()) {
        if (child->TagName() != "FRAME") continue;
        tFrameSize* record = FindFrameSize(child->Id());
        if (!record) continue;
        if (record->Where == fsdCols || record->Where == fsdRows) {
            // Fetched again for each child: a list read once before the loop would undo the
            // entries restored in earlier passes.
            const std::string list = ListOf(frameset, record->Where);
            frameset.SetAttribute(
                FrameSizes::ListName(record->Where),
                record->Entry.empty()
                    ? FrameSizes::ReplaceSizeEntry(list, record->Index - 1, record->Value)
                    : FrameSizes::ReplaceSizeEntryText(list, record->Index - 1, record->Entry));
        }
        // Makes Visible answer false and sends the next SetVisible(true) to the frameset's entry
        // instead of the frame's own.
        record->ParentResizeMe = true;
    }
}

// Changes the frameset's entry in the list of its parent: in "80,*", position 0 with size 0
// becomes "0,*". Without a parent that has a column or row list nothing happens; `size` counts
// only when `entry` is null or empty.
void NavBrowserFrame::SetFrameSetSize(HtmlElement& frameset, int16_t size, const std::string* entry)
{
    if (size < 0) return;
    auto grand = frameset.ParentElement();
    if (!grand) return;
    const auto sizes = FrameSizes::GetFrameSetSizes(*grand);
    if (sizes.where != fsdCols && sizes.where != fsdRows) return;
    const int position = FrameSizes::GetChildPosition(*grand, frameset);
    const std::string list = ListOf(*grand, sizes.where);
    grand->SetAttribute(FrameSizes::ListName(sizes.where),
                        entry && !entry->empty() ? FrameSizes::ReplaceSizeEntryText(list, position, *entry)
                                                 : FrameSizes::ReplaceSizeEntry(list, position, size));
}

}  // namespace wayfell
