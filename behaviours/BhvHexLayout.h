#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

namespace NoxUtils {

// The cell centres of a hexagonal board: the centre cell, then ring after ring of 6k cells.
// The calculations are class operations on plain numbers; UpdateLayout puts the children on
// the cells of the component's own board (x, 0, y).
class BhvHexLayout : public Engine::Behaviour {
public:
    int width = 3; // the board's width
    float innerRadius = 2;
    float outerRadius = 1.5f; // declared for templates; not read
    int boardRadius = 2;      // rings, the centre counted

    // How many rings (the centre counted as the first) `childCount` cells need.
    static int GetHexLayoutWidth(int childCount);
    // The cells for `childCount` children: as many rings as they need, on a board twice
    // `innerRadius` wide, sorted from the top.
    static void GetHexLayoutPositions(int childCount, float innerRadius,
                                      std::vector<Engine::Vector2>& cellPosArr, float& cellSize);
    // The cells of a board of `boardRadius` rings fitted into `width`; with `sortTop`, row by
    // row from the top, each row from the centre outwards.
    static void GetHexLayoutPositions(int boardRadius, float width, float innerRadius, bool sortTop,
                                      std::vector<Engine::Vector2>& cellPosArr, float& cellSize);

    void UpdateLayout();
    float cellSize() const { return _cellSize; }
    const std::vector<Engine::Vector2>& positions() const { return _posArr; }

private:
    float _cellSize = 1;
    std::vector<Engine::Vector2> _posArr;
};

} // namespace NoxUtils
