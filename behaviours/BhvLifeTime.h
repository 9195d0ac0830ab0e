#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace NoxUtils {

// Ends its object after a lifetime: destroys it, or hides it ready to live again when it
// is shown once more.
class BhvLifeTime : public Engine::Behaviour {
public:
    enum class DestoryMode : int32_t { Destory = 0, Hide = 1 };

    float lifeTime = 1;    // seconds left
    float lifeTimeMax = 1; // the full lifetime
    Engine::Event<> onLifeTimeEnd;
    DestoryMode destoryMode = DestoryMode::Destory;

    void Start() override { lifeTime = lifeTimeMax; }
    void Update() override;
    // The end of the lifetime.
    double NextChangeIn() const override;
    void ResetLifeTime() { lifeTime = lifeTimeMax; }
};

} // namespace NoxUtils
