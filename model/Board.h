#pragma once
#include "model/GameConfig.h"
#include "model/Matrix.h"

#include <array>
#include <cstdint>

namespace Block {

// The 8 × 8 board as a plain value: the colour state of every cell, -1 for an empty one,
// indexed (row, column) with row 0 at the top. The fit tests and the clearing are pure
// functions of the filled cells, kept as bits (bit 8 × row + column), so the board's pictures,
// the piece supply, the bot and the tests share one answer.
class Board {
public:
    static constexpr int Rows = GameConfig::Row;
    static constexpr int Cols = GameConfig::Col;
    static constexpr int kEmpty = -1;

    using Mask = std::uint64_t;
    static constexpr Mask kRow = 0xFFull;                  // row 0
    static constexpr Mask kColumn = 0x0101010101010101ull; // column 0

    static constexpr bool Inside(int row, int col) {
        return row >= 0 && row < Rows && col >= 0 && col < Cols;
    }
    static constexpr Mask Bit(int row, int col) { return Mask{1} << (row * Cols + col); }

    Board() { m_state.fill(kEmpty); }

    // The colour state of a cell, kEmpty for an empty one or one outside the board.
    int State(int row, int col) const { return Inside(row, col) ? m_state[Index(row, col)] : kEmpty; }
    bool Filled(int row, int col) const { return (m_filled & (Inside(row, col) ? Bit(row, col) : 0)) != 0; }
    Mask FilledMask() const { return m_filled; }
    int FilledCount() const;
    // Fills a cell with a colour state (0 or more); outside the board nothing happens.
    void Fill(int row, int col, int state);
    void Empty(int row, int col);
    void Clear() { *this = Board(); }

    // A shape's 1s as bits from its top-left corner; a shape wider or taller than the board
    // keeps only its part on the board.
    static Mask ShapeMask(const Matrix& shape);
    // A height × width rectangle from the top-left corner; empty when it cannot lie on the board.
    static Mask RectMask(int height, int width);
    // Whether `shape` (bits from its top-left) shifted to (row, col) lands only on free cells.
    // The caller keeps the shape's rectangle on the board.
    static bool FitsAt(Mask board, Mask shape, int row, int col) {
        return (board & (shape << (row * Cols + col))) == 0;
    }
    // How many anchors of a height × width shape fit the board, counting up to `limit`. The
    // anchors stop where the shape would leave the board, so a shifted shape never wraps.
    static int Anchors(Mask board, Mask shape, int height, int width, int limit = Rows * Cols);
    static bool FitsNowhere(Mask board, Mask shape, int height, int width) {
        return Anchors(board, shape, height, width, 1) == 0;
    }
    // The cells of every full row and column, and how many lines that is.
    static Mask FullLines(Mask board, int* lines = nullptr);
    // Puts `shape` at (row, col) and takes away every full row and column; gives the lines.
    static int PlaceAndClear(Mask& board, Mask shape, int row, int col);

    // The same over this board, for a matrix shape.
    bool Fits(const Matrix& shape, int row, int col) const;
    bool FitsSomewhere(const Matrix& shape) const;

    bool operator==(const Board&) const = default;

private:
    static constexpr size_t Index(int row, int col) { return static_cast<size_t>(row * Cols + col); }

    std::array<int, Rows * Cols> m_state{};
    Mask m_filled = 0;
};

} // namespace Block
