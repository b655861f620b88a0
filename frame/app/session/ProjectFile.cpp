#include "frame/app/session/ProjectFile.h"

#include "frame/app/session/FileTexts.h"
#include "frame/app/session/FrameTexts.h"
#include "frame/host/ProjectStorage.h"
#include "runtime/DTMContext.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/dtm/DTMMain.h"

namespace frame {
namespace {

// The data state of the DTM ("DataStatus") as it was when made: the DTM marks its data set saved
// as soon as it hands out what to save, before the frame has written anything.
class DataState {
public:
    explicit DataState(tolvane::DTMMain& dtm)
        : parameters_(dtm.DTMContext()->Parameters()), element_(parameters_.Find("DataStatus"))
    {
        if (element_) before_ = element_->GetTransientValue();
    }
    void Restore()
    {
        if (!element_ || element_->GetTransientValue().SameAs(before_)) return;
        element_->LetTransientValue(before_);
        parameters_.NotifyChanged(element_, "");
    }

private:
    runtime::ParameterCollection& parameters_;
    std::shared_ptr<runtime::IPrivateDataElement> element_;
    platform::Variant before_;
};

// The data of two bags, without the elements that carry the session's state (the connection, whether
// the data set was saved, read or changed, and the status of the device's last answer): those are no
// work to keep.
bool SameData(platform::PropertyBag a, platform::PropertyBag b)
{
    for (const char* state : {"CommStatus", "DataStatus", "DevState"})
        for (const std::string& key :
             {std::string(state), std::string(state) + ".Unit", std::string(state) + ".Flags"}) {
            a.Remove(key);
            b.Remove(key);
        }
    return a == b;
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

// What saving writes now; the data state stays as it is. The DTM writes over the data set as the file
// holds it: entries it does not know stay as they were.
bool ProjectFile::Capture(tolvane::DTMMain& dtm, platform::PropertyBag& bag) const
{
    DataState state(dtm);
    if (kept_) bag = *kept_;
    const bool captured = dtm.WriteProperties(bag);
    state.Restore();
    return captured;
}

bool ProjectFile::WouldChange(tolvane::DTMMain& dtm)
{
    if (path_.empty()) return false;
    if (!kept_) return true;
    platform::PropertyBag now;
    return !Capture(dtm, now) || !SameData(*kept_, now);
}

bool ProjectFile::Save(tolvane::DTMMain& dtm, bool onlyWhenChanged, std::string& error)
{
    return Write(dtm, path_, onlyWhenChanged, error);
}

bool ProjectFile::SaveAs(tolvane::DTMMain& dtm, const std::string& path, std::string& error)
{
    return Write(dtm, path, false, error);
}

bool ProjectFile::Write(tolvane::DTMMain& dtm, const std::string& path, bool onlyWhenChanged,
                        std::string& error)
{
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
    if (onlyWhenChanged && own && kept_ && SameData(*kept_, project.bag)) return true;
    if (error = FileTexts::NotWritable(texts_, path); !error.empty()) {
        state.Restore();
        return false;
    }
    FileReplace::Seen written;
    const FileReplace::Seen* expected = own && seen_ ? &*seen_ : nullptr;
    if (const auto refusal = ProjectStorage::Replace(project, path, expected, error, &written);
        refusal != FileReplace::Refusal::None) {
        state.Restore();
        error = refusal == FileReplace::Refusal::Failed ? "project " + path + ": " + error
                                                        : RefusalText(refusal, path);
        return false;
    }
    if (own) {
        kept_ = std::make_unique<platform::PropertyBag>(std::move(project.bag));
        seen_ = written;
    }
    return true;
}

std::string ProjectFile::RefusalText(FileReplace::Refusal refusal, const std::string& path) const
{
    if (refusal == FileReplace::Refusal::ChangedMeanwhile) return texts_.Text("frame_FileChanged", path);
    return FileTexts::NotKeepable(texts_, path, refusal);
}

}  // namespace frame
