/*
 * Keeps the best score in the preference store, writing only when a new score beats the stored
 * one.
 */
#include "engine/storage/PlayerPrefs.h"
#include "model/GameConfig.h"
#include "model/GameUtlis.h"

#include <algorithm>

namespace Block {

namespace {
constexpr const char* kHistoryScoreKey = "PlayRanks";
} // namespace

void GameUtlis::SaveHistoryScore(int newScore) {
    // Capped before the comparison, so a record already at the cap is not written again.
    newScore = std::min(newScore, GameConfig::MaxStoredCount);
    if (newScore > GetHistoryScore()) Engine::PlayerPrefs::SetInt(kHistoryScoreKey, newScore);
}

int GameUtlis::GetHistoryScore() {
    return Engine::PlayerPrefs::GetIntInRange(kHistoryScoreKey, 0, GameConfig::MaxStoredCount);
}

} // namespace Block
