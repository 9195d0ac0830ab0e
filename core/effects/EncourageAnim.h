#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace Block {

// The encouragement word's animation: it pops up from small with an overshoot, holds,
// then drifts up and fades out, all within 2 s (when the effects service takes it back).
class EncourageAnim : public Engine::Behaviour {
public:
    Engine::Ref<Engine::CanvasGroup> group; // template: the fade

    static constexpr float kLength = 1.9f;

    // Starts from the beginning, dropping a run still in progress.
    void Play();

    void OnCloned(const Engine::CloneMap& map) override { group.Remap(map); }
};

} // namespace Block
