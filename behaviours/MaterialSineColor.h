#pragma once
#include <memory>

#include "behaviours/SineBase.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace Engine {
class ParticleSystem;
struct ParticleMaterial;
} // namespace Engine

namespace NoxUtils {

// Breathes the tint of its object's particle material between currentColor (at the wave's
// −1) and targetColor (at its 1). The object gets a material of its own when this is
// created, so other systems that shared the material keep their colour.
class MaterialSineColor : public SineBase {
public:
    Engine::Color targetColor{1, 0, 0, 1};
    Engine::Color currentColor = Engine::Color::white(); // replaced by the material's tint at creation

    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void AfterInit() override;
    void UpdateFromPhase(float v) override;

private:
    Engine::Ref<Engine::ParticleSystem> meshRenderer;
    std::shared_ptr<Engine::ParticleMaterial> m_material; // the object's own copy
};

} // namespace NoxUtils
