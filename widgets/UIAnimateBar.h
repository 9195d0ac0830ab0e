#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class RawImage;
}

namespace NoxUtils {

// A bar of a scrolling picture: its fill crops the picture rather than squeezing it, and the
// picture slides along by m_speed every frame.
class UIAnimateBar : public Engine::Behaviour {
public:
    void Awake() override { Init(); }
    void Update() override;
    double NextChangeIn() const override { return m_barUI && m_speed != 0 ? 0 : kNever; }
    void OnCloned(const Engine::CloneMap& map) override;

    // Remembers the picture's width; once.
    void Init();
    float FillAmount() const { return m_fillAmount; }
    // Clamped to [0, 1].
    void SetFillAmount(float value);

    // Settings a template makes.
    void SetBar(Engine::RawImage* bar) { m_barUI = bar; }
    void SetSpeed(float perFrame) { m_speed = perFrame; }

private:
    void Apply();

    Engine::Ref<Engine::RawImage> m_barUI;
    float m_speed = 0; // texture widths per frame, not per second
    float m_fillAmount = 0;
    float m_initUvRectWidth = 1;
    bool m_isInit = false;
};

} // namespace NoxUtils
