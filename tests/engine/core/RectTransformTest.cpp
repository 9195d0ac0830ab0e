/*
 * Checks how a transform turns anchors, pivot, size, rotation and scale into positions and
 * rectangles, and how the object tree behaves when parents or sibling order change. Each test
 * builds a small tree in its own runtime and compares the results with figures worked out by hand.
 * The two placement tables build a fresh tree for every row, while the sibling moves share one
 * tree, so there each row starts from the order the previous row left.
 */
#include "engine/core/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>
#include <string>

using namespace Engine;

namespace {

// An absolute tolerance: sines and cosines of degrees aren't exact in float, and here they get
// multiplied by coordinates in the hundreds.
constexpr float kEps = 1e-3f;

// Copying both arguments into locals evaluates each expression once and lets a Vector2 be passed
// where a Vector3 is compared. The do/while makes the macro a single statement.
#define EXPECT_VEC_NEAR(a, b, what)                                                                          \
    do {                                                                                                     \
        Vector3 a_ = (a), b_ = (b);                                                                          \
        EXPECT_NEAR(a_.x, b_.x, kEps) << what;                                                               \
        EXPECT_NEAR(a_.y, b_.y, kEps) << what;                                                               \
        EXPECT_NEAR(a_.z, b_.z, kEps) << what;                                                               \
    } while (0)

#define EXPECT_RECT_NEAR(a, b, what)                                                                         \
    do {                                                                                                     \
        Rect a_ = (a), b_ = (b);                                                                             \
        EXPECT_NEAR(a_.x, b_.x, kEps) << what;                                                               \
        EXPECT_NEAR(a_.y, b_.y, kEps) << what;                                                               \
        EXPECT_NEAR(a_.width, b_.width, kEps) << what;                                                       \
        EXPECT_NEAR(a_.height, b_.height, kEps) << what;                                                     \
    } while (0)

// Brings an angle into the range from 0 up to 360. fmod keeps the sign of its input, so -60 stays
// -60 and needs the extra turn to become 300.
float Wrap(float deg) {
    deg = std::fmod(deg, 360.f);
    return deg < 0 ? deg + 360.f : deg;
}

// Joins the names without a separator, which stays unambiguous because the siblings have
// one-letter names.
std::string Order(const GameObject& parent) {
    std::string s;
    for (auto& c : parent.children()) s += c->name();
    return s;
}

} // namespace

TEST(RectTransform, WorldPositionFollowsTheParentsPlacementRotationAndScale) {
    struct Case {
        Vector2 parentPos;
        float parentRotZ;
        Vector3 parentScale;
        Vector2 childLocal;
        Vector3 world;
    };
    // The child's position is scaled first, then rotated, then moved. In the last row (10, 5)
    // scales by (1, 2) to (10, 10), and turning by -90 gives (10, -10); rotating before scaling
    // would give (5, -20). Unequal scales are what tell the two orders apart.
    const Case cases[] = {
        {{0, 0}, 0, {1, 1, 1}, {10, 5}, {10, 5}},      {{100, 50}, 0, {1, 1, 1}, {10, 5}, {110, 55}},
        {{100, 50}, 0, {2, 3, 1}, {10, 5}, {120, 65}}, {{100, 50}, 90, {2, 2, 1}, {10, 0}, {100, 70}},
        {{0, 0}, 180, {1, 1, 1}, {10, 5}, {-10, -5}},  {{0, 0}, -90, {1, 2, 1}, {10, 5}, {10, -10}},
    };
    for (const auto& c : cases) {
        Runtime rt;
        auto& parent = GameObject::Create("Parent");
        parent.transform().SetAnchoredPosition(c.parentPos);
        parent.transform().SetLocalEulerAngles({0, 0, c.parentRotZ});
        parent.transform().SetLocalScale(c.parentScale);
        auto& child = GameObject::Create("Child", &parent);
        child.transform().SetLocalPosition(c.childLocal);
        // The child's own turn must not affect its position, only add to its world angle.
        child.transform().SetLocalEulerAngles({0, 0, 30});
        std::string what = "parent rotated " + std::to_string(c.parentRotZ);
        EXPECT_VEC_NEAR(child.transform().position(), c.world, what);
        // World angles are expected between 0 and 360: a parent at -90 with a child at 30 reads
        // 300, not -60.
        EXPECT_NEAR(child.transform().eulerAngles().z, Wrap(c.parentRotZ + 30), kEps) << what;
        EXPECT_VEC_NEAR(child.transform().lossyScale(), c.parentScale, what);
    }
}

TEST(RectTransform, AnchorsPivotAndSizeGiveTheRectangle) {
    struct Case {
        const char* what;
        // On each axis the size is the anchor span times the parent's size, plus sizeDelta, and
        // the pivot sits at the anchored offset from the anchors. For "stretched across, pivot
        // left" the width is 400 - 40 = 360, the height 0 + 30 = 30, and x is -200 + 20 = -180.
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Vector2 local;
        // Measured from the child's pivot, so its lower corner is minus pivot times size: pivot
        // (0, 1) with size 80 × 40 gives (0, -40).
        Rect rect;
    };
    // The parent is 400 × 200 around its centre.
    const Case cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {50, 20}, {0, 0}, {0, 0}, {-25, -10, 50, 20}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {50, 20}, {10, 5}, {-190, -95}, {0, 0, 50, 20}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {50, 20}, {-10, -5}, {190, 95}, {-50, -20, 50, 20}},
        {"top-left, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {80, 40}, {0, 0}, {-200, 100}, {0, -40, 80, 40}},
        {"stretched with a margin",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {-20, -10},
         {0, 0},
         {0, 0},
         {-190, -95, 380, 190}},
        {"stretched across, pivot left",
         {0, .5f},
         {1, .5f},
         {0, .5f},
         {-40, 30},
         {20, 0},
         {-180, 0},
         {0, -15, 360, 30}},
        {"stretched, pivot bottom-right",
         {0, 0},
         {1, 1},
         {1, 0},
         {0, 0},
         {0, 0},
         {200, -100},
         {-400, 0, 400, 200}},
    };
    for (const auto& c : cases) {
        Runtime rt;
        auto& parent = GameObject::Create("Parent");
        parent.transform().SetSizeDelta({400, 200});
        auto& child = GameObject::Create("Child", &parent);
        auto& t = child.transform();
        t.SetAnchors(c.anchorMin, c.anchorMax);
        t.SetPivot(c.pivot);
        t.SetSizeDelta(c.sizeDelta);
        t.SetAnchoredPosition(c.anchored);
        EXPECT_VEC_NEAR(t.localPosition(), Vector3(c.local), c.what);
        EXPECT_RECT_NEAR(t.rect(), c.rect, c.what);
        Vector3 corners[4];
        t.GetWorldCorners(corners);
        // The parent sits unrotated and unscaled at the origin, so world corners are simply local
        // position plus rectangle. Index 0 is the lower left and index 2 the upper right: for the
        // top-right case (140, 75) and (190, 95).
        EXPECT_VEC_NEAR(corners[0], Vector3(c.local + c.rect.min()), c.what);
        EXPECT_VEC_NEAR(corners[2], Vector3(c.local + c.rect.max()), c.what);
    }
}

TEST(RectTransform, StretchedAnchorsFollowTheParentsSize) {
    Runtime rt;
    auto& parent = GameObject::Create("Parent");
    parent.transform().SetSizeDelta({400, 200});
    auto& panel = GameObject::Create("Panel", &parent).transform();
    panel.Stretch();
    panel.SetSizeDelta({-20, -20});
    auto& fill = GameObject::Create("Fill", &panel.gameObject()).transform();
    fill.Stretch();
    auto& badge = GameObject::Create("Badge", &parent).transform();
    badge.SetAnchors({1, 1}, {1, 1});
    badge.SetPivot({1, 1});
    // The margin of -20 leaves 400 - 20 by 200 - 20, and the fill has no margin of its own, so it
    // matches the panel.
    EXPECT_EQ(panel.size(), Vector2(380, 180));
    EXPECT_EQ(fill.size(), Vector2(380, 180));

    // Only the parent is touched. The new size has to reach the panel and, through it, the fill
    // one level further down.
    parent.transform().SetSizeDelta({600, 300});
    EXPECT_EQ(panel.size(), Vector2(580, 280));
    EXPECT_EQ(fill.size(), Vector2(580, 280));
    EXPECT_VEC_NEAR(badge.localPosition(), Vector3(300, 150), "a corner anchor moves with the corner");

    // True selects the horizontal axis. The anchors stay stretched, so the width of 100 is reached
    // through sizeDelta: 100 - 600 = -500. The height keeps its margin of -20.
    panel.SetSizeWithCurrentAnchors(true, 100);
    EXPECT_EQ(panel.size(), Vector2(100, 280));
    EXPECT_EQ(panel.sizeDelta(), Vector2(-500, -20));
    EXPECT_EQ(fill.size(), Vector2(100, 280));
}

TEST(RectTransform, ReparentingKeepsWorldPlacementOrLocalValuesAsAsked) {
    Runtime rt;
    auto& a = GameObject::Create("A");
    a.transform().SetAnchoredPosition({100, 0});
    a.transform().SetLocalEulerAngles({0, 0, 90});
    a.transform().SetLocalScale({2, 2, 1});
    auto& b = GameObject::Create("B");
    b.transform().SetAnchoredPosition({-50, 30});
    auto& x = GameObject::Create("X", &a);
    // Scaled by 2 this is (20, 0), turned by 90 it is (0, 20), and A's offset of (100, 0) makes it
    // (100, 20).
    x.transform().SetLocalPosition({10, 0, 0});
    EXPECT_VEC_NEAR(x.transform().position(), Vector3(100, 20), "under A");

    // B has no rotation or scale, so X itself must take over the angle and scale it had from A.
    // Its new local position is (100, 20) - (-50, 30) = (150, -10).
    x.SetParent(&b, true);
    EXPECT_EQ(x.parent(), &b);
    EXPECT_VEC_NEAR(x.transform().position(), Vector3(100, 20), "kept its world position");
    EXPECT_NEAR(x.transform().eulerAngles().z, 90, kEps);
    EXPECT_VEC_NEAR(x.transform().lossyScale(), Vector3(2, 2, 1), "kept its world scale");
    EXPECT_VEC_NEAR(x.transform().localPosition(), Vector3(150, -10), "local under B");

    // The unchanged (150, -10) is now read in A's space: scaled to (300, -20), turned to (20, 300)
    // and moved to (120, 300).
    x.transform().SetParent(&a.transform(), false);
    EXPECT_VEC_NEAR(x.transform().localPosition(), Vector3(150, -10), "local values kept");
    EXPECT_VEC_NEAR(x.transform().position(), Vector3(120, 300), "so the world placement moved");

    // Without a parent the object has to belong to a scene directly, and it joins the active one.
    x.SetParent(nullptr, true);
    EXPECT_EQ(x.parent(), nullptr);
    EXPECT_EQ(x.scene(), &rt.scenes().ActiveScene());
    EXPECT_VEC_NEAR(x.transform().position(), Vector3(120, 300), "a root keeps its world position");
    EXPECT_EQ(a.childCount(), 0u);
}

TEST(RectTransform, CannotBecomeAChildOfItsOwnDescendant) {
    Runtime rt;
    auto& a = GameObject::Create("A");
    auto& b = GameObject::Create("B", &a);
    // The request is ignored and both links stay as they were. A loop of parents would have no
    // root, and a walk upwards would never end.
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

TEST(RectTransform, InverseTransformPointUndoesTransformPoint) {
    Runtime rt;
    auto& root = GameObject::Create("Root");
    root.transform().SetAnchoredPosition({30, -40});
    root.transform().SetLocalEulerAngles({0, 0, 37});
    // Unequal scale above a rotated child skews the axes, which a single combined position, angle
    // and scale can't express. The round trips below hold only if every level is undone in the
    // reverse order.
    root.transform().SetLocalScale({1.5f, 0.5f, 1});
    root.transform().SetSizeDelta({300, 500});
    auto& mid = GameObject::Create("Mid", &root).transform();
    mid.SetAnchors({0, 1}, {0, 1});
    mid.SetPivot({0.2f, 0.8f});
    mid.SetAnchoredPosition({12, -7});
    mid.SetLocalEulerAngles({0, 0, -110});
    mid.SetLocalScale({0.75f, 2, 1});
    auto& leaf = GameObject::Create("Leaf", &mid.gameObject()).transform();
    leaf.SetAnchoredPosition({-3, 19});
    leaf.SetLocalEulerAngles({0, 0, 15});
    for (Vector3 p : {Vector3{0, 0}, Vector3{10, -20}, Vector3{-123.5f, 77}, Vector3{500, 500}}) {
        EXPECT_VEC_NEAR(leaf.InverseTransformPoint(leaf.TransformPoint(p)), p, "local round trip");
        EXPECT_VEC_NEAR(leaf.TransformPoint(leaf.InverseTransformPoint(p)), p, "world round trip");
        // This also moves the leaf, so each later point is converted from a different placement.
        leaf.SetPosition(p);
        EXPECT_VEC_NEAR(leaf.position(), p, "placed in world space");
    }
}

TEST(RectTransform, SiblingOrderCanBeChanged) {
    Runtime rt;
    auto& parent = GameObject::Create("P");
    for (const char* n : {"A", "B", "C", "D"}) GameObject::Create(n, &parent);
    auto get = [&](const char* n) { return parent.Find(n); };
    struct Move {
        const char* name;
        int index; // -1: first, 99: last
        const char* order;
    };
    // The index counts after the object has been taken out: moving B to 2 in BDCA leaves DCA, then
    // gives DCBA. An index of -5 goes through SetSiblingIndex and ends up at the front, and moving
    // C to 1 where it already stands changes nothing.
    const Move moves[] = {{"B", 3, "ACDB"},  {"D", -1, "DACB"}, {"A", 99, "DCBA"},
                          {"B", -5, "BDCA"}, {"B", 2, "DCBA"},  {"C", 1, "DCBA"}};
    for (const auto& m : moves) {
        GameObject* g = get(m.name);
        if (m.index == -1)
            g->transform().SetAsFirstSibling();
        else if (m.index == 99)
            g->transform().SetAsLastSibling();
        else
            g->transform().SetSiblingIndex(m.index);
        EXPECT_EQ(Order(parent), m.order) << m.name << " to " << m.index;
        // Every sibling's index must match its place, not just that of the one that moved, since a
        // move shifts the others.
        for (size_t i = 0; i < parent.childCount(); ++i)
            EXPECT_EQ(parent.child(i)->siblingIndex(), static_cast<int>(i)) << m.order;
    }
    // Roots of a scene have an order too.
    auto& other = GameObject::Create("Q");
    other.SetAsFirstSibling();
    EXPECT_EQ(rt.scenes().ActiveScene().roots().front().get(), &other);
}
