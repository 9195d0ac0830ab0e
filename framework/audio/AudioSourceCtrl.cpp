/*
 * Ties a placed audio source to the shared sound switch: Awake reads the current mute flag, and
 * the event subscription, held from OnEnable to OnDisable, brings later changes.
 */
#include "framework/audio/AudioSourceCtrl.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "framework/MyRandom.h"

namespace NoxUtils {

Engine::Event<bool>& AudioSourceCtrl::onSoundSettings() {
    static Engine::Event<bool> event;
    return event;
}

// The token is left out, so disabling a copy cannot remove the original's listener.
AudioSourceCtrl::AudioSourceCtrl(const AudioSourceCtrl& other)
    : Behaviour(other), audioSource(other.audioSource), clips(other.clips), multiPlay(other.multiPlay),
      autoPlay(other.autoPlay), randomPitch(other.randomPitch), initalPitch(other.initalPitch) {}

void AudioSourceCtrl::Awake() {
    if (!audioSource) audioSource = GetComponent<Engine::AudioSource>();
    if (!audioSource) return;
    if (IsMuteAll) audioSource->SetMute(true);
    // Play spreads the pitch around this fixed base, so repeated plays do not drift.
    initalPitch = audioSource->pitch();
    audioSource->SetPlayOnAwake(autoPlay);
}

void AudioSourceCtrl::OnEnable() {
    Engine::Ref<AudioSourceCtrl> self(this);
    m_Token = onSoundSettings().Add([self](bool mute) {
        if (self && self->audioSource) self->audioSource->SetMute(mute);
    });
}

void AudioSourceCtrl::OnDisable() {
    // A token of 0 stands for no subscription.
    if (m_Token) onSoundSettings().Remove(m_Token);
    m_Token = 0;
}

void AudioSourceCtrl::OnCloned(const Engine::CloneMap& map) {
    audioSource.Remap(map);
}

void AudioSourceCtrl::Play() {
    if (!audioSource) return;
    if (!clips.empty()) audioSource->SetClip(MyRandom::List(clips));
    // With a base of 1 and a spread of 0.1 the pitch falls between 0.9 and 1.1.
    if (randomPitch != 0)
        audioSource->SetPitch(initalPitch * (1 + MyRandom::Range(-randomPitch, randomPitch)));
    if (multiPlay || !audioSource->isPlaying()) audioSource->Play();
}

void AudioSourceCtrl::Stop() {
    if (audioSource) audioSource->Stop();
}

} // namespace NoxUtils
