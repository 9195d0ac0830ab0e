#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine {
class AudioClip;
class AudioSource;
} // namespace Engine

namespace NoxUtils {

// Looks after an audio source placed in a template or a scene: it follows the player's sound
// switch (muted while effects are off) and can play a random clip of its list at a randomly
// spread pitch.
class AudioSourceCtrl : public Engine::Behaviour {
public:
    // Raised with the mute value whenever the sound switch changes.
    static Engine::Event<bool>& onSoundSettings();
    static inline bool IsMuteAll = false; // true while sound effects are switched off

    Engine::Ref<Engine::AudioSource> audioSource;          // the one on the same object when unset
    std::vector<std::shared_ptr<Engine::AudioClip>> clips; // one is chosen at random per play
    bool multiPlay = false; // false: a play is ignored while the source is playing
    bool autoPlay = true;   // copied to the source's play-on-start flag
    float randomPitch = 0;  // relative pitch spread; 0 keeps the pitch
    float initalPitch = 1;  // the source's pitch when this was created

    AudioSourceCtrl() = default;
    AudioSourceCtrl(const AudioSourceCtrl& other); // the settings; a copy listens on its own

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const Engine::CloneMap& map) override;

    void Play();
    void Stop();

private:
    Engine::Event<bool>::Token m_Token = 0;
};

} // namespace NoxUtils
