#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace folimo {

// A CSV text as rows of cells, addressed from 1. Quoted cells may hold commas, doubled
// quotes and line breaks; every line, blank ones too, is a row.
class CsvStreamReader {
public:
    // Replaces the rows with those of text. False, with the reason in error and no rows,
    // when a record ends inside a quoted cell.
    bool LoadText(std::string_view text, std::string& error);

    int RowCount() const { return static_cast<int>(rows_.size()); }
    int ColCount() const { return colCount_; }

    // The cell's value; "" where the row has fewer cells. Null, with the reason in error,
    // outside the table.
    std::optional<std::string> GetCell(int row, int col, std::string& error) const;

private:
    std::vector<std::vector<std::string>> rows_;
    int colCount_ = 0;
};

}  // namespace folimo
