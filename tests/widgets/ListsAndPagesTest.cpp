/*
 * Tests lists, paged views, counters and animated pictures by setting their fields, calling their
 * methods or tapping the canvas, then reading positions, sizes, visibility and callbacks. Time
 * moves in two ways: Step runs a number of frames, and StepTo runs to a point on the engine clock,
 * for tests of a schedule. Widgets that need other objects are mostly built inactive and activated
 * once they are wired. Visibility of a row is compared as a string, such as 1100 for four children
 * with the first two shown.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "WidgetWorld.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "widgets/UIAtlasFrame.h"
#include "widgets/UIDisplayList.h"
#include "widgets/UIDropList.h"
#include "widgets/UIFrameAnimate.h"
#include "widgets/UIGridPattern.h"
#include "widgets/UIHorseRaceLamp.h"
#include "widgets/UIInputCounter.h"
#include "widgets/UILayoutFill.h"
#include "widgets/UIPageHandle.h"
#include "widgets/UIPageView.h"
#include "widgets/UISafeArea.h"
#include "widgets/UIScrollImage.h"

using namespace WidgetTesting;
using namespace NoxUtils;

namespace {

// Takes a point on the engine clock, not a duration, and does nothing when that point has passed.
// The 1e-6 margin keeps rounding in the summed frame times from adding one frame too many.
void StepTo(WidgetWorld& w, double t) {
    while (Engine::Time::timeAsDouble() < t - 1e-6) w.Step();
}

// A 500 × 300 paged view of `pages` pages made from a template, with `dots` page dots.
struct Pages {
    // The pointers own nothing: the objects belong to the world given to MakePages and go with it.
    Engine::GameObject* view = nullptr;
    Engine::ScrollRect* scroll = nullptr;
    UIPageView* pages = nullptr;
    Engine::GameObject* content = nullptr;
    Engine::GameObject* dots = nullptr;
    UIPageHandle* handle = nullptr;
    std::vector<int> changes;

    float position() const { return scroll->horizontalNormalizedPosition(); }
    // The distance is in normalized scroll position, where 0 is the first page and 1 the last.
    // Calling the two handlers around the move stands for a drag without any pointer input.
    void Drag(float by) {
        Engine::PointerEventData ev;
        pages->OnBeginDrag(ev);
        scroll->SetHorizontalNormalizedPosition(position() + by);
        pages->OnEndDrag(ev);
    }
    // Alpha is how a dot marks the current page: 1 for that page and 0.6 for the others.
    float DotAlpha(int i) const { return dots->child(i)->GetComponent<Engine::Image>()->color().a; }
};

Pages MakePages(WidgetWorld& w, int pages, int dots) {
    Pages p;
    p.view = &w.Box("View", nullptr, {}, {500, 300});
    p.view->SetActive(false);
    p.content = &Engine::GameObject::Create("Content", p.view);
    p.content->transform().SetAnchors({0, 0.5f}, {0, 0.5f});
    // With the pivot at the left edge, positions inside the content count from there, so page i is
    // centred at 500 × i + 250.
    p.content->transform().SetPivot({0, 0.5f});
    // Smaller than the 500 × 300 view, so pages spaced by the view can be told from pages spaced
    // by the cell.
    auto& cell = w.Box("Cell", nullptr, {0, 0}, {480, 280});
    cell.SetActive(false);
    p.scroll = &p.view->AddComponent<Engine::ScrollRect>();
    p.scroll->SetContent(&p.content->transform());
    p.scroll->SetVertical(false);
    p.scroll->SetMovementType(Engine::ScrollRect::MovementType::Clamped);
    p.dots = &Engine::GameObject::Create("Dots", w.canvas);
    for (int i = 0; i < dots; ++i) w.Box("dot" + std::to_string(i), p.dots, {20.f * i, -400}, {10, 10});
    p.handle = &p.dots->AddComponent<UIPageHandle>();
    p.pages = &p.view->AddComponent<UIPageView>();
    p.pages->content = &p.content->transform();
    p.pages->cellTemplate = &cell;
    p.pages->cellTemplateFillCount = pages;
    p.pages->mPageHandle = p.handle;
    p.pages->OnPageChanged = [&changes = p.changes](int page) { changes.push_back(page); };
    p.view->SetActive(true);
    w.Step();
    return p;
}

} // namespace

TEST(UIPageView, LaysOutItsPagesAndTheirDots) {
    WidgetWorld w;
    Pages p = MakePages(w, 3, 1);
    EXPECT_EQ(p.content->childCount(), 3u);
    // Three pages of 500 in a view of 500 leave 1000 to scroll, so the pages start at 0, 500 and
    // 1000, or 0, 0.5 and 1 when normalized.
    EXPECT_EQ(p.pages->pagePositions(), (std::vector<float>{0, 0.5f, 1}));
    EXPECT_EQ(p.content->transform().sizeDelta(), (Engine::Vector2{1500, 300}));
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(p.content->child(i)->transform().localPosition().x, 500 * (i + 0.5f)) << i;
    EXPECT_EQ(p.dots->childCount(), 3u) << "the first dot copied for the other pages";
    EXPECT_FLOAT_EQ(p.DotAlpha(0), 1);
    EXPECT_FLOAT_EQ(p.DotAlpha(1), 0.6f);
    EXPECT_EQ(p.pages->page(), 0);
    // The starting page is reported as a change too, which is why the recorded list in the next
    // test also begins with 0.
    EXPECT_EQ(p.changes, std::vector<int>{0});
}

TEST(UIPageView, AShortFlickTurnsAPageAndALongerDragSnapsBack) {
    WidgetWorld w;
    Pages p = MakePages(w, 3, 3);
    p.Drag(0.1f); // 0.3 of a page: beyond the sensitivity and under half a page
    // The page is chosen as soon as the drag ends, and only the scroll position glides. So page()
    // can be read before any frame runs, and position() only after some.
    EXPECT_EQ(p.pages->page(), 1);
    w.Step(20);
    EXPECT_NEAR(p.position(), 0.5f, 1e-4f) << "glided onto page 1";
    EXPECT_FLOAT_EQ(p.DotAlpha(1), 1);
    EXPECT_FLOAT_EQ(p.DotAlpha(0), 0.6f);

    // The drag ends at 0.3, which is 0.2 away from page 1 and 0.3 away from page 0.
    p.Drag(-0.2f); // 0.6 of a page back: no flick, the nearest page is still 1
    EXPECT_EQ(p.pages->page(), 1);
    p.Drag(-0.3f); // at 0.2: nearest is page 0
    EXPECT_EQ(p.pages->page(), 0);
    p.Drag(-0.1f); // a flick past the first page stays on it
    EXPECT_EQ(p.pages->page(), 0);
    // Only real changes are reported: the drag that snapped back to page 1 and the flick at the
    // first page add no entry.
    EXPECT_EQ(p.changes, (std::vector<int>{0, 1, 0}));
}

TEST(UIPageView, PageToGlidesInAQuarterSecondAndDotsChoosePages) {
    WidgetWorld w;
    Pages p = MakePages(w, 3, 3);
    p.pages->PageTo(2);
    w.Step();
    EXPECT_TRUE(p.pages->moving());
    // With the step above these make 16 frames, one more than the 15 in a quarter second.
    w.Step(15);
    EXPECT_FALSE(p.pages->moving()) << "t = time × 4 reaches 1 after 0.25 s";
    EXPECT_NEAR(p.position(), 1, 1e-4f);
    // Pages out of range are ignored, not clamped: a clamped -1 would have sent the view to page
    // 0.
    p.pages->PageTo(7); // no such page
    p.pages->PageTo(-1);
    w.Step();
    EXPECT_EQ(p.pages->page(), 2);

    // The choice travels from the handle to the view that holds it in mPageHandle, and the view
    // glides there with no call on the view itself.
    p.handle->ToggleTab(0); // a click on the first dot
    w.Step(20);
    EXPECT_EQ(p.pages->page(), 0);
    EXPECT_NEAR(p.position(), 0, 1e-4f);
}

TEST(UIPageView, NoPagesNoDotsAndNoContentDoNothing) {
    WidgetWorld w;
    // Without pages there is no starting page to report, and a drag or PageTo must cope with an
    // empty list of positions. page() still reads 0.
    Pages p = MakePages(w, 0, 0);
    EXPECT_TRUE(p.pages->pagePositions().empty());
    p.Drag(0.1f);
    p.pages->PageTo(0);
    w.Step(5);
    EXPECT_EQ(p.pages->page(), 0);
    EXPECT_TRUE(p.changes.empty());

    // Surplus dots are hidden, not destroyed: the row keeps its four children and shows two.
    Pages fewer = MakePages(w, 2, 4);
    EXPECT_EQ(Shown(*fewer.dots), "1100") << "dots beyond the pages hide";
}

TEST(UIGridPattern, PlacesTheFilledCellsCentred) {
    WidgetWorld w;
    auto& grid = Engine::GameObject::Create("Grid", w.canvas);
    w.Box("cell", &grid);
    auto& pattern = grid.AddComponent<UIGridPattern>();
    // Commas separate rows and a 1 fills a cell. The empty middle row gets no children but keeps
    // its space: cells are 70 apart, so the two filled rows lie at 70 and -70. The one existing
    // cell is copied until there are six.
    pattern.LoadFromData("111,000,111", 0);
    ASSERT_EQ(grid.childCount(), 6u);
    const Engine::Vector3 expected[] = {{-70, 70, 0},  {0, 70, 0},  {70, 70, 0},
                                        {-70, -70, 0}, {0, -70, 0}, {70, -70, 0}};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(grid.child(k)->transform().localPosition(), expected[k]) << k;

    pattern.LoadFromData("11,0x", 90); // turned clockwise: [[0, 1], [x=0, 1]]
    // The six cells from the first pattern are reused: two are placed and shown, four are hidden.
    EXPECT_EQ(Shown(grid), "110000");
    // With two cells a side, centres lie half a step, 35, from the middle. Both filled cells are
    // in the right column, the upper one first.
    EXPECT_EQ(grid.child(0)->transform().localPosition(), (Engine::Vector3{35, 35, 0}));
    EXPECT_EQ(grid.child(1)->transform().localPosition(), (Engine::Vector3{35, -35, 0}));

    pattern.LoadFromData("", 0);
    EXPECT_EQ(Shown(grid), "000000") << "an empty pattern fills nothing";
}

TEST(UIInputCounter, StaysInItsRangeAndShowsWhatItKeeps) {
    WidgetWorld w;
    auto& root = Engine::GameObject::Create("Counter", w.canvas);
    root.SetActive(false);
    auto& field = Engine::GameObject::Create("Field", &root).AddComponent<Engine::Text>();
    auto& minus = w.Box("Minus", &root, {-200, 0});
    auto& plus = w.Box("Plus", &root, {200, 0});
    auto& counter = root.AddComponent<UIInputCounter>();
    counter.numberField = &field;
    counter.buttonLeft = &minus.AddComponent<Engine::Button>();
    counter.buttonRight = &plus.AddComponent<Engine::Button>();
    std::vector<int> changes;
    counter.onCounterChange.Add([&](int v) { changes.push_back(v); });
    root.SetActive(true);
    EXPECT_EQ(field.text(), "0");
    w.Tap({200, 0});
    EXPECT_EQ(counter.counter(), 1);
    w.Tap({-200, 0});
    w.Tap({-200, 0});
    EXPECT_EQ(counter.counter(), 0) << "not below min";
    // Typed text obeys the same range as the buttons. The limit of 9999 is written back to the
    // field, so the text shows the value kept and not the one typed.
    counter.OnEditCounter("12345");
    EXPECT_EQ(counter.counter(), 9999);
    EXPECT_EQ(field.text(), "9999");
    counter.AddCount();
    EXPECT_EQ(counter.counter(), 9999) << "plus at the top stays";
    // Text that is not a number counts as 0.
    counter.OnEditCounter("abc");
    EXPECT_EQ(counter.counter(), 0);
    // Six inputs give four entries: the minus at 0 and the plus at 9999 change nothing, so they
    // are not reported.
    EXPECT_EQ(changes, (std::vector<int>{1, 0, 9999, 0}));
}

TEST(UISafeArea, InsetsTallScreensOnly) {
    struct Case {
        Engine::Vector2 screen;
        std::string model;
        float top, bottom;
    };
    // The 1080 × 2340 screen is inset by 52 at the top and 34 at the bottom. A 1080 × 1920 screen
    // is left alone unless its device model calls for the insets, and a screen of size zero gets
    // none.
    for (const Case& c : {Case{{1080, 2340}, "", -52, 34}, Case{{1080, 1920}, "", 0, 0},
                          Case{{1080, 1920}, "iPhone11,8", -52, 34}, Case{{0, 0}, "", 0, 0}}) {
        WidgetWorld w;
        auto& g = Engine::GameObject::Create("Safe", w.canvas);
        g.SetActive(false);
        g.transform().Stretch();
        auto& safe = g.AddComponent<UISafeArea>();
        // Set before activation, so the insets come from the case and not from the machine that
        // runs the test.
        safe.screenSize = c.screen;
        safe.deviceModel = c.model;
        g.SetActive(true);
        EXPECT_EQ(safe.edges().top, c.top) << c.screen.y << c.model;
        EXPECT_EQ(safe.edges().bottom, c.bottom) << c.screen.y << c.model;
        const Engine::Rect r = g.transform().rect();
        // The top edge is a negative offset, so bottom minus top adds the two insets: 34 + 52 =
        // 86, which leaves 1834 of the canvas height of 1920.
        EXPECT_FLOAT_EQ(r.height, 1920 - (c.bottom - c.top)) << c.screen.y << c.model;
    }
}

TEST(UIHorseRaceLamp, ShowsEachChildInTurn) {
    WidgetWorld w;
    auto& lamp = w.Row("Lamp", 3);
    lamp.SetActive(false);
    auto& ticker = lamp.AddComponent<UIHorseRaceLamp>();
    // One turn takes 0.2 + 0.8 = 1 second, so samples at 0.5, 1.5 and so on fall where a child is
    // at rest.
    ticker.transitionTime = 0.2f;
    ticker.displayTime = 0.8f;
    lamp.SetActive(true);
    std::string order;
    for (double t = 0.5; t < 4.6; t += 1) {
        StepTo(w, t);
        // The child at rest is the one at the origin. Five samples give 0, 1, 2 and then 0, 1
        // again, which shows the wrap after the last child.
        for (int k = 0; k < 3; ++k)
            if (lamp.child(k)->transform().localPosition() == Engine::Vector3{}) order += std::to_string(k);
    }
    EXPECT_EQ(order, "01201");
    lamp.SetActive(false);
    const int at = ticker.index();
    // About two and a half seconds pass here, enough for two more turns if the lamp were still
    // running.
    StepTo(w, 7);
    EXPECT_EQ(ticker.index(), at) << "stopped while hidden";

    auto& empty = Engine::GameObject::Create("Empty", w.canvas);
    empty.AddComponent<UIHorseRaceLamp>();
    w.Step(100); // no children: nothing to show, nothing to divide by
}

TEST(UILayoutFill, ShowsTheFirstNAndCopiesTheTemplateForMore) {
    WidgetWorld w;
    auto& list = w.Row("List", 2);
    list.SetActive(false);
    auto& fill = list.AddComponent<UILayoutFill>();
    // Set before activation, which fills the list up to this count: the two children of the row
    // and three copies.
    fill.maxCount = 5;
    list.SetActive(true);
    EXPECT_EQ(Shown(list), "11111");
    EXPECT_EQ(list.child(4)->name(), "c0") << "copies of the first child, named like it";
    // Children beyond the count are hidden and kept, and ForEachChild below passes over them, so
    // only 0, 1 and 2 are visited.
    fill.FillChild(3);
    EXPECT_EQ(Shown(list), "11100");
    std::vector<int> numbers;
    fill.ForEachChild([&](int n, Engine::RectTransform&) { numbers.push_back(n); });
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2}));

    auto& bare = Engine::GameObject::Create("Bare", w.canvas);
    bare.AddComponent<UILayoutFill>(); // nothing to copy: logged, nothing made
    EXPECT_EQ(bare.childCount(), 0u);
}

TEST(UIDisplayList, ShowsTheChildrenAskedFor) {
    WidgetWorld w;
    auto& list = w.Row("List", 4);
    auto& display = list.AddComponent<UIDisplayList>();
    // Children can be chosen by name, by one index or by a list of indexes. Each call replaces the
    // choice before it: after index 2, c1 and c3 are hidden again.
    display.SetDisplay(std::vector<std::string>{"c1", "c3"});
    EXPECT_EQ(Shown(list), "0101");
    EXPECT_EQ(display.GetDisplayFirst(), list.child(1));
    display.SetDisplay(2);
    EXPECT_EQ(Shown(list), "0010");
    // An empty list hides the whole row, so there is no first object and the result is null.
    display.SetDisplay(std::vector<int>{});
    EXPECT_EQ(display.GetDisplayFirst(), nullptr);
    EXPECT_TRUE(display.GetDisplayObjects().empty());
}

TEST(UIDropList, OpensAndFoldsOnClicksButNotWhileMoving) {
    WidgetWorld w;
    auto& root = Engine::GameObject::Create("Drop", w.canvas);
    root.SetActive(false);
    // The height given here, 600, is what the list opens to. Folded, it is 128 high.
    auto& area = w.Box("Area", &root, {}, {300, 600});
    auto& button = w.Box("Btn", &root, {0, 500}, {100, 100}).AddComponent<Engine::Button>();
    auto& drop = root.AddComponent<UIDropList>();
    drop.contentArea = &area.transform();
    drop.m_Button = &button;
    std::vector<bool> changes;
    drop.onChangeDisplay.Add([&](bool wasOpen) { changes.push_back(wasOpen); });
    root.SetActive(true);
    EXPECT_FLOAT_EQ(area.transform().sizeDelta().y, 128) << "starts folded";
    w.Tap({0, 500});
    // Five frames are under a tenth of a second, so the list is still moving when the next click
    // comes. The 30 frames after it let the movement finish.
    w.Step(5);
    drop.OnClick(); // moving: ignored
    w.Step(30);
    EXPECT_FLOAT_EQ(area.transform().sizeDelta().y, 600);
    EXPECT_TRUE(drop.isShow());
    drop.OnClick();
    w.Step(30);
    EXPECT_FLOAT_EQ(area.transform().sizeDelta().y, 128);
    EXPECT_FALSE(drop.isShow());
    // The event carries the state before the click, false on opening and true on folding. The
    // ignored click is not kept for later and adds no entry.
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

namespace {

std::shared_ptr<Engine::Sprite> Named(const std::string& name) {
    return SizedSprite(name, 10, 10);
}

} // namespace

TEST(UIFrameAnimate, ShowsEachSpriteForItsTimeAndKeepsCountingAcrossAnimations) {
    WidgetWorld w;
    auto& g = w.Box("Anim");
    auto& image = *g.GetComponent<Engine::Image>();
    g.SetActive(false);
    auto& anim = g.AddComponent<UIFrameAnimate>();
    // At 0.25 s a sprite, 0.3 s falls in frame 1 and 0.85 s in frame 3, since 0.85 / 0.25 = 3.4.
    // Frame 3 of three sprites is the first one again.
    anim.aniDataList = {{"walk", {Named("w0"), Named("w1"), Named("w2")}, 0.25f, true},
                        {"jump", {Named("j0"), Named("j1")}, 0.5f, true}};
    g.SetActive(true);
    w.Step();
    EXPECT_EQ(image.sprite()->name, "w0");
    StepTo(w, 0.3);
    EXPECT_EQ(image.sprite()->name, "w1");
    StepTo(w, 0.85);
    EXPECT_EQ(image.sprite()->name, "w0") << "round again";
    // Switching keeps the frame counter and changes the picture at once, with no step before the
    // check.
    anim.SetAnimation("jump"); // frame 3 goes on: 3 mod 2
    EXPECT_EQ(anim.aniIndex(), 1);
    EXPECT_EQ(image.sprite()->name, "j1");

    auto& none = w.Box("None");
    none.AddComponent<UIFrameAnimate>().SetAniIndex(3);
    w.Step(30); // an empty list plays nothing
}

TEST(UIAtlasFrame, SizesTheImageToTheSpriteUnlessLocked) {
    WidgetWorld w;
    // A blank page is enough, because the test reads names and sizes and no pixels.
    Engine::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32));
    auto page = Engine::SpritePage::Create("page", std::move(surface));
    nlohmann::json index = {
        {"page", "page.png"},
        {"sprites",
         {{{"name", "gem_2"}, {"rect", {0, 0, 30, 20}}}, {{"name", "gem_3"}, {"rect", {0, 20, 8, 8}}}}}};
    auto atlas = Engine::SpriteAtlas::FromIndex("gems", index, page);
    auto& g = w.Box("Gem");
    auto& frame = g.AddComponent<UIAtlasFrame>();
    frame.atlas = atlas;
    // The index takes the place of the star, so 2 finds gem_2 and 3 finds gem_3.
    frame.atlasNameTemplate = "gem_*";
    frame.SetIndex(2);
    EXPECT_EQ(g.transform().sizeDelta(), (Engine::Vector2{30, 20}));
    // From here the sprite still changes, to the 8 × 8 gem_3, but the rectangle keeps the 30 × 20
    // of gem_2.
    frame.lockedSize = true;
    frame.SetIndex(3);
    EXPECT_EQ(g.GetComponent<Engine::Image>()->sprite()->name, "gem_3");
    EXPECT_EQ(g.transform().sizeDelta(), (Engine::Vector2{30, 20}));
}

TEST(UIScrollImage, ScrollsThePictureAndGivesItsPlaceBack) {
    WidgetWorld w;
    auto& g = Engine::GameObject::Create("Sky", w.canvas);
    g.SetActive(false);
    auto& raw = g.AddComponent<Engine::RawImage>();
    auto& scroll = g.AddComponent<UIScrollImage>();
    // The velocity counts per second, unlike the speed of UIAnimateBar, and a positive value
    // lowers x: one second at 0.5 gives -0.5.
    scroll.velocity = {0.5f, 0};
    g.SetActive(true);
    StepTo(w, 1);
    EXPECT_NEAR(raw.uvRect().x, -0.5f, 1e-3f);
    // The RawImage outlives the scroller, so removing the scroller must put x back to 0, where it
    // started. The check comes one frame after the call.
    Engine::Destroy(&scroll);
    w.Step();
    EXPECT_EQ(raw.uvRect().x, 0);
}
