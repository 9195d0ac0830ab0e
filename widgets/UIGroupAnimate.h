#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"

namespace Engine {
class RectTransform;
}

namespace NoxUtils {

// Animates the direct children of its object in and out one after another: each child
// fades, slides or scales into the pose it had the first time it was animated, a fixed
// step after the one before; the exit moves them out again, the last child first. Every
// tween carries the object as its id, so a new entrance or exit takes over from the last.
class UIGroupAnimate : public Engine::Behaviour {
public:
    enum class AnimateType : int32_t {
        Fade = 0,
        MoveCenterHorizontal = 1, // in from the sides towards the centre
        MoveCenterVertical = 2,   // out from the centre
        Scale = 3,
        MoveBottomToTop = 4, // up from 400 below, fading in
    };
    struct CacheState {
        Engine::Vector3 localPosition;
        Engine::Vector3 localAngles;
        Engine::Vector3 localScale;
        float alpha = 0; // not used
    };

    AnimateType animateType = AnimateType::Fade;
    bool isAutoStartAnimate = true;
    float speedPopIn = 0.5f;
    Engine::Ease easePopIn = Engine::Ease::OutSine;
    float easeValuePopIn = 1; // how far the entrance starts
    float speedPopOut = 0.5f;
    Engine::Ease easePopOut = Engine::Ease::OutSine;
    float easeValuePopOut = 1;
    float offsetDelayTime = 0.1f; // seconds from one child to the next
    float delayTime = 0;          // seconds before the first child

    void Start() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

    void PopStart();
    void PopEnd();
    void AnimateEnter(Engine::RectTransform& parent, AnimateType type, Engine::Ease ease, float power,
                      float speed, float delay, float offsetDelay);
    void AnimateExit(Engine::RectTransform& parent, AnimateType type, Engine::Ease ease, float power,
                     float speed, float delay, float offsetDelay);

private:
    void CacheChildren();
    CacheState Cached(const Engine::RectTransform& child) const;

    std::unordered_map<std::string, CacheState> _cacheDic; // by the child's instance id
};

} // namespace NoxUtils
