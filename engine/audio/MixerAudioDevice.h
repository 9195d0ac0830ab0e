#pragma once
#include "engine/async/WorkerThread.h"
#include "engine/audio/AudioDevice.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace Engine {

// Sound through SDL_mixer. The mixer starts opening on a thread of its own when the device is
// made (at once, where the platform has no threads), so that a slow or missing sound system does not hold up
// the first frame; the first Play waits for it. Each clip's file is decoded once and kept per path. Every
// voice, music loops included, plays on a mixer channel whose volume is the voice's; channels are added when
// overlapping sounds use them all. SDL_mixer cannot change a channel's rate, so the pitch is not applied.
class MixerAudioDevice final : public AudioDevice {
public:
    MixerAudioDevice();
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    Voice Play(const PlayRequest& request) override;
    void Stop(Voice voice) override;
    void Pause(Voice voice) override;
    void Resume(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    bool IsPlaying(Voice voice) const override;
    bool IsPaused(Voice voice) const override;
    float Position(Voice voice) const override;

    bool opened() { return Open(); }
    size_t loadedClips() const { return m_chunks.size(); }
    int channels() const { return static_cast<int>(m_channelVoice.size()); }

private:
    struct FreeChunk {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct State {
        int channel;
        double length;
        bool loop;
        VoiceClock clock;
    };
    // Waits for the opening thread; true when the mixer is open.
    bool Open();
    void OpenMixer(); // on the opening thread
    Mix_Chunk* Load(const AudioClip& clip);
    int FreeChannel();
    // The voice's channel while the channel still plays it, else -1.
    int ChannelOf(Voice voice) const;

    WorkerThread m_opening; // joined by the first Open
    bool m_open = false;
    bool m_ownsAudioSubsystem = false;
    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, FreeChunk>> m_chunks; // null: unreadable
    std::vector<Voice> m_channelVoice; // which voice each channel was last given
    std::unordered_map<Voice, State> m_voices;
};

} // namespace Engine
