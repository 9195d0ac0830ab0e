#pragma once
#include "app/AutomationRunner.h"

namespace App {

// The press did not take the piece: something drawn over it kept the press, or the piece did
// not follow the pointer. Nothing was placed; a later attempt may succeed.
class PieceNotTakenError : public AutomationError {
public:
    using AutomationError::AutomationError;
};

// Adds "dragpiece": {"cmd":"dragpiece","slot":0|1|2,"cell":[row,col]}.
void AddDragPieceCommand(AutomationRunner& runner);

// Drags the piece of `slot` (0 left, 1 middle, 2 right) with the pointer, as a finger would,
// so that its first square (the first 1 of its current matrix, row by row) is released over
// cell (row, col), then lets a few frames pass for the drop to be handled. Whether the board
// takes the piece there is the board's decision. Throws AutomationError for a slot or cell
// off the board, an empty slot, or no board that accepts input, and PieceNotTakenError when
// the piece could not be taken.
void DragPiece(AutomationRunner& runner, int slot, int row, int col);

} // namespace App
