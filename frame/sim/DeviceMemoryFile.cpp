/*
 * Converts the device's HART state and object contents to XML text and back. Save passes the text
 * to FileReplace, and Load reads a regular file and hands its text to LoadText. LoadText works in
 * two phases: it first checks everything into a copy of the state and a list of pending object
 * contents, and only then changes the device. The read helpers share one pattern: they return
 * false and put the element and attribute at fault into `error`, and LoadText adds the path in
 * front.
 */
#include "frame/sim/DeviceMemoryFile.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <sstream>

#include "frame/host/FileKind.h"
#include "frame/host/FileReplace.h"
#include "frame/sim/SimBytes.h"
#include "frame/sim/SimulatedDevice.h"
#include "platform/core/XmlHelpers.h"

namespace frame::DeviceMemoryFile {
namespace {

constexpr const char* kRoot = "CorvexDeviceMemory";

bool ReadInt(pugi::xml_node node, const char* name, long low, long high, long& value, std::string& error)
{
    std::string_view text = node.attribute(name).value();
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12x" stops before its end and is refused, as is a
    // missing attribute, which reads as empty text. `value` may already hold an out-of-range
    // number when this returns false, so callers must not use it then.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < low ||
        value > high) {
        error = std::string(node.name()) + ": attribute \"" + name + "\" is no number from " +
                std::to_string(low) + " to " + std::to_string(high);
        return false;
    }
    return true;
}

bool ReadBytes(pugi::xml_node node, const char* name, size_t size, std::vector<uint8_t>& bytes,
               std::string& error)
{
    // The size must match exactly; shorter contents are not padded and longer ones are not cut.
    if (!SimBytes::FromHex(node.attribute(name).value(), bytes) || bytes.size() != size) {
        error = std::string(node.name()) + ": attribute \"" + name + "\" is not " + std::to_string(size) +
                " hexadecimal bytes";
        return false;
    }
    return true;
}

bool ReadFloat(pugi::xml_node node, const char* name, float& value, std::string& error)
{
    pugi::xml_attribute attr = node.attribute(name);
    std::string_view text = attr.value();
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts "inf" and "nan", which the isfinite test turns away.
    if (!attr || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        error = std::string(node.name()) + ": attribute \"" + name + "\" is no number";
        return false;
    }
    return true;
}

// Fills `state` attribute by attribute, so after a failure it may be half changed. LoadText
// therefore passes a copy and drops it when this returns false.
bool ReadHart(pugi::xml_node hart, SimDeviceState& state, std::string& error)
{
    if (!hart) {
        error = "element Hart missing";
        return false;
    }
    long address = 0, preambles = 0, changed = 0, measuring = 0;
    // The chain stops at the first bad attribute, so `error` describes that one and is not
    // overwritten by a later one.
    const bool ok = ReadInt(hart, "pollingAddress", 0, 15, address, error) &&
                    ReadInt(hart, "responsePreambles", 2, 20, preambles, error) &&
                    ReadBytes(hart, "message", SimDeviceState::kMessageBytes, state.message, error) &&
                    ReadInt(hart, "configChanged", 0, 1, changed, error) &&
                    ReadBytes(hart, "additionalStatus", SimDeviceState::kAdditionalStatusBytes,
                              state.additionalStatus, error) &&
                    ReadInt(hart, "measuring", 0, 1, measuring, error) &&
                    ReadFloat(hart, "loopZeroTrim", state.loopZeroTrim, error) &&
                    ReadFloat(hart, "loopGainTrim", state.loopGainTrim, error);
    if (!ok) return false;
    // The ranges checked above make these narrowing casts lossless: 0 to 15 and 2 to 20 both fit a
    // byte.
    state.pollingAddress = static_cast<uint8_t>(address);
    state.responsePreambles = static_cast<uint8_t>(preambles);
    state.configChanged = changed != 0;
    state.measuring = measuring != 0;
    return true;
}

}  // namespace

std::string Text(const SimulatedDevice& device)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(kRoot);
    root.append_attribute("version") = 1;
    const SimDeviceState& s = device.State();
    pugi::xml_node hart = root.append_child("Hart");
    hart.append_attribute("pollingAddress") = s.pollingAddress;
    hart.append_attribute("responsePreambles") = s.responsePreambles;
    hart.append_attribute("message") = SimBytes::ToHex(s.message).c_str();
    hart.append_attribute("configChanged") = s.configChanged ? 1 : 0;
    hart.append_attribute("additionalStatus") = SimBytes::ToHex(s.additionalStatus).c_str();
    hart.append_attribute("measuring") = s.measuring ? 1 : 0;
    hart.append_attribute("loopZeroTrim") = s.loopZeroTrim;
    hart.append_attribute("loopGainTrim") = s.loopGainTrim;
    // All() goes by number and sub-number, so the order of the elements does not depend on the
    // order of the object table. Only the current contents are written, not the factory contents.
    for (const ObjectStore::Object* object : device.Objects().All()) {
        pugi::xml_node node = root.append_child("Object");
        node.append_attribute("number") = object->def.number;
        node.append_attribute("sub") = object->def.sub;
        node.append_attribute("data") = SimBytes::ToHex(object->data).c_str();
    }
    std::ostringstream out;
    doc.save(out, "  ");
    return out.str();
}

bool Save(const SimulatedDevice& device, const std::string& path, std::string& error)
{
    const FileReplace::Refusal refusal = FileReplace::Replace(path, Text(device), nullptr, error);
    if (refusal == FileReplace::Refusal::None) return true;
    // A refusal can come back without a message; this supplies one, so that the caller has a
    // reason to show.
    if (error.empty()) error = "cannot replace " + path + " keeping its owner, group and links";
    return false;
}

bool Load(SimulatedDevice& device, const std::string& path, std::string& error,
          std::vector<std::string>& warnings)
{
    std::string text, why;
    FileKind::Kind kind = FileKind::Kind::Missing;
    if (!FileKind::ReadRegular(path, text, kind, why)) {
        error =
            "XML file \"" + path + "\" " +
            (kind == FileKind::Kind::Regular ? "cannot be read: " + why : std::string("is no regular file"));
        return false;
    }
    return LoadText(device, text, path, error, warnings);
}

bool LoadText(SimulatedDevice& device, const std::string& text, const std::string& path, std::string& error,
              std::vector<std::string>& warnings)
{
    pugi::xml_document doc;
    if (const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size()); !parsed) {
        error = "XML file \"" + path + "\": " + platform::xml::ParseErrorText(parsed, text);
        return false;
    }
    pugi::xml_node root = doc.child(kRoot);
    // The version is compared as text, so "1.0" or "01" is refused as well.
    if (!root || std::string_view(root.attribute("version").value()) != "1") {
        error = path + ": no device memory of version 1";
        return false;
    }
    // Starting from the device's present state means that whatever ReadHart does not set keeps its
    // value.
    SimDeviceState state = device.State();
    if (!ReadHart(root.child("Hart"), state, error)) {
        error.insert(0, path + ": ");
        return false;
    }
    struct Pending {
        // Points into the store's map. Nothing adds or removes objects before the contents are
        // moved in below, so the pointer stays valid.
        ObjectStore::Object* object;
        std::vector<uint8_t> data;
    };
    std::vector<Pending> objects;
    for (pugi::xml_node node : root.children("Object")) {
        long number = 0, sub = 0;
        // A bad number or sub-number fails the whole load, while an unknown object or wrong
        // contents only cost that object and a warning. The ranges make the casts for Find
        // lossless.
        if (!ReadInt(node, "number", 0, 65535, number, error) || !ReadInt(node, "sub", 0, 255, sub, error)) {
            error.insert(0, path + ": ");
            return false;
        }
        const std::string name = "object " + std::to_string(number) + "/" + std::to_string(sub);
        ObjectStore::Object* object =
            device.Objects().Find(static_cast<uint16_t>(number), static_cast<uint8_t>(sub));
        std::vector<uint8_t> data;
        if (!object) {
            warnings.push_back(name + " is unknown to the device; skipped");
        } else if (!SimBytes::FromHex(node.attribute("data").value(), data) ||
                   data.size() != object->data.size()) {
            warnings.push_back(name + " does not hold " + std::to_string(object->data.size()) +
                               " bytes; skipped");
        } else {
            objects.push_back({object, std::move(data)});
        }
    }
    // Nothing can be refused from here on. Objects the file does not name keep their contents, and
    // if it names one twice the later element wins. The access kind is not looked at, so read-only
    // objects are restored too, and the factory contents stay as they were.
    device.State() = std::move(state);
    for (Pending& p : objects) p.object->data = std::move(p.data);
    return true;
}

}  // namespace frame::DeviceMemoryFile
