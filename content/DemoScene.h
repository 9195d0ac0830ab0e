#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventHandlers.h"

namespace Engine {
class SceneManager;
class Text;
} // namespace Engine

namespace Content {

// The engine's demo scene: a canvas with a background, a title, buttons (one with a
// Chinese label) that count taps into the preference store, a square to drag and a hint.
// The app opens it until the game's own first scene is registered.
inline constexpr const char* kDemoSceneName = "Demo";

void RegisterDemoScene(Engine::SceneManager& scenes);

// Counts the taps on the demo's buttons and shows the count; the count lives in the
// preference store under "DemoTaps", so it carries over from run to run.
class DemoCounter : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Text> m_Label; // shows the count

    void Awake() override;
    void Add(int taps);
    void ResetCount();
    int count() const { return m_Count; }

private:
    void Show();
    int m_Count = 0;
};

// A square that follows the pointer while dragged, keeping the spot where it was grabbed
// under the finger, and grows a little while held.
class DemoDraggable : public Engine::Behaviour,
                      public Engine::IBeginDragHandler,
                      public Engine::IDragHandler,
                      public Engine::IEndDragHandler {
public:
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

private:
    Engine::Vector2 m_GrabOffset; // from the pointer to the square's pivot, in canvas units
};

} // namespace Content
