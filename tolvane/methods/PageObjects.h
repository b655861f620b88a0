#pragma once
// The device objects a method page defines for its procedure and removes again: each group with its
// header (HART command 128) and its members. A page instance defines its objects once and removes
// them once; an object another open page has defined already is shared rather than added a second
// time, and it goes only when the last page that uses it removes it. An object of the same name that
// no page defined (the catalogue's) is used as it is and never removed.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Variant.h"

namespace runtime {
class DTMContext;
class IPrivateDataElement;
}  // namespace runtime

namespace tolvane {

class clsDataElement;

// An element of a page's temporary object: reading or writing it is no change of the data set, and no
// project stores it.
void MarkTemporary(clsDataElement& element);

struct PageMember {
    std::string name{};  // member name within the object
    int32_t valueType = 8;
    platform::Variant initial;
    int16_t position = 5;
    bool read = true;
    bool write = true;
    int controlType = 0;
    int32_t userLevel = 2;
    std::optional<std::pair<double, double>> range{};
    std::string format{};
    uint8_t initUnit = 0;  // 0: no unit of its own
    uint8_t unit = 0;      // the unit shown, when it is fixed; 0: the data model's
    bool texts = false;
    // The unit element the member's values follow ("" none); `coupled` registers it as the unit
    // element's coupled member instead.
    std::string unitElement{};
    bool coupled = false;
};

struct PageObject {
    std::string tag{};  // group name, ending in "/"
    int32_t number = 0;
    uint8_t sub = 0;
    bool readOnly = false;
    bool texts = false;
    std::vector<PageMember> members{};
};

class PageObjects {
public:
    explicit PageObjects(std::vector<PageObject> objects) : objects_(std::move(objects)) {}
    PageObjects(const PageObjects&) = delete;
    PageObjects& operator=(const PageObjects&) = delete;
    ~PageObjects();

    // Defines the objects unless this instance holds them already.
    void Define(runtime::DTMContext& context);
    // Gives the objects up; those no other page uses are removed, their unit registrations first.
    // Every error is ignored.
    void Remove(runtime::DTMContext& context);
    bool Held() const { return !held_.empty(); }

private:
    std::vector<PageObject> objects_;
    // The group elements this instance counts as a user of, by object.
    std::vector<std::pair<const PageObject*, std::shared_ptr<runtime::IPrivateDataElement>>> held_;
};

}  // namespace tolvane
