#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

namespace NoxUtils {

// The canned effects of PresetTween. Read from templates, so a value outside the named
// ones is possible: it plays as PunchScale.
enum class TweenType : int32_t {
    PunchScale = 0,
    PunchRotate = 1,
    FadeInOut = 2,
    FadeWave = 3,
    JellyBounce = 4,
};

// One attention effect on a single element (a punch, a fade or a jelly bounce), played
// once each time RunTween is called; a call while it plays is ignored. Templates bind
// RunTween to their own events.
class PresetTween : public Engine::Behaviour {
public:
    float duration = 0.3f;
    float power = 1;
    TweenType type = TweenType::PunchScale;

    void Start() override;
    void OnDisable() override;
    void OnCloned(const Engine::CloneMap& map) override;

    void RunTween();
    bool isTweening() const { return isTween; }

private:
    bool isTween = false;            // an effect is running
    Engine::Vector3 _scale{1, 1, 1}; // the element's resting scale
};

} // namespace NoxUtils
