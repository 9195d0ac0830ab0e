#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

namespace Engine {
class Image;
class Sprite;
} // namespace Engine

namespace NoxUtils {

// A switch that moves its handle through saved states, one step per click, wrapping around.
// The mark shows for every state but the first.
class UIToggle : public Engine::Behaviour, public Engine::IPointerClickHandler {
public:
    struct HandleState {
        Engine::Color color;
        std::shared_ptr<Engine::Sprite> sprite;
        Engine::Vector3 position; // the handle's local position
    };

    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::Image> mark;
    Engine::Ref<Engine::Image> handle;
    std::vector<HandleState> handleStates;
    std::function<void(int)> onToggle; // called with the new index after each click
    int _index = 0;

    // Raised on each click, before onToggle; the template adds its listeners here.
    Engine::UIEvent<>& onEventToggle() { return m_OnEventToggle; }

    int index() const { return _index; }
    // Clamped to the states and applied.
    void SetIndex(int value);
    // Appends the handle's current sprite and local position as a new state (colour zero).
    void SaveHandleState();

    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::UIEvent<> m_OnEventToggle;
};

} // namespace NoxUtils
