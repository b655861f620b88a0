/*
 * Joins the sections of the first builder and derives tags, header bytes, value lengths and unit
 * registrations from the steps. All tags go back to the group and name of a step, so creation and
 * registration agree on the spelling. Unit rules look up an object's members in an index over both
 * builders, built once at first use. The index and the returned lists point into the tables, which
 * must therefore live as long as the program.
 */
#include "tolvane/catalogue/CatalogueTable.h"

#include <string_view>
#include <unordered_map>

#include "tolvane/catalogue/DeviceCatalogue1Parts.h"

namespace tolvane {

std::span<const CatalogueSection> DeviceCatalogue1Sections()
{
    // Built on the first call and kept, so the returned span stays valid. The order of the two
    // loops is the creation order of sections 1 to 21.
    static const std::vector<CatalogueSection> sections = [] {
        std::vector<CatalogueSection> all;
        for (const auto& s : DeviceCatalogue1FirstSections()) all.push_back(s);
        for (const auto& s : DeviceCatalogue1TerminalSections()) all.push_back(s);
        return all;
    }();
    return sections;
}

std::string CatalogueMemberName(const CatalogueStep& element)
{
    if (element.name != nullptr) return element.name;
    if (element.group == nullptr) return {};
    std::string own = element.group;
    // "p42103_32_messwert_klemme_a/" gives "p42103_32_messwert_klemme_a"; a group without the
    // slash is returned as it is.
    if (!own.empty() && own.back() == '/') own.pop_back();
    return own;
}

std::string CatalogueElementTag(const CatalogueStep& element)
{
    if (element.group == nullptr) return element.name != nullptr ? element.name : "";
    // An object's own member thus repeats the name on both sides of the slash, as in
    // "p14403_32_skalierung_zeit/p14403_32_skalierung_zeit".
    return std::string(element.group) + CatalogueMemberName(element);
}

std::string CatalogueHeaderTag(const CatalogueStep& object)
{
    // Needs an object step; a null group is not checked.
    return std::string(object.group) + "header";
}

// Object 42206 (0xA4DE) with sub-number 33 gives {0xA4, 0xDE, 33, 0, 0}. A function with code 3
// and object number 0 gives {0x80, 0, 0, 3, 0}. Only the low 16 bits of the number are used.
std::array<std::uint8_t, 5> CatalogueHeaderBytes(const CatalogueStep& object)
{
    const auto number = static_cast<std::uint32_t>(object.objectNumber);
    auto high = static_cast<std::uint8_t>((number >> 8) & 0xFF);
    std::uint8_t control = 0;
    if (object.objectKind == ObjectKind::Function) {
        high = static_cast<std::uint8_t>(high + 0x80);
        control = object.functionCode;
    }
    return {high, static_cast<std::uint8_t>(number & 0xFF), object.subNumber, control, object.lengthByte};
}

std::int32_t CatalogueValueLength(std::int32_t valueType, std::int32_t valueTypeLength)
{
    // Any length from 0 up wins over the type's default; unknown types without a length count as
    // 0.
    if (valueTypeLength >= 0) return valueTypeLength;
    switch (valueType) {
        case 2:
        case 10:
            return 1;
        case 3:
        case 5:
            return 2;
        case 4:
        case 6:
            return 3;
        case 7:
        case 8:
        case 16:
            return 4;
        case 9:
        case 11:
        case 12:
            return 8;
        case 13:
            return 17;
        case 14:
            return 10;
        default:
            return 0;
    }
}

std::vector<std::string> CatalogueCreatedTags(std::span<const CatalogueSection> sections)
{
    std::vector<std::string> tags;
    for (const auto& section : sections) {
        for (const auto& step : section.steps) {
            if (step.kind == CatalogueStepKind::Object) {
                // An object with one member contributes three tags, a function without members
                // two.
                tags.emplace_back(step.group);
                tags.push_back(CatalogueHeaderTag(step));
            } else {
                tags.push_back(CatalogueElementTag(step));
            }
        }
    }
    return tags;
}

namespace {

using MemberIndex = std::unordered_map<std::string_view, std::vector<const CatalogueStep*>>;

// Keys compare by text, not by pointer, so equal tags from different sources meet in one entry. If
// a tag occurs more than once, its members are appended in table order.
void IndexMembers(MemberIndex& index, std::span<const CatalogueSection> sections)
{
    for (const auto& section : sections) {
        for (const auto& step : section.steps) {
            if (step.kind == CatalogueStepKind::Object) {
                index[step.group];  // an object without members still counts as known
            } else if (step.group != nullptr) {
                index[step.group].push_back(&step);
            }
        }
    }
}

const MemberIndex& Members()
{
    static const MemberIndex index = [] {
        MemberIndex built;
        IndexMembers(built, DeviceCatalogue1Sections());
        IndexMembers(built, DeviceCatalogue2Sections());
        return built;
    }();
    return index;
}

}  // namespace

std::vector<const CatalogueStep*> CatalogueObjectMembers(const std::string& groupTag)
{
    const auto& index = Members();
    auto it = index.find(groupTag);
    // An unknown object and one without members both give an empty list.
    if (it == index.end()) return {};
    return it->second;
}

std::vector<CatalogueUnitRegistration> CatalogueUnitRegistrations(const CatalogueStep& unitElement)
{
    std::vector<CatalogueUnitRegistration> out;
    if (unitElement.unit == nullptr) return out;
    const std::string ownMember = CatalogueMemberName(unitElement);
    for (const auto& rule : unitElement.unit->rules) {
        const std::string tag = rule.tag;
        switch (rule.kind) {
            case UnitRuleKind::StructureSeries: {
                const auto members = CatalogueObjectMembers(tag);
                if (members.empty()) break;
                // For the density unit the first entry is
                // "s42402_32_dichte/p42197_32_einheitxdichte". This tag is composed, not looked
                // up, so the structure has to hold a member named like the unit element.
                out.push_back({true, tag + ownMember});
                for (const auto* m : members) {
                    // The member of the unit's own name is already registered as coupled and must
                    // not become its own dependent.
                    if (CatalogueMemberName(*m) != ownMember) out.push_back({false, CatalogueElementTag(*m)});
                }
                break;
            }
            case UnitRuleKind::EveryMemberOf:
                for (const auto* m : CatalogueObjectMembers(tag))
                    out.push_back({false, CatalogueElementTag(*m)});
                break;
            case UnitRuleKind::SingleMemberOf: {
                // Composed from the tag alone, without asking the index; the object's member must
                // therefore carry the object's own name.
                std::string own = tag;
                if (!own.empty() && own.back() == '/') own.pop_back();
                out.push_back({false, tag + own});
                break;
            }
            case UnitRuleKind::Element:
                out.push_back({false, tag});
                break;
        }
    }
    return out;
}

}  // namespace tolvane
