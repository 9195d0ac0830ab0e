#pragma once
#include "model/Matrix.h"

#include <vector>

namespace Block {

// One entry of a level's shape table.
struct LevelBlockCfg {
    MatrixPtr blockMatrix;                   // shared, never modified
    std::vector<int> unLockLook{0, 1, 2, 3}; // directions in which it may be offered
    int m_ID = 0;                            // never set
    int randomIdx = 0;                       // weight in the draw; 0 is never drawn
    int m_blockType = 0;                     // identity for the no-repeat rule

    LevelBlockCfg() = default;
    LevelBlockCfg(MatrixPtr matrix, std::vector<int> _unLockLook, int _randomIdx, int _blockType)
        : blockMatrix(std::move(matrix)), unLockLook(std::move(_unLockLook)), randomIdx(_randomIdx),
          m_blockType(_blockType) {}
};

// An offered piece: the shape as stored (not yet turned), its colour and direction.
struct InsBlockCfg {
    MatrixPtr matrix;
    int state = 0;
    int dir = 0;

    InsBlockCfg() = default;
    InsBlockCfg(MatrixPtr _matrix, int _state, int _dir)
        : matrix(std::move(_matrix)), state(_state), dir(_dir) {}
};

// The sixteen shapes and the per-level tables.
class BlockConfig {
public:
    static const MatrixPtr& O_Block0();
    static const MatrixPtr& O_Block1();
    static const MatrixPtr& O_Block2();
    static const MatrixPtr& O_Block3();
    static const MatrixPtr& O_Block4();
    static const MatrixPtr& O_Block5();
    static const MatrixPtr& O_Block6();
    static const MatrixPtr& O_Block7();
    static const MatrixPtr& O_Block8();
    static const MatrixPtr& O_Block9();
    static const MatrixPtr& O_Block10();
    static const MatrixPtr& O_Block11();
    static const MatrixPtr& O_Block12();
    static const MatrixPtr& O_Block13();
    static const MatrixPtr& O_Block14();
    static const MatrixPtr& O_Block15();
    // All sixteen, indexed by their number.
    static const std::vector<MatrixPtr>& Shapes();

    static constexpr int maxRandom = 1000; // read by nothing

    // A fresh table for the level: sixteen entries in a fixed order, weights by level band.
    static std::vector<LevelBlockCfg> GetBlockMap(int level);
};

} // namespace Block
