#pragma once
#include "model/Board.h"
#include "model/Matrix.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Block {

// A run in progress as the store keeps it, so that a run survives the app being killed: the
// board with its colours, the three offered pieces with their turns, and the run's counters.
// Written as a JSON text; read back only when every part of it is a run the game could have
// reached (a shape of the shape table, colour states and turns in range, no full line left on
// the board, counters in range), so that a damaged save is refused rather than played.
struct SavedRun {
    struct Piece {
        bool empty = true;
        Matrix shape; // the shape before its turns: one of the shape table's shapes
        int state = 0;
        int dir = 0; // quarter turns clockwise, 0 to 3
        bool operator==(const Piece&) const = default;
    };

    Board board;
    std::array<Piece, 3> slots{};
    int score = 0;
    int level = 1;
    int target = 100;
    int reviveLeft = 1;
    int streak = 0;
    int rBNum = 0;
    int addRBNum = 0;
    bool maxScoreTipShown = false;

    std::string ToJson() const;
    // The run in `text`, or nothing with the reason in `problem`.
    static std::optional<SavedRun> FromJson(std::string_view text, std::string* problem = nullptr);

    bool operator==(const SavedRun&) const = default;
};

} // namespace Block
