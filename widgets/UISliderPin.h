#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class Slider;
}

namespace NoxUtils {

// Rides the end of a slider's fill every frame, along the slider's direction.
class UISliderPin : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Slider> slider;

    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override { slider.Remap(map); }
};

} // namespace NoxUtils
