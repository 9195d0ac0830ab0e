#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class RectTransform;
}

namespace Block {

// Fits the camera on its object and the background to a screen whose shape is not the design's:
// with r the screen's height-to-width ratio over the design's, the camera's orthographic size
// and the background's scale are multiplied by r, so a taller screen shows more height and the
// background grows with it.
class CameraControl : public Engine::Behaviour {
public:
    float width = 1080;                        // template: the design's reference resolution
    float height = 1920;                       // template
    Engine::Ref<Engine::RectTransform> gameBG; // template: the background picture

    // The ratio of `screenWidth` × `screenHeight` to the reference; 1 for a degenerate size.
    float FitRatio(int screenWidth, int screenHeight) const;

    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Block
