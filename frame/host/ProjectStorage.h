#pragma once
// The frame's project file: one DTM instance with its property bag.
//
//   <CorvexProject version="1">
//     <Instance systemTag="...">
//       <PropertyBag>...</PropertyBag>
//     </Instance>
//   </CorvexProject>
#include <string>

#include "frame/host/ProjectInstance.h"

namespace frame::ProjectStorage {

// Writes a temporary file of its own beside `path`, flushes it to disk and renames it over the old
// project: a failed save never leaves a half-written project behind, and of two saves at the same
// time one wins whole.
bool Save(const ProjectInstance& instance, const std::string& path, std::string& error);
// A file that cannot be read or is malformed leaves `instance` unchanged and returns false.
bool Load(const std::string& path, ProjectInstance& instance, std::string& error);

}  // namespace frame::ProjectStorage
