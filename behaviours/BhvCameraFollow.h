#pragma once
#include "engine/async/Calls.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace Engine {
class RectTransform;
}

namespace NoxUtils {

// Follows a target from an offset that turns with the target's heading, easing its
// position and heading after it once every frame, after all updates.
class BhvCameraFollow : public Engine::Behaviour {
public:
    bool followAtStart = true;
    Engine::Vector3 pinOffset;       // from the target, in the target's heading
    Engine::Vector3 defaultRotation; // the pitch and roll kept while following
    Engine::Ref<Engine::RectTransform> followTarget;
    bool isLookAt = false; // face the target instead of taking its heading
    float followLerpSpeed = 2;

    void Start() override;
    void LateUpdate() override;
    // Every frame while it follows.
    double NextChangeIn() const override { return isFollow && followTarget ? 0 : kNever; }
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

    // The offset argument is not used: the offset stays pinOffset.
    void Follow(Engine::RectTransform* target, Engine::Vector3 offset = {});
    void UnFollow();
    void ForceSetPostion();
    // Faces the target for `t` seconds.
    void SetLookAtDelay(float t);
    // Follows five times as fast for `t` seconds.
    void SetRotateSpeedUp(float t);
    bool following() const { return isFollow; }

private:
    Engine::Vector3 DesiredPosition() const;

    float followLerpSpeedPlus = 1;
    bool isFollow = false;
    Engine::CallHandle m_lookAtCall = 0;
    Engine::CallHandle m_speedUpCall = 0;
};

} // namespace NoxUtils
