#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace Engine {
class RawImage;
}

namespace NoxUtils {

// Scrolls the picture of its object's raw image by `velocity` (picture sizes a second); the
// picture's placement is given back when the component goes.
class UIScrollImage : public Engine::Behaviour {
public:
    Engine::Vector2 velocity;
    Engine::Vector2 offset;

    void Awake() override;
    void Update() override;
    double NextChangeIn() const override { return velocity == Engine::Vector2{} ? kNever : 0; }
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override { image.Remap(map); }

private:
    Engine::Ref<Engine::RawImage> image;
    Engine::Rect m_original; // the picture's placement before scrolling
};

} // namespace NoxUtils
