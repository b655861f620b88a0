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

#include "frame/host/ProjectInstance.h"

namespace frame::ProjectStorage {

// Writes a temporary file of its own beside `path`, flushes it to disk and renames it over the old
// project: a failed save never leaves a half-written project behind, and of two saves at the same
// time one wins whole. A symbolic link stays: the temporary file lies beside the file it leads to
// and replaces that one.
bool Save(const ProjectInstance& instance, const std::string& path, std::string& error);
// A file that cannot be read or is malformed leaves `instance` unchanged and returns false. The first
// instance is loaded; `instances` receives how many the file holds.
bool Load(const std::string& path, ProjectInstance& instance, std::string& error,
          size_t* instances = nullptr);

}  // namespace frame::ProjectStorage
