/*
 * Turns the source's settings into requests to the current audio device and keeps the voices it
 * gets back, one for the clip and a list for one-shots. Volume and mute are pushed to the held
 * voices at once, while clip, loop and pitch are read when a voice starts. One-shots that ended
 * are swept out at the next volume change or one-shot.
 */
#include "engine/audio/AudioSource.h"

#include "engine/assets/AudioClip.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace Engine {

// The voices are left out on purpose: two sources holding the same handle would stop and pause
// each other's sound.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), m_clip(other.m_clip), m_loop(other.m_loop), m_volume(other.m_volume),
      m_mute(other.m_mute), m_pitch(other.m_pitch), m_playOnAwake(other.m_playOnAwake) {}

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.f, 1.f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    auto& device = AudioDevice::Current();
    if (m_voice) device.SetVolume(m_voice, Loudness(1));
    ForgetEndedOneShots();
    // Each one-shot keeps its own scale: at volume 0.5 and scale 0.6 it plays at 0.3. Muting gives
    // 0 without losing either number.
    for (auto& s : m_oneShots) device.SetVolume(s.voice, Loudness(s.scale));
}

void AudioSource::ForgetEndedOneShots() {
    auto& device = AudioDevice::Current();
    // A paused voice does not count as playing, so both tests are needed; otherwise UnPause could
    // not find paused one-shots.
    std::erase_if(m_oneShots,
                  [&](const OneShot& s) { return !device.IsPlaying(s.voice) && !device.IsPaused(s.voice); });
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        spdlog::warn("'{}': a disabled audio source cannot play", gameObject().name());
        return;
    }
    auto& device = AudioDevice::Current();
    // Stopped before its handle is overwritten, since nothing could reach the old voice
    // afterwards.
    if (m_voice) device.Stop(m_voice);
    m_voice = m_clip ? device.Play({m_clip, Loudness(1), m_pitch, m_loop}) : 0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        spdlog::warn("'{}': a disabled audio source cannot play", gameObject().name());
        return;
    }
    ForgetEndedOneShots();
    float scale = std::max(volumeScale, 0.f);
    // A voice of 0 means the device could not play it, so there is nothing to track.
    if (auto voice = AudioDevice::Current().Play({clip, Loudness(scale), m_pitch, false}))
        m_oneShots.push_back({voice, scale});
}

void AudioSource::Stop() {
    auto& device = AudioDevice::Current();
    if (m_voice) device.Stop(m_voice);
    m_voice = 0;
    for (auto& s : m_oneShots) device.Stop(s.voice);
    m_oneShots.clear();
}

void AudioSource::Pause() {
    auto& device = AudioDevice::Current();
    if (m_voice) device.Pause(m_voice);
    for (auto& s : m_oneShots) device.Pause(s.voice);
}

void AudioSource::UnPause() {
    auto& device = AudioDevice::Current();
    if (m_voice) device.Resume(m_voice);
    for (auto& s : m_oneShots) device.Resume(s.voice);
}

bool AudioSource::isPlaying() const {
    return m_voice && AudioDevice::Current().IsPlaying(m_voice);
}

float AudioSource::time() const {
    return m_voice ? AudioDevice::Current().Position(m_voice) : 0.f;
}

void AudioSource::OnEnable() {
    if (m_playOnAwake && m_clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

} // namespace Engine
