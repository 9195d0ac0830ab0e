#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class Text;
} // namespace Engine

namespace NoxUtils {

// A number between min and max with a minus and a plus button beside the field that shows it.
// Typed text reaches it through OnEditCounter.
class UIInputCounter : public Engine::Behaviour {
public:
    int min = 0;
    int max = 9999;
    Engine::Ref<Engine::Text> numberField;
    Engine::Ref<Engine::Button> buttonLeft;  // minus
    Engine::Ref<Engine::Button> buttonRight; // plus
    Engine::Event<int> onCounterChange;

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

    int counter() const { return _counter; }
    // A new value is shown and announced.
    void SetCounter(int value);
    void AddCount();
    void SubCount();
    // The edited text as a whole number (0 when it is not one), kept within [min, max].
    void OnEditCounter(const std::string& text);

private:
    void Show();

    int _counter = 0;
    int m_leftToken = 0, m_rightToken = 0;
};

} // namespace NoxUtils
