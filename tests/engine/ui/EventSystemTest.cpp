/*
 * Feeds pointer and touch input to the event system and checks which objects hear which events,
 * and in what order. Small recorder behaviours implement the handler interfaces and write
 * "object:event" entries through Note into one shared log. Log returns the entries and empties it,
 * so each comparison covers just what happened since the one before. Down, Move and Up take effect
 * when Step runs a frame, and several of them may be handled in one frame, in the order given.
 */
#include "UiWorld.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
using namespace UiTest;

// Shared by the recorders of every test here, so it outlives each test's world and the fixture has
// to clear it.
std::vector<std::string> g_log;

// Reading empties the log, so a second call in the same check would return an empty string.
std::string Log() {
    std::string out;
    for (auto& e : g_log) out += (out.empty() ? "" : " ") + e;
    g_log.clear();
    return out;
}

// Entries carry the object's name and not the recorder's type, so two recorders on one object show
// up under the same prefix.
void Note(const Component& c, const char* what) {
    g_log.push_back(c.gameObject().name() + ":" + what);
}

class PressRecorder : public Behaviour,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
public:
    void OnPointerDown(PointerEventData&) override { Note(*this, "down"); }
    void OnPointerUp(PointerEventData&) override { Note(*this, "up"); }
    void OnPointerClick(PointerEventData&) override { Note(*this, "click"); }
};

class DragRecorder : public Behaviour,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    void OnInitializePotentialDrag(PointerEventData&) override { Note(*this, "init"); }
    void OnBeginDrag(PointerEventData& e) override {
        Note(*this, "begin");
        beginAt = e.position;
        pressAt = e.pressPosition;
    }
    void OnDrag(PointerEventData& e) override {
        Note(*this, "drag");
        lastDelta = e.delta;
    }
    void OnEndDrag(PointerEventData&) override { Note(*this, "end"); }
    Vector2 beginAt, pressAt, lastDelta;
};

class HoverRecorder : public Behaviour, public IPointerEnterHandler, public IPointerExitHandler {
public:
    void OnPointerEnter(PointerEventData&) override { Note(*this, "enter"); }
    void OnPointerExit(PointerEventData&) override { Note(*this, "exit"); }
};

// Destroys its own object from inside the event being delivered, while the event system is still
// busy with that press.
class DestroyOnDown : public Behaviour, public IPointerDownHandler {
public:
    void OnPointerDown(PointerEventData&) override { Destroy(gameObject()); }
};

class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    UiWorld w;
};

TEST_F(EventSystemTest, DragGoesToTheNearestDragHandlerAndEndsThePressOfAnother) {
    GameObject& canvas = w.MakeCanvas("C");
    // Only the square has a graphic to hit. Events climb from it to the nearest ancestor with a
    // fitting handler, so the press goes to piece and the drag to board.
    GameObject& board = w.Empty("board", canvas, {0, 0}, {600, 600});
    board.AddComponent<DragRecorder>();
    GameObject& piece = w.Empty("piece", board);
    piece.AddComponent<PressRecorder>();
    w.Box("square", piece, {0, 0}, {100, 100});

    w.Down({10, 10});
    w.Step();
    EXPECT_EQ(Log(), "piece:down board:init");
    w.Move({15, 10}); // under the 10-unit threshold
    w.Step();
    EXPECT_EQ(Log(), "");
    // 20 units from the press, which starts the drag. The drag belongs to a different object than
    // the press, so piece gets its up before the first drag event and can no longer be clicked.
    w.Move({30, 10});
    w.Move({200, 10}); // off the square: the drag stays with the board
    w.Step();
    EXPECT_EQ(Log(), "board:begin piece:up board:drag board:drag");
    auto& drag = *board.GetComponent<DragRecorder>();
    EXPECT_EQ(drag.pressAt, Vector2(10, 10));
    EXPECT_EQ(drag.beginAt, Vector2(30, 10));
    // Measured from the previous move, 200 - 30, and not from the press.
    EXPECT_EQ(drag.lastDelta, Vector2(170, 0));
    w.Up({10, 10}); // back over the piece, but its press already ended: no click
    w.Step();
    EXPECT_EQ(Log(), "board:end");
}

TEST_F(EventSystemTest, AnObjectThatTakesPressAndDragGetsUpClickThenEndDrag) {
    GameObject& canvas = w.MakeCanvas("C");
    GameObject& piece = w.Box("piece", canvas, {0, 0}, {300, 300});
    piece.AddComponent<PressRecorder>();
    piece.AddComponent<DragRecorder>();
    w.Down({0, 0});
    w.Move({40, 0});
    w.Up({40, 0});
    w.Step();
    // Here the press and the drag have the same owner, so beginning the drag does not end the
    // press. The release at x = 40 is still inside the 300-wide box, hence a click, and the end of
    // the drag comes last.
    EXPECT_EQ(Log(), "piece:down piece:init piece:begin piece:drag piece:up piece:click piece:end");
}

TEST_F(EventSystemTest, ClickNeedsTheReleaseOverTheObjectThatTookThePress) {
    GameObject& canvas = w.MakeCanvas("C");
    GameObject& a = w.Empty("a", canvas, {-200, 0});
    // The recorder sits on a parent without a graphic. Its two halves meet at x = -200 and report
    // to it, so pressing one at -220 and releasing on the other at -180 still counts as a click.
    a.AddComponent<PressRecorder>();
    w.Box("aLeft", a, {-25, 0}, {50, 100});
    w.Box("aRight", a, {25, 0}, {50, 100});
    w.Box("b", canvas, {200, 0}).AddComponent<PressRecorder>();

    struct Case {
        Vector2 down, up;
        const char* log;
    };
    for (auto c : {Case{{-200, 0}, {-200, 0}, "a:down a:up a:click"},
                   Case{{-220, 0}, {-180, 0}, "a:down a:up a:click"}, // another child of the same handler
                   Case{{-200, 0}, {200, 0}, "a:down a:up"},          // released over b: b hears nothing
                   Case{{-200, 0}, {0, 500}, "a:down a:up"},          // released over nothing
                   Case{{0, 500}, {-200, 0}, ""}}) {                  // pressed on nothing
        w.Down(c.down);
        w.Up(c.up);
        w.Step();
        EXPECT_EQ(Log(), c.log) << c.down.x << "," << c.down.y << " -> " << c.up.x << "," << c.up.y;
    }
}

TEST_F(EventSystemTest, TheDragThresholdIsConfigurable) {
    GameObject& canvas = w.MakeCanvas("C");
    w.Box("thing", canvas, {0, 0}, {400, 400}).AddComponent<DragRecorder>();
    // The move to 25 would already start a drag at the default of 10; with 30 it takes the move to
    // 31.
    EventSystem::Instance().SetPixelDragThreshold(30);
    w.Down({0, 0});
    w.Move({0, 25});
    w.Step();
    EXPECT_EQ(Log(), "thing:init");
    w.Move({0, 31});
    w.Step();
    EXPECT_EQ(Log(), "thing:begin thing:drag");
}

TEST_F(EventSystemTest, EnterAndExitFollowThePointerUpTheTree) {
    GameObject& canvas = w.MakeCanvas("C");
    GameObject& panel = w.Box("panel", canvas, {0, 0}, {400, 200});
    panel.AddComponent<HoverRecorder>();
    // Entering this box also enters the panel around it, child first. Going across to the other
    // box leaves the panel quiet, because the pointer stays within it; it hears its exit when the
    // pointer leaves the whole tree.
    w.Box("left", panel, {-100, 0}, {100, 100}).AddComponent<HoverRecorder>();
    w.Box("right", panel, {100, 0}, {100, 100}).AddComponent<HoverRecorder>();
    w.Move({-100, 0});
    w.Step();
    EXPECT_EQ(Log(), "left:enter panel:enter");
    w.Move({100, 0});
    w.Step();
    EXPECT_EQ(Log(), "left:exit right:enter");
    w.Move({0, 500});
    w.Step();
    EXPECT_EQ(Log(), "right:exit panel:exit");
}

TEST_F(EventSystemTest, WithMultiTouchOffOnlyTheFirstFingerCounts) {
    GameObject& canvas = w.MakeCanvas("C");
    w.Box("a", canvas, {-200, 0}).AddComponent<PressRecorder>();
    w.Box("b", canvas, {200, 0}).AddComponent<PressRecorder>();

    // The second finger is dropped altogether: it raises no events, is not counted as a touch, and
    // its release does not end the first finger's press.
    Input::SetMultiTouchEnabled(false);
    w.Down({-200, 0}, 0);
    w.Down({200, 0}, 1);
    w.Step();
    EXPECT_EQ(Log(), "a:down");
    EXPECT_EQ(Input::touchCount(), 1);
    w.Up({200, 0}, 1);
    w.Up({-200, 0}, 0);
    w.Step();
    EXPECT_EQ(Log(), "a:up a:click");
    EXPECT_EQ(Input::touchCount(), 0);
    // Once the first finger is up, the next one to go down is heard.
    w.Down({200, 0}, 3);
    w.Up({200, 0}, 3);
    w.Step();
    EXPECT_EQ(Log(), "b:down b:up b:click");

    Input::SetMultiTouchEnabled(true);
    w.Down({-200, 0}, 0);
    w.Down({200, 0}, 1);
    w.Step();
    EXPECT_EQ(Log(), "a:down b:down");
    EXPECT_EQ(Input::touchCount(), 2);
}

TEST_F(EventSystemTest, AQueuedTapAtAButtonsCentreClicksItOnTheNextFrame) {
    GameObject& root = w.MakeCanvas("C");
    // Offsets, a half scale and a canvas with its own sorting lie between the root and the button.
    // With centred anchors and pivots the button ends up at 120 + 0.5 × (80 - 60) = 130 across and
    // -300 + 0.5 × (40 + 30) = -265 up.
    GameObject& window = w.Empty("window", root, {120, -300});
    window.transform().SetLocalScale({0.5f, 0.5f, 1});
    GameObject& nested = w.Empty("nested", window, {80, 40}, {400, 400});
    Canvas& own = nested.AddComponent<Canvas>();
    own.SetOverrideSorting(true);
    own.SetSortingLayerName("PopUp");
    GameObject& go = w.Box("BtnPlayGame", nested, {-60, 30}, {160, 80});
    Button& button = go.AddComponent<Button>();
    int clicks = 0;
    button.onClick().Add([&] { ++clicks; });

    Vector3 corners[4];
    go.transform().GetWorldCorners(corners);
    // Corners 0 and 2 are diagonally opposite, so their midpoint is the centre whatever the scale
    // above the button.
    Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    w.Tap(centre);
    EXPECT_EQ(clicks, 1);

    button.SetInteractable(false);
    w.Tap(centre);
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(true);
    // The group sits above the nested canvas, and its setting must reach the button through it
    // even though that canvas sorts on its own.
    window.AddComponent<CanvasGroup>().SetInteractable(false);
    w.Tap(centre);
    EXPECT_EQ(clicks, 1);
    window.GetComponent<CanvasGroup>()->SetInteractable(true);
    w.Tap(centre);
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, AHandlerMayDestroyWhatIsBeingPressed) {
    GameObject& canvas = w.MakeCanvas("C");
    GameObject& go = w.Box("once", canvas);
    go.AddComponent<DestroyOnDown>();
    go.AddComponent<DragRecorder>();
    // The object survives until the press has been fully handled, so its drag recorder still hears
    // init. By the end of the frame it is gone from the canvas.
    w.Down({0, 0});
    w.Step();
    EXPECT_EQ(Log(), "once:init");
    EXPECT_EQ(canvas.childCount(), 0u);
    // The press and the drag now point at nothing; the rest of the gesture goes nowhere.
    w.Move({50, 0});
    w.Up({50, 0});
    w.Step();
    EXPECT_EQ(Log(), "");
    // Stops the test here if there is no pointer data, because the next line dereferences it.
    ASSERT_NE(EventSystem::Instance().pointerData(0), nullptr);
    EXPECT_FALSE(EventSystem::Instance().pointerData(0)->pointerDrag);
}

// An overlay that must not swallow presses hands them on to everything under it, the
// way the game's pass-through component does.
class PassThrough : public Behaviour, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData& e) override {
        Note(*this, "click");
        for (auto& hit : EventSystem::Instance().RaycastAll(e.position)) {
            // Without this skip the click would be handed back to this same object, whose handler
            // would run the raycast again without end.
            if (hit.gameObject.Get() == &gameObject()) continue;
            ExecuteEvents::Execute(hit.gameObject.Get(), e, &ISubmitHandler::OnSubmit);
            ExecuteEvents::Execute(hit.gameObject.Get(), e, &IPointerClickHandler::OnPointerClick);
        }
    }
};

TEST_F(EventSystemTest, EventsCanBeHandedOnToEverythingUnderThePointer) {
    GameObject& canvas = w.MakeCanvas("C");
    GameObject& below = w.Box("below", canvas);
    int clicks = 0;
    below.AddComponent<Button>().onClick().Add([&] { ++clicks; });
    // The PopUp layer puts the overlay above the default one, so the glass takes the tap first and
    // the button hears it only through the glass.
    GameObject& overlay = w.MakeCanvas("Overlay", "PopUp");
    w.Box("glass", overlay, {0, 0}, {1080, 1920}).AddComponent<PassThrough>();
    w.Tap({0, 0});
    EXPECT_EQ(Log(), "glass:click");
    EXPECT_EQ(clicks, 2); // once as a submit, once as a click
}

TEST_F(EventSystemTest, KnowsWhetherThePointerIsOverTheInterface) {
    GameObject& canvas = w.MakeCanvas("C");
    w.Box("thing", canvas);
    EventSystem& es = EventSystem::Instance();
    // The box lies under the centre from the start, but no pointer event has been handled yet, so
    // the answer is still no.
    EXPECT_FALSE(es.IsPointerOverGameObject());
    w.Move({0, 0});
    w.Step();
    EXPECT_TRUE(es.IsPointerOverGameObject());
    w.Move({300, 0});
    w.Step();
    EXPECT_FALSE(es.IsPointerOverGameObject());
    EXPECT_EQ(Input::pointerPosition(), Vector2(300, 0));
}

} // namespace
