/*
 * Builds small canvas trees in a UiWorld, draws them and checks the batches and vertices that come
 * out: order, visibility, group alpha, mask clipping, shadow copies and batching. Numbered stores
 * an id in a box's red channel and Order reads it back from the drawn vertices, so a whole draw
 * order is compared as one string. Tests draw again after changing a component, because an earlier
 * DrawList holds the earlier result.
 */
#include "UiWorld.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Shadow.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {
using namespace UiTest;

// Each test box is tinted with its number in the red channel, so the draw order reads back.
GameObject& Numbered(UiWorld& w, int id, GameObject& parent, Vector2 pos = {0, 0},
                     Vector2 size = {100, 100}) {
    GameObject& g = w.Box("box" + std::to_string(id), parent, pos, size);
    // Ids need to differ within a test. Id 9 becomes red 0.09, which Order scales by 100 and
    // rounds, so a float error such as 8.9999 still reads as 9.
    g.GetComponent<Image>()->SetColor({id / 100.f, 0, 0, 1});
    return g;
}

// Steps four vertices at a time and reads the first, so it fits lists made of plain quads. A quad
// copied by a shadow would add an entry of its own.
std::string Order(const DrawList& list) {
    std::string out;
    for (auto& b : list.batches())
        for (size_t i = 0; i < b.vertices.size(); i += 4)
            out += (out.empty() ? "" : ",") +
                   std::to_string(static_cast<int>(std::lround(b.vertices[i].color.r * 100)));
    return out;
}

TEST(CanvasDraw, DrawsCanvasesBottomUpAndEachInHierarchyOrder) {
    UiWorld w;
    GameObject& popup = w.MakeCanvas("P", "PopUp");
    Numbered(w, 9, popup);
    // Order 3 here against -5 on U, yet box 5 draws after 1 to 4: the sorting layer is compared
    // before the order. P was made first and draws last for the same reason.
    GameObject& base = w.MakeCanvas("D", "Default", 3);
    GameObject& panel = Numbered(w, 1, base);
    Numbered(w, 2, panel);
    Numbered(w, 3, base);
    GameObject& ui = w.MakeCanvas("U", "UI", -5);
    Numbered(w, 5, ui);
    // A nested canvas without override sorting draws in place; with it, on its own.
    GameObject& inPlace = Numbered(w, 4, base);
    inPlace.AddComponent<Canvas>();
    GameObject& lifted = Numbered(w, 8, base);
    Canvas& own = lifted.AddComponent<Canvas>();
    own.SetOverrideSorting(true);
    own.SetSortingLayerName("UI");
    // Within the UI layer order 1 beats U's -5, so box 8 follows box 5 although its parent canvas
    // D draws earlier.
    own.SetSortingOrder(1);
    EXPECT_EQ(Order(w.Draw()), "1,2,3,4,5,8,9");
}

TEST(CanvasDraw, SkipsWhatIsHiddenOrSwitchedOff) {
    UiWorld w;
    GameObject& c = w.MakeCanvas("C");
    Numbered(w, 1, c);
    Numbered(w, 2, c).SetActive(false);
    Numbered(w, 3, c).GetComponent<Image>()->SetEnabled(false);
    GameObject& off = Numbered(w, 4, c);
    Numbered(w, 5, off);
    off.AddComponent<Canvas>().SetEnabled(false);
    GameObject& other = w.MakeCanvas("Other");
    Numbered(w, 6, other);
    other.GetComponent<Canvas>()->SetEnabled(false);
    Numbered(w, 7, c);
    EXPECT_EQ(Order(w.Draw()), "1,7");
}

TEST(CanvasDraw, GroupAlphaMultipliesDownTheTree) {
    UiWorld w;
    GameObject& c = w.MakeCanvas("C");
    GameObject& outer = Numbered(w, 1, c);
    outer.GetComponent<Image>()->SetColor({0.01f, 0, 0, 0.8f});
    outer.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    GameObject& inner = Numbered(w, 2, outer);
    inner.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Numbered(w, 3, inner);
    GameObject& fresh = Numbered(w, 4, inner);
    CanvasGroup& own = fresh.AddComponent<CanvasGroup>();
    own.SetAlpha(0.9f);
    // Without this the result would be 0.9 × 0.25 = 0.225.
    own.SetIgnoreParentGroups(true);
    // A nested canvas that sorts on its own still fades with the groups above it.
    GameObject& lifted = Numbered(w, 5, inner);
    lifted.AddComponent<Canvas>().SetOverrideSorting(true);

    DrawList list = w.Draw();
    std::vector<float> alphas;
    for (auto& b : list.batches())
        for (size_t i = 0; i < b.vertices.size(); i += 4) alphas.push_back(b.vertices[i].color.a);
    ASSERT_EQ(alphas.size(), 5u);
    EXPECT_FLOAT_EQ(alphas[0], 0.4f);  // its own colour 0.8 × its group 0.5
    EXPECT_FLOAT_EQ(alphas[1], 0.25f); // 0.5 × 0.5
    EXPECT_FLOAT_EQ(alphas[2], 0.25f); // inherited, no group of its own
    EXPECT_FLOAT_EQ(alphas[3], 0.9f);  // ignores the groups above
    EXPECT_FLOAT_EQ(alphas[4], 0.25f);

    // A zero at the top makes the product zero for boxes 1, 2, 3 and 5; box 4 is cut off from that
    // product and stays.
    outer.GetComponent<CanvasGroup>()->SetAlpha(0);
    EXPECT_EQ(Order(w.Draw()), "4"); // fully transparent draws nothing
}

TEST(CanvasDraw, MasksClipTheirChildrenToTheirBounds) {
    UiWorld w;
    GameObject& c = w.MakeCanvas("C");
    GameObject& view = Numbered(w, 1, c, {100, 0}, {200, 100});
    view.AddComponent<Mask>();
    // view covers x 0 to 200 and y -50 to 50; inner covers x 100 to 200 and y -150 to 150. Their
    // overlap is the 100 × 100 clip expected for box 3, which is larger than both.
    GameObject& inner = Numbered(w, 2, view, {50, 0}, {100, 300});
    inner.AddComponent<RectMask2D>();
    Numbered(w, 3, inner, {0, 0}, {1000, 1000});
    Numbered(w, 4, c);

    DrawList list = w.Draw();
    EXPECT_EQ(Order(list), "1,2,3,4");
    ASSERT_EQ(list.batches().size(), 4u);
    EXPECT_FALSE(list.batches()[0].clipped); // the mask's own graphic is not clipped by itself
    EXPECT_TRUE(list.batches()[1].clipped);
    EXPECT_EQ(list.batches()[1].clip, Rect(0, -50, 200, 100));
    EXPECT_EQ(list.batches()[2].clip, Rect(100, -50, 100, 100)); // both masks at once
    EXPECT_FALSE(list.batches()[3].clipped);

    view.GetComponent<Mask>()->SetShowMaskGraphic(false);
    EXPECT_EQ(Order(w.Draw()), "2,3,4");
    // A turned mask clips to the box around it.
    view.GetComponent<Mask>()->SetShowMaskGraphic(true);
    // A quarter turn swaps the 200 × 100 sides and leaves the centre at x = 100; the rotation goes
    // through floats, hence the tolerances.
    view.transform().SetLocalEulerAngles({0, 0, 90});
    DrawList turned = w.Draw();
    ASSERT_GE(turned.batches().size(), 2u);
    Rect clip = turned.batches()[1].clip;
    EXPECT_NEAR(clip.width, 100, 1e-3f);
    EXPECT_NEAR(clip.height, 200, 1e-3f);
    EXPECT_NEAR(clip.center().x, 100, 1e-3f);
}

TEST(CanvasDraw, ShadowAndOutlineDrawCopiesUnderTheGraphic) {
    UiWorld w;
    GameObject& c = w.MakeCanvas("C");
    GameObject& g = Numbered(w, 50, c, {0, 0}, {10, 10});
    g.GetComponent<Image>()->SetColor({0.5f, 0.5f, 0.5f, 0.8f});
    Shadow& shadow = g.AddComponent<Shadow>();
    // The graphic's lower-left corner is (-5, -5), so the copy starts at (-2, -9). Its alpha is
    // the effect's 0.5 times the graphic's 0.8, giving 0.4.
    shadow.SetEffectDistance({3, -4});
    shadow.SetEffectColor({0, 0, 0, 0.5f});

    DrawList list = w.Draw();
    ASSERT_EQ(list.batches().size(), 1u);
    auto& v = list.batches()[0].vertices;
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[0].position, Vector2(-2, -9)); // the shadow first, moved and tinted
    EXPECT_EQ(v[0].color, Color(0, 0, 0, 0.4f));
    EXPECT_EQ(v[4].position, Vector2(-5, -5));
    EXPECT_EQ(v[4].color, Color(0.5f, 0.5f, 0.5f, 0.8f));

    shadow.SetUseGraphicAlpha(false);
    EXPECT_EQ(w.Draw().batches()[0].vertices[0].color, Color(0, 0, 0, 0.5f));
    // It has to stay off for the outline part, or its copy would add to the 20 vertices counted
    // there.
    shadow.SetEnabled(false);
    EXPECT_EQ(w.Draw().batches()[0].vertices.size(), 4u);

    Outline& outline = g.AddComponent<Outline>();
    outline.SetEffectDistance({2, 2});
    DrawList outlined = w.Draw();
    auto& o = outlined.batches()[0].vertices;
    ASSERT_EQ(o.size(), 20u);
    std::vector<Vector2> offsets;
    // The first vertex of each copy minus the unshifted corner gives that copy's offset. The
    // search below accepts the four offsets in any order; only the original's place, last at index
    // 16, is fixed.
    for (int k = 0; k < 4; ++k) offsets.push_back(o[4 * k].position - Vector2(-5, -5));
    for (Vector2 d : {Vector2{2, 2}, Vector2{2, -2}, Vector2{-2, 2}, Vector2{-2, -2}})
        EXPECT_NE(std::find(offsets.begin(), offsets.end(), d), offsets.end()) << d.x << "," << d.y;
    EXPECT_EQ(o[16].position, Vector2(-5, -5));
}

TEST(CanvasDraw, SpritesOfOnePageShareABatch) {
    UiWorld w;
    GameObject& c = w.MakeCanvas("C");
    auto sprite = MakeSprite(64, 64, Rect(0, 0, 32, 32));
    for (int i = 0; i < 10; ++i)
        w.Box("s" + std::to_string(i), c, {i * 10.f, 0}).GetComponent<Image>()->SetSprite(sprite);
    DrawList list = w.Draw();
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.batches()[0].page, sprite->page);
    EXPECT_EQ(list.triangleCount(), 20u);
}

} // namespace
