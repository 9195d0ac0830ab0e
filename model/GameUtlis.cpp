/*
 * Turns shape matrices in quarter steps and maps a count to points, leaving the source matrix
 * unmodified.
 */
#include "model/GameUtlis.h"

#include <array>

namespace Block {

MatrixPtr GameUtlis::TransposeMtrix(const MatrixPtr& m) {
    int R = m->rows(), C = m->cols();
    Matrix t(C, R);
    // Element (0, 0) goes to the bottom-left corner: a quarter turn anticlockwise, with rows and
    // columns swapped.
    for (int i = 0; i < R; ++i)
        for (int j = 0; j < C; ++j) t.at(C - 1 - j, i) = m->at(i, j);
    return MakeMatrix(std::move(t));
}

MatrixPtr GameUtlis::TurnMtrix(const MatrixPtr& m) {
    int R = m->rows(), C = m->cols();
    if (R == 1 || C == 1) return m;
    Matrix t(R, C);
    for (int i = 0; i < R; ++i)
        for (int j = 0; j < C; ++j) t.at(i, j) = m->at(R - 1 - i, C - 1 - j);
    return MakeMatrix(std::move(t));
}

MatrixPtr GameUtlis::SetMtrixDir(const MatrixPtr& m, int dir) {
    if (dir == 0) return m;
    if (dir < 1 || dir > 3) return MakeMatrix(Matrix{});
    MatrixPtr r = m;
    // A quarter turn anticlockwise plus a half turn makes one clockwise step: {1,0},{1,1} becomes
    // {1,1},{1,0}. Single rows and columns skip the half turn.
    for (int k = 0; k < dir; ++k) r = TurnMtrix(TransposeMtrix(r));
    return r;
}

int GameUtlis::AddScore(int Count) {
    static constexpr std::array<int, 9> points{0, 10, 30, 30, 100, 150, 200, 300, 400};
    // The table covers 0 to 8; a count of 9 or more earns 400, as 8 does.
    if (Count < 0 || Count >= static_cast<int>(points.size())) return 400;
    return points[Count];
}

} // namespace Block
