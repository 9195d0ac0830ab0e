#pragma once
#include "behaviours/SineBase.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace Engine {
class Graphic;
}

namespace NoxUtils {

// Breathes the colour of the UI graphic on its object between currentColor (at the wave's
// −1) and targetColor (at its 1).
class UISineColor : public SineBase {
public:
    Engine::Color targetColor{1, 0, 0, 1};
    Engine::Color currentColor = Engine::Color::white();
    Engine::Ref<Engine::Graphic> graphic; // taken from its object when it is created

    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override { graphic.Remap(map); }

protected:
    void AfterInit() override;
    void UpdateFromPhase(float v) override;
};

} // namespace NoxUtils
