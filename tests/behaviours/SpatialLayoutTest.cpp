/*
 * Checks where layout components put the children of a parent object: on circles, along a line, on
 * hexagonal cells and in stacked levels. The component tests build a BehaviourWorld, set fields,
 * then step a frame or call the layout directly and compare child transforms with positions worked
 * out by hand. The hexagon and stack arithmetic is also tested through static functions that need
 * no world. Fields must be set before the step or call that uses them.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BehaviourWorld.h"
#include "behaviours/Bhv3DShapeLayout.h"
#include "behaviours/BhvCircle2D.h"
#include "behaviours/BhvCircleLayout.h"
#include "behaviours/BhvHexLayout.h"
#include "behaviours/BhvLineLayout.h"

using namespace BehaviourTesting;
using NoxUtils::Bhv3DShapeLayout;
using NoxUtils::BhvHexLayout;
using NoxUtils::TowerInfo;

// Child i stands i × 360° / n round from the Z axis towards X, and the ring's own position is
// added: with four children and radius 2, child 1 is at 90°, so at (10 + 2, 20, 0).
TEST(BhvCircleLayout, SharesAWholeTurnRoundTheUpAxis) {
    BehaviourWorld w;
    auto& ring = w.Parent("Ring", 4, {10, 20, 0});
    auto& layout = ring.AddComponent<NoxUtils::BhvCircleLayout>();
    layout.radius = 2;
    w.Step();
    const Engine::Vector3 expected[] = {{10, 20, 2}, {12, 20, 0}, {10, 20, -2}, {8, 20, 0}};
    for (int i = 0; i < 4; ++i)
        ExpectNear(ring.child(i)->transform().position(), expected[i], 1e-4f, "child " + std::to_string(i));

    // A child added later is picked up on the next frame: now a third of a turn apart.
    w.Object("c4", &ring);
    // 1.2566371 is 2π / 5, the angle of child 1 once five children share the turn.
    w.Step();
    ExpectNear(ring.child(1)->transform().position(),
               {10 + 2 * std::sin(1.2566371f), 20, 2 * std::cos(1.2566371f)}, 1e-4f, "five children");
}

// FixedStep takes the angle from spacing and not from the number of children: the two stand 90°
// apart, where an even share would put them 180° apart.
TEST(BhvCircleLayout, VerticalFixedStepsAndFacingOutwards) {
    BehaviourWorld w;
    auto& ring = w.Parent("Ring", 2);
    auto& layout = ring.AddComponent<NoxUtils::BhvCircleLayout>();
    layout.circleAxis = NoxUtils::BhvCircleLayout::CircleAxis::Vertical;
    layout.mode = NoxUtils::BhvCircleLayout::ModeEnum::FixedStep;
    layout.spacing = 90;
    layout.radius = 3;
    layout.lookAtToPivot = true;
    w.Step();
    ExpectNear(ring.child(0)->transform().position(), {0, 3, 0}, 1e-4f, "start at up");
    ExpectNear(ring.child(1)->transform().position(), {-3, 0, 0}, 1e-4f, "a quarter turn about forward");
    const Engine::Vector3 facing = ring.child(1)->transform().rotation() * Engine::Vector3{0, 0, 1};
    ExpectNear(facing, {-1, 0, 0}, 1e-4f, "faces away from the centre");
}

// The expected radius of 5 is the component's default, since the test sets only lookAtToPivot.
// Angles start at X and turn towards Z, whereas BhvCircleLayout puts its first child on Z.
TEST(BhvCircle2D, SpacesSevenChildrenEvenly) {
    BehaviourWorld w;
    auto& ring = w.Parent("Ring", 7);
    auto& layout = ring.AddComponent<NoxUtils::BhvCircle2D>();
    layout.lookAtToPivot = true;
    w.Step();
    for (int i = 0; i < 7; ++i) {
        const float a = 2 * 3.14159265f * static_cast<float>(i) / 7;
        const Engine::RectTransform& t = ring.child(i)->transform();
        ExpectNear(t.localPosition(), {5 * std::cos(a), 0, 5 * std::sin(a)}, 1e-4f, std::to_string(i));
        const Engine::Vector3 facing = t.localRotation() * Engine::Vector3{0, 0, 1};
        ExpectNear(facing, Engine::Vector3{std::cos(a), 0, std::sin(a)}, 1e-4f,
                   "faces out " + std::to_string(i));
    }
}

// No frame is stepped here, so SetCount itself must switch and place the children. Child i goes i
// − (n − 1) / 2 steps from the object: the first is at 100 − 1 = 99 for three children and at 100
// − 1.5 = 98.5 for four.
TEST(BhvLineLayout, CentresTheCountedChildrenOnTheObject) {
    BehaviourWorld w;
    auto& row = w.Parent("Row", 4, {100, 50, 0});
    auto& line = row.AddComponent<NoxUtils::BhvLineLayout>();
    line.SetCount(3);
    const float odd[] = {99, 100, 101};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(row.child(i)->transform().position().x, odd[i], 1e-4f) << i;
    EXPECT_FALSE(row.child(3)->activeSelf());
    line.SetCount(4);
    const float even[] = {98.5f, 99.5f, 100.5f, 101.5f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(row.child(i)->transform().position().x, even[i], 1e-4f) << i;
    line.SetCount(9);
    EXPECT_EQ(line.count(), 4) << "at most the children there are";
    // These fields take effect at the next SetCount. The direction's length of 2 does not stretch
    // the step, which stays at gridSize: 55 to 65, not 55 to 75.
    line.direction = {0, 2, 0};
    line.gridSize = 10;
    line.pivot = 0;
    line.SetCount(2);
    EXPECT_NEAR(row.child(0)->transform().position().y, 55, 1e-4f) << "pivot 0, even: o = -0.5";
    EXPECT_NEAR(row.child(1)->transform().position().y, 65, 1e-4f);
}

// A full hexagon of r rings holds 1 + 3r(r − 1) cells: 1, 7, 19. One cell more needs another ring,
// so 8 gives 3 and 20 gives 4.
TEST(BhvHexLayout, RingCountsAndCellCentres) {
    for (auto [cells, rings] : {std::pair{0, 0}, {1, 1}, {7, 2}, {8, 3}, {19, 3}, {20, 4}})
        EXPECT_EQ(BhvHexLayout::GetHexLayoutWidth(cells), rings) << cells;

    std::vector<Engine::Vector2> cells;
    float d = 0;
    BhvHexLayout::GetHexLayoutPositions(3, 10, 2, false, cells, d);
    // m = min(10 / 5, 10 / 6 × 2/√3) = 1.9245; d = m √3 / 2 = 1.6667.
    EXPECT_NEAR(d, 10.f / 6, 1e-4f);
    ASSERT_EQ(cells.size(), 19u);
    ExpectNear(cells[0], {0, 0}, 1e-6f, "centre");
    // Ring 1: six cells 2d from the centre, the first at 90°.
    for (int k = 1; k <= 6; ++k) EXPECT_NEAR(Engine::Vector2(cells[k]).magnitude(), 2 * d, 1e-4f) << k;
    ExpectNear(cells[1], {0, 2 * d}, 1e-4f, "corner j = 1 at 90°");
    // Ring 2: a corner 4d out, then the cell between it and the next corner, 2d along.
    ExpectNear(cells[7], {0, 4 * d}, 1e-4f, "ring 2 corner");
    // The two angles are 90° and 210°, so the cell is √3 d to the left of the corner and d below
    // it, at about (−2.89, 5).
    ExpectNear(cells[8],
               {4 * d * std::cos(1.5707964f) + 2 * d * std::cos(3.6651914f),
                4 * d * std::sin(1.5707964f) + 2 * d * std::sin(3.6651914f)},
               1e-4f, "ring 2 edge cell");

    BhvHexLayout::GetHexLayoutPositions(3, 10, 2, true, cells, d);
    // The sort key is |x| − 100 y: height decides first, then nearness to the middle. Mirrored
    // cells have equal keys, and the tolerance absorbs their rounding.
    for (size_t k = 1; k < cells.size(); ++k)
        EXPECT_LE(std::fabs(cells[k - 1].x) - 100 * cells[k - 1].y,
                  std::fabs(cells[k].x) - 100 * cells[k].y + 1e-3f)
            << "sorted from the top, " << k;
    EXPECT_NEAR(cells[0].y, 4 * d, 1e-4f) << "the top cell first";
}

TEST(BhvHexLayout, UpdateLayoutHidesTheChildrenWithoutACell) {
    BehaviourWorld w;
    auto& board = w.Parent("Board", 9);
    auto& hex = board.AddComponent<BhvHexLayout>();
    // Called directly, with the default ring count. A cell's flat y becomes the child's local z.
    hex.UpdateLayout(); // 2 rings: 7 cells
    EXPECT_EQ(hex.positions().size(), 7u);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(board.child(i)->activeSelf(), i < 7) << i;
    const Engine::Vector2 top = hex.positions()[0];
    ExpectNear(board.child(0)->transform().localPosition(), {top.x, 0, top.y}, 1e-5f, "x, 0, y");
}

// Levels are listed from the bottom up and give places, not the children in them: 7 children on a
// bottom of 3 get 9 places. For 14 children, 4 + 3 + 2 + 1 uses 10, and the 4 left over make one
// more whole level.
TEST(Bhv3DShapeLayout, LevelSizes) {
    struct Case {
        int children, bottom, offset;
        std::vector<int> levels;
    };
    const Case cases[] = {
        {10, 4, 1, {4, 3, 2, 1}},
        {6, 3, 0, {3, 3}},           // equal levels until the count is used
        {7, 3, 0, {3, 3, 3}},        // a last, partly filled level of the biggest size
        {14, 4, 1, {4, 4, 3, 2, 1}}, // the extra whole level goes in below the first 4
        {0, 4, 1, {}},
        {5, 0, 0, {0}}, // a bottom of nothing holds nothing and stops
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bhv3DShapeLayout::GetTowerHeights(c.children, c.bottom, c.offset), c.levels)
            << c.children << " / " << c.bottom << " / " << c.offset;
}

// The arguments are child count, upper limit, shrink per level and lower limit. With a shrink of 1
// the answer is the smallest bottom that holds the children: 4 holds 10, so 11 children need 5,
// which holds 15.
TEST(Bhv3DShapeLayout, FitBottomCountAndTheNegativeOffsetItRefuses) {
    EXPECT_EQ(Bhv3DShapeLayout::GetFitTowerBottomCount(10, 8, 0, 1), 8);
    EXPECT_EQ(Bhv3DShapeLayout::GetFitTowerBottomCount(5, 8, 0, 1), 5);
    EXPECT_EQ(Bhv3DShapeLayout::GetFitTowerBottomCount(10, 8, 1, 1), 4) << "1 + 2 + 3 + 4";
    EXPECT_EQ(Bhv3DShapeLayout::GetFitTowerBottomCount(11, 8, 1, 1), 5);
    EXPECT_EQ(Bhv3DShapeLayout::GetFitTowerBottomCount(100, 8, 1, 1), 8) << "clamped";
    EXPECT_EQ(Bhv3DShapeLayout::GetFitTowerBottomCount(0, 8, 1, 3), 3) << "nothing subtracted";
    // Levels that grow upwards would never use the count up: answered at once.
    EXPECT_EQ(Bhv3DShapeLayout::GetFitTowerBottomCount(10, 8, -1, 2), 2);
}

// A count of 0 still gives one point at the origin, the same as a count of 1.
TEST(Bhv3DShapeLayout, LinesAndRings) {
    for (int n : {0, 1}) {
        EXPECT_EQ(Bhv3DShapeLayout::GetLinePositions(9, n), std::vector<Engine::Vector3>{Engine::Vector3{}})
            << n;
        EXPECT_EQ(Bhv3DShapeLayout::GetRingPositions(9, n), std::vector<Engine::Vector3>{Engine::Vector3{}})
            << n;
    }
    const auto line = Bhv3DShapeLayout::GetLinePositions(8, 4);
    ASSERT_EQ(line.size(), 4u);
    // Each point is in the middle of its share of the length: 8 / 4 = 2 wide, so the first is at
    // −4 + 1 = −3.
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(line[j].x, -3 + 2 * j, 1e-5f) << j;
    const auto ring = Bhv3DShapeLayout::GetRingPositions(2, 4, 90);
    ASSERT_EQ(ring.size(), 4u);
    ExpectNear(ring[0], {0, 0, 2}, 1e-5f, "offset 90°");
    ExpectNear(ring[1], {-2, 0, 0}, 1e-5f, "then 180°");
}

// Positions run level by level from the bottom: indices 0 to 2, then 3 and 4, then 5. cell.y is
// the height of a level, and cell.z is the distance between the rows of a Plane.
TEST(Bhv3DShapeLayout, TowerHeapAndPlanePositions) {
    TowerInfo info;
    info.bottomCount = 3;
    info.offsetCount = 1;
    info.bottomRadius = 10;
    info.offsetRadius = 4;
    info.offsetTowerSpin = 30;
    const Engine::Vector3 cell{2, 5, 3};

    // Levels 3, 2, 1 at heights 0, 5, 10; radii 10, 6, 2 (never below the cell width).
    const auto tower = Bhv3DShapeLayout::GetTowerPositions(cell, 6, Bhv3DShapeLayout::Shape::Tower, info);
    ASSERT_EQ(tower.size(), 6u);
    ExpectNear(tower[0], {10, 0, 0}, 1e-4f, "bottom ring, first");
    ExpectNear(tower[3], {6 * std::cos(-0.5235988f), 5, 6 * std::sin(-0.5235988f)}, 1e-4f,
               "second level turned −30°");
    ExpectNear(tower[5], {0, 10, 0}, 1e-4f, "a single top point");

    const auto heap = Bhv3DShapeLayout::GetTowerPositions(cell, 6, Bhv3DShapeLayout::Shape::Heap, info);
    // Half a share in from the left end: −5 + 10 / 6 for three across 10, and −3 + 6 / 4 for two
    // across 6.
    ExpectNear(heap[0], {-10.f / 3, 0, 0}, 1e-4f, "bottom row across 10");
    ExpectNear(heap[3], {-1.5f, 5, 0}, 1e-4f, "second row across 6");

    const auto plane = Bhv3DShapeLayout::GetTowerPositions(cell, 6, Bhv3DShapeLayout::Shape::Plane, info);
    ExpectNear(plane[0], {-10.f / 3, 0, -3}, 1e-4f, "rows side by side in depth, centred");
    ExpectNear(plane[5], {0, 0, 3}, 1e-4f, "last row");
}

TEST(Bhv3DShapeLayout, PlacesChildrenAndParksTheRest) {
    BehaviourWorld w;
    auto& stack = w.Parent("Stack", 5);
    // The object stays inactive while the component is added and configured, so the first layout
    // sees the finished fields.
    stack.SetActive(false);
    auto& layout = stack.AddComponent<Bhv3DShapeLayout>();
    layout.shape = Bhv3DShapeLayout::Shape::Heap;
    layout.cellSize = {1, 2, 1};
    layout.towerInfo.bottomCount = 2;
    layout.towerInfo.offsetCount = 1;
    stack.SetActive(true);
    w.Step(); // lays out at its first frame: levels 2, 1 for... 5 children: 2, 2, 1
    EXPECT_EQ(layout.sortPosition().size(), 5u);
    ExpectNear(stack.child(4)->transform().localPosition(), layout.sortPosition()[4], 1e-5f,
               "last child placed");

    w.Object("extra", &stack);
    layout.UpdateLayout(); // positions kept: the sixth child has none
    ExpectNear(stack.child(5)->transform().position(), {999, 999, 999}, 1e-3f, "parked");
}
