/*
 * Picks the sprite name for a colour state and lays out matrix cells centred on their container's
 * origin.
 */
#include "model/GameConfig.h"

#include "model/ColourMarks.h"

#include <cmath>
#include <spdlog/spdlog.h>

namespace Block {

const std::string& GameConfig::IconOf(int state) {
    static const std::string grey = "sm0";
    if (state < 0 || state >= static_cast<int>(DictIcon.size())) {
        spdlog::warn("colour state {} has no sprite; showing grey", state);
        return grey;
    }
    const size_t i = static_cast<size_t>(state);
    return ColourMarks::On() ? DictIconMarked[i] : DictIcon[i];
}

Engine::Vector3 GameConfig::CellPosition(int rows, int cols, int i, int j) {
    // With 3 columns x runs -116, 0, 116; with 2 rows y is 59 then -59, so row 0 is on top.
    float x = DistanceWidth * (1 - cols) * 0.5f + std::fabs(DistanceWidth * static_cast<float>(j));
    float y = DistanceHeight * (rows - 1) * 0.5f - DistanceHeight * static_cast<float>(i);
    return {x, y, 0};
}

} // namespace Block
