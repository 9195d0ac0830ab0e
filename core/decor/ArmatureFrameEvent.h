#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class Armature;
class ParticleSystem;
} // namespace Engine

namespace Block {

// Plays a sparkle when the animated figure reaches its frame marked "Event_StartEffect" (the
// strike of a miner's pick); other frame events are ignored.
class ArmatureFrameEvent : public Engine::Behaviour {
public:
    static constexpr const char* kStartEffect = "Event_StartEffect";

    Engine::Ref<Engine::Armature> armatureComponent; // template
    Engine::Ref<Engine::ParticleSystem> gemEffect;   // template

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    int m_token = 0;
    Engine::Ref<Engine::Armature> m_listened; // the figure the listener was added to
};

} // namespace Block
