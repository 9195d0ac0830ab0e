#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace Engine {
class Slider;
}

namespace NoxUtils {

// Rides the end of a slider's fill every frame, along the slider's direction.
class UISliderPin : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Slider> slider;

    void Update() override;
    // At once when the slider's fill has moved its end away from the pin.
    double NextChangeIn() const override;
    void OnCloned(const Engine::CloneMap& map) override { slider.Remap(map); }

private:
    // Where the pin belongs; false without a slider or a fill.
    bool PinPosition(Engine::Vector3& out) const;
};

} // namespace NoxUtils
