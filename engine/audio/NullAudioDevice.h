#pragma once
#include "engine/audio/AudioDevice.h"

#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>

namespace Engine {

// The device of headless runs and tests: plays nothing, records every request with the
// engine's real time (the latest kKeptEvents of them, so a long bot run stays small), and
// counts a voice as playing until its clip's length has passed.
class NullAudioDevice final : public AudioDevice {
public:
    enum class Kind { Play, Stop, Pause, Resume, Volume };
    struct Event {
        Kind kind;
        Voice voice;
        std::string clip; // the clip's name
        float volume;
        float pitch;
        bool loop;
        double time;
    };

    static constexpr size_t kKeptEvents = 10000;

    // The current device when it is a null one, else null.
    static NullAudioDevice* Active();

    const std::deque<Event>& events() const { return m_events; }
    void ClearEvents() { m_events.clear(); }
    // Voices sounding now.
    size_t playingCount() const;

    Voice Play(const PlayRequest& request) override;
    void Stop(Voice voice) override;
    void Pause(Voice voice) override;
    void Resume(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    bool IsPlaying(Voice voice) const override;
    bool IsPaused(Voice voice) const override;
    float Position(Voice voice) const override;

private:
    struct State {
        std::string clip;
        double length;
        float volume;
        float pitch;
        bool loop;
        VoiceClock clock;
    };
    bool Alive(const State& s) const; // not run out (paused counts as alive)
    void Record(Kind kind, Voice voice, const State& s);

    std::unordered_map<Voice, State> m_voices;
    std::deque<Event> m_events;
};

} // namespace Engine
