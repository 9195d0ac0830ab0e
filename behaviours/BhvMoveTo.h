#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace Engine {
class GameObject;
}

namespace NoxUtils {

// Moves its object to a point or another object at a speed that grows by `acceleration`
// up to `speedMax`, optionally facing where it goes, and tells onFinishEvents on arrival.
// A target object that is destroyed stops the move where it is.
class BhvMoveTo : public Engine::Behaviour {
public:
    Engine::Ref<Engine::GameObject> targetObject; // followed when set
    bool activeAtStart = false;
    float speed = 1;
    float speedMax = 1;
    float acceleration = 0;
    bool isRotateToTarget = true;
    bool followForever = false; // keeps following once there, telling the arrival every frame
    Engine::Event<> onFinishEvents;

    void Start() override;
    void Update() override;
    // Every frame while it moves.
    double NextChangeIn() const override { return _isRunning ? 0 : kNever; }
    void OnCloned(const Engine::CloneMap& map) override { targetObject.Remap(map); }

    void MoveTo(Engine::Vector3 position);
    void MoveToObject(Engine::GameObject* obj);
    void Stop() { _isRunning = false; }
    void setSpeed(float speed, float speedMax, float accel);
    void OnComplete() { onFinishEvents.Invoke(); }
    bool isRunning() const { return _isRunning; }

private:
    Engine::Vector3 targetPos;
    bool _isRunning = false;
    bool m_followsObject = false; // the run was given an object, not a point
    float closeLimitRange = 0.1f;
};

} // namespace NoxUtils
