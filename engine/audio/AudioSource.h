#pragma once
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace Engine {

class AudioClip;

// Plays a clip through the current audio device: the clip itself (Play, looped or not,
// paused and resumed, restarted by another Play) and any number of overlapping one-shots.
// Volume and mute apply at once to everything it is playing; stopping, disabling or
// destroying it silences it all. With playOnAwake it plays its clip each time it becomes
// enabled and active.
class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other); // the settings; a copy starts silent

    const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
    void SetClip(std::shared_ptr<AudioClip> clip) { m_clip = std::move(clip); } // used by the next Play
    bool loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; } // used by the next Play
    float volume() const { return m_volume; }
    void SetVolume(float volume); // 0 … 1
    bool mute() const { return m_mute; }
    void SetMute(bool mute);
    float pitch() const { return m_pitch; }
    void SetPitch(float pitch) { m_pitch = pitch; } // used by the next Play
    bool playOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }

    void Play();
    // `clip` once over whatever plays, at volume × volumeScale; never looped.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
    void Stop(); // the clip and the one-shots
    void Pause();
    void UnPause();
    // The clip (not a one-shot) is sounding: false while paused and once it has run out.
    bool isPlaying() const;
    float time() const; // seconds into the clip

    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        AudioDevice::Voice voice;
        float scale;
    };
    float Loudness(float scale) const { return m_mute ? 0.f : m_volume * scale; }
    void ApplyVolume();
    void ForgetEndedOneShots();

    std::shared_ptr<AudioClip> m_clip;
    bool m_loop = false;
    float m_volume = 1;
    bool m_mute = false;
    float m_pitch = 1;
    bool m_playOnAwake = true;

    AudioDevice::Voice m_voice = 0;
    std::vector<OneShot> m_oneShots;
};

} // namespace Engine
