#pragma once
// The frame's project file: one DTM instance with its property bag.
//
//   <CorvexProject version="1">
//     <Instance systemTag="...">
//       <PropertyBag>...</PropertyBag>
//     </Instance>
//   </CorvexProject>
#include <cstddef>
#include <string>

#include "frame/host/FileReplace.h"
#include "frame/host/ProjectInstance.h"

namespace frame::ProjectStorage {

// The text a save writes: the file as it was loaded, with the instance's system tag and data set
// replaced; what else it holds (another bag of the instance, what a newer frame wrote) stays as it was.
std::string Text(const ProjectInstance& instance);
// Writes the project whole or not at all (FileReplace): a failed save never leaves a half-written
// project behind, and of two saves at the same time one wins whole. A project loaded from a file keeps
// what else that file held. With `expected`, a file that changed since it was loaded is left alone;
// `written` receives what the file holds after a save.
// With `folder`, `path` is a name in it (FileReplace::ReplaceIn).
FileReplace::Refusal Replace(const ProjectInstance& instance, const std::string& path,
                             const FileReplace::Seen* expected, std::string& error,
                             FileReplace::Seen* written = nullptr,
                             const FileReplace::Folder* folder = nullptr);
// Replace without a check of what the file holds; false (with the reason) for any refusal.
bool Save(const ProjectInstance& instance, const std::string& path, std::string& error);
// A file that cannot be read or is malformed leaves `instance` unchanged and returns false. The first
// instance is loaded; `instances` receives how many the file holds, `seen` what the file held.
bool Load(const std::string& path, ProjectInstance& instance, std::string& error, size_t* instances = nullptr,
          FileReplace::Seen* seen = nullptr);

}  // namespace frame::ProjectStorage
