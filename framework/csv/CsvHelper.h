#pragma once
#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/ordered_map.hpp>
#include <spdlog/spdlog.h>

#include "framework/csv/CsvFields.h"
#include "framework/csv/CsvTable.h"

namespace NoxUtils::EasyCSV {

// The registry of named tables, and the converters that fill records from rows by matching the
// record's fields (CsvFieldList) to column names. Main thread only.
class CsvHelper {
public:
    CsvHelper() = delete;

    // For fields of types the converters do not know: the field, a std::any holding a pointer to
    // the record (T*), and the cell's text.
    using ConvertFieldValueHandler =
        std::function<void(const CsvFieldInfo& field, std::any target, const std::string& valueStr)>;
    static ConvertFieldValueHandler& onConvertFieldValue(); // empty until set

    // Sets the separator of every table.
    static void Init(char separator);
    // Builds a table and registers it under `csvName`, replacing a table of that name.
    static std::shared_ptr<CsvTable> Create(const std::string& csvName, std::string_view data,
                                            bool resolveColumnName, bool firstColumnIsID);
    static bool Contains(std::string_view csvName);
    static std::shared_ptr<CsvTable> Get(std::string_view csvName); // null when none is registered
    static void Clear();

    // Converts `valueStr` by the field's type (see ParseFieldValue) and sets it on `target`; an
    // unknown type goes to onConvertFieldValue. False with `error` set when the text does not convert.
    template <CsvRecord T>
    static bool ConvertFieldValue(const CsvField<T>& field, T& target, const std::string& valueStr,
                                  std::string& error) {
        if (field.type == CsvFieldType::Other) {
            if (auto& handler = onConvertFieldValue()) handler(field, std::any(&target), valueStr);
            return true;
        }
        CsvValue value;
        if (!ParseFieldValue(field, valueStr, value, error)) return false;
        if (!std::holds_alternative<std::monostate>(value)) field.assign(target, std::move(value));
        return true;
    }

    // The text of a cell read as a value of the field's type, whatever the machine's locale:
    // numbers must convert whole; bools are true for "1" and "true"; arrays split at ',' with 0 for
    // a piece that is not a number; an enum takes the last member whose name equals the text
    // (ignoring case) or whose value equals the text read as an integer (0 when it is not one), and
    // gives monostate when none does. False (with the reason) when a number does not convert.
    static bool ParseFieldValue(const CsvFieldInfo& field, const std::string& valueStr, CsvValue& out,
                                std::string& error);
    // A value as the exporter writes it: numbers in their default text form, arrays joined by ',',
    // bools "true"/"false", enums by member name. nullopt for values without a cell form.
    static std::optional<std::string> ValueText(const CsvFieldInfo& field, const CsvValue& value);
    // The exporter's type label: "int", "long", "float", "string", "int[]", ... or the short name.
    static std::string TypeLabel(const CsvFieldInfo& field);

    // A new T filled from row `row`: every field whose column has a non-empty cell there. A cell that
    // does not convert is logged and that field keeps its default.
    template <CsvRecord T>
    static T PaddingData(const CsvTable& table, int row) {
        T data{};
        if (row < 0 || row >= table.RowCount()) return data;
        for (const auto& field : T::CsvFieldList().list()) {
            const std::string& cell = table.Read(row, field.name);
            if (cell.empty()) continue;
            std::string error;
            if (!ConvertFieldValue(field, data, cell, error))
                spdlog::error("Csv padding data error! {} At {}, row:{}", error, table.Name(), row);
        }
        return data;
    }
    template <CsvRecord T>
    static T PaddingData(std::string_view csvName, int row) {
        auto table = Get(csvName);
        return table ? PaddingData<T>(*table, row) : T{};
    }
    template <CsvRecord T>
    static T PaddingData(const CsvTable& table, std::string_view id) {
        const int row = table.GetRowByID(id);
        return row < 0 ? T{} : PaddingData<T>(table, row);
    }
    template <CsvRecord T>
    static T PaddingData(std::string_view csvName, std::string_view id) {
        auto table = Get(csvName);
        return table ? PaddingData<T>(*table, id) : T{};
    }

    // One record per row from `startRow` on whose column 0 is not empty, in row order.
    template <CsvRecord T>
    static std::vector<T> ConvertToList(const CsvTable& table, int startRow) {
        std::vector<T> list;
        for (int row = std::max(startRow, 0); row < table.RowCount(); ++row)
            if (!table.Read(row, 0).empty()) list.push_back(PaddingData<T>(table, row));
        return list;
    }
    template <CsvRecord T>
    static std::vector<T> ConvertToList(std::string_view csvName, int startRow) {
        auto table = Get(csvName);
        return table ? ConvertToList<T>(*table, startRow) : std::vector<T>{};
    }

    // Column 0's text → the record of its row, in row order. When two rows share a text, the later
    // row's record replaces the earlier one (a warning names the text).
    template <CsvRecord T>
    static nlohmann::ordered_map<std::string, T> ConvertToDictionary(const CsvTable& table, int startRow) {
        nlohmann::ordered_map<std::string, T> dict;
        for (int row = std::max(startRow, 0); row < table.RowCount(); ++row) {
            const std::string& key = table.Read(row, 0);
            if (key.empty()) continue;
            if (dict.find(key) != dict.end())
                spdlog::warn("Csv {}: row {} repeats the key {}; it replaces the earlier row", table.Name(),
                             row, key);
            dict[key] = PaddingData<T>(table, row);
        }
        return dict;
    }
    template <CsvRecord T>
    static nlohmann::ordered_map<std::string, T> ConvertToDictionary(std::string_view csvName, int startRow) {
        auto table = Get(csvName);
        return table ? ConvertToDictionary<T>(*table, startRow) : nlohmann::ordered_map<std::string, T>{};
    }

    // Fills one record from a key/value table: each field from the "value" cell of the row whose id
    // is the field's name. A new record is made when `temp` holds none; `startRow` plays no part.
    template <CsvRecord T>
    static T ConvertToObject(const CsvTable& table, std::optional<T>& temp, int /*startRow*/) {
        if (!temp) temp.emplace();
        for (const auto& field : T::CsvFieldList().list()) {
            const std::string& cell = table.Read(std::string_view(field.name), std::string_view("value"));
            if (cell.empty()) continue;
            std::string error;
            if (!ConvertFieldValue(field, *temp, cell, error)) {
                spdlog::error("Filed Error:{} param:{}", field.name, cell);
                spdlog::error("Csv padding data error! {}", error);
            }
        }
        return *temp;
    }
    template <CsvRecord T>
    static T ConvertToObject(std::string_view csvName, std::optional<T>& temp, int startRow) {
        auto table = Get(csvName);
        if (!table) {
            if (!temp) temp.emplace();
            return *temp;
        }
        return ConvertToObject<T>(*table, temp, startRow);
    }

    // The records as CSV text: a line of field names, a line of type labels, then one line per
    // record, joined by CRLF; fields named in `filterString` are left out. Cells holding `split`, a
    // quote or a line break are quoted with inner quotes doubled, so the text reads back as a table.
    template <CsvRecord T>
    static std::string ConvertToCsvString(const std::vector<T>& listData, std::string_view split,
                                          const std::vector<std::string>& filterString = {}) {
        if (listData.empty()) return {};
        std::vector<const CsvField<T>*> fields;
        for (const auto& field : T::CsvFieldList().list())
            if (std::find(filterString.begin(), filterString.end(), field.name) == filterString.end())
                fields.push_back(&field);
        std::string& out = SharedBuffer();
        out.clear();
        for (size_t i = 0; i < fields.size(); ++i) AppendCell(out, i, split, fields[i]->name);
        out += CsvTable::CRLF;
        for (size_t i = 0; i < fields.size(); ++i) AppendCell(out, i, split, TypeLabel(*fields[i]));
        for (const T& item : listData) {
            out += CsvTable::CRLF;
            for (size_t i = 0; i < fields.size(); ++i)
                AppendCell(out, i, split, ValueText(*fields[i], fields[i]->value(item)).value_or(""));
        }
        std::string result = out;
        out.clear();
        return result;
    }

    // Whether CRLF text has a header, a type line and data (else "数据数量不够"), and a header cell
    // for every int, long, float, string and array field of T (else "缺少字段" and the field's name).
    template <CsvRecord T>
    static bool IsCsvStringValid(std::string_view csvData, std::string& ErrorReason) {
        std::vector<CsvFieldInfo> fields;
        for (const auto& field : T::CsvFieldList().list()) fields.push_back(field);
        return CheckHeader(fields, csvData, ErrorReason);
    }

private:
    static std::string& SharedBuffer();
    static void AppendCell(std::string& out, size_t index, std::string_view split, const std::string& text);
    static bool CheckHeader(const std::vector<CsvFieldInfo>& fields, std::string_view csvData,
                            std::string& ErrorReason);
};

// A key / type / value / description configuration row.
struct CSVConfig {
    std::string objectKey;
    std::string objectType;
    std::string objectValue;
    std::string desc;

    static const CsvFields<CSVConfig>& CsvFieldList();
};

// A text key and its Chinese text.
struct LanguageCfg {
    std::string strKey;
    std::string cn;

    static const CsvFields<LanguageCfg>& CsvFieldList();
};

} // namespace NoxUtils::EasyCSV
