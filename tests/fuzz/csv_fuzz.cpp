// The CSV reader: any text gives a table, the table written out reads back to the same cells, and
// any cell converts to each field type or is refused with a reason.
#include "framework/csv/CsvHelper.h"
#include "framework/csv/CsvTable.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <spdlog/spdlog.h>

using NoxUtils::EasyCSV::CsvTable;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    spdlog::set_level(spdlog::level::off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the options; the rest is the text.
    const bool names = data[0] & 1, ids = data[0] & 2;
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    CsvTable table("fuzz", text, names, ids);
    const int rows = table.RowCount();
    for (int r = -1; r <= rows; ++r) {
        table.Read(r, 0);
        table.Read(r, "id");
    }
    table.FindValue("x");

    // Written out, every row is padded to the widest; read back, the cells are the same.
    std::size_t widest = 0;
    for (const auto& row : table.RawDataList()) widest = std::max(widest, row.size());
    std::vector<std::vector<std::string>> padded = table.RawDataList();
    for (auto& row : padded) row.resize(widest);
    const std::string written = table.GetData(CsvTable::LineBreak::LF);
    CsvTable again("again", written, false, false);
    std::vector<std::vector<std::string>> reread = again.RawDataList();
    if (widest > 0 && reread != padded) std::abort();

    // Each cell read as a value of every field type the converters know, and written back.
    using NoxUtils::EasyCSV::CsvFieldInfo;
    using NoxUtils::EasyCSV::CsvFieldType;
    static const std::vector<CsvFieldInfo> fields = [] {
        std::vector<CsvFieldInfo> list;
        for (int t = 0; t <= static_cast<int>(CsvFieldType::Enum); ++t)
            list.push_back(
                {"f", static_cast<CsvFieldType>(t), "", {{"One", 1}, {"two", 2}, {"Big", 1LL << 40}}});
        return list;
    }();
    int cells = 0;
    for (const auto& row : table.RawDataList())
        for (const std::string& cell : row) {
            if (++cells > 64) return 0;
            for (const CsvFieldInfo& field : fields) {
                NoxUtils::EasyCSV::CsvValue value;
                std::string error;
                if (NoxUtils::EasyCSV::CsvHelper::ParseFieldValue(field, cell, value, error))
                    NoxUtils::EasyCSV::CsvHelper::ValueText(field, value);
                else if (error.empty())
                    std::abort(); // a refusal names its reason
            }
        }
    return 0;
}
