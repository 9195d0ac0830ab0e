/*
 * Moves a tween along its own time line and turns the place it reaches into an eased value.
 * Advance uses up the delay, lets Begin take the start values once, and hands the remaining time
 * to AdvanceLoops, which renders through RenderNow and ends in Finish. User callbacks can restart,
 * complete or kill the tween in the middle of a step, so the stepping code remembers m_version
 * beforehand and returns as soon as Interrupted reports a change. The handle templates lock their
 * weak pointer, then write a setting or call one of the Do methods, and do nothing when the tween
 * is gone.
 */
#include "engine/tween/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <spdlog/spdlog.h>

namespace Engine {

namespace {
// Frame times are floats that add up with rounding: a step that ends this close to
// the end of a tween (or of its delay) counts as reaching it, so a 0.2 s tween ends
// on its 12th frame of 1/60 s and not one frame late.
constexpr double kEndSnap = 1e-5;
} // namespace

// --- TweenId

TweenId::TweenId(int number) : m_kind(Kind::Number), m_number(number) {}
TweenId::TweenId(std::string text) : m_kind(Kind::Text), m_text(std::move(text)) {}
// A null pointer becomes an empty text, which is still of kind Text, so empty() is false for it.
TweenId::TweenId(const char* text) : TweenId(std::string(text ? text : "")) {}
// A null object leaves the kind at None, so the id counts as empty, unlike one made from a null
// text.
TweenId::TweenId(const Object* object) {
    if (!object) return;
    m_kind = Kind::Object;
    m_number = static_cast<int64_t>(object->instanceId());
}
TweenId::TweenId(const Object& object) : TweenId(&object) {}

// --- Tween: driving

Tween::Tween(float duration) : m_duration(duration > 0 ? duration : 0) {}

void Tween::Fire(std::function<void()>& slot) {
    if (!slot) return;
    // Run a moved-out copy, so a callback that replaces itself does not destroy the
    // function that is running; put it back unless a new one was set meanwhile.
    std::function<void()> running = std::move(slot);
    // A moved-from std::function is left in an unspecified state, so the slot is cleared by hand;
    // the test after the call relies on it being empty unless the callback filled it.
    slot = nullptr;
    running();
    if (!slot) slot = std::move(running);
}

// Also false for a tween that never had a target, so callers test m_hasTarget first. An object
// waiting to be destroyed already counts as gone.
bool Tween::TargetAlive() const {
    const Object* target = m_target.Get();
    if (!target || target->destroyPending()) return false;
    const Object* owner = m_owner.Get();
    return owner && !owner->destroyPending();
}

// Ends the tween as DoKill does but without OnKill. Killed still runs, so a sequence can take its
// nested tweens along, and the new version stops a step that is under way.
void Tween::DieQuietly() {
    if (m_killed) return;
    m_killed = true;
    m_playing = false;
    ++m_version;
    Killed();
}

void Tween::Advance(double dt) {
    if (m_killed || m_complete) return;
    if (dt < 0) dt = 0;
    // RenderNow is not reached during the delay, so a lost target has to be noticed here.
    if (m_delayElapsed < m_delay) {
        if (m_hasTarget && !TargetAlive()) {
            DieQuietly();
            return;
        }
        m_delayElapsed += dt;
        if (m_delayElapsed < m_delay - kEndSnap) return;
        // Time beyond the delay goes into the first loop: with a delay of 0.5, 0.49 elapsed and a
        // step of 0.02, the loop starts with 0.01. A step that ends just short of the delay,
        // within kEndSnap, gives 0 instead of a negative time.
        dt = std::max(0.0, m_delayElapsed - m_delay);
        m_delayElapsed = m_delay;
    }
    if (!m_started && !Begin()) return;
    AdvanceLoops(dt);
}

bool Tween::Begin() {
    if (m_hasTarget && !TargetAlive()) {
        DieQuietly();
        return false;
    }
    // Set before Startup and OnStart, so a callback that moves the tween again does not begin it
    // twice. DoRestart leaves it set, so a restarted tween keeps its start values.
    m_started = true;
    const uint32_t version = m_version;
    Startup();
    Fire(m_onStart);
    return !Interrupted(version);
}

// One step may cross several loops. With a duration of 1, position 0.9 and dt 0.3, pos is 1.2: the
// end of the loop is rendered, its callbacks run, and the next loop is shown at 0.2.
void Tween::AdvanceLoops(double dt) {
    const uint32_t version = m_version;
    double pos = m_position + dt;
    bool finished = false;
    for (;;) {
        // An endless tween has m_loops at -1 and so has no last loop. The end snap applies to the
        // last loop alone; earlier ones carry their remainder into the next.
        const bool last = m_loops >= 0 && m_completedLoops + 1 >= m_loops;
        if (pos < m_duration - (last ? kEndSnap : 0.0)) break;
        m_position = m_duration;
        // The exact end is shown before m_completedLoops goes up, because RenderNow takes the yoyo
        // direction and the incremental offset from that count.
        if (!RenderNow() || Interrupted(version)) return;
        LoopEnded();
        if (Interrupted(version)) return;
        ++m_completedLoops;
        if (last) {
            m_position = 0;
            finished = true;
            break;
        }
        Fire(m_onStepComplete);
        if (Interrupted(version)) return;
        pos = std::max(0.0, pos - m_duration);
        m_position = 0;
        LoopBegins();
        if (Interrupted(version)) return;
        if (m_duration <= 0) break; // an endless tween of no length loops once a frame
    }
    if (!finished) {
        m_position = pos;
        if (!RenderNow() || Interrupted(version)) return;
    }
    // Runs before Finish, so in the final step OnUpdate comes first, then OnStepComplete,
    // OnComplete and, with auto-kill, OnKill.
    Fire(m_onUpdate);
    if (Interrupted(version)) return;
    if (finished) Finish();
}

// m_complete is set first, so callbacks already see a completed tween. One that restarts it
// changes the version and thereby escapes the auto-kill. A nested tween is not auto-killed here,
// as its sequence may still move it back and play it again.
void Tween::Finish() {
    const uint32_t version = m_version;
    m_complete = true;
    Fire(m_onStepComplete);
    if (Interrupted(version)) return;
    Fire(m_onComplete);
    if (Interrupted(version)) return;
    if (m_autoKill && !m_parent) DoKill(false);
}

bool Tween::RenderNow() {
    if (m_hasTarget && !TargetAlive()) {
        DieQuietly();
        return false;
    }
    const int loop = m_completedLoops;
    double position = m_position;
    // Only the local copy is moved back; m_position keeps the true time. With a step of 0.5 and
    // the clock at 10.2, 0.2 has passed since the last step, so position 1.0 is shown as 0.8, or
    // as 0.6 at a time scale of 2. At the end of a loop the exact end is shown.
    if (m_stepInterval > 0 && !m_parent && position < m_duration) {
        // Where it was at the last step of the clock (never before its own start).
        const double sinceStep = std::fmod(ClockNow(), m_stepInterval);
        position = std::max(0.0, position - sinceStep * m_timeScale);
    }
    // A tween of no length shows its end, which also avoids dividing by zero.
    float t = m_duration > 0 ? static_cast<float>(position / m_duration) : 1.f;
    t = std::clamp(t, 0.f, 1.f);
    // Odd loops run backwards. Turning t round before the ease makes the way back retrace the same
    // curve: 0.25 is eased as 0.75.
    if (m_loopType == LoopType::Yoyo && (loop & 1)) t = 1 - t;
    const float eased = m_curve ? m_curve(t) : Evaluate(m_ease, t, m_shape);
    Render(eased, m_loopType == LoopType::Incremental ? loop : 0);
    return !m_killed;
}

// A delay of 1, a duration of 2 and 3 loops give 7.
double Tween::FullDuration() const {
    return m_delay + static_cast<double>(m_duration) * (m_loops < 0 ? 1 : m_loops);
}

double Tween::ClockNow() const {
    return m_ignoreTimeScale ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
}

double Tween::NextChangeIn() const {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    if (m_killed || m_complete || !m_playing) return kNever;
    const double clockScale = m_ignoreTimeScale ? 1.0 : Time::timeScale();
    const double rate = clockScale * m_timeScale; // its own seconds per real second
    if (rate <= 0) return kNever;
    // What it moves is not shown and it has nothing to call back: it changes nothing to be
    // seen until it ends, whichever frames run it meanwhile. It keeps to the game's clock, so
    // the frame at which its object shows again puts it where it would have been.
    if (Unseen()) return m_loops < 0 ? kNever : std::max(0.0, FullDuration() - LocalTime()) / rate;
    // Waiting out its delay, it changes nothing until the delay is over.
    if (m_delayElapsed < m_delay) return (m_delay - m_delayElapsed) / rate;
    // Steps do not apply inside a sequence. LocalChangeIn answers in the tween's own seconds,
    // hence the division by rate.
    if (m_stepInterval <= 0 || m_parent) return LocalChangeIn() / rate;
    // Steps lie on the clock, so the tween's own time scale plays no part: with a step of 0.5, the
    // clock at 10.2 and a clock scale of 0.5, the next one is 0.3 / 0.5 = 0.6 real seconds away.
    // The end of the loop may come sooner and must not be missed.
    const double untilStep = (m_stepInterval - std::fmod(ClockNow(), m_stepInterval)) / clockScale;
    const double untilEnd = std::max(0.0, m_duration - m_position) / rate;
    return std::min(untilStep, untilEnd);
}

double Tween::LocalChangeIn() const {
    if (m_killed || m_complete) return std::numeric_limits<double>::infinity();
    if (m_delayElapsed < m_delay) return m_delay - m_delayElapsed;
    return 0;
}

bool Tween::HasCallbacks() const {
    return m_onStart || m_onUpdate || m_onStepComplete || m_onComplete || m_onKill;
}

// A callback could have effects elsewhere, so it rules this out. So does an owner that is not a
// GameObject, since it has no place in the hierarchy to ask about.
bool Tween::Unseen() const {
    if (!m_hasTarget || HasCallbacks()) return false;
    const auto* owner = dynamic_cast<const GameObject*>(m_owner.Get());
    return owner && !owner->activeInHierarchy();
}

double Tween::LocalTime() const {
    if (m_complete) return FullDuration();
    return m_delayElapsed + static_cast<double>(m_duration) * m_completedLoops + m_position;
}

void Tween::GotoNested(double localTime) {
    if (m_killed) return;
    const double now = LocalTime();
    // An equal time also goes through Advance, with a step of 0, so a child whose delay is over
    // can still begin and render. Going back skips the callbacks.
    if (localTime >= now)
        Advance(localTime - now);
    else
        SetTimeSilently(localTime);
}

// Rebuilds the loop count and position from the time alone. With a delay of 0.5, a duration of 1
// and 3 loops, time 2.7 leaves 2.2 after the delay: two loops done and position 0.2.
void Tween::SetTimeSilently(double localTime) {
    if (m_killed) return;
    ++m_version;
    localTime = std::max(0.0, localTime);
    const int loops = m_loops < 0 ? INT_MAX : m_loops;
    bool atEnd = false;
    m_complete = false;
    m_completedLoops = 0;
    m_position = 0;
    if (localTime < m_delay) {
        m_delayElapsed = localTime;
    } else {
        m_delayElapsed = m_delay;
        const double t = localTime - m_delay;
        if (m_duration <= 0) {
            // Exactly at the end of its delay, a tween of no length is left uncompleted, so a
            // later Advance can still play it with its callbacks.
            atEnd = t > 0 && m_loops >= 0;
        } else {
            const double k = std::floor(t / m_duration);
            if (k >= loops) {
                atEnd = true;
            } else {
                m_completedLoops = static_cast<int>(k);
                m_position = t - k * m_duration;
            }
        }
    }
    if (atEnd) {
        // Show the end of the last loop, then stand completed.
        m_completedLoops = loops - 1;
        m_position = m_duration;
        // Before Startup there are no start values to render from, so only the timing is set. The
        // count stands at the last loop for this render, then moves to the state AdvanceLoops
        // leaves at completion.
        if (m_started && !RenderNow()) return;
        m_completedLoops = loops;
        m_position = 0;
        m_complete = true;
        return;
    }
    if (m_started) RenderNow();
}

// --- Tween: control

void Tween::DoComplete() {
    if (m_killed || m_complete) return;
    ++m_version;
    m_delayElapsed = m_delay;
    if (!m_started && !Begin()) return;
    // Gives an endless tween a finite end, so the remaining time can be worked out and
    // AdvanceLoops finds a last loop.
    if (m_loops < 0) m_loops = m_completedLoops + 1;
    // With a duration of 2, 3 loops, one done and position 0.5, this is 2 * 2 - 0.5 = 3.5. The
    // small extra below makes up for rounding, since loops before the last get no end snap.
    const double remaining = static_cast<double>(m_duration) * (m_loops - m_completedLoops) - m_position;
    AdvanceLoops(std::max(0.0, remaining) + kEndSnap / 2);
}

void Tween::DoKill(bool complete) {
    if (m_killed) return;
    if (complete && !m_complete) {
        DoComplete();
        // Completing may already have killed the tween through auto-kill or a callback; going on
        // would call OnKill twice.
        if (m_killed) return;
    }
    m_killed = true;
    m_playing = false;
    ++m_version;
    Killed();
    Fire(m_onKill);
}

// Does not run Startup or OnStart again for a tween that had begun. One that had not begun has
// nothing to rewind, so just its timing is reset.
void Tween::DoRestart(bool includeDelay, bool play) {
    if (m_killed) return;
    ++m_version;
    m_complete = false;
    m_completedLoops = 0;
    m_position = 0;
    m_delayElapsed = includeDelay ? 0 : m_delay;
    m_playing = play;
    if (m_started) Rewound();
}

void Tween::Rewound() {
    RenderNow();
}

// --- handles

template <class Self>
Self& BasicTweenHandle<Self>::SetEase(Ease ease) {
    if (auto t = Lock()) {
        t->m_ease = ease;
        // RenderNow prefers a curve to the named ease, so an old curve has to go for the new ease
        // to take effect.
        t->m_curve = nullptr;
    }
    return self();
}

// The one number is stored as both overshoot and amplitude; the period keeps its value.
template <class Self>
Self& BasicTweenHandle<Self>::SetEase(Ease ease, float overshoot) {
    if (auto t = Lock()) {
        t->m_ease = ease;
        t->m_curve = nullptr;
        t->m_shape.overshoot = overshoot;
        t->m_shape.amplitude = overshoot;
    }
    return self();
}

template <class Self>
Self& BasicTweenHandle<Self>::SetEase(Ease ease, float amplitude, float period) {
    if (auto t = Lock()) {
        t->m_ease = ease;
        t->m_curve = nullptr;
        t->m_shape.overshoot = amplitude;
        t->m_shape.amplitude = amplitude;
        t->m_shape.period = period;
    }
    return self();
}

// The curve overrides the named ease; an empty one falls back to it.
template <class Self>
Self& BasicTweenHandle<Self>::SetEase(EaseCurve curve) {
    if (auto t = Lock()) t->m_curve = std::move(curve);
    return self();
}

template <class Self>
Self& BasicTweenHandle<Self>::SetDelay(float seconds) {
    if (auto t = Lock()) t->m_delay = seconds > 0 ? seconds : 0;
    return self();
}

// Any negative count means endless, and 0 becomes 1.
template <class Self>
Self& BasicTweenHandle<Self>::SetLoops(int loops, LoopType type) {
    if (auto t = Lock()) {
        t->m_loops = loops < 0 ? -1 : std::max(1, loops);
        t->m_loopType = type;
    }
    return self();
}

template <class Self>
Self& BasicTweenHandle<Self>::SetId(TweenId id) {
    if (auto t = Lock()) t->m_id = std::move(id);
    return self();
}

// For a component the owner is its GameObject, so the loss of either ends the tween. Null removes
// the tie, and the tween then runs without a check for life.
template <class Self>
Self& BasicTweenHandle<Self>::SetTarget(Object* target) {
    if (auto t = Lock()) {
        t->m_hasTarget = target != nullptr;
        t->m_target = target;
        auto* component = dynamic_cast<Component*>(target);
        t->m_owner = component ? static_cast<Object*>(&component->gameObject()) : target;
    }
    return self();
}

template <class Self>
Self& BasicTweenHandle<Self>::SetRelative(bool relative) {
    if (auto t = Lock()) t->m_relative = relative;
    return self();
}

template <class Self>
Self& BasicTweenHandle<Self>::From(bool relative) {
    if (auto t = Lock()) {
        if (t->m_started || t->m_killed) {
            spdlog::warn("From() on a tween that already runs is ignored");
        } else if (!t->m_hasTarget || t->TargetAlive()) {
            t->m_relative = relative;
            t->MakeFrom(relative);
        }
    }
    return self();
}

template <class Self>
Self& BasicTweenHandle<Self>::SetUpdate(bool ignoreTimeScale) {
    if (auto t = Lock()) t->m_ignoreTimeScale = ignoreTimeScale;
    return self();
}

template <class Self>
Self& BasicTweenHandle<Self>::SetAutoKill(bool autoKill) {
    if (auto t = Lock()) t->m_autoKill = autoKill;
    return self();
}

template <class Self>
Self& BasicTweenHandle<Self>::SetTimeScale(float scale) {
    if (auto t = Lock()) t->m_timeScale = scale > 0 ? scale : 0;
    return self();
}

template <class Self>
Self& BasicTweenHandle<Self>::SetStepInterval(float seconds) {
    if (auto t = Lock()) t->m_stepInterval = seconds > 0 ? seconds : 0;
    return self();
}

template <class Self>
Self& BasicTweenHandle<Self>::OnStart(std::function<void()> callback) {
    if (auto t = Lock()) t->m_onStart = std::move(callback);
    return self();
}
template <class Self>
Self& BasicTweenHandle<Self>::OnUpdate(std::function<void()> callback) {
    if (auto t = Lock()) t->m_onUpdate = std::move(callback);
    return self();
}
template <class Self>
Self& BasicTweenHandle<Self>::OnStepComplete(std::function<void()> callback) {
    if (auto t = Lock()) t->m_onStepComplete = std::move(callback);
    return self();
}
template <class Self>
Self& BasicTweenHandle<Self>::OnComplete(std::function<void()> callback) {
    if (auto t = Lock()) t->m_onComplete = std::move(callback);
    return self();
}
template <class Self>
Self& BasicTweenHandle<Self>::OnKill(std::function<void()> callback) {
    if (auto t = Lock()) t->m_onKill = std::move(callback);
    return self();
}

// Nested tweens follow their sequence; only Kill reaches them directly.
template <class Self>
void BasicTweenHandle<Self>::Pause() {
    if (auto t = Lock(); t && !t->m_parent) t->m_playing = false;
}

// A completed tween does not resume; it takes Restart to play it again.
template <class Self>
void BasicTweenHandle<Self>::Play() {
    if (auto t = Lock(); t && !t->m_parent && !t->m_killed && !t->m_complete) t->m_playing = true;
}

template <class Self>
void BasicTweenHandle<Self>::Restart(bool includeDelay) {
    if (auto t = Lock(); t && !t->m_parent) t->DoRestart(includeDelay, true);
}

template <class Self>
void BasicTweenHandle<Self>::Rewind(bool includeDelay) {
    if (auto t = Lock(); t && !t->m_parent) t->DoRestart(includeDelay, false);
}

template <class Self>
void BasicTweenHandle<Self>::Complete() {
    if (auto t = Lock(); t && !t->m_parent) t->DoComplete();
}

template <class Self>
void BasicTweenHandle<Self>::Kill(bool complete) {
    // For a nested tween the wish to complete is dropped and it is simply killed, as its sequence
    // decides its time.
    if (auto t = Lock()) t->DoKill(complete && !t->m_parent);
}

template <class Self>
bool BasicTweenHandle<Self>::IsActive() const {
    auto t = Lock();
    return t && !t->m_killed;
}

template <class Self>
bool BasicTweenHandle<Self>::IsPlaying() const {
    auto t = Lock();
    return t && !t->m_killed && !t->m_complete && t->m_playing;
}

template <class Self>
bool BasicTweenHandle<Self>::IsComplete() const {
    auto t = Lock();
    return t && t->m_complete;
}

template <class Self>
float BasicTweenHandle<Self>::Elapsed(bool includeLoops) const {
    auto t = Lock();
    if (!t) return 0;
    // A completed tween has its position back at 0, so the full length is given from the duration
    // instead.
    if (t->m_complete) return includeLoops ? t->m_duration * static_cast<float>(t->m_loops) : t->m_duration;
    double inLoop = t->m_position;
    return static_cast<float>(includeLoops ? inLoop + static_cast<double>(t->m_duration) * t->m_completedLoops
                                           : inLoop);
}

template <class Self>
float BasicTweenHandle<Self>::Duration(bool includeLoops) const {
    auto t = Lock();
    if (!t) return 0;
    if (!includeLoops) return t->m_duration;
    if (t->m_loops < 0) return std::numeric_limits<float>::infinity();
    return t->m_duration * static_cast<float>(t->m_loops);
}

template <class Self>
int BasicTweenHandle<Self>::CompletedLoops() const {
    auto t = Lock();
    return t ? t->m_completedLoops : 0;
}

template <class Self>
float BasicTweenHandle<Self>::timeScale() const {
    auto t = Lock();
    return t ? t->m_timeScale : 0;
}

// The member bodies live in this source file, so each handle type needs its instantiation here; a
// new one without it would fail to link.
template class BasicTweenHandle<TweenHandle>;
template class BasicTweenHandle<SequenceHandle>;

} // namespace Engine
