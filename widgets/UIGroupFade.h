#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine {
class CanvasGroup;
}

namespace NoxUtils {

// Fades its object's canvas group in, holds it, fades it out and says so: a timed hint or
// banner. A zero duration skips its phase. Without a canvas group it does nothing.
class UIGroupFade : public Engine::Behaviour {
public:
    float fadeIn = 0;
    float fadeWait = 2;
    float fadeOut = 0.5f;
    bool autoStart = false;
    Engine::Event<> onFadeOut; // the fade-out has ended

    void Awake() override;
    void Update() override;
    // Every frame while it fades; holding, the end of the hold.
    double NextChangeIn() const override;
    void OnCloned(const Engine::CloneMap& map) override;

    void StartFade(float fadeIn, float fadeWait, float fadeOut, bool autoStart);
    void StartFade() { isFading = true; }
    // Holds and fades out again, without a new fade-in.
    void Restart();
    // Ends the hold after one more frame and fades out.
    void FadeOut();
    bool IsFading() const { return isFading; }

private:
    void SetAlpha(float a);

    float _fadeIn = 0, _fadeWait = 0, _fadeOut = 0; // time spent in each phase
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    bool isFading = false;
};

} // namespace NoxUtils
