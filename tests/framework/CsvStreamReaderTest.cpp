/*
 * Feeds CSV texts to the reader and compares the table it builds, cell by cell. LoadText reports
 * success and fills an error text on failure; the rows are then read with GetCell, whose indices
 * start at one. Besides the accepted forms, the tests fix what is left after a failed load and how
 * long a broken text may take.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "framework/localization/CsvStreamReader.h"

using namespace folimo;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Every cell of the reader, row by row, up to each row's own width.
Rows ReadAll(const CsvStreamReader& csv) {
    Rows rows;
    std::string error;
    for (int r = 1; r <= csv.RowCount(); ++r) {
        rows.emplace_back();
        // Columns run to the widest row, so a shorter row comes back padded with empty cells. The
        // dereference relies on both indices being inside the table.
        for (int c = 1; c <= csv.ColCount(); ++c) rows.back().push_back(*csv.GetCell(r, c, error));
    }
    return rows;
}

struct ParseCase {
    const char* what;
    std::string text;
    Rows rows;
};

// A record ends at a line feed outside quotes, and whatever follows the last line feed is a row
// too. So a,b then a blank line, then c,d and a final break give four rows. In the cell of four
// quotes, the outer two enclose it and the inner two stand for one.
const ParseCase kParseCases[] = {
    {"a quoted cell keeps its comma and undoubles its quotes",
     "k,\"say \"\"hi\"\", please\",end",
     {{"k", "say \"hi\", please", "end"}}},
    {"a quoted cell spread over two lines keeps its line break",
     "k,\"line one\nline two\",end\nnext,row,x",
     {{"k", "line one\nline two", "end"}, {"next", "row", "x"}}},
    {"spaces and empty cells are kept", " a , b ,,", {{" a ", " b ", "", ""}}},
    {"a cell of four quotes is one quote", "\"\"\"\",x", {{"\"", "x"}}},
    {"a quoted cell ending in a quote", "\"a,\"\"\"", {{"a,\""}}},
    {"a blank line and the end after the last line break are rows", "a,b\n\nc,d\n",
     {{"a", "b"}, {"", ""}, {"c", "d"}, {"", ""}}},
    {"a carriage return stays in the line", "a,b\r\nc,d", {{"a", "b\r"}, {"c", "d"}}},
};

TEST(CsvStreamReader, ParsesRecordsIntoRowsOfCells) {
    for (const auto& c : kParseCases) {
        CsvStreamReader csv;
        std::string error;
        ASSERT_TRUE(csv.LoadText(c.text, error)) << c.what << ": " << error;
        EXPECT_EQ(ReadAll(csv), c.rows) << c.what;
    }
}

TEST(CsvStreamReader, ARecordEndingInsideAQuotedCellIsAFormatError) {
    // In the first text the cell opens with a quote but ends in b, so it runs on to the end. In
    // the second the quote before open has no partner, and the later lines are drawn into the same
    // cell.
    const char* kTexts[] = {
        "ok,row\n\"a\"b,c",
        "No,Key,Variant,Text\n1,A,x,y\n2,B,\"open,z\n3,C,p,q\n",  // still open at the end of the text
    };
    for (const char* text : kTexts) {
        CsvStreamReader csv;
        std::string error;
        // Loads a good text first, so the zero counts below also prove that a failed load drops
        // the earlier table.
        ASSERT_TRUE(csv.LoadText("a,b", error));
        EXPECT_FALSE(csv.LoadText(text, error)) << text;
        EXPECT_EQ(error, "数据格式有问题") << text;
        EXPECT_EQ(csv.RowCount(), 0) << "a failed text leaves no rows, not even the earlier ones: " << text;
        EXPECT_EQ(csv.ColCount(), 0) << text;
    }
}

TEST(CsvStreamReader, AnUnclosedQuoteFailsInLinearTime) {
    std::string text = "k,\"open";
    // Each line brings a pair of quotes, so the total stays odd and the record keeps growing
    // through 65536 lines of nine bytes. Counting from the start at every line would read about 19
    // billion bytes; the reader must carry the state along.
    for (int i = 0; i < 64 * 1024; ++i) text += "\nline \"\"x";  // about 600 KB; each later line pairs its own quotes
    CsvStreamReader csv;
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(csv.LoadText(text, error));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "recounting every line takes minutes";
}

TEST(CsvStreamReader, CellsAreAddressedFromOneWithinTheTable) {
    CsvStreamReader csv;
    std::string error;
    ASSERT_TRUE(csv.LoadText("h1,h2,h3\nonly,two", error));
    EXPECT_EQ(csv.RowCount(), 2);
    EXPECT_EQ(csv.ColCount(), 3) << "the widest row";
    EXPECT_EQ(csv.GetCell(1, 1, error), "h1");
    // The second row has two cells, but column 3 lies within the table's width, so this is an
    // empty value and not an error.
    EXPECT_EQ(csv.GetCell(2, 3, error), "") << "a short row reads as empty";

    struct OutOfRange {
        int row, col;
        const char* error;
    };
    const OutOfRange kCases[] = {{0, 1, "行数不能小于0"},
                                 {3, 1, "没有当前行的数据"},
                                 {1, 0, "列数不能小于0"},
                                 {1, 4, "没有当前列的数据"}};
    for (const auto& c : kCases) {
        // Cleared so that the message compared below comes from this call, not from the case
        // before.
        error.clear();
        EXPECT_EQ(csv.GetCell(c.row, c.col, error), std::nullopt) << c.row << "," << c.col;
        EXPECT_EQ(error, c.error) << c.row << "," << c.col;
    }
}

}  // namespace
