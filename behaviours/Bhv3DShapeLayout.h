#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

namespace NoxUtils {

// How a shape layout stacks its levels.
struct TowerInfo {
    int bottomCount = 0;       // cells of the bottom level
    float bottomRadius = 0;    // radius (or width) of the bottom level
    float bottomSpin = 0;      // declared for templates; not read
    int offsetCount = 0;       // how many fewer cells each level has than the one below
    float offsetRadius = 0;    // how much smaller each distinct level size is
    float offsetTowerSpin = 0; // degrees of turn per distinct level size
    bool autoSize = false;     // fit the bottom and the radii to the number of children
};

// Stacks the children into a ring tower, a heap of rows or a flat plane of rows. The
// calculations are class operations on plain numbers; the component keeps the computed
// local positions and puts the children on them.
class Bhv3DShapeLayout : public Engine::Behaviour {
public:
    enum class Shape : int32_t { Tower = 0, Heap = 1, Plane = 2 };

    TowerInfo towerInfo;
    Engine::Vector3 cellSize; // x: cell width, y: level height, z: row depth
    Shape shape = Shape::Tower;

    // Computes the positions for the children it has and places them; it runs at the first
    // frame, and again whenever the settings change.
    void Start() override { Refresh(); }
    void Refresh();
    // Parks every child far away at (999, 999, 999), then puts child j on position j.
    void UpdateLayout();
    const std::vector<Engine::Vector3>& sortPosition() const { return _sortPosition; }

    static std::vector<Engine::Vector3> GetTowerPositions(Engine::Vector3 cellSize, int childCount,
                                                          Shape shape, const TowerInfo& towerInfo);
    // The bottom level that holds `childCount` when the levels grow by `offsetCount` from a
    // top of `topCount`, within [1, maxBottom]. A negative offset never reaches the count:
    // refused with a logged error (the top count, within the bounds).
    static int GetFitTowerBottomCount(int childCount, int maxBottom, int offsetCount, int topCount);
    // The cell counts of the levels from the bottom up.
    static std::vector<int> GetTowerHeights(int childCount, int bottomCount, int offsetCount);
    // `count` points spread evenly across `width` along x, centred; one point sits at 0.
    static std::vector<Engine::Vector3> GetLinePositions(float width, int count, float offsetZ = 0);
    // `count` points evenly on a ring in the ground plane; one point sits at 0.
    static std::vector<Engine::Vector3> GetRingPositions(float radius, int count, float offsetAngle = 0);

private:
    static float GetRadiusScaleByCount(int n);

    std::vector<Engine::Vector3> _sortPosition;
};

} // namespace NoxUtils
