/*
 * Moves a playhead through an animation, turning elapsed seconds into frames, passes and events.
 * Play resets the one shared state and shows frame 0, and Advance then carries it on, calling the
 * armature to show frames and pass on events. Listeners run inside Advance and may play, stop or
 * replace the animation, so after a frame or loop event it checks the generation and the playing
 * flag before touching the state again.
 */
#include "engine/skeletal/ArmatureAnimation.h"

#include "engine/skeletal/Armature.h"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace Engine {

float AnimationState::duration() const {
    if (!m_data || m_timeScale <= 0) return 0;
    // 24 frames at 12 per second last 2 seconds; a time scale of 2 makes that 1.
    return m_data->duration() / m_timeScale;
}

void AnimationState::SetDuration(float seconds) {
    if (!m_data || seconds <= 0 || m_data->duration() <= 0) return;
    // Asking 4 seconds of a 2-second animation sets the scale to 0.5. The armature's own time
    // scale is not counted in.
    m_timeScale = m_data->duration() / seconds;
}

AnimationState* ArmatureAnimation::Play(const std::string& animationName, int playTimes) {
    const ArmatureData* data = m_owner->data().get();
    const ArmatureAnimationData* anim = data ? data->FindAnimation(animationName) : nullptr;
    if (!anim) {
        spdlog::warn("armature '{}' has no animation '{}'", data ? data->name : std::string("(no data)"),
                     animationName);
        return nullptr;
    }
    // Reached only once the animation is found, so a failed Play leaves the current one running.
    ++m_generation;
    // The time scale returns to 1 as well, so a speed or duration has to be set after Play. No
    // event is raised here: those of frame 0 wait for the first Advance.
    m_state = AnimationState{};
    m_state.m_data = anim;
    m_state.m_playTimes = playTimes < 0 ? anim->playTimes : playTimes;
    m_state.m_playing = true;
    m_owner->ShowFrame(*anim, 0);
    return &m_state;
}

AnimationState* ArmatureAnimation::GotoAndStopByFrame(const std::string& animationName, int frame) {
    AnimationState* state = Play(animationName, -1);
    if (!state || state->m_data->frameCount() == 0) return state;
    frame = std::clamp(frame, 0, state->m_data->frameCount() - 1);
    state->m_frame = frame;
    state->m_lastEventFrame = frame; // standing on a frame raises nothing
    // Frame 6 at 12 per second puts the playhead at 0.5 seconds, where a later Play() on the state
    // picks up.
    state->m_time = static_cast<float>(frame) / state->m_data->frameRate;
    state->m_playing = false;
    m_owner->ShowFrame(*state->m_data, frame);
    return state;
}

void ArmatureAnimation::Stop() {
    m_state.Stop();
}

bool ArmatureAnimation::HasAnimation(const std::string& animationName) const {
    auto& data = m_owner->data();
    return data && data->FindAnimation(animationName);
}

void ArmatureAnimation::Forget() {
    ++m_generation;
    m_state = AnimationState{};
}

void ArmatureAnimation::Raise(const char* type, const std::string& name, int frame) {
    ArmatureEvent e;
    e.type = type;
    e.name = name;
    e.animationName = m_state.name();
    e.frame = frame;
    m_owner->Dispatch(e);
}

void ArmatureAnimation::Advance(float dt) {
    AnimationState& s = m_state;
    if (!s.m_playing || !s.m_data) return;
    const ArmatureAnimationData& anim = *s.m_data;
    const int frames = anim.frameCount();
    float step = dt * m_timeScale * s.m_timeScale;
    // A zero or negative speed holds the playhead without ending the animation.
    if (step <= 0) return;
    const int generation = m_generation;
    if (frames == 0 || anim.frameRate <= 0) { // nothing to step through: every pass is over at once
        s.m_playing = false;
        s.m_completed = true;
        Raise(ArmatureEvent::kComplete, anim.name, 0);
        return;
    }
    const float pass = anim.duration();
    s.m_time += step;
    // A long step may cross several passes. After a stall, passes beyond a few dozen are
    // skipped without their events.
    constexpr int kMaxPassesPerStep = 64;
    if (s.m_time > pass * kMaxPassesPerStep) {
        // With 1-second passes and 100.5 seconds on the clock, 36 passes are skipped and 64.5
        // seconds remain. A limited count keeps at least one pass unskipped, so completion is
        // still raised.
        int skipped = static_cast<int>(s.m_time / pass) - kMaxPassesPerStep;
        if (s.m_playTimes > 0) skipped = std::min(skipped, std::max(0, s.m_playTimes - s.m_passes - 1));
        s.m_passes += skipped;
        s.m_time -= static_cast<float>(skipped) * pass;
    }
    for (;;) {
        bool passDone = s.m_time >= pass;
        // A finished pass stands on its last frame; the min catches rounding just short of the
        // end.
        int frame = passDone ? frames - 1 : std::min(static_cast<int>(s.m_time * anim.frameRate), frames - 1);
        if (frame != s.m_frame) {
            s.m_frame = frame;
            m_owner->ShowFrame(anim, frame);
        }
        // Only the frame landed on is shown, but the events of frames jumped over are raised too:
        // going from frame 0 to 3 raises those of 1, 2 and 3.
        while (s.m_lastEventFrame < frame) {
            int entered = ++s.m_lastEventFrame;
            for (auto& e : anim.events) {
                if (e.frame != entered) continue;
                Raise(ArmatureEvent::kFrameEvent, e.name, entered);
                if (Replaced(generation) || !s.m_playing) return; // a listener took over
            }
        }
        if (!passDone) return;
        ++s.m_passes;
        if (s.m_playTimes > 0 && s.m_passes >= s.m_playTimes) {
            // The state is settled before the event goes out, because a listener may start another
            // Play in it and nothing afterwards may overwrite that.
            s.m_time = pass;
            s.m_playing = false;
            s.m_completed = true;
            Raise(ArmatureEvent::kComplete, anim.name, frame);
            return;
        }
        Raise(ArmatureEvent::kLoopComplete, anim.name, frame);
        if (Replaced(generation) || !s.m_playing) return;
        // The overshoot carries into the next pass: 2.1 seconds of a 2-second pass leave 0.1.
        // Resetting the event frame lets frame 0 raise its events again.
        s.m_time -= pass;
        s.m_lastEventFrame = -1;
    }
}

} // namespace Engine
