/*
 * Parses a whole CSV text in three passes: lines are joined into records by counting quotes, each
 * record is cut at commas and joined again where a quoted cell spans them, and each raw cell is
 * then unquoted. The decisions rest on whether a run or count of quotes is odd, because doubled
 * quotes cancel out. LoadText replaces the table that GetCell reads, so before a successful load
 * GetCell finds no rows.
 */
#include "framework/localization/CsvStreamReader.h"

#include <algorithm>

namespace folimo {

namespace {
constexpr char kQuote = '"';

std::size_t LeadingQuotes(std::string_view s) {
    const auto end = s.find_first_not_of(kQuote);
    return end == std::string_view::npos ? s.size() : end;
}

std::size_t TrailingQuotes(std::string_view s) {
    const auto last = s.find_last_not_of(kQuote);
    return last == std::string_view::npos ? s.size() : s.size() - 1 - last;
}

bool Odd(std::size_t n) { return n % 2 == 1; }

std::size_t Quotes(std::string_view s) { return static_cast<std::size_t>(std::count(s.begin(), s.end(), kQuote)); }

// Yields at least one part, and a trailing separator yields a last empty one: "a\n" gives "a" and
// "", so it loads as two rows. The parts are views into s.
std::vector<std::string_view> Split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const auto at = s.find(separator, from);
        if (at == std::string_view::npos) {
            parts.push_back(s.substr(from));
            return parts;
        }
        parts.push_back(s.substr(from, at - from));
        from = at + 1;
    }
}

// Lines joined until each record holds an even number of quotes, counted once per line so
// a long open quote stays linear. False when the text ends inside a record.
bool Records(std::string_view text, std::vector<std::string>& records) {
    std::string pending;
    std::size_t quotes = 0;
    for (std::string_view line : Split(text, '\n')) {
        if (Odd(quotes)) {
            pending += '\n';
            pending += line;
        } else {
            pending.assign(line);
            quotes = 0;
        }
        quotes += Quotes(line);
        if (!Odd(quotes)) records.push_back(std::move(pending));
    }
    return !Odd(quotes);
}

// Pieces between commas merged back where a quoted cell spans them.
bool Cells(std::string_view record, std::vector<std::string>& cells) {
    std::string quoted;
    bool inQuoted = false;
    for (std::string_view piece : Split(record, ',')) {
        if (inQuoted) {
            quoted += ',';
            quoted += piece;
            // Only an odd run of quotes closes the cell; an even run is doubled quotes that belong
            // to its text. The pieces "x and y" are thus joined to "x,y" with the comma that Split
            // took out.
            if (Odd(TrailingQuotes(piece))) {
                cells.push_back(std::move(quoted));
                inQuoted = false;
            }
        } else if (!Odd(LeadingQuotes(piece)) ||
                   (Odd(TrailingQuotes(piece)) && piece.size() >= 3 && !Odd(Quotes(piece)))) {
            cells.emplace_back(piece);
        } else {
            quoted.assign(piece);
            inQuoted = true;
        }
    }
    // An even quote count does not prove the record sound: a"b,"c holds two quotes, yet its second
    // cell opens and never closes.
    return !inQuoted;
}

// A complete cell that opens with a quote always ends with an odd run of them, so
// unquoting needs no check of its own.
std::string CellValue(std::string_view cell) {
    const auto lead = LeadingQuotes(cell);
    if (!Odd(lead) && (lead == 0 || cell.size() < 3)) return std::string(cell);
    std::string value;
    const std::string_view inner = cell.substr(1, cell.size() - 2);
    for (std::size_t i = 0; i < inner.size(); ++i) {
        value += inner[i];
        // Keeps the first quote of a pair and skips the second, so the inner text a""b becomes
        // a"b.
        if (inner[i] == kQuote && i + 1 < inner.size() && inner[i + 1] == kQuote) ++i;
    }
    return value;
}
}  // namespace

bool CsvStreamReader::LoadText(std::string_view text, std::string& error) {
    rows_.clear();
    colCount_ = 0;
    const auto fail = [&] {
        rows_.clear();
        colCount_ = 0;
        error = "数据格式有问题";
        return false;
    };
    std::vector<std::string> records;
    if (!Records(text, records)) return fail();
    for (const std::string& record : records) {
        std::vector<std::string> cells;
        if (!Cells(record, cells)) return fail();
        for (auto& cell : cells) cell = CellValue(cell);
        // The widest row sets the width: rows of 2 and 4 cells give 4, and GetCell at column 3 of
        // the short row returns an empty string.
        colCount_ = std::max(colCount_, static_cast<int>(cells.size()));
        rows_.push_back(std::move(cells));
    }
    return true;
}

std::optional<std::string> CsvStreamReader::GetCell(int row, int col, std::string& error) const {
    if (row < 1) error = "行数不能小于0";
    else if (row > RowCount()) error = "没有当前行的数据";
    else if (col < 1) error = "列数不能小于0";
    else if (col > colCount_) error = "没有当前列的数据";
    else {
        const auto& cells = rows_[static_cast<std::size_t>(row - 1)];
        return static_cast<std::size_t>(col) <= cells.size() ? cells[static_cast<std::size_t>(col - 1)] : std::string();
    }
    return std::nullopt;
}

}  // namespace folimo
