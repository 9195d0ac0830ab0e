/*
 * Casts points into small canvas trees and checks which graphics are hit and in what order,
 * topmost first. The tests build a world, change one thing that affects hits, such as sorting,
 * groups, masks, transforms or raycaster settings, and ask again through AllAt or TopAt. Boxes
 * mostly overlap at the origin, so the joined names show both the stacking and what was left out.
 * No frame is stepped between a change and the next query, so changes must count at once.
 */
#include "UiWorld.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"

#include <gtest/gtest.h>

namespace {
using namespace UiTest;

TEST(UiRaycast, CanvasesStackByLayerThenOrderThenHierarchy) {
    UiWorld w;
    // Made in an order unlike the stacking, so creation order cannot pass for sorting.
    w.Box("default100", w.MakeCanvas("D", "Default", 100));
    w.Box("popup0", w.MakeCanvas("P", "PopUp", 0));
    w.Box("ui5", w.MakeCanvas("U5", "UI", 5));
    w.Box("ui1", w.MakeCanvas("U1", "UI", 1));
    w.Box("ui5later", w.MakeCanvas("U5b", "UI", 5));
    w.Box("unknownLayer", w.MakeCanvas("X", "NoSuchLayer", 50));
    // The layer outranks the order: popup0 with order 0 beats ui5, and default100 loses to ui1.
    // Between the two canvases with UI order 5, the later one is on top. A layer name that is not
    // known sorts below Default here, even with order 50.
    EXPECT_EQ(w.AllAt({0, 0}), "popup0,ui5later,ui5,ui1,default100,unknownLayer");
}

TEST(UiRaycast, WithinACanvasLaterSiblingsAndChildrenAreOnTop) {
    UiWorld w;
    GameObject& canvas = w.MakeCanvas("C");
    GameObject& first = w.Box("first", canvas);
    w.Box("firstChild", first);
    w.Box("second", canvas);
    EXPECT_EQ(w.AllAt({0, 0}), "second,firstChild,first");

    // Moving an object takes its children along, so firstChild rises above second together with
    // its parent.
    first.SetAsLastSibling();
    EXPECT_EQ(w.AllAt({0, 0}), "firstChild,first,second");
}

TEST(UiRaycast, OverrideSortingLiftsANestedCanvasOutOfItsParent) {
    UiWorld w;
    GameObject& low = w.MakeCanvas("Low", "Default", 0);
    GameObject& piece = w.Box("piece", low);
    Canvas& own = piece.AddComponent<Canvas>();
    own.SetSortingLayerName("PopUp");
    w.Box("board", w.MakeCanvas("High", "UI", 0));

    // Without override sorting the nested canvas draws inside its parent, under "High".
    EXPECT_EQ(w.AllAt({0, 0}), "board,piece");
    own.SetOverrideSorting(true);
    EXPECT_EQ(w.AllAt({0, 0}), "piece,board");
    // Once overriding, the canvas is ranked by its own layer and order, so it can sink as well as
    // rise: Default lies below the board's UI layer.
    own.SetSortingLayerName("Default");
    own.SetSortingOrder(-1);
    EXPECT_EQ(w.AllAt({0, 0}), "board,piece");
}

TEST(UiRaycast, GroupsThatDoNotBlockLetThePointerThrough) {
    UiWorld w;
    GameObject& canvas = w.MakeCanvas("C");
    w.Box("below", canvas);
    GameObject& panel = w.Box("panel", canvas);
    w.Box("button", panel, {0, 0}, {50, 50});
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();

    EXPECT_EQ(w.AllAt({0, 0}), "button,panel,below");
    // The setting reaches down the tree, so the button under the panel stops catching the pointer
    // too.
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(w.AllAt({0, 0}), "below");
    group.SetBlocksRaycasts(true);
    group.SetAlpha(0); // invisible still catches the pointer
    group.SetInteractable(false);
    EXPECT_EQ(w.AllAt({0, 0}), "button,panel,below");

    // A group that ignores its parents blocks again below a non-blocking one.
    group.SetBlocksRaycasts(false);
    // The button's own group cuts it off from the panel's setting and blocks by default, while the
    // panel itself stays open to the pointer.
    panel.Find("button")->AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
    EXPECT_EQ(w.AllAt({0, 0}), "button,below");
}

TEST(UiRaycast, SkipsHiddenDisabledAndNonTargetGraphics) {
    UiWorld w;
    GameObject& canvas = w.MakeCanvas("C");
    w.Box("below", canvas);
    GameObject& inactive = w.Box("inactive", canvas);
    inactive.SetActive(false);
    w.Box("disabled", canvas).GetComponent<Image>()->SetEnabled(false);
    w.Box("noTarget", canvas).GetComponent<Image>()->SetRaycastTarget(false);
    // This object and its child both cover the point; switching off the parent has to hide the
    // child, which is itself still active.
    GameObject& underInactive = w.Box("parentOff", canvas);
    w.Box("childOfOff", underInactive);
    underInactive.SetActive(false);
    EXPECT_EQ(w.AllAt({0, 0}), "below");
}

TEST(UiRaycast, HitsFollowTheObjectsPlacement) {
    UiWorld w;
    GameObject& canvas = w.MakeCanvas("C");
    GameObject& parent = w.Empty("parent", canvas, {200, 0});
    parent.transform().SetLocalScale({2, 2, 1});
    GameObject& box = w.Box("box", parent, {0, 0}, {100, 20});
    // The box spans x 100 to 300 in the canvas, so 295 is just inside and 305 just outside.
    EXPECT_EQ(w.TopAt({295, 0}), "box"); // 100 wide doubled, centred at 200
    EXPECT_EQ(w.TopAt({305, 0}), "");
    box.transform().SetLocalEulerAngles({0, 0, 90}); // now tall and thin
    // After the quarter turn the box is 40 wide and 200 tall: x 180 to 220 and y -100 to 100.
    EXPECT_EQ(w.TopAt({295, 0}), "");
    EXPECT_EQ(w.TopAt({200, 95}), "box");
    // Flattened in depth (a z scale of 0 while a piece grows in) it is still hit.
    parent.transform().SetLocalScale({2, 2, 0});
    EXPECT_EQ(w.TopAt({200, 95}), "box");
    // Turned to face away it is not.
    box.transform().SetLocalEulerAngles({0, 180, 0});
    EXPECT_EQ(w.TopAt({200, 0}), "");
    // The earlier queries hit boxes although MakeCanvas adds no raycaster; one is added here to
    // change its setting, after which the reversed box counts again.
    canvas.AddComponent<GraphicRaycaster>().SetIgnoreReversedGraphics(false);
    EXPECT_EQ(w.TopAt({200, 0}), "box");
}

TEST(UiRaycast, MasksClipHitsToTheirRectangle) {
    for (bool rectMask : {false, true}) {
        UiWorld w;
        GameObject& canvas = w.MakeCanvas("C");
        w.Box("below", canvas, {0, 0}, {1000, 1000});
        GameObject& view = w.Box("view", canvas, {0, 0}, {200, 200});
        if (rectMask)
            view.AddComponent<RectMask2D>();
        else
            view.AddComponent<Mask>();
        w.Box("content", view, {0, 0}, {600, 600});
        EXPECT_EQ(w.AllAt({50, 50}), "content,view,below") << rectMask;
        // The view reaches 100 from the centre and the content 300, so x 250 lies on the content
        // but outside the view; both kinds of mask must drop it.
        EXPECT_EQ(w.AllAt({250, 0}), "below") << rectMask;
    }
}

TEST(UiRaycast, ACanvasWithADisabledRaycasterIsNotReached) {
    UiWorld w;
    w.Box("below", w.MakeCanvas("Low"));
    GameObject& top = w.MakeCanvas("Top", "PopUp");
    w.Box("overlay", top);
    // The overlay is on the higher layer, so with its raycaster on it would come first in the
    // list.
    top.AddComponent<GraphicRaycaster>().SetEnabled(false);
    EXPECT_EQ(w.AllAt({0, 0}), "below");
}

TEST(UiRaycast, RootCanvasCoversTheReferenceAreaAroundTheOrigin) {
    UiWorld w;
    GameObject& canvas = w.MakeCanvas("C");
    // A root canvas is expected to ignore this position and size. If they counted, the corner box
    // would sit around (300, 300) and the query below would miss it.
    canvas.transform().SetAnchoredPosition({300, 300});
    canvas.transform().SetSizeDelta({10, 10});
    GameObject& corner = w.Box("corner", canvas, {0, 0}, {10, 10});
    corner.transform().SetAnchors({1, 1}, {1, 1});
    corner.transform().SetPivot({1, 1});
    // Anchored and pivoted at the upper right, the box covers x 530 to 540 and y 950 to 960, so
    // this is its middle.
    EXPECT_EQ(w.TopAt({535, 955}), "corner");
    EXPECT_EQ(canvas.transform().rect(), Rect(-540, -960, 1080, 1920));
}

} // namespace
