/*
 * Tests the table that parses CSV text into rows of cells, reads and edits them by position,
 * column name or row id, and writes them out again. Names come from row 0 and ids from column 0,
 * and both lookups exist only if the two constructor flags ask for them. Many tests edit a table
 * and then look a cell up by name or id, because the lookups have to move along with the cells.
 * The separator is static and shared, so a test that changes it has to restore it.
 */
#include <gtest/gtest.h>

#include "framework/csv/CsvTable.h"

using NoxUtils::EasyCSV::CsvTable;
using NoxUtils::EasyCSV::CsvTableCoords;
using Rows = std::vector<std::vector<std::string>>;

namespace {

// Both lookups are switched on here, although these tests read only the raw rows or the line
// break.
CsvTable Parse(std::string_view text) {
    return CsvTable("t", text, true, true);
}

} // namespace

TEST(CsvTableParse, SplitsFieldsQuotesAndLineEnds) {
    struct Case {
        const char* name;
        std::string text;
        Rows rows;
    };
    // The edge cases are at the ends of lines. An empty line is a row with one empty cell, not a
    // row without cells. A separator at the very end still opens one more cell, so "c," gives "c"
    // and "", whereas a final line end opens no new row.
    const Case cases[] = {
        {"quoted comma", "a,\"b,c\",d\n", {{"a", "b,c", "d"}}},
        {"doubled quote", "\"say \"\"hi\"\"\",x\n", {{"say \"hi\"", "x"}}},
        {"line break inside quotes", "\"two\nlines\",\"cr\r\nlf\"\n", {{"two\nlines", "cr\r\nlf"}}},
        {"mixed line ends", "a\r\nb\nc\rd", {{"a"}, {"b"}, {"c"}, {"d"}}},
        {"empty lines", "a\n\n\nb\n", {{"a"}, {""}, {""}, {"b"}}},
        {"fields are not trimmed", " a , b \n", {{" a ", " b "}}},
        {"last row without line end", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"last row ending in a separator", "a,b\nc,", {{"a", "b"}, {"c", ""}}},
        {"last row of one quoted empty field", "a\n\"\"", {{"a"}, {""}}},
        {"final line end adds no row", "a\r\n", {{"a"}}},
        {"rows of different lengths", "a\nb,c,d\n", {{"a"}, {"b", "c", "d"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Parse(c.text).RawDataList(), c.rows) << c.name;
}

TEST(CsvTableParse, RemembersTheFirstLineBreakKind) {
    struct Case {
        std::string text;
        CsvTable::LineBreak kind;
    };
    for (const auto& c :
         {Case{"a\r\nb\nc", CsvTable::LineBreak::CRLF}, Case{"a\nb\rc", CsvTable::LineBreak::CR},
          Case{"a\nb", CsvTable::LineBreak::LF}, Case{"a,b", CsvTable::LineBreak::None}})
        EXPECT_EQ(Parse(c.text).lineBreak(), c.kind) << c.text;

    // Text appended later does not change the kind found at construction, so the CRLF rows are
    // written with LF too.
    CsvTable table("t", "a\nb\n", false, false);
    table.Append("c\r\nd\r\n");
    EXPECT_EQ(table.lineBreak(), CsvTable::LineBreak::LF);
    EXPECT_EQ(table.GetData(), "a\nb\nc\nd\n");
}

TEST(CsvTableParse, UsesTheSharedSeparator) {
    // The constructor parses at once, so the shared separator can be restored on the line after
    // it. With ';' a comma is plain text, and the ",d" after the closing quote joins the quoted
    // part as "b;c,d".
    CsvTable::Init(';');
    CsvTable table("t", "a;\"b;c\",d\n", false, false);
    CsvTable::Init(CsvTable::DEFAULT_SEPARATOR);
    EXPECT_EQ(table.RawDataList(), (Rows{{"a", "b;c,d"}}));
}

TEST(CsvTableRead, ByIndexNameAndId) {
    // The last row has no price cell, which the short-row check below relies on.
    CsvTable table("items", "id,name,price\n1,apple,3\n2,pear\n", true, true);
    EXPECT_EQ(table.RowCount(), 3);
    EXPECT_EQ(table.Read(0, "name"), "name"); // the header stays an ordinary row
    EXPECT_EQ(table.Read(1, "name"), "apple");
    EXPECT_EQ(table.Read("2", "name"), "pear");
    // Row and column can be given in different ways: here the row by id and the column by index.
    EXPECT_EQ(table.Read("1", 2), "3");
    EXPECT_EQ(table.GetRowByID("2"), 2);

    // Unknown rows, columns, names and ids, and a short row, read as "".
    EXPECT_EQ(table.Read(2, "price"), "");
    EXPECT_EQ(table.Read(7, 0), "");
    EXPECT_EQ(table.Read(-1, 0), "");
    EXPECT_EQ(table.Read(1, -1), "");
    EXPECT_EQ(table.Read(1, "colour"), "");
    EXPECT_EQ(table.Read("9", "name"), "");
    EXPECT_EQ(table.GetRowByID("9"), -1);
}

TEST(CsvTableRead, IdsAndNamesOnlyWhenAskedFor) {
    CsvTable plain("t", "id,name\n1,apple\n", false, false);
    EXPECT_EQ(plain.GetRowByID("1"), -1);
    EXPECT_EQ(plain.Read(1, "name"), "");

    // Later entries overwrite earlier ones: v means column 2, not 1, and a means row 2.
    CsvTable repeated("t", "k,v,v\na,1,2\na,3,4\n", true, true);
    EXPECT_EQ(repeated.Read(1, "v"), "2");  // a repeated name means its last column
    EXPECT_EQ(repeated.GetRowByID("a"), 2); // a repeated id means its last row
}

TEST(CsvTableWrite, GrowsForValuesButNotForEmptyOnes) {
    CsvTable table("t", "", false, false);
    // Writing to row 5, column 3 creates rows 0 to 5, but only row 5 gets cells, four of them; the
    // rows before it stay empty.
    table.Write(5, 3, "v");
    EXPECT_EQ(table.RowCount(), 6);
    EXPECT_EQ(table.RawDataList()[5], (std::vector<std::string>{"", "", "", "v"}));
    EXPECT_TRUE(table.RawDataList()[4].empty());

    // A missing cell already reads as "", so writing "" outside the table adds nothing. Inside the
    // table the cell is emptied but kept, so the row still has four.
    table.Write(9, 9, "");
    EXPECT_EQ(table.RowCount(), 6);
    table.Write(5, 3, "");
    EXPECT_EQ(table.Read(5, 3), "");
    EXPECT_EQ(table.RawDataList()[5].size(), 4u);

    table.Write(-1, 0, "x");
    table.Write(0, -1, "x");
    EXPECT_EQ(table.RowCount(), 6);
}

TEST(CsvTableWrite, ByNameAndIdAndKeepsIdsCurrent) {
    CsvTable table("t", "id,name\na,apple\nb,bean\n", true, true);
    table.Write("b", "name", "berry");
    EXPECT_EQ(table.Read(2, 1), "berry");
    table.Write(1, "colour", "red"); // unknown name: nothing
    EXPECT_EQ(table.RawDataList()[1].size(), 2u);

    // Row 3 is one past the end, so this adds a row, and writing to column 0 also registers its
    // id.
    table.Write(3, 0, "c");
    EXPECT_EQ(table.GetRowByID("c"), 3);
    table.Write(1, 0, "z"); // a new id for row 1: the old one no longer names it
    EXPECT_EQ(table.GetRowByID("z"), 1);
    EXPECT_EQ(table.GetRowByID("a"), -1);
}

TEST(CsvTableRemove, ValuesRowsAndColumnsKeepIndicesPointingAtTheSameCells) {
    const std::string text = "id,name,price\na,apple,3\nb,bean,5\nc,corn,7\n";
    {
        CsvTable table("t", text, true, true);
        // Rows b and c move up to 1 and 2, so their ids must follow or the reads below would hit
        // the wrong row.
        table.RemoveRow(1);
        EXPECT_EQ(table.RowCount(), 3);
        EXPECT_EQ(table.Read("b", "name"), "bean");
        EXPECT_EQ(table.Read("c", "price"), "7");
        EXPECT_EQ(table.GetRowByID("a"), -1);
        table.RemoveRow(10);
        EXPECT_EQ(table.RowCount(), 3);
    }
    {
        CsvTable table("t", text, true, true);
        table.RemoveColumn("name");
        EXPECT_EQ(table.Read("b", "price"), "5");
        EXPECT_EQ(table.Read("b", "name"), "");
        EXPECT_EQ(table.RawDataList()[0], (std::vector<std::string>{"id", "price"}));
    }
    {
        CsvTable table("t", text, true, true);
        // The name column moves to position 0, so corn becomes an id and c stops being one.
        table.RemoveColumn(0); // the id column goes: ids now come from the names
        EXPECT_EQ(table.Read("corn", "price"), "7");
        EXPECT_EQ(table.GetRowByID("c"), -1);
    }
    {
        CsvTable table("t", text, true, true);
        // Only this row closes up: "b", "bean", "5" becomes "b", "5".
        table.RemoveValue(2, "name");
        EXPECT_EQ(table.RawDataList()[2], (std::vector<std::string>{"b", "5"}));
        // The header is now id, price, but row 1 is untouched, so price reads its column 1,
        // "apple".
        table.RemoveValue(0, 1); // the header shifts: "price" now names column 1
        EXPECT_EQ(table.Read(1, "price"), "apple");
        // Neither column 9 nor row 9 exists, so both calls leave the table as it is.
        table.RemoveValue(1, 9);
        table.RemoveValue(9, 0);
        EXPECT_EQ(table.RawDataList()[1].size(), 3u);
    }
}

TEST(CsvTableInsert, RowsGoBeforeTheGivenRowAndIdsFollow) {
    CsvTable table("t", "id,v\na,1\nb,2\n", true, true);
    // The order is now header, x, y, a, b, which moves b from row 2 to row 4.
    table.InsertData(1, "x,9\ny,8\n");
    EXPECT_EQ(table.RowCount(), 5);
    EXPECT_EQ(table.Read(1, 0), "x");
    EXPECT_EQ(table.Read("a", "v"), "1");
    EXPECT_EQ(table.GetRowByID("b"), 4);
    EXPECT_EQ(table.GetRowByID("y"), 2);

    // A negative position means the front and one past the end means the back. That makes 5 + 2 =
    // 7 rows, and the empty text adds none.
    table.InsertData(-5, "first,0\n");
    table.InsertData(99, "last,0\n");
    EXPECT_EQ(table.Read(0, 0), "first");
    EXPECT_EQ(table.Read(table.RowCount() - 1, 0), "last");
    table.InsertData(0, "");
    EXPECT_EQ(table.RowCount(), 7);
}

TEST(CsvTableFind, SearchesFromTheStartCellOn) {
    CsvTable table("t", "a,b,a\nc,a\n", false, false);
    EXPECT_EQ(table.FindValue("a"), CsvTableCoords(0, 0));
    EXPECT_EQ(table.FindValue("a", {0, 1}), CsvTableCoords(0, 2));
    EXPECT_EQ(table.FindValue("a", {1, 0}), CsvTableCoords(1, 1));
    // The start column applies to the start row only; otherwise the c in column 0 of row 1 would
    // be passed over.
    EXPECT_EQ(table.FindValue("c", {0, 1}), CsvTableCoords(1, 0)); // later rows from column 0
    EXPECT_EQ(table.FindValue("b", {1, 0}), CsvTableCoords(-1, -1));
    EXPECT_EQ(table.FindValue("a", {5, 0}), CsvTableCoords(-1, -1));
    EXPECT_EQ(table.FindValue("zz"), CsvTableCoords(-1, -1));
}

TEST(CsvTableWriteOut, PadsRowsAndQuotesWhatNeedsIt) {
    CsvTable table("t", "a\nb,c,d\n", false, false);
    // The widest row has three cells, so the first row is written with two empty ones added.
    EXPECT_EQ(table.GetData(CsvTable::LineBreak::CRLF), "a,,\r\nb,c,d\r\n");
    // As an argument, None means the kind the table has seen, which is LF here.
    EXPECT_EQ(table.GetData(CsvTable::LineBreak::None, ';'), "a;;\nb;c;d\n"); // the table's own LF

    CsvTable fresh("t", "", false, false);
    fresh.Write(0, 0, "x");
    EXPECT_EQ(fresh.GetData(), "x\r\n"); // no line break seen yet: CRLF
}

TEST(CsvTableWriteOut, ReadsBackToTheSameCells) {
    // Each row has four cells, so padding on output cannot make the comparison fail.
    const Rows awkward = {
        {"plain", "with,comma", "with \"quotes\"", ""},
        {"\"", "cr\rinside", "lf\ninside", "crlf\r\ninside"},
        {"", "", "", "  spaced  "},
        {"end\"", "\"start", "中文，逗号", "a\"\"b"},
    };
    CsvTable table("t", "", false, false);
    // Writing the "" at the end of the first row adds no cell, so the table holds three there.
    // GetData pads the row to the width of the others, and the fourth cell is back after reading.
    for (int r = 0; r < static_cast<int>(awkward.size()); ++r)
        for (int c = 0; c < static_cast<int>(awkward[r].size()); ++c) table.Write(r, c, awkward[r][c]);

    // The line breaks inside cells must survive whichever kind ends the rows.
    for (auto kind : {CsvTable::LineBreak::CRLF, CsvTable::LineBreak::LF, CsvTable::LineBreak::CR}) {
        CsvTable back("t", table.GetData(kind), false, false);
        EXPECT_EQ(back.RawDataList(), awkward) << static_cast<int>(kind);
    }
}

TEST(CsvTableWriteOut, LineBreakTexts) {
    EXPECT_EQ(CsvTable::GetLinkBreak(CsvTable::LineBreak::CRLF), "\r\n");
    EXPECT_EQ(CsvTable::GetLinkBreak(CsvTable::LineBreak::LF), "\n");
    EXPECT_EQ(CsvTable::GetLinkBreak(CsvTable::LineBreak::CR), "\r");
    // Here None has no text of its own, unlike in GetData, where it selects the table's kind.
    EXPECT_EQ(CsvTable::GetLinkBreak(CsvTable::LineBreak::None), "");
}
