#pragma once
// The session's project file, the one owner of it: loads the DTM's data set from it, says whether
// saving would change it (what counts as changed), and saves into it. A save that cannot be written
// leaves the file and the DTM's data state as they were before the attempt.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frame/host/FileReplace.h"
#include "platform/core/PropertyBag.h"
#include "platform/core/Variant.h"

namespace tolvane {
class DTMMain;
}

namespace frame {

class FrameTexts;

class ProjectFile {
public:
    // `systemTag` names the instance in a new file; a loaded file keeps its own. `texts` say what
    // keeps a file from being loaded or written.
    ProjectFile(std::string path, std::string systemTag, const FrameTexts& texts);

    const std::string& Path() const { return path_; }
    // Path() is a name in `folder` (the session folder): every save writes it there by that name.
    void WriteInside(const FileReplace::Folder& folder) { inside_ = &folder; }

    // Loads the file into the DTM; false with the reason: no regular file, more than one instance, or
    // a project that cannot be read.
    bool Load(tolvane::DTMMain& dtm, std::string& error);
    // The project is new: a file that appears at Path() before the first save is not replaced.
    void StartNew();
    // True when saving now would write anything else than the file holds: a file not there yet, or
    // data that differs. The session's state (connection, data state, the device's last status), the
    // values that change by themselves, entries the DTM no longer writes and the elements named in
    // `alsoNoWork` are no work to keep.
    bool WouldChange(tolvane::DTMMain& dtm, const std::vector<std::string>& alsoNoWork = {});
    // Writes the data set into the file; with `onlyWhenChanged` a data set the file already holds
    // leaves it untouched. A file that is no regular file or is write-protected is not replaced, nor one
    // that another program changed since it was loaded (or made since StartNew). Entries of the file
    // that the DTM does not write stay as they were. False with the reason, the file and the data state
    // as before. `wrote`: whether the file was written.
    bool Save(tolvane::DTMMain& dtm, bool onlyWhenChanged, std::string& error, bool* wrote = nullptr);
    // Another program changed the file since it was loaded or last saved (or made it since StartNew): a
    // save would leave it as it is.
    bool ChangedSinceRead() const;
    // The last Save failed (and was not followed by one that went through).
    bool SaveFailed() const { return saveFailed_; }
    // What the save after a transfer would write, told before it.
    struct Forecast {
        bool writes = false;         // the save would change the file
        std::uintmax_t size = 0;     // the file it would write, the values as they are now
        std::uintmax_t largest = 0;  // the most the file could grow to with the values the transfer reads
    };
    // A download makes the marked values in `heldAfter` held and gives each value of `answered` the value
    // the device's answer to its write gives it; an upload may give every value another one.
    using Answered = std::vector<std::pair<std::string, platform::Variant>>;
    Forecast ForecastTransfer(tolvane::DTMMain& dtm, bool upload, const std::vector<std::string>& heldAfter,
                              const Answered& answered = {}) const;
    // The values a save would change in the file now, by the name messages give them (the session's
    // state and the values lacked as the file stores them aside); `asTheDevice`: only those the device
    // holds as the data set does.
    std::vector<std::string> ChangedValues(tolvane::DTMMain& dtm, bool asTheDevice = false) const;
    // The same into another file (the default session's copy); the kept data stays that of Path(). With
    // `folder`, `path` is a name in it, and a link under that name is refused.
    bool SaveAs(tolvane::DTMMain& dtm, const std::string& path, std::string& error,
                const FileReplace::Folder* folder = nullptr);

private:
    bool Write(tolvane::DTMMain& dtm, const std::string& path, bool onlyWhenChanged, std::string& error,
               const FileReplace::Folder* folder = nullptr, bool* wrote = nullptr);
    // What the DTM writes now, over the data set as the file holds it.
    bool Capture(tolvane::DTMMain& dtm, platform::PropertyBag& bag) const;
    // Saving `now` would keep nothing the file does not hold: the same entries, the session's state and
    // the values lacked as the file stores them aside (stored with no value or marked, it is the same
    // lack), except those named in `heldAfter`.
    bool SameHeldData(tolvane::DTMMain& dtm, const platform::PropertyBag& now,
                      const std::vector<std::string>& heldAfter = {}) const;
    std::string RefusalText(FileReplace::Refusal refusal, const std::string& path) const;

    std::string path_;
    bool saveFailed_ = false;
    std::string systemTag_;
    const FrameTexts& texts_;
    // The data set as the file holds it; none before the file exists.
    std::unique_ptr<platform::PropertyBag> kept_;
    // The rest of the loaded file, kept by a save.
    std::shared_ptr<const pugi::xml_document> source_;
    // What Path() held when it was loaded or last saved; none when anything there may be replaced.
    std::optional<FileReplace::Seen> seen_;
    const FileReplace::Folder* inside_ = nullptr;
};

}  // namespace frame
