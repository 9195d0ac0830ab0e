#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace NoxUtils::EasyCSV {

// A cell position; (-1, -1) when nothing was found.
struct CsvTableCoords {
    int row = 0;
    int column = 0;

    CsvTableCoords() = default;
    CsvTableCoords(int row, int column) : row(row), column(column) {}
    void Set(int r, int c) {
        row = r;
        column = c;
    }
    bool operator==(const CsvTableCoords&) const = default;
};

// A comma-separated table held as rows of string cells (rows may differ in length). Row 0 may name
// the columns and column 0 may give each row an id. Cells are read by index, by column name or by
// row id; the table can be edited and written back to text that reads back to the same cells.
//
// Quoted fields keep separators, quotes (doubled inside the quotes) and line breaks; CR, LF and CRLF
// line ends may be mixed. Main thread only: the separator is shared by every table.
class CsvTable final {
public:
    enum class LineBreak { None = 0, CRLF = 1, LF = 2, CR = 3 };

    static constexpr char DEFAULT_SEPARATOR = ',';
    static constexpr char ESCAPE_CHAR = '"';
    static constexpr char CR = '\r';
    static constexpr char LF = '\n';
    static constexpr std::string_view CRLF = "\r\n";
    static constexpr int DEFAULT_COLUMN_COUNT = 50;
    static constexpr int DEFAULT_ROW_COUNT = 999;

    CsvTable(std::string name, std::string_view data, bool resolveColumnName, bool firstColumnIsID);

    // The separator every table parses with (',' until changed).
    static void Init(char separator);
    static char Separator() { return s_Separator; }
    // The text of a line-break kind; "" for None.
    static std::string GetLinkBreak(LineBreak lineBreak);

    void Append(std::string_view data);
    // Parses `data` and puts its rows before row `row` (clamped to 0..RowCount).
    void InsertData(int row, std::string_view data);

    // The row of that id, or -1 when ids are off or the id is unknown.
    int GetRowByID(std::string_view id) const;

    // The cell, or "" when the row, the column or the name is unknown or the row is shorter.
    const std::string& Read(int row, int column) const;
    const std::string& Read(int row, std::string_view columnName) const;
    const std::string& Read(std::string_view id, std::string_view columnName) const;
    const std::string& Read(std::string_view id, int column) const;

    // A non-empty value grows the table (empty rows, "" cells) to reach the cell; an empty value
    // only overwrites a cell that exists. Negative or unknown positions do nothing.
    void Write(int row, int column, std::string value);
    void Write(int row, std::string_view columnName, std::string value);
    void Write(std::string_view id, std::string_view columnName, std::string value);
    void Write(std::string_view id, int column, std::string value);

    // Removal shifts the later cells (or rows) back; the id and name indices are rebuilt so that
    // they keep naming the same cells.
    void RemoveValue(int row, int column);
    void RemoveValue(int row, std::string_view columnName);
    void RemoveRow(int row);
    void RemoveColumn(int column);
    void RemoveColumn(std::string_view columnName);

    // The first cell equal to `value`, searching row `start.row` from `start.column` on, then each
    // following row from column 0; (-1, -1) when there is none.
    CsvTableCoords FindValue(std::string_view value, CsvTableCoords start) const;
    CsvTableCoords FindValue(std::string_view value) const { return FindValue(value, {0, 0}); }

    // The table as text: every row padded to the widest row, cells holding the separator, a quote
    // or a line break quoted (inner quotes doubled), every row ending with the line break. A None
    // line break means the one found in the first text added, else CRLF.
    std::string GetData(LineBreak lineBreak = LineBreak::None, char separator = DEFAULT_SEPARATOR);

    int RowCount() const { return static_cast<int>(m_RawDataList.size()); }
    const std::string& Name() const { return m_Name; }
    const std::vector<std::vector<std::string>>& RawDataList() const { return m_RawDataList; }
    LineBreak lineBreak() const { return m_LineBreak; }
    // The column index of a name from row 0, or -1.
    int GetColumnByName(std::string_view columnName) const;

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using IndexMap = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;

    std::vector<std::vector<std::string>> Parse(std::string_view data);
    void DetectLineBreak(std::string_view data);
    void ResolveColumnNames();
    void RegisterRowId(int row);
    void RebuildRowIds();

    static inline char s_Separator = DEFAULT_SEPARATOR;

    LineBreak m_LineBreak = LineBreak::None;
    std::string m_Name;
    std::vector<std::vector<std::string>> m_RawDataList;
    std::string stringBuilder; // reused by parsing and writing
    IndexMap columnNameDict;
    IndexMap rowIdDict;
    bool m_FirstColumnIsID = false;
    bool m_ResolveColumnName = false;
};

} // namespace NoxUtils::EasyCSV
