#pragma once
#include "engine/core/Ref.h"
#include "model/Board.h"
#include "model/GameConfig.h"

namespace Block {

class BlockBG;
class BlockUI;

// The board of the running scene: which cells are filled with which colour (the truth that
// the fit tests, the clearing and the end of the run read), the cells' pictures, and the
// placed square on each cell (or none), indexed [row][column] with row 0 at the top. The
// cells are made once per scene; the squares come and go. The run controller empties it all
// when its scene starts and ends (Reset), so nothing outlives the scene.
struct BlockMgr {
    static inline Board board;
    static inline Engine::Ref<BlockBG> BlockBg[GameConfig::Row][GameConfig::Col];
    static inline Engine::Ref<BlockUI> BlockIcon[GameConfig::Row][GameConfig::Col];

    // An empty board without cells or squares.
    static void Reset() {
        board.Clear();
        for (auto& row : BlockBg)
            for (auto& cell : row) cell.Reset();
        for (auto& row : BlockIcon)
            for (auto& square : row) square.Reset();
    }
};

} // namespace Block
