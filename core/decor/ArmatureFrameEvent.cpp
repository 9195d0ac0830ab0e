/*
 * Adds a frame listener to the figure in Awake and removes it in OnDestroy, using the token and
 * the figure remembered from the adding.
 */
#include "core/decor/ArmatureFrameEvent.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/skeletal/Armature.h"

namespace Block {

void ArmatureFrameEvent::Awake() {
    Engine::Armature* figure = armatureComponent.Get();
    if (!figure) return;
    Engine::Ref<ArmatureFrameEvent> self(this);
    m_token =
        figure->AddEventListener(Engine::ArmatureEvent::kFrameEvent, [self](const Engine::ArmatureEvent& e) {
            if (!self || e.name != kStartEffect) return;
            if (Engine::ParticleSystem* sparkle = self->gemEffect.Get()) sparkle->Play();
        });
    m_listened = figure;
}

void ArmatureFrameEvent::OnDestroy() {
    if (Engine::Armature* figure = m_listened.Get(); figure && m_token) figure->RemoveEventListener(m_token);
    m_token = 0;
    m_listened.Reset();
}

void ArmatureFrameEvent::OnCloned(const Engine::CloneMap& map) {
    armatureComponent.Remap(map);
    gemEffect.Remap(map);
    // The copied token belongs to the original's listener; a clone that kept it could remove that
    // listener, so its own Awake must add a new one.
    m_token = 0;
    m_listened.Reset();
}

} // namespace Block
