/*
 * Stores run counters and raises the matching event after each write, even when the value is
 * unchanged.
 */
#include "model/GameLevelConfig.h"

#include "model/EventManager.h"

namespace Block {

void GameLevelConfig::SetGameScore(int value) {
    // Must run before gameScore is overwritten: 40 to 70 gives 30, while a fall keeps the earlier
    // gain.
    if (value > gameScore) newDifScore = value - gameScore;
    gameScore = value;
    EventManager::scoreEvent().Invoke(value);
}

void GameLevelConfig::SetRBNum(int value) {
    rBNum = value;
    EventManager::gameRBNumEvent().Invoke(value);
}

void GameLevelConfig::SetAddRBNum(int value) {
    addRBNum = value;
    EventManager::addRBNumEvent().Invoke();
}

} // namespace Block
