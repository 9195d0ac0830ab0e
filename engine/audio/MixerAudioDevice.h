#pragma once
#include "engine/audio/AudioDevice.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace Engine {

// Sound through SDL_mixer. The mixer opens on the first Play; each clip's file is decoded
// once and kept per path. Every voice, music loops included, plays on a mixer channel
// whose volume is the voice's; channels are added when overlapping sounds use them all.
// SDL_mixer cannot change a channel's rate, so the pitch is not applied.
class MixerAudioDevice final : public AudioDevice {
public:
    MixerAudioDevice() = default;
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

    bool opened() const { return m_open; }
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
    bool Open();
    Mix_Chunk* Load(const AudioClip& clip);
    int FreeChannel();
    // The voice's channel while the channel still plays it, else -1.
    int ChannelOf(Voice voice) const;

    bool m_tried = false;
    bool m_open = false;
    bool m_ownsAudioSubsystem = false;
    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, FreeChunk>> m_chunks; // null: unreadable
    std::vector<Voice> m_channelVoice; // which voice each channel was last given
    std::unordered_map<Voice, State> m_voices;
};

} // namespace Engine
