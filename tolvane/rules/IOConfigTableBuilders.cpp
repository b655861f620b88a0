/*
 * Fills order-code tables from constant rows that give accepted characters for positions 8, 9 and
 * 10 and up to two results. Each public function pairs one row array with the caller's table, and
 * Fill splits the position columns and adds the rows in the order written. A change to the coding
 * is therefore a change to the arrays alone.
 */
#include "tolvane/rules/IOConfigTableBuilders.h"

#include <span>
#include <string>
#include <vector>

#include "platform/core/VbString.h"
#include "tolvane/rules/clsIOConfigTables.h"

namespace tolvane::VeltrumIOConfigTableHelpers {

namespace {

// A row as written in the device documentation: the accepted characters of a position separated by
// blanks, "x" alone for any character.
struct ConstRow {
    const char* Pos8;
    const char* Pos9;
    const char* Pos10;
    const char* Result1;
    // Empty in the platform and counter rows; the four slot tables fill both results.
    const char* Result2;
};

// Leaves out 1, 2, 3 and D, E, F, which have rows of their own.
constexpr const char* kPlatform8 = "4 5 6 7 8 9 A B C";
constexpr const char* kBasic = "8 C D E F G H I J K L";

// No two rows fit the same code. Position 8 "4", position 9 "A" and position 10 "C" meet only the
// row with result 7. "F" ignores position 10, so it needs one row where "D E" needs two.
constexpr ConstRow kPlatformRows[] = {
    {"1", "x", "x", "1", ""},
    {"2 3", "0", "x", "2", ""},
    {"2 3", "1 2", "x", "3", ""},
    {kPlatform8, kBasic, kBasic, "5", ""},
    {kPlatform8, "A B", kBasic, "7", ""},
    {kPlatform8, kBasic, "A B", "9", ""},
    {kPlatform8, "A B", "A B", "11", ""},
    {"D E F", "0", "x", "4", ""},
    {"D E", "1 2", "x", "13", ""},
    {"D E", kBasic, kBasic, "6", ""},
    {"F", kBasic, "x", "6", ""},
    {"D E", "A B", kBasic, "8", ""},
    {"F", "A B", "x", "8", ""},
    {"D E", kBasic, "A B", "10", ""},
    {"D E", "A B", "A B", "12", ""},
};

// Position 10 is "x" throughout, so slot A depends on positions 8 and 9 only. Rows can overlap:
// "1" followed by "8" fits the first row and also the one with results 5 and 7, so keep the order.
constexpr ConstRow kSlotARows[] = {
    {"1", "x", "x", "1", "1"},           {"x", "1 2", "x", "1", "1"},   {"x", "A B", "x", "1", "1"},
    {"x", "G H I J K L", "x", "4", "6"}, {"x", "8", "x", "5", "7"},     {"2 3", "0", "x", "5", "7"},
    {"x", "C D E F", "x", "6", "3"},     {"D E F", "0", "x", "5", "7"},
};

// Rows overlap with different results here as well: "1" at position 8 with "A" at position 10 fits
// both the first and the second row.
constexpr ConstRow kSlotBRows[] = {
    {"x", "x", "A B", "1", "1"}, {"1", "x", "x", "3", "4"},     {"x", "x", "G H I J K L", "4", "6"},
    {"x", "x", "8", "5", "7"},   {"2 3", "0", "0", "5", "7"},   {"x", "x", "C D E F", "6", "3"},
    {"x", "1 2", "x", "7", "3"}, {"D E F", "x", "0", "5", "7"},
};

// Slots C and D are decided by position 8 alone.
constexpr ConstRow kSlotCRows[] = {
    {"2 3 4 5 6 7 8 9 A B C", "x", "x", "1", "1"},
    {"1", "x", "x", "2", "4"},
    {"D E F", "x", "x", "5", "7"},
};

constexpr ConstRow kSlotDRows[] = {
    {"1 2 3 4 5 6 7 8 9 A B C", "x", "x", "6", "3"},
    {"D E F", "x", "x", "5", "7"},
};

constexpr ConstRow kCounter1Rows[] = {
    {kPlatform8, "8 9 A B C D E F G H I J K L", "x", "1", ""},
    {"2 3", "1 2", "x", "1", ""},
    {"1", "x", "x", "2", ""},
    {"2 3", "0", "x", "2", ""},
    {"D E F", "x", "x", "3", ""},
};

constexpr ConstRow kCounter2Rows[] = {
    {"1 2 3 4 5 6 7 8 9 A B C", "x", "x", "1", ""},
    {"D E F", "x", "x", "3", ""},
};

// Lists need exactly one blank between characters, so that "A B" yields the two entries "A" and
// "B".
std::vector<std::string> Characters(const char* list)
{
    return platform::Split(list, " ");
}

// Adds to whatever the table already holds and does not clear it, hence the need for an empty
// table.
void Fill(clsIOConfigTables& table, std::span<const ConstRow> rows)
{
    for (const ConstRow& row : rows)
        table.AddTableLines(Characters(row.Pos8), Characters(row.Pos9), Characters(row.Pos10), row.Result1,
                            row.Result2);
}

}  // namespace

void FillHardwarePlatformTable(clsIOConfigTables& table)
{
    Fill(table, kPlatformRows);
}

void FillHardwareATable(clsIOConfigTables& table)
{
    Fill(table, kSlotARows);
}

void FillHardwareBTable(clsIOConfigTables& table)
{
    Fill(table, kSlotBRows);
}

void FillHardwareCTable(clsIOConfigTables& table)
{
    Fill(table, kSlotCRows);
}

void FillHardwareDTable(clsIOConfigTables& table)
{
    Fill(table, kSlotDRows);
}

void FillCounter1SelectionTable(clsIOConfigTables& table)
{
    Fill(table, kCounter1Rows);
}

void FillCounter2SelectionTable(clsIOConfigTables& table)
{
    Fill(table, kCounter2Rows);
}

}  // namespace tolvane::VeltrumIOConfigTableHelpers
