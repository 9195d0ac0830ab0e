#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace Engine {
class GameObject;
class RectTransform;
} // namespace Engine

namespace NoxUtils {

// Homes in on a target like a missile: every frame it turns its heading (its up axis in 2D
// mode, else its forward axis) part of the way towards the target, faster the closer it
// gets, and moves along it at a speed that grows up to maxSpeed. Within 0.5 of the target
// it stops and calls onHitTarget. A target that is hidden or destroyed is dropped: the
// tracking stops and onCancelTarget is called.
class BhvTrackTo : public Engine::Behaviour {
public:
    float speed = 30;
    float maxSpeed = 30;
    float accel = 1;
    float radian = 1; // turning rate
    std::function<void()> onHitTarget;
    std::function<void()> onCancelTarget;
    bool mode2d = false;
    Engine::Vector3 targetPosition;

    static constexpr float kHitRange = 0.5f;

    void Track(Engine::GameObject* obj, float speed, float radian);
    void Track(Engine::GameObject* obj);
    void Track(Engine::RectTransform* target);
    // Heads for a fixed point until it gets there.
    void Track(Engine::Vector3 position);
    void Stop();
    bool IsTracking() const { return isTracking; }

    void Update() override;
    double NextChangeIn() const override { return isTracking ? 0 : kNever; }
    void OnCloned(const Engine::CloneMap& map) override { target.Remap(map); }

private:
    void Step();

    Engine::Ref<Engine::RectTransform> target;
    bool m_toPoint = false; // tracking a bare position, which no target can cancel
    bool isTracking = false;
};

} // namespace NoxUtils
