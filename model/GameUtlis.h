#pragma once
#include "model/Matrix.h"

namespace Block {

struct ListStudentInfo;

// Shared helpers of the puzzle. Matrix operations never modify their argument.
class GameUtlis {
public:
    // The shape turned a quarter turn counter-clockwise: t[C−1−j, i] = m[i, j].
    static MatrixPtr TransposeMtrix(const MatrixPtr& m);
    // The shape turned a half turn; a one-wide matrix comes back as the same object.
    static MatrixPtr TurnMtrix(const MatrixPtr& m);
    // `dir` clockwise quarter turns; 0 gives the same object, anything outside 0..3 an empty matrix.
    static MatrixPtr SetMtrixDir(const MatrixPtr& m, int dir);

    // The scoring table, the only one: points for Count lines cleared at once: 0, 10, 30, 30,
    // 100, 150, 200, 300, 400 for 0..8; 400 for any other value.
    static int AddScore(int Count);

    // The pieces below are defined by the folders that own their data, so only those folders
    // and the ones above them may call them.

    // ---- Reward helper (progress/GameUtlisReward.cpp), over the player data of GameData ----

    // Diamonds for a clearing of desNum lines: 15 × desNum − 5, tapering to nothing once the
    // 350-diamond exchange step has been taken and the count nears the last step's price.
    static float GetRewardGem(int desNum);

    // ---- Province ranking storage (ranking/GameUtlisRanking.cpp), under "PlayRankMsg" ----

    // Stores the ranking as indented JSON.
    static void SaveRankJson(const ListStudentInfo& studentInfos);
    // The stored ranking; an empty list when none is stored or the stored text cannot be read.
    static ListStudentInfo GetRankMsg();

    // ---- Best score of all runs (screens/GameUtlisHistory.cpp), stored under "PlayRanks" ----

    // Stores `newScore` when it is above the stored best.
    static void SaveHistoryScore(int newScore);
    // The stored best, 0 when none is stored.
    static int GetHistoryScore();
};

} // namespace Block
