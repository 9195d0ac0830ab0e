#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Text;
} // namespace Engine

namespace Block {

// The floating one-line tip every feature uses for short messages. Each time it shows, its
// backdrop rises for 2 s; at the top the remembered callback runs and the tip hides itself.
class UiGameStateTips : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Text> tipsText;
    std::function<void()> callback;        // run when the tip ends
    Engine::Ref<Engine::RectTransform> bg; // the part that rises

    static constexpr float kRiseTime = 2.0f;
    static constexpr float kStartY = 172.0f;
    static constexpr float kEndY = 323.0f;

    // Shows `msg`, remembers `call` and plays the sound `mouseStr` (none for an empty name).
    // While a tip is rising, only its text and callback change.
    void ShowTips(const std::string& msg, std::function<void()> call, const std::string& mouseStr);

    // The text shown while the tip is visible, else empty.
    bool IsShowing() const;
    std::string ShownText() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Arrived();
    Engine::TweenHandle m_rise;
};

} // namespace Block
