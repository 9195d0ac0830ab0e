#pragma once
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Block {

// One province of the ranking, or an empty board slot (id 0, rankNum kEmptySlot).
struct StudentInfo {
    static constexpr int kEmptySlot = -100;

    int id = 0;       // province code: the first two digits of the division code
    std::string name; // province name
    int score = 0;    // province score
    int rankNum = 0;  // 0-based position after the last sort
    bool isMyProvince = false;

    static StudentInfo EmptySlot() { return StudentInfo{0, {}, 0, kEmptySlot, false}; }
};

// The stored ranking.
struct ListStudentInfo {
    std::vector<StudentInfo> studentInfos;
};

// The stored form: {"studentInfos": [{"id", "name", "score", "rankNum", "isMyProvince"}, ...]}.
nlohmann::ordered_json ToJson(const ListStudentInfo& list);
// False, leaving `out` as it was, when the document is not of the stored form.
bool FromJson(const nlohmann::json& document, ListStudentInfo& out);

// The provinces and regions that take part, by code, in the order a fresh ranking lists them.
const std::vector<std::pair<int, std::string>>& ProvinceTable();
// The name of a province code, or null when the code is not in the table.
const std::string* ProvinceName(int code);
// The name the board shows for the entry: the province's name in the game's language, or the
// stored name for a code the language table does not know.
std::string ShownProvinceName(const StudentInfo& info);

} // namespace Block
