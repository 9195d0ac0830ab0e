/*
 * Checks how QuadTree splits, queries, draws its outlines and shares spare nodes through a static
 * pool. Each test builds a small tree, adds bodies and reads the shape back, some with the
 * recursive helpers Depth and Stored, which count at the leaves. The tree works with raw pointers
 * to bodies it does not own, so tests that add bodies call Clear() while those bodies still exist.
 * The pool outlives a single test, so tests that depend on how full it is bring it to a known
 * state first.
 */
#include "framework/spatial/QuadTree.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Engine::Rect;
using Engine::Vector2;
using NoxUtils::QuadTree;
using Pool = QuadTree::QuadTreePool;

struct Point : QuadTree::IQuadTreeBody {
    Vector2 p;
    explicit Point(Vector2 p) : p(p) {}
    Vector2 Position() const override { return p; }
};

// Bodies kept alive for a test, inserted in order.
struct Field {
    // Held by unique_ptr so that a Point keeps its address when the vector grows; the tree points
    // at it.
    std::vector<std::unique_ptr<Point>> points;
    Point* Add(QuadTree& tree, Vector2 p) {
        points.push_back(std::make_unique<Point>(p));
        tree.AddBody(points.back().get());
        return points.back().get();
    }
};

// Gives the Level() of the deepest leaf, counted from the root even when called on a subtree.
int Depth(const QuadTree& node) {
    if (node.IsLeaf()) return node.Level();
    int d = 0;
    for (int i = 0; i < 4; ++i) d = std::max(d, Depth(*node.Child(i)));
    return d;
}

// Bodies held by a split node are not added, so one left behind in a split would show as a missing
// body.
size_t Stored(const QuadTree& node) {
    if (node.IsLeaf()) return node.StoredBodies().size();
    size_t n = 0;
    for (int i = 0; i < 4; ++i) n += Stored(*node.Child(i));
    return n;
}

TEST(QuadTree, TheSeventhBodySplitsAndAQuadrantThatTakesAllSplitsAgain) {
    QuadTree root(Rect{0, 0, 100, 100}, 6, 6);
    Field f;
    for (int i = 0; i < 6; ++i) f.Add(root, {10.f + i, 10});
    EXPECT_TRUE(root.IsLeaf());
    f.Add(root, {16, 10});
    ASSERT_FALSE(root.IsLeaf());
    EXPECT_TRUE(root.StoredBodies().empty());
    EXPECT_EQ(Stored(root), 7u);
    // All seven sit in the lower-left quadrant (0..50), which splits in turn: they are all in its
    // own lower-left quadrant (0..25), which splits again; at 12.5 they part.
    QuadTree& a = *root.Child(0);
    ASSERT_FALSE(a.IsLeaf());
    EXPECT_EQ(a.Level(), 1);
    QuadTree& aa = *a.Child(0);
    EXPECT_EQ(aa.Bounds(), (Rect{0, 0, 25, 25}));
    ASSERT_FALSE(aa.IsLeaf());
    EXPECT_EQ(Stored(aa), 7u);
    // The split at 12.5 parts x 10, 11, 12 from 13, 14, 15, 16. Neither group exceeds 6, so
    // splitting ends at level 3 although level 6 is allowed.
    EXPECT_EQ(aa.Child(0)->StoredBodies().size(), 3u); // x 10..12
    EXPECT_EQ(aa.Child(1)->StoredBodies().size(), 4u); // x 13..16
    EXPECT_EQ(aa.Child(1)->Level(), 3);
    root.Clear();
    EXPECT_TRUE(root.IsLeaf());
    EXPECT_EQ(Stored(root), 0u);
}

TEST(QuadTree, NodesAtTheMaximumLevelNeverSplit) {
    QuadTree root(Rect{0, 0, 64, 64}, 1, 3);
    Field f;
    // Bodies at one point can never be parted, so only the level limit ends the splitting, and one
    // leaf holds all 40 despite its limit of 1.
    for (int i = 0; i < 40; ++i) f.Add(root, {1, 1});
    EXPECT_EQ(Depth(root), 3);
    EXPECT_EQ(Stored(root), 40u);
    root.Clear();
}

TEST(QuadTree, NodesMadeWhenThePoolIsEmptyKeepTheTreesLimitsAndLevel) {
    Pool::PoolQuadTree(Pool::GetQuadTree({}, nullptr)); // fills the pool once
    // Holding the spare nodes here keeps the pool empty while the tree splits, so its children
    // have to be newly made.
    std::vector<std::unique_ptr<QuadTree>> drained;
    while (Pool::Count() > 0) drained.push_back(Pool::GetQuadTree({}, nullptr));

    QuadTree root(Rect{0, 0, 64, 64}, 2, 2);
    Field f;
    for (int i = 0; i < 20; ++i) f.Add(root, {3, 3});
    EXPECT_EQ(Depth(root), 2);
    EXPECT_EQ(root.Child(0)->Child(0)->StoredBodies().size(), 20u);
    EXPECT_EQ(root.Child(0)->MaxBodiesPerNode(), 2);
    EXPECT_EQ(root.Child(0)->Parent(), &root);

    root.Clear();
    for (auto& node : drained) Pool::PoolQuadTree(std::move(node));
}

TEST(QuadTree, BodiesOnAMidLineGoToTheLowerOrLeftSideAndOutsidersAreKept) {
    QuadTree root(Rect{0, 0, 100, 100}, 0, 1); // splits at the first body
    Field f;
    Point* centre = f.Add(root, {50, 50});
    Point* right = f.Add(root, {50.01f, 50});
    Point* up = f.Add(root, {50, 50.01f});
    Point* outside = f.Add(root, {500, -20});
    ASSERT_FALSE(root.IsLeaf());
    // Looks for the very same pointer in the child's own list, which is enough because level 1 is
    // the deepest here.
    auto holds = [&](int child, Point* p) {
        const auto& b = root.Child(child)->StoredBodies();
        return std::find(b.begin(), b.end(), p) != b.end();
    };
    EXPECT_TRUE(holds(0, centre));
    EXPECT_TRUE(holds(1, right));
    EXPECT_TRUE(holds(3, up));
    // x 500 is right of 50 and y -20 is below it, so the outsider lands in child 1, the
    // lower-right quadrant.
    EXPECT_TRUE(holds(1, outside));
    root.Clear();
}

TEST(QuadTree, QueriesReturnWholeLeavesInQuadrantOrderInOneReusedList) {
    QuadTree root(Rect{0, 0, 100, 100}, 1, 1);
    Field f;
    Point* a = f.Add(root, {10, 10});
    Point* b = f.Add(root, {90, 10});
    Point* c = f.Add(root, {90, 90});
    Point* d = f.Add(root, {10, 90});
    Point* a2 = f.Add(root, {45, 45});

    const auto& all = root.GetBodies(Vector2{50, 50}, 1);
    EXPECT_EQ(all, (QuadTree::Bodies{a, a2, b, c, d}));
    // A small circle near the lower-left corner touches only that leaf, and gets its far body too.
    const auto& corner = root.GetBodies(Vector2{5, 5}, 2);
    // Both references name the same list, so the second query has replaced what `all` showed; a
    // caller that needs the old result must copy it first.
    EXPECT_EQ(&corner, &all);
    EXPECT_EQ(corner, (QuadTree::Bodies{a, a2}));
    // The 3D form reads x and z.
    EXPECT_EQ(root.GetBodies(Engine::Vector3{95, 1000, 95}, 1), (QuadTree::Bodies{c}));
    // The rectangle spans x 60..70, yet b and c at x 90 are returned, because a touched leaf gives
    // up all its bodies.
    EXPECT_EQ(root.GetBodies(Rect{60, 0, 10, 100}), (QuadTree::Bodies{b, c}));
    // Touching the mid-line is not overlapping it.
    EXPECT_EQ(root.GetBodies(Rect{0, 0, 50, 50}), (QuadTree::Bodies{a, a2}));
    root.Clear();
}

TEST(QuadTree, CircleTestsRoundTheCorners) {
    QuadTree node(Rect{0, 0, 10, 10});
    EXPECT_TRUE(node.ContainsCircle({5, 5}, 0));
    // A circle that just reaches the edge counts; at -1.1 the gap exceeds the radius of 1.
    EXPECT_TRUE(node.ContainsCircle({-1, 5}, 1));
    EXPECT_FALSE(node.ContainsCircle({-1.1f, 5}, 1));
    EXPECT_TRUE(node.ContainsCircle({13, 14}, 5)); // 3² + 4² = 5²
    EXPECT_FALSE(node.ContainsCircle({13, 14}, 4.9f));
}

TEST(QuadTree, ThePoolKeepsAtMost1025SpareNodes) {
    Pool::PoolQuadTree(Pool::GetQuadTree({}, nullptr));
    std::vector<std::unique_ptr<QuadTree>> extra;
    // Made outside the pool, so returning them offers more nodes than it has room for.
    for (int i = 0; i < 3; ++i) extra.push_back(std::make_unique<QuadTree>(Rect{}));
    for (auto& node : extra) Pool::PoolQuadTree(std::move(node));
    EXPECT_EQ(Pool::Count(), static_cast<size_t>(Pool::_maxPoolCount + 1));
    // A node taken from the pool takes its parent's limits and a level below it.
    QuadTree parent(Rect{0, 0, 8, 8}, 3, 9);
    auto child = Pool::GetQuadTree({0, 0, 4, 4}, &parent);
    EXPECT_EQ(child->Level(), 1);
    EXPECT_EQ(child->MaxLevel(), 9);
    EXPECT_EQ(child->MaxBodiesPerNode(), 3);
    Pool::PoolQuadTree(std::move(child));
}

TEST(QuadTree, GizmosOutlineEveryNodeChildrenFirst) {
    QuadTree root(Rect{0, 0, 10, 10}, 0, 1);
    Point p({1, 1});
    root.AddBody(&p);
    std::vector<std::pair<Engine::Vector3, Engine::Vector3>> lines;
    root.DrawGizmos([&](Engine::Vector3 a, Engine::Vector3 b, Engine::Color) { lines.push_back({a, b}); });
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[0].first, (Engine::Vector3{0, 0.1f, 0}));
    EXPECT_EQ(lines[0].second, (Engine::Vector3{5, 0.1f, 0}));
    EXPECT_EQ(lines[16].second, (Engine::Vector3{10, 0.1f, 0}));
    root.Clear();
}

} // namespace
