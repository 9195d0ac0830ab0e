/*
 * Turns a child count and the tower settings into local positions and moves the children onto
 * them. GetTowerPositions picks the bottom count, gets the cells of each level from
 * GetTowerHeights, works out a radius or width per level and has the ring or line function spread
 * the cells. Refresh stores the result and UpdateLayout applies it in child order, so a changed
 * child count needs Refresh, not UpdateLayout alone.
 */
#include "behaviours/Bhv3DShapeLayout.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/RectTransform.h"
#include "engine/math/Mathf.h"

namespace NoxUtils {

void Bhv3DShapeLayout::Refresh() {
    switch (shape) {
    case Shape::Tower:
    case Shape::Heap:
    case Shape::Plane:
        _sortPosition = GetTowerPositions(cellSize, transform().childCount(), shape, towerInfo);
        break;
    default:
        break; // a shape read from data that names none keeps the positions it had
    }
    UpdateLayout();
}

void Bhv3DShapeLayout::UpdateLayout() {
    Engine::RectTransform& t = transform();
    const int n = t.childCount();
    for (int j = 0; j < n; ++j) t.GetChild(j)->SetPosition({999, 999, 999});
    // The two counts can differ: children added since the last Refresh have no position and stay
    // parked, while surplus positions go unused.
    const int placed = std::min(n, static_cast<int>(_sortPosition.size()));
    for (int j = 0; j < placed; ++j) t.GetChild(j)->SetLocalPosition(_sortPosition[j]);
}

int Bhv3DShapeLayout::GetFitTowerBottomCount(int childCount, int maxBottom, int offsetCount, int topCount) {
    if (offsetCount == 0) return std::min(maxBottom, childCount);
    if (offsetCount < 0) {
        spdlog::error(
            "GetFitTowerBottomCount: levels that shrink downwards (offset {}) never hold {} children",
            offsetCount, childCount);
        return Engine::Mathf::Clamp(topCount, 1, maxBottom);
    }
    int last = topCount;
    // Takes levels off the count from the top down until no child is left; the last level taken is
    // the bottom. With a top of 1 and an offset of 1, 10 children use 1, 2, 3 and 4, giving 4; an
    // 11th child makes it 5.
    for (int t = topCount; childCount >= 1; t += offsetCount) {
        childCount -= t;
        last = t;
    }
    return Engine::Mathf::Clamp(last, 1, maxBottom);
}

std::vector<int> Bhv3DShapeLayout::GetTowerHeights(int childCount, int bottomCount, int offsetCount) {
    std::vector<int> heights;
    int a = bottomCount != 0 ? bottomCount : 1;
    while (childCount > 0) {
        heights.push_back(bottomCount);
        const int next = bottomCount - offsetCount;
        childCount -= bottomCount;
        a = std::max(a, next);
        // The next level would be empty. Children still left over are housed below by repeating
        // levels.
        if (next <= 0) break;
        bottomCount = next;
    }
    const std::vector<int> sizes = heights;
    // Puts the copy next to a level of equal size, so levels that shrink upwards stay in that
    // order.
    auto insertBefore = [&heights](int size) {
        auto it = std::find(heights.begin(), heights.end(), size);
        if (it == heights.end()) return false;
        heights.insert(it, size);
        return true;
    };
    // A level of fewer than one cell holds nothing: no whole levels of it to add.
    if (a >= 1 && childCount >= a) {
        // Whole extra levels of the widest size. For 20 children, bottom 4 and offset 1, the
        // levels 4, 3, 2, 1 leave 10 children, so two more 4s go in and 2 children remain.
        const int q = childCount / a;
        childCount %= a;
        for (int k = 0; k < q; ++k)
            if (!insertBefore(a)) break;
    }
    // A remainder gets one more full level of the widest size, so the levels can hold more cells
    // than there are children: the 20 above end with 22 cells.
    while (childCount >= 1 && !sizes.empty()) {
        const int m = *std::max_element(sizes.begin(), sizes.end());
        if (m < 1) break;
        childCount -= m;
        insertBefore(m);
    }
    return heights;
}

float Bhv3DShapeLayout::GetRadiusScaleByCount(int n) {
    static constexpr float kTable[] = {0, 0, 0.5f, 0.67f, 1.0f, 1.05f, 1.15f};
    if (n < 0) return 0;
    if (n <= 6) return kTable[n];
    // Past the table each cell adds 0.14, so 8 gives 1.43.
    return static_cast<float>(n - 6) * 0.14f + 1.15f;
}

std::vector<Engine::Vector3> Bhv3DShapeLayout::GetTowerPositions(Engine::Vector3 cellSize, int childCount,
                                                                 Shape shape, const TowerInfo& towerInfo) {
    int bottom = towerInfo.bottomCount;
    if (towerInfo.autoSize)
        bottom = GetFitTowerBottomCount(childCount, towerInfo.bottomCount, towerInfo.offsetCount, 1);
    const std::vector<int> h = GetTowerHeights(childCount, bottom, towerInfo.offsetCount);
    const int levels = static_cast<int>(h.size());
    std::vector<int> distinct;
    for (int size : h)
        if (std::find(distinct.begin(), distinct.end(), size) == distinct.end()) distinct.push_back(size);
    // The rank of a level's size among the distinct sizes, from the bottom. Levels 4, 4, 3 give 0,
    // 0, 1, so repeated levels share one radius and spin.
    auto k = [&](int level) {
        return static_cast<float>(std::find(distinct.begin(), distinct.end(), h[level]) - distinct.begin());
    };

    float r0 = towerInfo.bottomRadius, dr = towerInfo.offsetRadius;
    if (towerInfo.autoSize) {
        if (shape == Shape::Tower) {
            r0 = cellSize.x * 2 * GetRadiusScaleByCount(levels);
            dr = 0;
        } else {
            // One cell width per bottom cell, and one less for each distinct size. With an offset
            // of 1 the spacing stays one cell: 4 cells over width 4, then 3 over width 3.
            r0 = cellSize.x * static_cast<float>(bottom);
            dr = cellSize.x;
        }
    }

    std::vector<Engine::Vector3> out;
    for (int i = 0; i < levels; ++i) {
        std::vector<Engine::Vector3> level;
        Engine::Vector3 shift;
        if (shape == Shape::Plane) {
            const float w = std::max(r0 - dr * k(i), cellSize.z);
            level = GetLinePositions(w, h[i]);
            // Rows are centred on z = 0: three rows of depth 1 sit at -1, 0 and 1.
            shift = {0, 0, cellSize.z * (static_cast<float>(i) - static_cast<float>(levels - 1) / 2)};
        } else {
            // An autosized tower then replaces this radius with one from the level's own cell
            // count, capped at one cell width: 4 cells give half a cell width.
            float r = std::max(r0 - dr * k(i), cellSize.x);
            if (shape == Shape::Tower && towerInfo.autoSize)
                r = std::min(cellSize.x * GetRadiusScaleByCount(h[i]) * 0.5f, cellSize.x);
            level = shape == Shape::Tower ? GetRingPositions(r, h[i], -towerInfo.offsetTowerSpin * k(i))
                                          : GetLinePositions(r, h[i]);
            shift = {0, cellSize.y * static_cast<float>(i), 0};
        }
        for (Engine::Vector3 p : level) out.push_back(p + shift);
    }
    return out;
}

std::vector<Engine::Vector3> Bhv3DShapeLayout::GetLinePositions(float width, int count, float /*offsetZ*/) {
    // This also covers a count of 0, which still yields one point.
    if (count <= 1) return {Engine::Vector3{}};
    std::vector<Engine::Vector3> out;
    // Each point sits in the middle of its equal share of the width: 4 points over width 4 lie at
    // -1.5, -0.5, 0.5 and 1.5.
    for (int j = 0; j < count; ++j)
        out.push_back({((static_cast<float>(j) + 0.5f) / static_cast<float>(count) - 0.5f) * width, 0, 0});
    return out;
}

std::vector<Engine::Vector3> Bhv3DShapeLayout::GetRingPositions(float radius, int count, float offsetAngle) {
    if (count <= 1) return {Engine::Vector3{}};
    std::vector<Engine::Vector3> out;
    for (int j = 0; j < count; ++j) {
        const float a = (static_cast<float>(j) * 360.f / static_cast<float>(count) + offsetAngle) *
                        Engine::Mathf::Deg2Rad;
        out.push_back({std::cos(a) * radius, 0, std::sin(a) * radius});
    }
    return out;
}

} // namespace NoxUtils
