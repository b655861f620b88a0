#pragma once
// One order-code table: rows of accepted characters at order-code positions 8, 9 and 10 with one or
// two result texts. The first row that accepts all three characters decides.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

struct IOConfigTableRow {
    std::vector<std::string> Pos8;
    std::vector<std::string> Pos9;
    std::vector<std::string> Pos10;
    std::string Result1;
    std::string Result2;
};

class clsIOConfigTables {
public:
    // Appends one row; each list holds one-character texts, a list starting with "x" accepts anything.
    void AddTableLines(const std::vector<std::string>& Pos8, const std::vector<std::string>& Pos9,
                       const std::vector<std::string>& Pos10, const std::string& ResultForParam1,
                       const std::string& ResultForParam2);

    // Result 1 of the first matching row for ResultNr 1, result 2 for any other number; "" without a
    // matching row (and for an empty table).
    std::string GetResultParamForCNumber(int16_t ResultNr, std::string_view Pos8, std::string_view Pos9,
                                         std::string_view Pos10) const;

    const std::vector<IOConfigTableRow>& Rows() const { return rows_; }

private:
    static bool RowPositionMatches(std::string_view character, const std::vector<std::string>& list);

    std::vector<IOConfigTableRow> rows_;
};

}  // namespace tolvane
