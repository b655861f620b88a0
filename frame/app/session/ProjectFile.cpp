#include "frame/app/session/ProjectFile.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <unordered_set>

#include "frame/app/session/FileTexts.h"
#include "frame/app/session/FrameTexts.h"
#include "frame/host/ProjectStorage.h"
#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "runtime/HartUnitTable.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/HartCoding.h"
#include "tolvane/datamodel/StoredDataSet.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/datamodel/clsDataModel.h"
#include "tolvane/dtm/DownloadCheck.h"
#include "tolvane/dtm/DTMMain.h"

namespace frame {
namespace {

// The device's last answer holds the element's value as the data set does.
bool HeldByDevice(const tolvane::clsDataElement& element)
{
    if (element.DeviceValue.IsEmpty()) return false;
    try {
        return platform::VbEquals(element.TransientValue, element.DeviceValue);
    } catch (const std::exception&) {
        return false;
    }
}

// The element lacks its value as `kept` stores it, read with the data model's unit table.
bool Lacked(tolvane::DTMMain& dtm, const tolvane::clsDataElement& element, const platform::PropertyBag& kept)
{
    const std::shared_ptr<tolvane::clsDataModel> model = dtm.DataModel();
    if (!model) return false;
    const std::shared_ptr<const runtime::HartUnitTable> units = model->Stored().KeptUnits();
    return tolvane::LackedAsStored(element, kept, units ? *units : model->HartUnits());
}

std::string Lower(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The data state of the DTM ("DataStatus") and the project it keeps as they were when made: the DTM
// marks its data set saved as soon as it hands out what to save, before the frame has written
// anything.
class DataState {
public:
    explicit DataState(tolvane::DTMMain& dtm)
        : dtm_(dtm),
          parameters_(dtm.DTMContext()->Parameters()),
          element_(parameters_.Find("DataStatus")),
          kept_(dtm.DataModel()->Stored().Kept()),
          keptUnits_(dtm.DataModel()->Stored().KeptUnits())
    {
        if (element_) before_ = element_->GetTransientValue();
    }
    void Restore()
    {
        dtm_.DataModel()->Stored().PutBack(kept_, keptUnits_, *dtm_.DTMContext());
        if (!element_ || element_->GetTransientValue().SameAs(before_)) return;
        element_->LetTransientValue(before_);
        parameters_.NotifyChanged(element_, "");
    }

private:
    tolvane::DTMMain& dtm_;
    runtime::ParameterCollection& parameters_;
    std::shared_ptr<runtime::IPrivateDataElement> element_;
    std::shared_ptr<const platform::PropertyBag> kept_;
    std::shared_ptr<const runtime::HartUnitTable> keptUnits_;
    platform::Variant before_;
};

// The entries of the elements that carry the session's state (the connection, whether the data set
// was saved, read or changed, the status of the device's last answer), of the values that change by
// themselves (measured values, counters, diagnosis values) and of the values still lacked as the
// project stores them: those are no work to keep.
std::vector<std::string> NoWork(tolvane::DTMMain& dtm, const platform::PropertyBag& kept)
{
    std::vector<std::string> names{"CommStatus", "DataStatus", "DevState"};
    for (const auto& item : dtm.DTMContext()->Parameters().Elements())
        if (const auto* element = dynamic_cast<const tolvane::clsDataElement*>(item.get());
            element && (element->ParamDynamic() || Lacked(dtm, *element, kept)))
            names.push_back(element->Name);
    return names;
}

// The data of the project against what saving would write, entry by entry. An entry the DTM writes
// no more (an element that lives only while a function runs, in an older project) is not the
// person's work either.
bool SameData(const platform::PropertyBag& kept, const platform::PropertyBag& now,
              const std::vector<std::string>& noWork)
{
    std::unordered_set<std::string> skipped;
    for (const std::string& name : noWork)
        for (const std::string& key : {name, name + ".Unit", name + ".Flags", name + ".Coding"})
            skipped.insert(Lower(key));
    for (const std::string& name : now.Names())
        if (!skipped.count(Lower(name)) && !now.SameEntry(name, kept)) return false;
    return true;
}

// Saving would leave the file as it is: the same entries, the session's state aside.
bool SameFile(const platform::PropertyBag& kept, const platform::PropertyBag& now)
{
    const std::vector<std::string> session{"CommStatus", "DataStatus", "DevState"};
    return SameData(kept, now, session) && SameData(now, kept, session);
}

// The values the device's answers give, in place while a save is forecast; their own values come back
// after it.
class AnswersInPlace {
public:
    AnswersInPlace(tolvane::DTMMain& dtm, const ProjectFile::Answered& answered)
    {
        runtime::ParameterCollection& parameters = dtm.DTMContext()->Parameters();
        for (const auto& [name, value] : answered)
            if (auto e = std::dynamic_pointer_cast<tolvane::clsDataElement>(parameters.Find(name))) {
                kept_.push_back({e, e->TransientValue, e->PersistentValue});
                e->TransientValue = value;
            }
    }
    ~AnswersInPlace()
    {
        for (auto kept = kept_.rbegin(); kept != kept_.rend(); ++kept) {
            kept->element->TransientValue = kept->transient;
            kept->element->PersistentValue = kept->persistent;
        }
    }
    AnswersInPlace(const AnswersInPlace&) = delete;
    AnswersInPlace& operator=(const AnswersInPlace&) = delete;

private:
    struct Kept {
        std::shared_ptr<tolvane::clsDataElement> element;
        platform::Variant transient;
        platform::Variant persistent;
    };
    std::vector<Kept> kept_;
};

// The bytes pugixml writes for `text` in an attribute.
std::uintmax_t EscapedSize(const std::string& text)
{
    std::uintmax_t size = 0;
    for (const char c : text) {
        switch (c) {
            case '&':
                size += 5;
                break;
            case '<':
            case '>':
                size += 4;
                break;
            case '"':
                size += 6;
                break;
            default:
                size += static_cast<unsigned char>(c) < 0x20 ? 5 : 1;
        }
    }
    return size;
}

// The most bytes the element's entries could take beyond what they take in `now` once the device
// gives it any value: the value's text (each character escaped, a packed text's characters, a number in
// any stored form) with its type and encoding, the digits of unit and flags, and whole lines for entries
// the save does not write yet.
std::uintmax_t MostGrowth(const tolvane::clsDataElement& e, const platform::PropertyBag& now)
{
    constexpr std::uintmax_t kAttributes = 48;  // type="String" value="" encoding="hex" lbound="-2147483648"
    constexpr std::uintmax_t kDigits = 3 + 11;  // a unit code and the flags
    const std::uintmax_t value =
        kAttributes + 8 * static_cast<std::uintmax_t>(std::max(e.ValueTypeLength, 8));
    // A line of `<Property name="..." .../>`, indented under the project, its instance and its bag.
    constexpr std::uintmax_t kLine = 1 + 2 * 3 + sizeof("<Property name=\"\" />") + sizeof(".Coding");
    // The device's coding the upload may keep beside a number: its line, of 8 bytes at the most.
    const std::uintmax_t coding = tolvane::HartCoding::KeepsCoding(e) && !now.Contains(e.CodingKey())
                                      ? kLine + EscapedSize(e.Name) + kAttributes + 2 * 8
                                      : 0;
    if (now.Contains(e.Name)) return value + kDigits + coding;
    return 3 * (kLine + EscapedSize(e.Name)) + value + kDigits + coding;
}

}  // namespace

ProjectFile::ProjectFile(std::string path, std::string systemTag, const FrameTexts& texts)
    : path_(std::move(path)), systemTag_(std::move(systemTag)), texts_(texts)
{
}

bool ProjectFile::Load(tolvane::DTMMain& dtm, std::string& error)
{
    if (const FileKind::Kind kind = FileKind::Of(path_); kind != FileKind::Kind::Regular) {
        error = FileTexts::NotRegular(texts_, path_, kind);
        return false;
    }
    if (error = FileTexts::TooLarge(texts_, path_); !error.empty()) return false;
    ProjectInstance project;
    size_t instances = 0;
    FileReplace::Seen seen;
    if (!ProjectStorage::Load(path_, project, error, &instances, &seen)) return false;
    // Saving only the first would drop the others without a word.
    if (instances > 1) {
        error = texts_.Text("frame_ProjectInstances", path_);
        return false;
    }
    if (!project.systemTag.empty()) systemTag_ = project.systemTag;
    kept_ = std::make_unique<platform::PropertyBag>(project.bag);
    source_ = project.source;
    seen_ = seen;
    if (dtm.ReadProperties(project.bag)) return true;
    error = path_ + ": the project's data set could not be loaded";
    if (!dtm.LastLoadError().empty()) error += ": " + dtm.LastLoadError();
    return false;
}

void ProjectFile::StartNew()
{
    seen_ = FileReplace::Seen{};
}

bool ProjectFile::ChangedSinceRead() const
{
    return seen_ && !FileReplace::Unchanged(path_, *seen_);
}

// What saving writes now; the data state stays as it is. The DTM writes over the data set as the file
// holds it: entries it does not know stay as they were.
bool ProjectFile::Capture(tolvane::DTMMain& dtm, platform::PropertyBag& bag) const
{
    if (kept_) bag = *kept_;
    return dtm.WriteProperties(bag, false);
}

bool ProjectFile::WouldChange(tolvane::DTMMain& dtm, const std::vector<std::string>& alsoNoWork)
{
    if (path_.empty()) return false;
    if (!kept_) return true;
    platform::PropertyBag now;
    // The capture takes over a value still being typed first: it may end a mark.
    if (!Capture(dtm, now)) return true;
    std::vector<std::string> noWork = NoWork(dtm, *kept_);
    noWork.insert(noWork.end(), alsoNoWork.begin(), alsoNoWork.end());
    // Both ways: a save that only drops an entry (a coding no longer kept) changes the file too.
    return !SameData(*kept_, now, noWork) || !SameData(now, *kept_, noWork);
}

bool ProjectFile::SameHeldData(tolvane::DTMMain& dtm, const platform::PropertyBag& now,
                               const std::vector<std::string>& heldAfter) const
{
    if (!kept_) return false;
    std::vector<std::string> noWork{"CommStatus", "DataStatus", "DevState"};
    const std::unordered_set<std::string> held(heldAfter.begin(), heldAfter.end());
    for (const auto& item : dtm.DTMContext()->Parameters().Elements())
        if (const auto* element = dynamic_cast<const tolvane::clsDataElement*>(item.get());
            element && Lacked(dtm, *element, *kept_) && !held.count(element->Name))
            noWork.push_back(element->Name);
    return SameData(*kept_, now, noWork) && SameData(now, *kept_, noWork);
}

std::vector<std::string> ProjectFile::ChangedValues(tolvane::DTMMain& dtm, bool asTheDevice) const
{
    platform::PropertyBag now;
    if (!kept_ || !Capture(dtm, now)) return {};
    std::vector<std::string> changed;
    tolvane::DownloadCheck::ValueNames nameOf(*dtm.DTMContext());
    for (const auto& item : dtm.DTMContext()->Parameters().Elements()) {
        const auto* element = dynamic_cast<const tolvane::clsDataElement*>(item.get());
        if (!element || element->Name == "CommStatus" || element->Name == "DataStatus" ||
            element->Name == "DevState" || Lacked(dtm, *element, *kept_))
            continue;
        const std::string keys[] = {element->Name, element->Name + ".Unit", element->Name + ".Flags",
                                    element->Name + ".Coding"};
        const bool same = std::all_of(std::begin(keys), std::end(keys),
                                      [&](const std::string& key) { return now.SameEntry(key, *kept_); });
        if (same || (asTheDevice && !HeldByDevice(*element))) continue;
        const std::string name = nameOf(*element);
        changed.push_back(name.empty() ? element->Name : name);
    }
    return changed;
}

ProjectFile::Forecast ProjectFile::ForecastTransfer(tolvane::DTMMain& dtm, bool upload,
                                                    const std::vector<std::string>& heldAfter,
                                                    const Answered& answered) const
{
    Forecast forecast;
    if (path_.empty()) return forecast;
    ProjectInstance project;
    project.systemTag = systemTag_;
    project.source = source_;
    // A data set that cannot be captured cannot be saved either: the save tells why.
    forecast.writes = true;
    if (const AnswersInPlace inPlace(dtm, answered); !Capture(dtm, project.bag)) return forecast;
    runtime::ParameterCollection& parameters = dtm.DTMContext()->Parameters();
    for (const std::string& name : heldAfter) {
        const auto element = std::dynamic_pointer_cast<tolvane::clsDataElement>(parameters.Find(name));
        if (!element ||
            !(project.bag.Contains(element->GetName()) || project.bag.Contains(element->FlagsKey())))
            continue;
        try {
            element->WriteHeldEntries(project.bag, &dtm.DataModel()->HartUnits());
        } catch (const std::exception&) {
            // Entries that cannot be written now are forecast as captured.
        }
    }
    forecast.writes = upload || !SameHeldData(dtm, project.bag, heldAfter);
    if (!forecast.writes) return forecast;
    const std::string text = ProjectStorage::Text(project);
    forecast.size = forecast.largest = text.size();
    if (!upload) return forecast;
    for (const auto& item : dtm.DTMContext()->Parameters().Elements())
        if (const auto* element = dynamic_cast<const tolvane::clsDataElement*>(item.get()))
            forecast.largest += MostGrowth(*element, project.bag);
    // A file written on one line may come out indented once it grows: at most twice as large.
    if (text.find('\n') == std::string::npos) forecast.largest *= 2;
    return forecast;
}

bool ProjectFile::Save(tolvane::DTMMain& dtm, bool onlyWhenChanged, std::string& error, bool* wrote)
{
    saveFailed_ = !Write(dtm, path_, onlyWhenChanged, error, nullptr, wrote);
    return !saveFailed_;
}

bool ProjectFile::SaveAs(tolvane::DTMMain& dtm, const std::string& path, std::string& error,
                         const FileReplace::Folder* folder)
{
    return Write(dtm, path, false, error, folder);
}

bool ProjectFile::Write(tolvane::DTMMain& dtm, const std::string& path, bool onlyWhenChanged,
                        std::string& error, const FileReplace::Folder* folder, bool* wrote)
{
    if (wrote) *wrote = false;
    DataState state(dtm);
    ProjectInstance project;
    project.systemTag = systemTag_;
    project.source = source_;
    if (kept_) project.bag = *kept_;
    if (!dtm.WriteProperties(project.bag)) {
        state.Restore();
        error = "the data set could not be saved";
        return false;
    }
    const bool own = path == path_;
    if (own && !folder) folder = inside_;
    if (onlyWhenChanged && own && kept_ && SameFile(*kept_, project.bag)) return true;
    // A file that differs only in how it states the values it lacks is rewritten where it can be, and
    // left as it is where it cannot: nothing of the person's is lost.
    const bool restatesOnly = onlyWhenChanged && own && SameHeldData(dtm, project.bag);
    const auto leave = [&] {
        state.Restore();
        if (restatesOnly) error.clear();
        return restatesOnly;
    };
    // A link is named as one before anything is said of the file it leads to.
    if (const auto refusal = folder ? folder->Check(std::filesystem::path(path).filename().string())
                                    : FileReplace::Refusal::None;
        refusal != FileReplace::Refusal::None)
        error = RefusalText(refusal, path);
    else
        error = FileTexts::NotWritable(texts_, path);
    if (!error.empty()) return leave();
    FileReplace::Seen written;
    const FileReplace::Seen* expected = own && seen_ ? &*seen_ : nullptr;
    // Until the file is there the data set says what it held before: a save that waits for its
    // folder's turn keeps the windows painted meanwhile.
    DataState saved(dtm);
    state.Restore();
    if (const auto refusal = ProjectStorage::Replace(project, path, expected, error, &written, folder);
        refusal != FileReplace::Refusal::None) {
        error = refusal == FileReplace::Refusal::Failed ? "project " + path + ": " + error
                                                        : RefusalText(refusal, path);
        return leave();
    }
    saved.Restore();
    if (own) {
        kept_ = std::make_unique<platform::PropertyBag>(std::move(project.bag));
        seen_ = written;
    }
    if (wrote) *wrote = true;
    return true;
}

std::string ProjectFile::RefusalText(FileReplace::Refusal refusal, const std::string& path) const
{
    return FileTexts::NotReplaced(texts_, path, refusal);
}

}  // namespace frame
