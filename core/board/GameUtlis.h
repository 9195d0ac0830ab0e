#pragma once
#include "core/board/Matrix.h"

namespace Block {

// Shared helpers of the puzzle. Matrix operations never modify their argument.
class GameUtlis {
public:
    // The shape turned a quarter turn counter-clockwise: t[C−1−j, i] = m[i, j].
    static MatrixPtr TransposeMtrix(const MatrixPtr& m);
    // The shape turned a half turn; a one-wide matrix comes back as the same object.
    static MatrixPtr TurnMtrix(const MatrixPtr& m);
    // `dir` clockwise quarter turns; 0 gives the same object, anything outside 0..3 an empty matrix.
    static MatrixPtr SetMtrixDir(const MatrixPtr& m, int dir);
};

} // namespace Block
