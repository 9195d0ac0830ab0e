// The board value: cells and colours, the fit tests and the clearing.
#include "model/Board.h"

#include <gtest/gtest.h>

using Block::Board;
using Block::Matrix;

TEST(Board, CellsKeepTheirColourAndTheFilledBits) {
    Board b;
    EXPECT_EQ(b.FilledMask(), 0u);
    EXPECT_EQ(b.State(3, 4), Board::kEmpty);
    b.Fill(3, 4, 5);
    b.Fill(0, 0, 0);
    b.Fill(8, 0, 2); // outside: nothing
    b.Fill(0, -1, 2);
    EXPECT_EQ(b.State(3, 4), 5);
    EXPECT_TRUE(b.Filled(0, 0));
    EXPECT_EQ(b.FilledMask(), Board::Bit(3, 4) | Board::Bit(0, 0));
    EXPECT_EQ(b.FilledCount(), 2);
    EXPECT_FALSE(b.Filled(8, 0));
    EXPECT_EQ(b.State(-1, 3), Board::kEmpty);
    b.Empty(3, 4);
    EXPECT_EQ(b.State(3, 4), Board::kEmpty);
    EXPECT_EQ(b.FilledMask(), Board::Bit(0, 0));
    b.Clear();
    EXPECT_EQ(b, Board());
}

TEST(Board, AShapeFitsOnlyOnFreeCellsInsideTheBoard) {
    const Matrix ell{{1, 0}, {1, 1}};
    Board b;
    b.Fill(1, 1, 2);
    struct Case {
        int row, col;
        bool fits;
    } cases[] = {
        {0, 0, false}, // (1, 1) is taken
        {1, 0, true},  // the shape's 0 lies on the filled cell
        {6, 6, true},  // the last anchor
        {6, 7, false}, // one column too far: it does not wrap into the next row
        {7, 0, false}, // one row too far
        {-1, 0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(b.Fits(ell, c.row, c.col), c.fits) << c.row << "," << c.col;
    EXPECT_FALSE(b.Fits(Matrix{}, 0, 0)) << "an empty shape fits nowhere";
}

TEST(Board, FitTestsOverTheWholeBoardCountTheAnchors) {
    // Every cell filled but a 2 × 2 hole at the bottom right.
    Board::Mask full = ~Board::Mask{0};
    Board::Mask board = full & ~(Board::RectMask(2, 2) << (6 * Board::Cols + 6));
    EXPECT_EQ(Board::Anchors(board, Board::RectMask(2, 2), 2, 2), 1);
    EXPECT_EQ(Board::Anchors(board, Board::RectMask(1, 1), 1, 1), 4);
    EXPECT_EQ(Board::Anchors(board, Board::RectMask(1, 1), 1, 1, 2), 2) << "stops at the limit";
    EXPECT_TRUE(Board::FitsNowhere(board, Board::RectMask(1, 3), 1, 3));
    EXPECT_EQ(Board::RectMask(8, 8), full);
    EXPECT_EQ(Board::RectMask(0, 3), 0u);
    EXPECT_EQ(Board::RectMask(9, 1), 0u);
    EXPECT_EQ(Board::ShapeMask(Matrix{{0, 1}, {1, 1}}),
              Board::Bit(0, 1) | Board::Bit(1, 0) | Board::Bit(1, 1));

    Board b;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            if (i < 6 || j < 6) b.Fill(i, j, 1);
    EXPECT_TRUE(b.FitsSomewhere(Matrix{{1, 1}, {1, 1}}));
    EXPECT_FALSE(b.FitsSomewhere(Matrix{{1, 1, 1}}));
}

TEST(Board, PlacingClearsEveryFullRowAndColumnAtOnce) {
    // Row 2 and column 5 full but for (2, 5); a single square there completes both.
    Board::Mask board = (Board::kRow << (2 * Board::Cols)) | (Board::kColumn << 5) | Board::Bit(7, 0);
    board &= ~Board::Bit(2, 5);
    int lines = Board::PlaceAndClear(board, Board::Bit(0, 0), 2, 5);
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(board, Board::Bit(7, 0)) << "the crossing cell goes once; other squares stay";

    int n = -1;
    EXPECT_EQ(Board::FullLines(Board::Bit(0, 0), &n), 0u);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(Board::PlaceAndClear(board, Board::RectMask(1, 3), 0, 0), 0);
    EXPECT_EQ(board, Board::Bit(7, 0) | Board::RectMask(1, 3));
}
