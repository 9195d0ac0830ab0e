#pragma once
#include "engine/skeletal/ArmatureData.h"

#include <string>

namespace Engine {

class Armature;

// What an armature tells its listeners.
struct ArmatureEvent {
    static constexpr const char* kFrameEvent = "frameEvent";     // a named frame was entered
    static constexpr const char* kLoopComplete = "loopComplete"; // a pass ended and another begins
    static constexpr const char* kComplete = "complete";         // the last pass ended

    std::string type;
    std::string name; // the frame event's name; the animation's name for the others
    std::string animationName;
    int frame = 0;
};

// The animation being played: its playhead, its passes and its speed. One state object
// lives as long as its armature; every Play reuses it.
class AnimationState {
public:
    const std::string& name() const { return m_data ? m_data->name : m_empty; }
    const ArmatureAnimationData* data() const { return m_data; }

    // Speed of this state on top of the armature's; 2 plays it twice as fast.
    float timeScale() const { return m_timeScale; }
    void SetTimeScale(float scale) { m_timeScale = scale; }
    // Seconds one pass takes at this state's speed; setting it stretches the animation
    // (it sets the time scale).
    float duration() const;
    void SetDuration(float seconds);

    // Passes to play (0 is endlessly) and passes completed so far.
    int playTimes() const { return m_playTimes; }
    int currentPlayTimes() const { return m_passes; }
    // Seconds into the current pass, at the natural speed.
    float currentTime() const { return m_time; }
    int currentFrame() const { return m_frame; }

    bool isPlaying() const { return m_playing; }
    bool isCompleted() const { return m_completed; }
    // Holds or resumes the playhead where it is.
    void Stop() { m_playing = false; }
    void Play() { m_playing = m_data && !m_completed; }

private:
    friend class ArmatureAnimation;
    const ArmatureAnimationData* m_data = nullptr;
    float m_timeScale = 1;
    int m_playTimes = 0;
    int m_passes = 0;
    float m_time = 0;
    int m_frame = 0;
    int m_lastEventFrame = -1; // frames of this pass whose events were raised
    bool m_playing = false;
    bool m_completed = false;
    inline static const std::string m_empty;
};

// Plays the named animations of an armature, one at a time.
class ArmatureAnimation {
public:
    explicit ArmatureAnimation(Armature& owner) : m_owner(&owner) {}

    // Starts `animationName` from its first frame. `playTimes` -1 takes the animation's
    // own count, 0 plays endlessly, n plays n passes. Null, with a warning, when the
    // armature has no such animation.
    AnimationState* Play(const std::string& animationName, int playTimes = -1);
    // Shows `frame` of the animation and holds it there.
    AnimationState* GotoAndStopByFrame(const std::string& animationName, int frame);
    // Holds the current animation where it is.
    void Stop();
    bool isPlaying() const { return m_state.isPlaying(); }
    bool isCompleted() const { return m_state.isCompleted(); }
    bool HasAnimation(const std::string& animationName) const;

    // Speed of every animation of the armature.
    float timeScale() const { return m_timeScale; }
    void SetTimeScale(float scale) { m_timeScale = scale; }

    // The state of the last Play; null before the first.
    AnimationState* lastAnimationState() { return m_state.m_data ? &m_state : nullptr; }
    const std::string& lastAnimationName() const { return m_state.name(); }

    // Moves the playhead by `dt` seconds, raising the events of every frame it enters.
    void Advance(float dt);

private:
    friend class Armature;
    void Rebind(Armature& owner) { m_owner = &owner; }
    void Forget(); // the data went away
    void Raise(const char* type, const std::string& name, int frame);
    bool Replaced(int generation) const { return m_generation != generation; }

    Armature* m_owner;
    AnimationState m_state;
    float m_timeScale = 1;
    int m_generation = 0; // counts Plays, so a listener that plays another animation ends this advance
};

} // namespace Engine
