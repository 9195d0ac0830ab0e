/*
 * Builds a small canvas with an overlay on top and checks that one tap reaches the listeners under
 * the finger, topmost first. The boxes are siblings drawn in the order they are created, so the
 * overlay, made last, gets the tap before the others. The listeners write what they hear to one
 * shared log, which the test compares as a whole.
 */
#include "core/ops/PassMouseEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Outlives the runtime, so a test clears it before it starts.
std::vector<std::string> g_heard;

class Listener : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public ISubmitHandler {
public:
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnSubmit(BaseEventData&) override { Note("submit"); }

private:
    void Note(const char* what) { g_heard.push_back(gameObject().name() + " " + what); }
};

GameObject& Box(const char* name, GameObject& parent, Vector2 at) {
    GameObject& g = GameObject::Create(name, &parent);
    g.transform().SetAnchoredPosition(at);
    g.transform().SetSizeDelta({200, 200});
    g.AddComponent<Image>();
    return g;
}

} // namespace

TEST(PassMouseEvent, AnOverlayPassesPressReleaseAndClickToEverythingBelow) {
    Runtime runtime;
    Input::Reset();
    g_heard.clear();
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    Box("Back", canvas, {0, 0}).AddComponent<Listener>();
    Box("Front", canvas, {50, 0}).AddComponent<Listener>();
    Box("Aside", canvas, {400, 0}).AddComponent<Listener>(); // not under the finger
    Box("Overlay", canvas, {0, 0}).AddComponent<Block::PassMouseEvent>();
    runtime.Step(1.f / 60.f);

    // At x 20 the finger is within Back (-100 to 100) and Front (-50 to 150), but left of Aside
    // (300 to 500). Press and release are queued together and handled in one step.
    Input::QueuePointer(PointerAction::Down, {20, 0});
    Input::QueuePointer(PointerAction::Up, {20, 0});
    runtime.Step(1.f / 60.f);
    // Top first: Front is drawn over Back.
    EXPECT_EQ(g_heard,
              (std::vector<std::string>{"Front down", "Back down", "Front up", "Back up", "Front submit",
                                        "Front click", "Back submit", "Back click"}));
    Input::Reset();
}
