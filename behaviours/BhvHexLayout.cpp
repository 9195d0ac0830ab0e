/*
 * Computes hexagonal cell centres ring by ring and places children on them. The overload taking a
 * child count first finds the rings needed, then hands over to the full calculation. UpdateLayout
 * runs that calculation with the component's own settings and keeps the cells and cell size for
 * the accessors.
 */
#include "behaviours/BhvHexLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace NoxUtils {

// Takes the cells of each ring off the count until none are left. For 8 children: 8 - 1 = 7, 7 - 6
// = 1, 1 - 12 < 0, so 3 rings. A count of 0 or less gives 0.
int BhvHexLayout::GetHexLayoutWidth(int childCount) {
    int rings = 0;
    for (int cells = 1; childCount > 0; cells = 6 * rings) {
        childCount -= cells;
        ++rings;
    }
    return rings;
}

void BhvHexLayout::GetHexLayoutPositions(int childCount, float innerRadius,
                                         std::vector<Engine::Vector2>& cellPosArr, float& cellSize) {
    GetHexLayoutPositions(GetHexLayoutWidth(childCount), 2 * innerRadius, innerRadius, true, cellPosArr,
                          cellSize);
}

void BhvHexLayout::GetHexLayoutPositions(int boardRadius, float width, float innerRadius, bool sortTop,
                                         std::vector<Engine::Vector2>& cellPosArr, float& cellSize) {
    constexpr float kPi = std::numbers::pi_v<float>;
    const float sqrt3 = std::sqrt(3.f);
    // The tighter of two limits wins. Width 3 and innerRadius 2 give 0.6 and about 0.577, so d is
    // 0.5. innerRadius has to be above 0.5 to keep both divisors positive.
    const float m = std::min(width / (3 * innerRadius - 1), width / (4 * innerRadius - 2) * 2 / sqrt3);
    const float d = m * sqrt3 / 2;
    cellSize = d;

    // The centre cell is there even when boardRadius is 0.
    std::vector<Engine::Vector2> tiles{{0, 0}};
    for (int i = 1; i < boardRadius; ++i) {
        for (int j = 1; j <= 6; ++j) {
            // Corners stand at 90, 150, 210 degrees and so on, 2d further out with each ring; d is
            // thus half the distance between neighbouring centres.
            const float theta = static_cast<float>(j) * kPi / 3 + kPi / 6;
            const Engine::Vector2 corner{2 * static_cast<float>(i) * d * std::cos(theta),
                                         2 * static_cast<float>(i) * d * std::sin(theta)};
            tiles.push_back(corner);
            // Points from this corner to the next, 120 degrees on from theta. The i - 1 cells
            // between them complete the ring: ring 2 has 6 corners and 6 cells between, 12 in all.
            const float phi = static_cast<float>(j + 2) * kPi / 3 + kPi / 6;
            for (int k = 1; k < i; ++k)
                tiles.push_back(corner + Engine::Vector2{std::cos(phi), std::sin(phi)} *
                                             (static_cast<float>(k) * 2 * d));
        }
    }
    if (sortTop)
        std::stable_sort(tiles.begin(), tiles.end(), [](Engine::Vector2 a, Engine::Vector2 b) {
            // The weight lets the row decide before the distance from the middle: rows are d
            // apart, worth 100d here, while |x| grows by only about 1.73d a ring.
            return std::fabs(a.x) - 100 * a.y < std::fabs(b.x) - 100 * b.y;
        });
    cellPosArr = std::move(tiles);
}

void BhvHexLayout::UpdateLayout() {
    GetHexLayoutPositions(boardRadius, static_cast<float>(width), innerRadius, true, _posArr, _cellSize);
    Engine::RectTransform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        Engine::RectTransform* child = t.GetChild(i);
        // Children beyond the last cell are hidden, and shown again once the board has room: 2
        // rings hold 7.
        const bool placed = i < static_cast<int>(_posArr.size());
        child->gameObject().SetActive(placed);
        if (placed) child->SetLocalPosition({_posArr[i].x, 0, _posArr[i].y});
    }
}

} // namespace NoxUtils
