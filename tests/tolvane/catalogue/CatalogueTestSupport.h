/*
 * Flattens the sections of the catalogue tables into lists of step pointers, groups members under
 * their objects and looks steps up by tag. The pointers refer to the table entries themselves, so
 * they are valid only as long as the tables are.
 */
#pragma once
// Walks the catalogue tables the way the builders do, for the table tests.
#include <map>
#include <span>
#include <string>
#include <vector>

#include "tolvane/catalogue/CatalogueTable.h"

namespace tolvane::catalogue_test {

struct ObjectView {
    const CatalogueStep* object;
    std::vector<const CatalogueStep*> members;
};

inline std::vector<const CatalogueStep*> AllSteps(std::span<const CatalogueSection> sections)
{
    std::vector<const CatalogueStep*> out;
    for (const auto& section : sections)
        for (const auto& step : section.steps) out.push_back(&step);
    return out;
}

// Membership goes by position: a step with a group joins the object step last seen, and its group
// name is not compared. An object step must therefore come before its members, as back() on an
// empty vector is undefined. Steps without a group are left out.
inline std::vector<ObjectView> Objects(std::span<const CatalogueSection> sections)
{
    std::vector<ObjectView> out;
    for (const auto* step : AllSteps(sections)) {
        if (step->kind == CatalogueStepKind::Object) {
            out.push_back({step, {}});
        } else if (step->group != nullptr) {
            out.back().members.push_back(step);
        }
    }
    return out;
}

inline std::vector<const CatalogueStep*> ElementSteps(std::span<const CatalogueSection> sections)
{
    std::vector<const CatalogueStep*> out;
    for (const auto* step : AllSteps(sections))
        if (step->kind == CatalogueStepKind::Element) out.push_back(step);
    return out;
}

// The element step with this tag in either builder, or nullptr.
inline const CatalogueStep* FindElement(const std::string& tag)
{
    // The first builder is searched first, so its step wins if both hold the tag.
    for (auto sections : {DeviceCatalogue1Sections(), DeviceCatalogue2Sections()})
        for (const auto* step : ElementSteps(sections))
            if (CatalogueElementTag(*step) == tag) return step;
    return nullptr;
}

inline const CatalogueStep* FindObject(const std::string& tag)
{
    for (auto sections : {DeviceCatalogue1Sections(), DeviceCatalogue2Sections()})
        for (const auto* step : AllSteps(sections))
            if (step->kind == CatalogueStepKind::Object && tag == step->group) return step;
    return nullptr;
}

// Each byte gives two digits, high half first: 0xA4 gives index 10 and then 4, so "A4".
inline std::string Hex(const std::array<std::uint8_t, 5>& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (auto b : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}

}  // namespace tolvane::catalogue_test
