/*
 * Holds a CSV text as rows of cells, edits it in place and writes it back out. Two indexes sit
 * beside the rows: column names taken from row 0, and ids taken from column 0. Lookups by name or
 * id first become numbers, with -1 for unknown, and then go through the numeric Read and Write,
 * which turn -1 into an empty result or no change. Edits that shift rows or cells make index
 * entries stale, so the index has to be rebuilt after them. Parse and GetData share one text
 * buffer, which each leaves empty.
 */
#include "framework/csv/CsvTable.h"

#include <algorithm>

#include <spdlog/spdlog.h>

namespace NoxUtils::EasyCSV {

namespace {

// Read returns references, so a missing cell needs an object that outlives the call.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}

} // namespace

CsvTable::CsvTable(std::string name, std::string_view data, bool resolveColumnName, bool firstColumnIsID)
    : m_Name(std::move(name)), m_FirstColumnIsID(firstColumnIsID), m_ResolveColumnName(resolveColumnName) {
    m_RawDataList.reserve(DEFAULT_ROW_COUNT);
    stringBuilder.reserve(49950);
    columnNameDict.reserve(DEFAULT_COLUMN_COUNT);
    rowIdDict.reserve(DEFAULT_ROW_COUNT);
    // The rows have to be in place before ResolveColumnNames, which reads the header from row 0.
    Append(data);
    ResolveColumnNames();
}

// Read at parse time, so a change affects later parsing in every table but not rows already split.
// GetData takes its own separator.
void CsvTable::Init(char separator) {
    s_Separator = separator;
}

std::string CsvTable::GetLinkBreak(LineBreak lineBreak) {
    switch (lineBreak) {
    case LineBreak::CRLF:
        return std::string(CRLF);
    case LineBreak::LF:
        return std::string(1, LF);
    case LineBreak::CR:
        return std::string(1, CR);
    default:
        return {};
    }
}

void CsvTable::Append(std::string_view data) {
    InsertData(RowCount(), data);
}

void CsvTable::InsertData(int row, std::string_view data) {
    if (data.empty()) return;
    DetectLineBreak(data);
    auto rows = Parse(data);
    const int oldCount = RowCount();
    // Out-of-range positions are pulled to the nearest end: with 3 rows, -1 inserts at the top and
    // 99 appends.
    const int at = std::clamp(row, 0, oldCount);
    const int added = static_cast<int>(rows.size());
    m_RawDataList.insert(m_RawDataList.begin() + at, std::make_move_iterator(rows.begin()),
                         std::make_move_iterator(rows.end()));
    if (at < oldCount) {
        // The rows below moved down: every id has to point at its row again.
        RebuildRowIds();
        for (int r = at; r < at + added; ++r) spdlog::debug("idValue = {}", Read(r, 0));
    } else {
        // Appending moves no existing row, so only the new ids are added; an id seen before now
        // points at the later row.
        for (int r = at; r < at + added; ++r) RegisterRowId(r);
    }
}

std::vector<std::vector<std::string>> CsvTable::Parse(std::string_view data) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string& field = stringBuilder;
    field.clear();
    // Counts the quotes met in the current cell; an odd count means inside quotes, where
    // separators and line ends are plain text. For "a""b" the count goes 1, 2, 3, 4, and the third
    // quote is kept because the count was 2 when it arrived, giving a"b.
    int quotes = 0;
    for (size_t i = 0; i < data.size(); ++i) {
        const char c = data[i];
        if (c == ESCAPE_CHAR) {
            // Opening and closing quotes vanish; the second of a doubled pair inside the quotes stays.
            if (quotes % 2 == 0 && quotes != 0) field.push_back(c);
            ++quotes;
        } else if (quotes % 2 == 1) {
            field.push_back(c);
        } else if (c == s_Separator) {
            // The cell is copied, not moved, so the buffer keeps its capacity for the next one.
            row.push_back(field);
            field.clear();
            quotes = 0;
        } else if (c == LF || c == CR) {
            // CR LF is taken as one line end; otherwise the LF would add a row with a single empty
            // cell. Any mix of line ends is accepted, whatever DetectLineBreak found.
            if (c == CR && i + 1 < data.size() && data[i + 1] == LF) ++i;
            row.push_back(field);
            rows.push_back(std::move(row));
            row = {};
            field.clear();
            quotes = 0;
        } else {
            field.push_back(c);
        }
    }
    // A last row without a line end is still a row (a trailing separator gives it an empty cell).
    if (!field.empty() || !row.empty() || quotes > 0) {
        // The quote count matters when the data ends in "": the buffer is empty, yet a cell was
        // written.
        row.push_back(field);
        rows.push_back(std::move(row));
    }
    field.clear();
    return rows;
}

void CsvTable::DetectLineBreak(std::string_view data) {
    // The first style found is kept for GetData, so text inserted later does not change it. CRLF
    // is tested first because it contains both other marks.
    if (m_LineBreak != LineBreak::None) return;
    if (data.find(CRLF) != std::string_view::npos)
        m_LineBreak = LineBreak::CRLF;
    else if (data.find(CR) != std::string_view::npos)
        m_LineBreak = LineBreak::CR;
    else if (data.find(LF) != std::string_view::npos)
        m_LineBreak = LineBreak::LF;
}

// Has to run again whenever header cells shift. Empty headers get no name, and of equal ones the
// last wins: "id,name,name" maps name to 2.
void CsvTable::ResolveColumnNames() {
    columnNameDict.clear();
    if (!m_ResolveColumnName || m_RawDataList.empty()) return;
    const auto& header = m_RawDataList[0];
    for (int c = 0; c < static_cast<int>(header.size()); ++c)
        if (!header[c].empty()) columnNameDict[header[c]] = c;
}

// Only adds or redirects an id and does not drop the one the row had before; callers that change
// column 0 handle that themselves.
void CsvTable::RegisterRowId(int row) {
    if (row < 0 || row >= RowCount()) return;
    const std::string& id = Read(row, 0);
    spdlog::debug("idValue = {}", id);
    if (!id.empty()) rowIdDict[id] = row;
}

// Goes from top to bottom, so the lowest row wins a repeated id, the same outcome as appending the
// rows one by one.
void CsvTable::RebuildRowIds() {
    rowIdDict.clear();
    for (int r = 0; r < RowCount(); ++r)
        if (const std::string& id = Read(r, 0); !id.empty()) rowIdDict[id] = r;
}

int CsvTable::GetRowByID(std::string_view id) const {
    // Ids are indexed whatever this flag says; it only decides whether lookups by id may succeed.
    if (!m_FirstColumnIsID) return -1;
    auto it = rowIdDict.find(id);
    return it == rowIdDict.end() ? -1 : it->second;
}

int CsvTable::GetColumnByName(std::string_view columnName) const {
    auto it = columnNameDict.find(columnName);
    return it == columnNameDict.end() ? -1 : it->second;
}

// Rows may differ in length, so a column past the end of its row reads as empty, just like a
// missing row. The reference is good only until the table is next changed.
const std::string& CsvTable::Read(int row, int column) const {
    if (row < 0 || row >= RowCount() || column < 0) return Empty();
    const auto& cells = m_RawDataList[row];
    return column < static_cast<int>(cells.size()) ? cells[column] : Empty();
}

const std::string& CsvTable::Read(int row, std::string_view columnName) const {
    return Read(row, GetColumnByName(columnName));
}

const std::string& CsvTable::Read(std::string_view id, std::string_view columnName) const {
    return Read(GetRowByID(id), GetColumnByName(columnName));
}

const std::string& CsvTable::Read(std::string_view id, int column) const {
    return Read(GetRowByID(id), column);
}

void CsvTable::Write(int row, int column, std::string value) {
    if (row < 0 || column < 0) return;
    // Only a non-empty value can grow the table. Writing to row 5, column 2 of a 3-row table adds
    // rows 3 to 5 and gives row 5 three cells; an empty value there changes nothing.
    if (!value.empty()) {
        while (RowCount() <= row) {
            m_RawDataList.emplace_back();
            m_RawDataList.back().reserve(DEFAULT_COLUMN_COUNT);
        }
        auto& cells = m_RawDataList[row];
        if (static_cast<int>(cells.size()) <= column) cells.resize(column + 1);
        cells[column] = std::move(value);
    } else {
        if (row >= RowCount() || column >= static_cast<int>(m_RawDataList[row].size())) return;
        m_RawDataList[row][column].clear();
    }
    if (column == 0) {
        // The row's old id no longer names it.
        std::erase_if(rowIdDict,
                      [&](const auto& entry) { return entry.second == row && entry.first != Read(row, 0); });
    }
    RegisterRowId(row);
}

void CsvTable::Write(int row, std::string_view columnName, std::string value) {
    const int column = GetColumnByName(columnName);
    if (column < 0) return;
    Write(row, column, std::move(value));
}

// An unknown id becomes row -1, which the numeric Write ignores, so no row is created for it.
void CsvTable::Write(std::string_view id, std::string_view columnName, std::string value) {
    Write(GetRowByID(id), columnName, std::move(value));
}

void CsvTable::Write(std::string_view id, int column, std::string value) {
    Write(GetRowByID(id), column, std::move(value));
}

// Takes the cell out, so the cells to its right move left in this row alone; writing an empty
// value clears it in place instead. A shift can bring a new id into column 0 or move the header
// names, hence the two refreshes.
void CsvTable::RemoveValue(int row, int column) {
    if (row < 0 || row >= RowCount() || column < 0) return;
    auto& cells = m_RawDataList[row];
    if (column >= static_cast<int>(cells.size())) return;
    cells.erase(cells.begin() + column);
    if (column == 0) RebuildRowIds();
    if (row == 0) ResolveColumnNames();
}

void CsvTable::RemoveValue(int row, std::string_view columnName) {
    const int column = GetColumnByName(columnName);
    if (column < 0) return;
    RemoveValue(row, column);
}

void CsvTable::RemoveRow(int row) {
    if (row < 0 || row >= RowCount()) return;
    m_RawDataList.erase(m_RawDataList.begin() + row);
    // Every row below moved up by one, so their stored numbers are stale.
    RebuildRowIds();
}

void CsvTable::RemoveColumn(int column) {
    if (column < 0) return;
    bool removed = false;
    for (auto& cells : m_RawDataList)
        if (column < static_cast<int>(cells.size())) {
            cells.erase(cells.begin() + column);
            removed = true;
        }
    // Rows too short to have the column stay as they are; if none had it, both indexes still hold.
    if (!removed) return;
    if (column == 0) RebuildRowIds();
    ResolveColumnNames();
}

void CsvTable::RemoveColumn(std::string_view columnName) {
    const int column = GetColumnByName(columnName);
    if (column < 0) return;
    RemoveColumn(column);
}

// Searches row by row and includes the start cell, so continue after a hit at {r, c} from {r, c +
// 1}. The start column applies to the first row only, and one past that row's end just moves on to
// the next.
CsvTableCoords CsvTable::FindValue(std::string_view value, CsvTableCoords start) const {
    if (start.row < 0 || start.row >= RowCount() || start.column < 0) return {-1, -1};
    for (int r = start.row; r < RowCount(); ++r) {
        const auto& cells = m_RawDataList[r];
        for (int c = r == start.row ? start.column : 0; c < static_cast<int>(cells.size()); ++c)
            if (cells[c] == value) return {r, c};
    }
    return {-1, -1};
}

std::string CsvTable::GetData(LineBreak lineBreak, char separator) {
    // The caller's choice comes first, then the style detected in the data, then CRLF.
    LineBreak kind = lineBreak != LineBreak::None ? lineBreak : m_LineBreak;
    if (kind == LineBreak::None) kind = LineBreak::CRLF;
    const std::string end = GetLinkBreak(kind);

    size_t width = 0;
    // Short rows are padded to the widest one, so each line has the same number of separators: a
    // lone "a" in a three-column table becomes "a,,".
    for (const auto& cells : m_RawDataList) width = std::max(width, cells.size());

    std::string& out = stringBuilder;
    out.clear();
    for (const auto& cells : m_RawDataList) {
        for (size_t c = 0; c < width; ++c) {
            if (c > 0) out.push_back(separator);
            if (c >= cells.size()) continue;
            const std::string& cell = cells[c];
            const bool quote =
                cell.find_first_of(std::string{separator, CR, LF, ESCAPE_CHAR}) != std::string::npos;
            if (!quote) {
                out += cell;
                continue;
            }
            out.push_back(ESCAPE_CHAR);
            for (char ch : cell) {
                if (ch == ESCAPE_CHAR) out.push_back(ESCAPE_CHAR);
                out.push_back(ch);
            }
            out.push_back(ESCAPE_CHAR);
        }
        // The last row gets a line end too; Parse does not read it back as an extra row.
        out += end;
    }
    // Copying leaves the buffer's capacity with the table for the next Parse or GetData.
    std::string result = out;
    out.clear();
    return result;
}

} // namespace NoxUtils::EasyCSV
