#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

class BhvEasyPool;

namespace Engine {
class GameObject;
}

namespace NoxUtils {

// The reward-collection effect: icons from the pool on its object are released one after
// another at a start point, burst out, drop or simply appear, then fly (straight or in a jump)
// to a target, shrink away there and go back to the pool, with the scale they had when taken.
class UIImageFlyTo : public Engine::Behaviour {
public:
    enum class SpawnType : int32_t {
        Liner = 0,   // appear in place
        Explode = 1, // burst out on a full circle
        Drop = 2,    // fall out on a quarter circle with a bounce
    };
    enum class MoveType : int32_t {
        Liner = 0,  // a straight move
        JumpTo = 1, // a jump arc
    };
    using EmitCallback = std::function<void(Engine::GameObject& icon, int index, int count)>;

    Engine::Ref<Engine::GameObject> targetObject; // where Emit(count, duration) sends the icons
    int emitCount = 10;                           // icons when a call passes 0
    float emitTime = 0.05f;                       // seconds between two icons
    float duration = 1;                           // flight seconds when a call passes 0
    float moveDelayTime = 0.3f;                   // pause between the spawn motion and the flight
    float radiusMin = 80;
    float radiusMax = 100;
    bool burstMode = true; // declared for templates; not read
    EmitCallback onParticleEmit;
    SpawnType spawnType = SpawnType::Liner;
    MoveType moveType = MoveType::JumpTo;

    // How long an icon takes to shrink away.
    static constexpr float kShrinkTime = 0.3f;

    void Awake() override;
    void OnDisable() override;
    void OnCloned(const Engine::CloneMap& map) override;

    // From the component's own position to targetObject's.
    void Emit(int count, float duration);
    // From the current start position to `endPos`.
    void Emit(Engine::Vector3 endPos, int count, float duration);
    // Also makes the callback, the positions and a count and time that are not 0 the new settings.
    void Emit(Engine::Vector3 startPos, Engine::Vector3 endPos, int count, float duration,
              EmitCallback callback);

private:
    struct Pending {
        Engine::Ref<Engine::GameObject> icon;
        Engine::Vector3 restScale;
    };
    Engine::Coroutine Emission(int count, float duration);
    void Launch(Engine::GameObject& icon, Engine::Vector3 restScale, int index, int count, float duration);
    void Return(Engine::GameObject& icon, Engine::Vector3 restScale);

    Engine::Ref<BhvEasyPool> bhvEasyPool;
    Engine::Vector3 startPosition;
    Engine::Vector3 targetPosition;
    std::vector<Pending> m_pending; // taken by an emission and not flying yet
};

} // namespace NoxUtils
