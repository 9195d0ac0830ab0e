#pragma once

namespace Block {

// The counters of one run.
class GameLevelConfig {
public:
    int Level = 1;
    int gameScore = 0;
    float GemNum = 0;    // diamonds gained in the run; nothing raises it yet
    int newDifScore = 0; // the last increase of the score
    int GameTargetScore = 100;
    int GameADNum = 1;  // revives left
    int LimitADNum = 1; // a revive is available while GameADNum ≥ LimitADNum
    int rBNum = 0;
    int addRBNum = 0;
    bool isPopMaxScoreTips = false;

    // Every counter at its default, then the target score and the level.
    GameLevelConfig(int score, int level) {
        GameTargetScore = score;
        Level = level;
    }

    int GameScore() const { return gameScore; }
    // Raises the score event; a rise is remembered in newDifScore.
    void SetGameScore(int value);
    int RBNum() const { return rBNum; }
    void SetRBNum(int value);
    int AddRBNum() const { return addRBNum; }
    void SetAddRBNum(int value);
};

} // namespace Block
