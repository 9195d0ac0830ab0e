/*
 * Stores the ranking as JSON text under one PlayerPrefs key and reads it back, giving an empty
 * list when nothing is stored or the text cannot be read.
 */
#include "engine/json/LimitedJson.h"
#include "engine/storage/PlayerPrefs.h"
#include "model/GameConfig.h"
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
    bool repaired = false;
    for (StudentInfo& info : list.studentInfos) {
        // Scores within 0 to MaxStoredCount pass untouched; -5 would become 0, and anything above
        // the limit becomes the limit.
        if (info.score >= 0 && info.score <= GameConfig::MaxStoredCount) continue;
        int score = info.score < 0 ? 0 : GameConfig::MaxStoredCount;
        spdlog::warn("the stored ranking ({}) gives province {} the score {}; {} is used", kRankKey, info.id,
                     info.score, score);
        info.score = score;
        repaired = true;
    }
    // Written back once after the loop, so the next load finds the corrected scores and does not
    // warn again.
    if (repaired) SaveRankJson(list);
    return list;
}

} // namespace Block
