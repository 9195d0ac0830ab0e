/*
 * Converts the ranking list to and from JSON and resolves province codes to names. ToJson and
 * FromJson have to agree on the member names and types: the reader requires all five members in
 * each entry, so adding one there makes previously stored text unreadable. ProvinceName looks a
 * code up in the fixed table, while ShownProvinceName prefers a translated text.
 */
#include "ranking/StudentInfo.h"

#include <algorithm>
#include <string>

#include "framework/i18n/I18N.h"

#include <nlohmann/json.hpp>

namespace Block {

nlohmann::ordered_json ToJson(const ListStudentInfo& list) {
    // An ordered document, so the members are written in declaration order.
    nlohmann::ordered_json infos = nlohmann::ordered_json::array();
    for (const StudentInfo& info : list.studentInfos)
        infos.push_back({{"id", info.id},
                         {"name", info.name},
                         {"score", info.score},
                         {"rankNum", info.rankNum},
                         {"isMyProvince", info.isMyProvince}});
    nlohmann::ordered_json document;
    document["studentInfos"] = std::move(infos);
    return document;
}

namespace {

// Accepts only the exact JSON type: 1 is no bool and 3.0 is no int. Without these checks get would
// convert some values silently and throw on others. On false, out is unchanged.
template <class T>
bool Member(const nlohmann::json& object, const char* name, T& out) {
    auto it = object.find(name);
    if (it == object.end()) return false;
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) return false;
    } else if constexpr (std::is_same_v<T, int>) {
        if (!it->is_number_integer()) return false;
    } else {
        if (!it->is_string()) return false;
    }
    out = it->template get<T>();
    return true;
}

} // namespace

bool FromJson(const nlohmann::json& document, ListStudentInfo& out) {
    if (!document.is_object()) return false;
    auto infos = document.find("studentInfos");
    if (infos == document.end() || !infos->is_array()) return false;
    // Filled aside and moved to out only at the end, so a failure halfway leaves the caller's list
    // untouched.
    ListStudentInfo list;
    for (const auto& entry : *infos) {
        // One bad entry rejects the whole document; an empty array is accepted as an empty
        // ranking.
        if (!entry.is_object()) return false;
        StudentInfo info;
        if (!Member(entry, "id", info.id) || !Member(entry, "name", info.name) ||
            !Member(entry, "score", info.score) || !Member(entry, "rankNum", info.rankNum) ||
            !Member(entry, "isMyProvince", info.isMyProvince))
            return false;
        list.studentInfos.push_back(std::move(info));
    }
    out = std::move(list);
    return true;
}

// The table is built on the first call and lives until the program ends, which keeps the pointers
// handed out by ProvinceName valid.
const std::vector<std::pair<int, std::string>>& ProvinceTable() {
    static const std::vector<std::pair<int, std::string>> table{
        {11, "北京"},   {12, "天津"}, {13, "河北"}, {14, "山西"}, {15, "内蒙"}, {21, "辽宁"}, {22, "吉林"},
        {23, "黑龙江"}, {31, "上海"}, {32, "江苏"}, {33, "浙江"}, {34, "安徽"}, {35, "福建"}, {36, "江西"},
        {37, "山东"},   {41, "河南"}, {42, "湖北"}, {43, "湖南"}, {44, "广东"}, {45, "广西"}, {46, "海南"},
        {50, "重庆"},   {51, "四川"}, {52, "贵州"}, {53, "云南"}, {54, "西藏"}, {61, "陕西"}, {62, "甘肃"},
        {63, "青海"},   {64, "宁夏"}, {65, "新疆"}, {71, "台湾"}, {81, "香港"}, {82, "澳门"}};
    return table;
}

// For id 44 the key is "province_44"; when the loaded texts lack it, the name stored in the entry
// is used.
std::string ShownProvinceName(const StudentInfo& info) {
    const std::string key = "province_" + std::to_string(info.id);
    auto& texts = NoxUtils::I18n::I18N::Instance();
    return texts.HasKey(key) ? texts.GetValue(key) : info.name;
}

// Returns null for a code outside the table, so callers must test the result before reading it.
const std::string* ProvinceName(int code) {
    const auto& table = ProvinceTable();
    auto it =
        std::find_if(table.begin(), table.end(), [code](const auto& entry) { return entry.first == code; });
    return it == table.end() ? nullptr : &it->second;
}

} // namespace Block
