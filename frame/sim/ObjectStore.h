#pragma once
// The memory of the simulated device's OBX objects, created from an object table.
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "frame/sim/SimObjectDef.h"

namespace frame {

class ObjectStore {
public:
    struct Object {
        SimObjectDef def;
        std::vector<uint8_t> data;     // always def.size bytes
        std::vector<uint8_t> factory;  // what a factory reset restores; def.size bytes
    };

    // Throws std::invalid_argument for a row whose factory contents cannot be read or do not fit,
    // and for a number/sub-number pair given twice.
    explicit ObjectStore(std::span<const SimObjectDef> table);

    Object* Find(uint16_t number, uint8_t sub);
    const Object* Find(uint16_t number, uint8_t sub) const;
    // Every object in order of number and sub-number.
    std::vector<const Object*> All() const;
    size_t Count() const { return objects_.size(); }

    void ResetToFactory();
    // Makes `bytes` the object's contents and its factory contents (the device's build decides
    // them); false, and nothing changed, when the object is unknown or `bytes` is not its size.
    bool SetFactoryContents(uint16_t number, uint8_t sub, const std::vector<uint8_t>& bytes);
    // Throws std::invalid_argument as the constructor does.
    static std::vector<uint8_t> FactoryContents(const SimObjectDef& def);

private:
    static uint32_t Key(uint16_t number, uint8_t sub) { return (uint32_t{number} << 8) | sub; }
    std::map<uint32_t, Object> objects_;
};

}  // namespace frame
