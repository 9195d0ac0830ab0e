#pragma once
#include "engine/math/Vector.h"

#include <array>
#include <memory>
#include <vector>

namespace Block {

// The two lamps of a mine row: where they hang and which way they shine.
struct LightData {
    std::array<Engine::Vector3, 2> lightPos; // left, right
    std::array<int, 2> state{};              // lamp kinds: 1 down, 2 right, 3 up

    LightData() = default;
    LightData(std::array<Engine::Vector3, 2> lightPos, std::array<int, 2> state)
        : lightPos(lightPos), state(state) {}
};

// One hand-made mine row: its tile grid and where its lamps, rank plates, miners and loose gems go
// (local positions in the row).
struct BlockFormData {
    static constexpr int kRows = 7;
    static constexpr int kCols = 16;
    using Grid = std::array<std::array<int, kCols>, kRows>;

    Grid matrix{};
    LightData lightData;
    std::array<Engine::Vector3, 2> titlePos;
    std::array<Engine::Vector3, 2> workerPos;
    std::vector<Engine::Vector3> leftGemPos;
    std::vector<Engine::Vector3> rightGemPos;

    BlockFormData() = default;
    BlockFormData(const Grid& matrix, LightData lightData, std::array<Engine::Vector3, 2> titlePos,
                  std::array<Engine::Vector3, 2> workerPos, std::vector<Engine::Vector3> leftGemPos,
                  std::vector<Engine::Vector3> rightGemPos)
        : matrix(matrix), lightData(lightData), titlePos(titlePos), workerPos(workerPos),
          leftGemPos(std::move(leftGemPos)), rightGemPos(std::move(rightGemPos)) {}
};

using BlockFormPtr = std::shared_ptr<const BlockFormData>;

// The 18 row layouts of the mine board, top row first: the upper rows (the best ranks) have more
// tunnels and bigger gem piles. Built on first use and never changed.
class SoilBlockConfig {
public:
    static constexpr int kLayouts = 18;

    // The layout of each of `count` rows: layout i for row i, the last layout for rows beyond it.
    // The layouts are shared, not copied.
    static std::vector<BlockFormPtr> GetCfg(int count);
    static const std::vector<BlockFormPtr>& dataArray();
};

} // namespace Block
