#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace Engine {
class Image;
}

namespace NoxUtils {

// A filled bar with a trail: the main bar shows the new value at once when it falls and the
// trail, in damageColor, eases down after it; when it rises the trail, in healColor, jumps
// ahead and the main bar eases up after it.
class UIAmountLerpBar : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> mBgBar;
    Engine::Ref<Engine::Image> mColorBar1; // the trail
    Engine::Ref<Engine::Image> mColorBar2; // the main bar
    Engine::Color damageColor = Engine::Color::white();
    Engine::Color healColor = Engine::Color::white();
    Engine::Color baseColor = Engine::Color::white();
    bool startFillAnimate = false; // fill up from nothing at the start
    float progress = 1;            // the value to show; writing it starts the trail
    float lerpSpeed = 2;

    void Awake() override;
    void Update() override;
    // Every frame while the trail catches up.
    double NextChangeIn() const override;
    void OnCloned(const Engine::CloneMap& map) override;

    // Both bars show `v` at once.
    void ForceSetProgress(float v);
    float shownProgress() const { return _progress; }

private:
    float _progress = 0; // the lagging value
};

} // namespace NoxUtils
