#pragma once
#include <cstdint>
#include <functional>

#include "engine/async/Calls.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "framework/ui/IUIPopAnimator.h"

namespace Engine {
class CanvasGroup;
class Image;
} // namespace Engine

namespace NoxUtils {

// The kinds of motion of a window's panel. Read from templates, so a value outside the
// named ones is possible: it moves like NONE.
enum class ANIMATE_STATE : int32_t {
    NONE = 0,
    FADE = 1,
    SCALE = 2,
    SPREAD = 3,
    ROTATE_X = 4,
    ROTATE_Y = 5,
    ROTATE_Z = 6,
    MOVE_UP = 7,
    MOVE_DOWN = 8,
    MOVE_RIGHT = 9,
    MOVE_LEFT = 10,
};

// The opening and closing motion of a window: the backdrop dims in, the whole window
// fades in through its canvas group, and the content panel scales, spreads, turns or
// slides into place; closing runs the reverse and then hides or destroys the window.
// Every tween it starts carries the window's object as its id, so they all go with it.
class UIPopAnimate : public Engine::Behaviour, public IUIPopAnimator {
public:
    Engine::Ref<Engine::Image> darkImage;    // the backdrop dimmer, optional
    Engine::Ref<Engine::GameObject> content; // the panel that moves
    bool isAutoStartAnimate = true;          // open when first activated
    ANIMATE_STATE animatePopIn = ANIMATE_STATE::SCALE;
    Engine::Ease easePopIn = Engine::Ease::InOutBack;
    float speedPopIn = 0.5f;      // seconds of the opening motion and of the backdrop fade
    float alphaSpeedPopIn = 0.5f; // seconds of the window's fade in
    float easeValuePopIn = 0.3f;  // how far the opening motion reaches
    bool isAutoEndAnimate = true; // close by itself delayEndTime after opening
    ANIMATE_STATE animatePopOut = ANIMATE_STATE::SCALE;
    Engine::Ease easePopOut = Engine::Ease::InOutBack;
    float speedPopOut = 0.5f; // seconds of the closing motion and of the window's fade out
    float easeValuePopOut = 0.3f;
    float delayStartTime = 0; // delay of the opening at the first activation
    float delayEndTime = 0.5f;
    bool isFadeOutDestroy = true;                 // destroy the window once closed
    bool isFadeOutDisable = false;                // hide the window once closed (before isFadeOutDestroy)
    Engine::Ref<Engine::CanvasGroup> canvasGroup; // found or added when it wakes

    // How long after the closing motion a destroyed window goes.
    static constexpr float kDestroyDelay = 0.1f;

    void Awake() override;
    void OnDestroy() override;
    // A copy takes the settings; the motions running on the original stay with it.
    void OnCloned(const Engine::CloneMap& map) override;

    void PopStart() { OnPlayAnimationIn(); }
    void PopEnd() { OnPlayAnimationOut(); }
    // Closes and runs `callback` once the window has gone (or been hidden).
    void PopEnd(std::function<void()> callback);

    void OnPlayAnimationIn() override;
    void OnPlayAnimationOut() override;

private:
    void DimBackdrop(float duration);

    std::function<void()> callbackAction;
    float m_darkAlpha = 0;             // the backdrop's full dimness, while it fades in
    Engine::TweenHandle m_darkFade;    // the backdrop's fade in
    Engine::TweenHandle m_alphaTween;  // the window's fade
    Engine::TweenHandle m_motion;      // the panel's motion
    Engine::CallHandle m_autoCall = 0; // the delayed opening or closing
};

} // namespace NoxUtils
