#include "frame/sim/SimOrderCode.h"

#include <span>

namespace frame::SimOrderCode {
namespace {

// One build: the characters accepted at positions 8, 9 and 10 ("" = any) and what they give.
// The first row that accepts all three characters decides.
struct Row {
    std::string_view at8, at9, at10;
    uint8_t first;
    uint8_t second;
};

constexpr std::string_view kMain = "456789ABC";     // position 8 of the main platforms
constexpr std::string_view kNotAB = "8CDEFGHIJKL";  // positions 9 and 10 other than A, B

// One row a line, in the order that decides between overlapping rows.
// clang-format off
constexpr Row kPlatform[] = {
    {"1", "", "", 1, 0},
    {"23", "0", "", 2, 0},
    {"23", "12", "", 3, 0},
    {kMain, kNotAB, kNotAB, 5, 0},
    {kMain, "AB", kNotAB, 7, 0},
    {kMain, kNotAB, "AB", 9, 0},
    {kMain, "AB", "AB", 11, 0},
    {"DEF", "0", "", 4, 0},
    {"DE", "12", "", 13, 0},
    {"DE", kNotAB, kNotAB, 6, 0},
    {"F", kNotAB, "", 6, 0},
    {"DE", "AB", kNotAB, 8, 0},
    {"F", "AB", "", 8, 0},
    {"DE", kNotAB, "AB", 10, 0},
    {"DE", "AB", "AB", 12, 0},
};

constexpr Row kSlotA[] = {
    {"1", "", "", 1, 1},
    {"", "12", "", 1, 1},
    {"", "AB", "", 1, 1},
    {"", "GHIJKL", "", 4, 6},
    {"", "8", "", 5, 7},
    {"23", "0", "", 5, 7},
    {"", "CDEF", "", 6, 3},
    {"DEF", "0", "", 5, 7},
};

constexpr Row kSlotB[] = {
    {"", "", "AB", 1, 1},
    {"1", "", "", 3, 4},
    {"", "", "GHIJKL", 4, 6},
    {"", "", "8", 5, 7},
    {"23", "0", "0", 5, 7},
    {"", "", "CDEF", 6, 3},
    {"", "12", "", 7, 3},
    {"DEF", "", "0", 5, 7},
};

constexpr Row kSlotC[] = {
    {"23456789ABC", "", "", 1, 1},
    {"1", "", "", 2, 4},
    {"DEF", "", "", 5, 7},
};

constexpr Row kSlotD[] = {
    {"123456789ABC", "", "", 6, 3},
    {"DEF", "", "", 5, 7},
};
// clang-format on

bool Accepts(std::string_view list, char c)
{
    return list.empty() || list.find(c) != std::string_view::npos;
}

const Row* Find(std::span<const Row> table, std::string_view code)
{
    for (const Row& row : table)
        if (Accepts(row.at8, code[7]) && Accepts(row.at9, code[8]) && Accepts(row.at10, code[9])) return &row;
    return nullptr;
}

}  // namespace

Hardware HardwareOf(std::string_view orderCode)
{
    Hardware hardware;
    if (orderCode.size() != kLength) return hardware;
    if (const Row* row = Find(kPlatform, orderCode)) hardware.platform = row->first;
    const std::span<const Row> slots[kSlots] = {kSlotA, kSlotB, kSlotC, kSlotD};
    for (size_t i = 0; i < kSlots; ++i)
        if (const Row* row = Find(slots[i], orderCode))
            hardware.slots[i] = SlotModule{row->first, row->second};
    return hardware;
}

}  // namespace frame::SimOrderCode
