#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Engine {
class ParticleSystem;
} // namespace Engine

namespace Block {

// The banner that sweeps across the screen when the score passes the best score: the
// backdrop slides in, the new-best icon fades in after it, both leave to the right.
class UiNewGameScoreAnim : public Engine::Behaviour {
public:
    Engine::Ref<Engine::GameObject> mask;    // the backdrop
    Engine::Ref<Engine::GameObject> newIcon; // carries a canvas group
    Engine::Ref<Engine::ParticleSystem> effect1;
    Engine::Ref<Engine::ParticleSystem> effect2;

    // Plays the banner; `callback` (may be empty) runs once it has left, then the window hides.
    void Open(std::function<void()> callback);

    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Block
