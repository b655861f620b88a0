#pragma once
// Hiding the data of secret OBX objects (access codes) where the traffic is written down: the
// transaction log, the trace and the monitor. The object header stays readable.
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace runtime::ObxMask {

// Object number and sub-number.
using ObjectSet = std::set<std::pair<uint16_t, uint8_t>>;

// Whether the data of a command-128 request or response (header first) belongs to one of `objects`.
bool Hides(const ObjectSet& objects, int command, const std::vector<uint8_t>& data);

// The text of an FDT HART document with the data behind the header of every hidden object's
// "byteArray" replaced by '*'.
std::string MaskDocument(const std::string& document, const ObjectSet& objects);

}  // namespace runtime::ObxMask
