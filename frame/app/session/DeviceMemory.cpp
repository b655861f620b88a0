/*
 * Decides whether the simulated device's memory goes back to its file by comparing text snapshots
 * of it. Load takes the first snapshot, Configured the one after the options are applied, and Save
 * holds the current text against both. Until a Load succeeds, Save reports success and writes
 * nothing.
 */
#include "frame/app/session/DeviceMemory.h"

#include <utility>

#include "frame/app/session/FileTexts.h"
#include "frame/app/session/FrameTexts.h"
#include "frame/app/session/WholeFile.h"
#include "frame/host/FileKind.h"
#include "frame/sim/DeviceMemoryFile.h"

namespace frame {

DeviceMemory::DeviceMemory(std::string path, const FrameTexts& texts) : path_(std::move(path)), texts_(texts)
{
}

bool DeviceMemory::Load(SimulatedDevice& device, std::string& error, std::vector<std::string>& warnings)
{
    std::string text, why;
    FileKind::Kind kind = FileKind::Kind::Missing;
    if (!FileKind::ReadRegular(path_, text, kind, why)) {
        if (kind == FileKind::Kind::Missing) {
            // A missing file is usable, but loaded_ stays empty, so Save cannot take the memory
            // for already stored.
            usable_ = true;
            beforeOptions_ = DeviceMemoryFile::Text(device);
            return true;
        }
        error = "device memory: " + (kind == FileKind::Kind::Regular
                                         ? "cannot read " + path_ + ": " + why
                                         : FileTexts::NotRegular(texts_, path_, kind));
        return false;
    }
    if (!DeviceMemoryFile::LoadText(device, text, path_, error, warnings)) {
        error = "device memory " + path_ + ": " + error;
        return false;
    }
    usable_ = true;
    read_ = true;
    loaded_ = DeviceMemoryFile::Text(device);
    beforeOptions_ = loaded_;
    // Taken from the very text that was parsed, so a change made after the read shows up as
    // foreign.
    seen_ = FileReplace::Seen::Of(text);
    return true;
}

bool DeviceMemory::ChangedSinceRead() const
{
    return usable_ && !FileReplace::Unchanged(path_, seen_);
}

void DeviceMemory::Configured(const SimulatedDevice& device)
{
    std::string text = DeviceMemoryFile::Text(device);
    changedByOptions_ = beforeOptions_ && text != *beforeOptions_;
    configured_ = std::move(text);
}

bool DeviceMemory::Save(const SimulatedDevice& device, bool done, std::string& error, bool* wrote)
{
    if (wrote) *wrote = false;
    if (!usable_) return true;
    std::string text = DeviceMemoryFile::Text(device);
    if (loaded_ && text == *loaded_) return true;
    // Only the options changed the memory, and the run did not do its job.
    if (!done && configured_ && text == *configured_) return true;
    if (!WholeFile::Write(texts_, path_, text, error, &seen_)) {
        error = "device memory: " + error;
        return false;
    }
    // The written text is the new baseline: a second Save neither repeats the write nor takes this
    // one for another program's.
    seen_ = FileReplace::Seen::Of(text);
    loaded_ = std::move(text);
    if (wrote) *wrote = true;
    return true;
}

}  // namespace frame
