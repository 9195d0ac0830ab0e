#pragma once
#include "engine/async/WorkerThread.h"
#include "engine/audio/AudioDevice.h"

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace Engine {

class MixerLibrary;

// Sound through SDL_mixer. The mixer opens on a thread of its own from Start on, so that a slow
// or missing sound system never holds up the first frame: nothing waits for it. Sounds asked
// for before it is open are kept (their voices play, pause and count time as if they sounded)
// and start once it is; a one-shot sound that would have ended by then is dropped. The opening
// thread holds an SdlSettings::Reader while it runs, as SDL's audio start reads SDL's settings.
// Each clip's file is decoded once and kept per path. Every voice, music loops included,
// plays on a mixer channel whose volume is the voice's; channels are added when overlapping sounds use them
// all. SDL_mixer cannot change a channel's rate, so the pitch is not applied.
// The mixer library itself is opened by the opening thread too (MixerLibrary); where it is
// missing there is no sound, with a warning, as where there is no sound card.
class MixerAudioDevice final : public AudioDevice {
public:
    MixerAudioDevice();
    // Opens the mixer library by the first of these file names that loads, in place of the
    // system's usual names (the browser build links it in and ignores them).
    explicit MixerAudioDevice(std::vector<std::string> libraryNames);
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

    void Start() override;
    void Update() override { Settle(); }

    // Starts the opening if it has not started and waits for it; true when the mixer is open.
    bool opened() { return Open(); }
    size_t loadedClips() const { return m_chunks.size(); }
    int channels() const { return static_cast<int>(m_channelVoice.size()); }

private:
    struct FreeChunk {
        void (*free)(Mix_Chunk*);
        void operator()(Mix_Chunk* chunk) const { free(chunk); }
    };
    struct State {
        int channel;
        double length;
        bool loop;
        VoiceClock clock;
    };
    // A sound asked for before the mixer was open.
    struct Waiting {
        PlayRequest request;
        VoiceClock clock;
    };
    // Waits for the opening thread; true when the mixer is open.
    bool Open();
    // Takes the opened mixer if the opening thread has finished, without waiting; true when
    // the mixer is open.
    bool Settle();
    void Opened(); // the opening thread has been joined: start what waits
    Voice PlayNow(Voice voice, const PlayRequest& request, const VoiceClock* clock);
    void OpenMixer(); // on the opening thread
    Mix_Chunk* Load(const AudioClip& clip);
    int FreeChannel();
    // The voice's channel while the channel still plays it, else -1.
    int ChannelOf(Voice voice) const;

    WorkerThread m_opening; // joined once it has finished, or by Open
    std::vector<std::string> m_libraryNames;
    std::unique_ptr<MixerLibrary> m_mixer; // set by the opening thread while it opens the mixer
    std::atomic<bool> m_openingDone{false};
    bool m_started = false;
    bool m_settled = false; // the opening thread has been joined
    bool m_open = false;
    std::map<Voice, Waiting> m_waiting; // in the order they were asked for
    bool m_ownsAudioSubsystem = false;
    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, FreeChunk>> m_chunks; // null: unreadable
    std::vector<Voice> m_channelVoice; // which voice each channel was last given
    std::unordered_map<Voice, State> m_voices;
};

} // namespace Engine
