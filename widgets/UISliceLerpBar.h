#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace Engine {
class Image;
}

namespace NoxUtils {

class UISlicedProgressBar;

// The trail bar of UIAmountLerpBar made of two width-sized sliced bars.
class UISliceLerpBar : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> mBgBar;
    Engine::Ref<UISlicedProgressBar> mBar1; // the trail
    Engine::Ref<UISlicedProgressBar> mBar2; // the main bar
    Engine::Color decreaseColor = Engine::Color::white();
    Engine::Color increseColor = Engine::Color::white();
    Engine::Color baseColor = Engine::Color::white();
    bool startFillAnimate = false;
    float progress = 1;
    float lerpSpeed = 2;

    void Awake() override;
    void Update() override;
    // Every frame while the trail catches up.
    double NextChangeIn() const override;
    void OnCloned(const Engine::CloneMap& map) override;

    void ForceSetProgress(float v);
    float shownProgress() const { return _progress; }

private:
    Engine::Ref<Engine::Image> mImageBar1, mImageBar2; // the bars' pictures, taken at creation
    float _progress = 0;
};

} // namespace NoxUtils
