/*
 * Keeps the colour array and the filled bits of a board in step, and answers fit and clearing
 * questions by shifting and masking 64-bit words. The matrix versions check the bounds, turn the
 * shape into bits and hand over to the mask versions, which work on a bare mask and leave the
 * colours alone.
 */
#include "model/Board.h"

#include <bit>

namespace Block {

int Board::FilledCount() const {
    return std::popcount(m_filled);
}

void Board::Fill(int row, int col, int state) {
    if (!Inside(row, col)) return;
    // A negative state is stored as 0, since -1 here would read as empty while the bit below says
    // filled.
    m_state[Index(row, col)] = state < 0 ? 0 : state;
    m_filled |= Bit(row, col);
}

void Board::Empty(int row, int col) {
    if (!Inside(row, col)) return;
    m_state[Index(row, col)] = kEmpty;
    m_filled &= ~Bit(row, col);
}

Board::Mask Board::ShapeMask(const Matrix& shape) {
    Mask bits = 0;
    for (int i = 0; i < shape.rows() && i < Rows; ++i)
        for (int j = 0; j < shape.cols() && j < Cols; ++j)
            if (shape.at(i, j) == 1) bits |= Bit(i, j);
    return bits;
}

Board::Mask Board::RectMask(int height, int width) {
    if (height <= 0 || width <= 0 || height > Rows || width > Cols) return 0;
    // A 2 × 3 rectangle has the row 0b111 and, repeated 8 bits higher, gives 0x707.
    const Mask row = width == Cols ? kRow : (Mask{1} << width) - 1;
    Mask bits = 0;
    for (int i = 0; i < height; ++i) bits |= row << (i * Cols);
    return bits;
}

int Board::Anchors(Mask board, Mask shape, int height, int width, int limit) {
    int n = 0;
    // On an empty board a 3 × 2 shape has 6 × 7 = 42 anchors. A limit of 1 stops at the first fit,
    // which is all FitsNowhere needs.
    for (int r = 0; r + height <= Rows; ++r)
        for (int c = 0; c + width <= Cols; ++c)
            if (FitsAt(board, shape, r, c) && ++n >= limit) return n;
    return n;
}

Board::Mask Board::FullLines(Mask board, int* lines) {
    Mask full = 0;
    int n = 0;
    // Rows and columns are both tested on the untouched board, so a crossing pair counts as 2
    // lines though it covers 15 cells, not 16.
    for (int k = 0; k < Rows; ++k)
        if ((board & (kRow << (k * Cols))) == kRow << (k * Cols)) full |= kRow << (k * Cols), ++n;
    for (int k = 0; k < Cols; ++k)
        if ((board & (kColumn << k)) == kColumn << k) full |= kColumn << k, ++n;
    if (lines) *lines = n;
    return full;
}

int Board::PlaceAndClear(Mask& board, Mask shape, int row, int col) {
    // The OR would silently merge overlapping cells, so the caller checks FitsAt first.
    board |= shape << (row * Cols + col);
    int lines = 0;
    board &= ~FullLines(board, &lines);
    return lines;
}

bool Board::Fits(const Matrix& shape, int row, int col) const {
    // FitsAt does no bounds check, and a shape past the right edge would wrap into the next row.
    if (shape.empty() || row < 0 || col < 0 || row + shape.rows() > Rows || col + shape.cols() > Cols)
        return false;
    return FitsAt(m_filled, ShapeMask(shape), row, col);
}

bool Board::FitsSomewhere(const Matrix& shape) const {
    if (shape.empty() || shape.rows() > Rows || shape.cols() > Cols) return false;
    return !FitsNowhere(m_filled, ShapeMask(shape), shape.rows(), shape.cols());
}

} // namespace Block
