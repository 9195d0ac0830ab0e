#pragma once
#include "engine/core/Ref.h"
#include "model/GameConfig.h"

namespace Block {

class BlockBG;
class BlockUI;

// The board: the cells, and the placed square on each cell (or none), indexed [row][column]
// with row 0 at the top. The cells are made once; the squares come and go.
struct BlockMgr {
    static inline Engine::Ref<BlockBG> BlockBg[GameConfig::Row][GameConfig::Col];
    static inline Engine::Ref<BlockUI> BlockIcon[GameConfig::Row][GameConfig::Col];
};

} // namespace Block
