/*
 * Blends a particle material's tint with the wave. Awake gives the system a private copy of its
 * material and takes the starting colour from it; UpdateFromPhase then changes that copy in place,
 * and does nothing while there is no system or copy.
 */
#include "behaviours/MaterialSineColor.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"

namespace NoxUtils {

void MaterialSineColor::Awake() {
    AfterInit();
    meshRenderer = GetComponent<Engine::ParticleSystem>();
    if (!meshRenderer) {
        spdlog::warn("MaterialSineColor on '{}' has no renderer to colour", gameObject().name());
        return;
    }
    const auto& shared = meshRenderer->material();
    // A system without a material gets a default one, whose tint becomes the starting colour.
    m_material = shared ? std::make_shared<Engine::ParticleMaterial>(*shared)
                        : std::make_shared<Engine::ParticleMaterial>();
    meshRenderer->SetMaterial(m_material);
    currentColor = m_material->tint;
}

// A copy gets its own material when it wakes, not the original's.
void MaterialSineColor::OnCloned(const Engine::CloneMap& map) {
    meshRenderer.Remap(map);
    m_material.reset();
}

void MaterialSineColor::AfterInit() {
    SetMagnitude(1);
    periodOffset = -period / 2;
    initialValue = lastKnownValue = 0.5f;
}

void MaterialSineColor::UpdateFromPhase(float v) {
    if (!meshRenderer || !m_material) return;
    // Maps the wave from -1..1 to 0..1: -1 gives currentColor, 0 the halfway blend. Values beyond
    // are clamped.
    m_material->tint = Engine::Color::Lerp(currentColor, targetColor, std::clamp((v + 1) / 2, 0.f, 1.f));
}

} // namespace NoxUtils
