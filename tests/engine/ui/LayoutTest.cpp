/*
 * Builds small object trees under one box, gives them layout groups, elements and fitters, and
 * compares the resulting rectangles with ones worked out by hand. Changes to a group show up after
 * a layout pass, so checks come after a stepped frame or a forced rebuild. y grows upward, so
 * children further down a list have smaller y values.
 */
#include "UiWorld.h"

#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

namespace {
using namespace UiTest;

// The canvas rectangle of an object.
Rect WorldRect(const GameObject& g) {
    // Corner 0 is taken as the lower left and corner 2 as the upper right, which holds while the
    // object is neither rotated nor mirrored.
    Vector3 c[4];
    g.transform().GetWorldCorners(c);
    return Rect::MinMax(c[0].x, c[0].y, c[2].x, c[2].y);
}

void ExpectRect(const GameObject& g, Rect expected) {
    Rect r = WorldRect(g);
    EXPECT_NEAR(r.x, expected.x, 1e-3f) << g.name();
    EXPECT_NEAR(r.y, expected.y, 1e-3f) << g.name();
    EXPECT_NEAR(r.width, expected.width, 1e-3f) << g.name();
    EXPECT_NEAR(r.height, expected.height, 1e-3f) << g.name();
}

class LayoutTest : public ::testing::Test {
protected:
    // Declaration order matters: the world is built first, then the canvas from it, then the box
    // inside that canvas.
    UiWorld w;
    GameObject& canvas = w.MakeCanvas("C");
    // 300 × 500, centred on the canvas: x from -150 to 150, y from -250 to 250.
    GameObject& box = w.Empty("box", canvas, {0, 0}, {300, 500});
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenFromTheTop) {
    auto& group = box.AddComponent<VerticalLayoutGroup>();
    group.SetPadding({10, 10, 20, 20});
    group.SetSpacing(5);
    // The group is expected to replace this far-off position but keep the size, as child control
    // is not switched on.
    GameObject& a = w.Box("a", box, {400, 400}, {100, 50});
    GameObject& b = w.Box("b", box, {0, 0}, {80, 60});
    // If this inactive child were counted, its 999 of height would push c far below the expected y
    // of 70.
    GameObject& hidden = w.Box("hidden", box, {0, 0}, {10, 999});
    hidden.SetActive(false);
    GameObject& free = w.Box("free", box, {33, 44}, {10, 10});
    free.AddComponent<LayoutElement>().SetIgnoreLayout(true);
    GameObject& c = w.Box("c", box, {0, 0}, {120, 40});
    w.Step();
    ExpectRect(a, Rect(-140, 180, 100, 50)); // top 250 - 20
    ExpectRect(b, Rect(-140, 115, 80, 60));  // 5 below a
    ExpectRect(c, Rect(-140, 70, 120, 40));
    EXPECT_EQ(free.transform().anchoredPosition(), Vector2(33, 44));

    group.SetChildAlignment(TextAnchor::MiddleCenter);
    w.Step();
    // 160 of children and gaps plus 40 of padding leave 300; half of it goes above.
    ExpectRect(a, Rect(-50, 250 - 20 - 150 - 50, 100, 50));
    ExpectRect(c, Rect(-60, 250 - 20 - 150 - 160, 120, 40));
}

TEST_F(LayoutTest, ControlledChildrenShareTheRoomByFlexibility) {
    box.transform().SetSizeDelta({330, 100});
    auto& group = box.AddComponent<HorizontalLayoutGroup>();
    group.SetSpacing(15);
    group.SetChildControlWidth(true);
    group.SetChildControlHeight(true);
    group.SetChildForceExpandWidth(true);
    group.SetChildForceExpandHeight(true);
    std::vector<GameObject*> kids;
    for (int i = 0; i < 3; ++i) {
        GameObject& k = w.Box("k" + std::to_string(i), box, {0, 0}, {1, 1});
        k.AddComponent<LayoutElement>().SetPreferredWidth(50);
        kids.push_back(&k);
    }
    kids[1]->GetComponent<LayoutElement>()->SetPreferredHeight(40);
    w.Step();
    // 150 preferred and 30 of gaps leave 150, shared by three flexible children.
    ExpectRect(*kids[0], Rect(-165, -50, 100, 100));
    // Each child is 50 + 150 / 3 = 100 wide; with gaps of 15 the left edges fall at -165, -50 and
    // 65.
    ExpectRect(*kids[1], Rect(-50, -50, 100, 100));
    ExpectRect(*kids[2], Rect(65, -50, 100, 100));

    group.SetChildForceExpandWidth(false);
    group.SetChildForceExpandHeight(false);
    w.Step();
    // Without expansion a child gets just what it prefers. k0 asks for no height and collapses to
    // 0 at the top edge, y 50, while k1 asks for 40 and reaches down to 10.
    ExpectRect(*kids[0], Rect(-165, 50, 50, 0));
    ExpectRect(*kids[1], Rect(-100, 10, 50, 40));
    // 3 × 50 + 2 × 15 = 180 across; the height is the largest a child asks for, k1's 40.
    EXPECT_FLOAT_EQ(group.preferredWidth(), 180);
    EXPECT_FLOAT_EQ(group.preferredHeight(), 40);
}

TEST_F(LayoutTest, GridFillsRowsOfCells) {
    auto& grid = box.AddComponent<GridLayoutGroup>();
    grid.SetCellSize({80, 50});
    grid.SetSpacing({10, 5});
    grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(3);
    std::vector<GameObject*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(&w.Box("cell" + std::to_string(i), box));
    w.Step();
    // The integer division picks the row: cell 6 is in column 6 % 3 = 0 and row 6 / 3 = 2, so its
    // lower edge is 250 - 110 - 50 = 90.
    for (int i = 0; i < 7; ++i)
        ExpectRect(*cells[i], Rect(-150 + 90.f * (i % 3), 250 - 55.f * (i / 3) - 50, 80, 50));

    grid.SetStartCorner(GridLayoutGroup::Corner::UpperRight);
    // Three columns take 260 of the 300, so the alignment decides where the spare 40 goes; the
    // first cell touches the right edge because of it.
    grid.SetChildAlignment(TextAnchor::UpperRight);
    w.Step();
    ExpectRect(*cells[0], Rect(150 - 80, 200, 80, 50));
    ExpectRect(*cells[6], Rect(150 - 80, 90, 80, 50));

    grid.SetConstraint(GridLayoutGroup::Constraint::Flexible); // 300 wide holds three of 90
    grid.SetStartCorner(GridLayoutGroup::Corner::UpperLeft);
    grid.SetChildAlignment(TextAnchor::UpperLeft);
    box.transform().SetSizeDelta({185, 500}); // now two
    w.Step();
    // Two columns need 170 and three need 260, so 185 fits two and cell 2 opens the second row.
    // Seven cells then make four rows, 4 × 50 + 3 × 5 = 215 high.
    ExpectRect(*cells[2], Rect(-92.5f, 250 - 55 - 50, 80, 50));
    EXPECT_FLOAT_EQ(grid.preferredHeight(), 4 * 55 - 5);
}

TEST_F(LayoutTest, SizeFitterGrowsAListToItsChildren) {
    GameObject& list = w.Empty("list", box, {0, 0}, {300, 10});
    list.transform().SetAnchors({0, 1}, {1, 1});
    list.transform().SetPivot({0.5f, 1});
    // With anchors stretched across the box, the width is the box's plus this delta; leaving the
    // 300 from creation would make the list 600 wide. The top pivot makes it grow downward.
    list.transform().SetSizeDelta({0, 10});
    auto& group = list.AddComponent<VerticalLayoutGroup>();
    group.SetPadding({0, 0, 10, 10});
    group.SetSpacing(4);
    list.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 5; ++i) w.Box("row" + std::to_string(i), list, {0, 0}, {300, 60});
    w.Step();
    EXPECT_FLOAT_EQ(list.transform().rect().height, 20 + 5 * 60 + 4 * 4);
    // Row 4 starts 10 of padding and four steps of 60 + 4 below the box's top, at -16, and ends at
    // -76.
    ExpectRect(*list.Find("row4"), Rect(-150, 250 - 10 - 4 * 64 - 60, 300, 60));

    GameObject& label = w.Empty("label", box);
    Text& text = label.AddComponent<Text>();
    text.SetFontSize(40);
    text.SetText("你好世界");
    auto& fit = label.AddComponent<ContentSizeFitter>();
    fit.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    w.Step();
    EXPECT_NEAR(label.transform().rect().width, 160, 2);
}

TEST_F(LayoutTest, NestedGroupsUseTheSizesTheirChildrenAskFor) {
    auto& outer = box.AddComponent<VerticalLayoutGroup>();
    outer.SetChildControlHeight(true);
    outer.SetChildControlWidth(true);
    outer.SetChildForceExpandWidth(true);
    outer.SetSpacing(10);
    std::vector<GameObject*> rows;
    for (int r = 0; r < 2; ++r) {
        GameObject& row = w.Empty("row" + std::to_string(r), box);
        auto& h = row.AddComponent<HorizontalLayoutGroup>();
        h.SetChildControlWidth(true);
        h.SetChildControlHeight(true);
        for (int i = 0; i < 2; ++i) {
            auto& e = w.Box("item", row).AddComponent<LayoutElement>();
            e.SetPreferredWidth(60);
            e.SetPreferredHeight(30.f + 20 * r);
        }
        rows.push_back(&row);
    }
    // Lays out at once, with no frame stepped. The rows' heights, 30 and 50, have to come from
    // their items before the outer group can stack them: row 1's top is 250 - 30 - 10 = 210.
    LayoutUtility::ForceRebuildLayoutImmediate(box.transform());
    ExpectRect(*rows[0], Rect(-150, 220, 300, 30));
    ExpectRect(*rows[1], Rect(-150, 160, 300, 50));
    ExpectRect(*rows[1]->child(1), Rect(-90, 160, 60, 50));
}

TEST_F(LayoutTest, RaycastsSeeTheLayoutOfTheFrameTheyArrive) {
    auto& group = box.AddComponent<HorizontalLayoutGroup>();
    group.SetSpacing(10);
    w.Box("first", box, {0, 0}, {100, 100});
    GameObject& second = w.Box("second", box, {0, 0}, {100, 100});
    int clicks = 0;
    // The layout also lifts the button to y 150..250. Left unplaced it would span -50..50 and the
    // tap at 200 would miss.
    second.AddComponent<Button>().onClick().Add([&] { ++clicks; });
    // Created this frame: only the layout puts the button at x -40..60.
    w.Tap({0, 200});
    EXPECT_EQ(clicks, 1);
}

} // namespace
