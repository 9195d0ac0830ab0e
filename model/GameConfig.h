#pragma once
#include "engine/math/Vector.h"

#include <array>
#include <string>

namespace Block {

// The puzzle's constants and the process-wide flags that a run switches.
struct GameConfig {
    static constexpr int Row = 8;
    static constexpr int Col = 8;
    static inline float DistanceWidth = 116;
    static inline float DistanceHeight = 118; // not equal to the width
    static inline float DragBlockScale = 0.5f;
    static inline Engine::Vector3 blockScale{0.95f, 0.95f, 1};
    static inline int MaxDir = 3;
    static inline bool isCanRotate = false; // turning mode: the turn item is armed
    static inline float clickTime = 0.2f;   // a shorter press in turning mode is a tap that turns
    static inline bool isPlayGame = false;
    static inline const std::array<std::string, 6> DictIcon{"sm1", "sm2", "sm3", "sm4", "sm5", "sm6"};
    // The same squares with the mark of their state, shown while the colour-blind switch is on.
    static inline const std::array<std::string, 6> DictIconMarked{"sm1m", "sm2m", "sm3m",
                                                                  "sm4m", "sm5m", "sm6m"};
    static inline int WatchADItemNum = 2;
    static constexpr int soilBlockRow = 7;
    static constexpr int soilBlockCol = 16;
    static constexpr int TargetRBNum = 10;
    static inline bool isOpenRBTips = false;
    static inline int blockHandHeight = 30; // extra lift of a dragged piece above the finger
    static inline int UseItemNum = 1;
    static inline int showCloseTime = 2;
    // The highest count or score kept (items, diamonds, scores, the best score): a stored value
    // beyond it, or below 0, is repaired when read, and additions stop there.
    static constexpr int MaxStoredCount = 1'000'000'000;

    // The flags that a run switches back to the state before any run; the run controller
    // calls it when its scene starts and ends.
    static void ResetRunFlags() {
        isCanRotate = false;
        isPlayGame = false;
        isOpenRBTips = false;
    }

    // The sprite of a colour state (marked while the colour-blind switch is on); an index
    // outside 0..5 gives the grey square.
    static const std::string& IconOf(int state);
    // Where element (i, j) of a rows × cols matrix sits in its container.
    static Engine::Vector3 CellPosition(int rows, int cols, int i, int j);
};

} // namespace Block
