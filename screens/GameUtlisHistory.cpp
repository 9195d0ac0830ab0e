#include "engine/storage/PlayerPrefs.h"
#include "model/GameUtlis.h"

namespace Block {

namespace {
constexpr const char* kHistoryScoreKey = "PlayRanks";
} // namespace

void GameUtlis::SaveHistoryScore(int newScore) {
    if (newScore > GetHistoryScore()) Engine::PlayerPrefs::SetInt(kHistoryScoreKey, newScore);
}

int GameUtlis::GetHistoryScore() {
    return Engine::PlayerPrefs::GetInt(kHistoryScoreKey, 0);
}

} // namespace Block
