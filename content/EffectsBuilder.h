#pragma once

namespace Engine {
class GameObject;
}
namespace Block {
class EffectsManager;
}

namespace Content {

// The effects service of the main scene under `canvas`: its pools with their templates
// (score number, "+N", encouragement word, boom, star, bomb, light box, reward icons), the
// burst template and the six colour materials of the bursts.
Block::EffectsManager& BuildEffects(Engine::GameObject& canvas);

} // namespace Content
