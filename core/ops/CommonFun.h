#pragma once
#include "engine/core/Ref.h"
#include "model/BlockConfig.h"
#include "model/Matrix.h"

#include <array>
#include <vector>

namespace Engine {
class RectTransform;
}

namespace Block {

class BlockBG;
class BlockUI;
class UIDrag;

enum class BlockCountType { Row = 0, Col = 1 };

// The stateless helpers of the board: the draw of the offered pieces, the fit tests, the
// line preview's and the clearing's line lookups.
class CommonFun {
public:
    // An offset (row, column) of a shape element from the shape's top-left corner.
    using Offset = std::array<int, 2>;

    // ---- piece supply

    // The three offers from a level table; with `isPlace` only entries (and directions)
    // whose rectangle fits the board somewhere take part.
    static std::vector<InsBlockCfg> GetRandomProbArray(const std::vector<LevelBlockCfg>& insBlockMap,
                                                       bool isPlace);
    // Three offers drawn from the candidates, with three different colours, under the
    // no-repeat rule of the run's current level.
    static std::vector<InsBlockCfg> GetNoRepeatIdList(std::vector<LevelBlockCfg> mayBlockCfgs);
    // The same for a given level.
    static std::vector<InsBlockCfg> GetNoRepeatIdList(std::vector<LevelBlockCfg> mayBlockCfgs, int level);
    // One entry by weight.
    static const LevelBlockCfg& RandomBlockCfg(const std::vector<LevelBlockCfg>& insBlockCfg);
    // The index that RandomBlockCfg takes for the draw r (1 ≤ r < sum of the weights).
    static size_t PickBlockCfg(const std::vector<LevelBlockCfg>& insBlockCfg, int r);
    // How many draws the three-offer loop makes before it lets repeats through.
    static constexpr int kMaxDrawAttempts = 200;

    // ---- fit tests

    // The directions of `dirArray` in which the shape's whole bounding rectangle fits.
    static std::vector<int> GetPutBlockDir(const MatrixPtr& blockMtrix, const std::vector<int>& dirArray);
    // True when the shape's rectangle fits in some direction 0 to 3.
    static bool GetIsMayPut(const MatrixPtr& blockMtrix);
    // True when the offsets fit at no free anchor of the board; an empty list fits nowhere.
    static bool NoFillBoard(const std::vector<Offset>& blocks);
    // The same with the squares' element coordinates: the piece's real shape.
    static bool NoFillBoard(const std::vector<Engine::Ref<BlockUI>>& blocks);
    static bool IsMatrixSame(const Matrix& matrix1, const Matrix& matrix2);
    // False for fewer than 2 squares; otherwise false exactly when every square's element
    // lies inside `matrix` on a 1 and the counts agree.
    static bool GetIsMayRotateBlock(const std::vector<Engine::Ref<BlockUI>>& blocks, const Matrix& matrix);

    // False when the piece's matrix is the one-square piece, the 2 × 2 square or the big
    // square (turning changes nothing), true otherwise.
    static bool isRotateForm(UIDrag& blockDrag);

    // ---- placement preview

    // The rows (or columns) that the target cells would complete, once per placed square
    // of each such line.
    static std::vector<int> GetBlockTips(const std::vector<Engine::Ref<BlockBG>>& searchBlockBG,
                                         BlockCountType bType);

    // ---- line clearing (CommonFunClearing.cpp)

    // The 8 cells, in column order, of each listed row that one of the placed cells lies in.
    static std::vector<std::vector<Engine::Ref<BlockBG>>>
    GetRowSortDestroy(const std::vector<Engine::Ref<BlockBG>>& searchBlockBG,
                      const std::vector<int>& clearRowBlockList);
    // The 8 cells, in row order, of each listed column that one of the placed cells lies in.
    static std::vector<std::vector<Engine::Ref<BlockBG>>>
    GeColSortDestroy(const std::vector<Engine::Ref<BlockBG>>& searchBlockBG,
                     const std::vector<int>& cleaColBlockList);
    // Shakes the transform's position and rotation for 1 s.
    static void OscillateCamera(Engine::RectTransform& tran);
};

} // namespace Block
