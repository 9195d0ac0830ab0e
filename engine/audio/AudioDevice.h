#pragma once
#include <cstdint>
#include <memory>

namespace Engine {

class AudioClip;

// What a source asks a device to play. The volume already has the source's mute and
// one-shot scale in it.
struct PlayRequest {
    std::shared_ptr<AudioClip> clip;
    float volume = 1; // 0 … 1
    float pitch = 1;
    bool loop = false;
};

// How far a voice has played on the engine's real clock, pauses left out.
class VoiceClock {
public:
    void Start(double now);
    void Pause(double now);
    void Resume(double now);
    bool paused() const { return m_paused; }
    double Elapsed(double now) const;

private:
    double m_startedAt = 0;
    double m_pausedAt = 0;
    bool m_paused = false;
};

// Where sound goes. Sources play through the current device: the null device (which
// plays nothing and records what it was asked) until the app opens a real one.
class AudioDevice {
public:
    using Voice = uint64_t; // one playing sound; 0 is none. Unique across devices.

    virtual ~AudioDevice() = default;

    static AudioDevice& Current();
    // Replaces the current device; null puts a fresh null device back. Voices of the
    // replaced device end with it.
    static void SetCurrent(std::unique_ptr<AudioDevice> device);

    // 0 when it cannot play (no clip, no device, a file it cannot read).
    virtual Voice Play(const PlayRequest& request) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual void Pause(Voice voice) = 0;
    virtual void Resume(Voice voice) = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    // Sounding now: started, not paused, not stopped, not run out.
    virtual bool IsPlaying(Voice voice) const = 0;
    virtual bool IsPaused(Voice voice) const = 0;
    // Seconds into the clip (wrapping for a loop); 0 once it has ended.
    virtual float Position(Voice voice) const = 0;

    // Opens the sound hardware, for a device that has some; the window calls it once its first
    // frame is shown, so that opening (or finding there is no sound card) never holds that
    // frame up. Sounds asked for before are played once it is open.
    virtual void Start() {}
    // Once a frame: a device that opens in the background takes what it has opened.
    virtual void Update() {}

protected:
    static Voice NewVoice();
    // The engine's real time, which is what sound follows.
    static double Now();
};

} // namespace Engine
