#include "engine/json/LimitedJson.h"
#include "engine/storage/PlayerPrefs.h"
#include "model/GameUtlis.h"
#include "ranking/StudentInfo.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace Block {

namespace {
constexpr const char* kRankKey = "PlayRankMsg";
}

void GameUtlis::SaveRankJson(const ListStudentInfo& studentInfos) {
    Engine::PlayerPrefs::SetString(kRankKey, ToJson(studentInfos).dump(4));
}

ListStudentInfo GameUtlis::GetRankMsg() {
    ListStudentInfo list;
    std::string text = Engine::PlayerPrefs::GetString(kRankKey);
    if (text.empty()) return list;
    nlohmann::json document = Engine::ParseLimitedJson(text);
    if (document.is_discarded() || !FromJson(document, list)) {
        spdlog::warn("the stored ranking ({}) cannot be read; a fresh ranking replaces it", kRankKey);
        return {};
    }
    return list;
}

} // namespace Block
