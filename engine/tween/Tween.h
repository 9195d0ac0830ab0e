#pragma once
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Engine {

class Sequence;
class TweenManager;

// How a tween with several loops starts each new one: from its start again, played
// backwards from its end, or from where the previous loop ended (the change is added on).
enum class LoopType { Restart, Yoyo, Incremental };

// What a tween can be looked up by: a number, a text or an object. An object id
// compares by the object's identity, so it stays a fine key after the object is gone.
class TweenId {
public:
    TweenId() = default;
    TweenId(int number);           // NOLINT: ids are written as plain values
    TweenId(std::string text);     // NOLINT
    TweenId(const char* text);     // NOLINT
    TweenId(const Object* object); // NOLINT
    TweenId(const Object& object); // NOLINT

    bool empty() const { return m_kind == Kind::None; }
    bool operator==(const TweenId&) const = default;

private:
    enum class Kind : uint8_t { None, Number, Text, Object };
    Kind m_kind = Kind::None;
    int64_t m_number = 0; // the number, or the object's instance id
    std::string m_text;
};

// One running animation: a duration, an ease, a delay, loops and callbacks around a
// value it drives. Owned by the tween manager (or by the sequence it was added to) and
// reached through a TweenHandle; the subclasses say what is animated.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

protected:
    explicit Tween(float duration);

    // Takes the start values, the first time the tween plays after its delay.
    virtual void Startup() {}
    // Shows the value at eased progress `eased` of loop `increment` (non-zero only
    // for incremental loops, which add the change that many times).
    virtual void Render(float eased, int increment) = 0;
    // A loop has just played to its end (before OnStepComplete).
    virtual void LoopEnded() {}
    // A new loop begins after `LoopEnded`.
    virtual void LoopBegins() {}
    // The tween went back to its very start (Restart, Rewind): shows the start values.
    virtual void Rewound();
    // Killed; a sequence takes its nested tweens along.
    virtual void Killed() {}
    // From(): start at the given value and end at the current one.
    virtual void MakeFrom(bool /*relative*/) {}

    bool relative() const { return m_relative; }

private:
    friend class TweenManager;
    friend class Sequence;
    template <class Self>
    friend class BasicTweenHandle;

    // --- driving
    void Advance(double dt); // forward by dt seconds, callbacks included
    void AdvanceLoops(double dt);
    void GotoNested(double localTime);      // a sequence moves its child forwards to this time
    void SetTimeSilently(double localTime); // jump without callbacks
    bool Begin();                           // Startup and OnStart; false when interrupted
    bool RenderNow();                       // false when the tween died meanwhile
    void Finish();
    bool Interrupted(uint32_t version) const { return m_killed || m_version != version; }
    bool TargetAlive() const;
    void DieQuietly();

    // --- control, shared by the handles and the manager
    void DoComplete();
    void DoKill(bool complete);
    void DoRestart(bool includeDelay, bool play);
    double FullDuration() const; // delay plus every loop; one loop when endless
    double LocalTime() const;    // the same measure of where it is now
    // The time of the clock it runs on: the game's scaled time, or the unscaled one.
    double ClockNow() const;
    // Real seconds until it shows a change of its own: 0 when it changes every frame.
    double NextChangeIn() const;
    // Seconds of its own time line until it next shows a change or calls back: the rest of its
    // delay, else 0 while it plays; infinity once it is done. A sequence looks at its parts.
    virtual double LocalChangeIn() const;
    // Nothing it does can be seen: what it moves is not active in the hierarchy and it has no
    // callbacks. A sequence also needs every part to be so.
    virtual bool Unseen() const;
    bool HasCallbacks() const;

    static void Fire(std::function<void()>& callback);

    // Timing.
    float m_duration;
    float m_delay = 0;
    float m_timeScale = 1;
    int m_loops = 1; // -1 for endless
    LoopType m_loopType = LoopType::Restart;
    double m_delayElapsed = 0;
    double m_position = 0;     // inside the current loop
    double m_stepInterval = 0; // 0: the value follows every frame
    int m_completedLoops = 0;

    // State.
    bool m_playing = true;
    bool m_started = false;
    bool m_complete = false;
    bool m_killed = false;
    bool m_autoKill = true;
    bool m_ignoreTimeScale = false;
    bool m_relative = false;
    bool m_hasTarget = false;
    // Bumped whenever the tween is moved or stopped from outside its own step, so a step
    // whose callback restarted, completed or killed it stops where it is.
    uint32_t m_version = 0;
    Sequence* m_parent = nullptr;

    Ease m_ease = kDefaultEase;
    EaseShape m_shape;
    EaseCurve m_curve;

    Ref<Object> m_target;
    Ref<Object> m_owner; // the target's GameObject, or the target itself
    TweenId m_id;

    std::function<void()> m_onStart, m_onUpdate, m_onStepComplete, m_onComplete, m_onKill;
};

// A safe way to set up and control a tween. It never keeps the tween alive: once the
// tween is gone every setting and control does nothing and every query reads as idle.
// Settings are meant to be made right after creation, before the tween first plays (and
// before it is added to a sequence, which reads its timing then).
template <class Self>
class BasicTweenHandle {
public:
    BasicTweenHandle() = default;
    explicit BasicTweenHandle(std::weak_ptr<Tween> tween) : m_tween(std::move(tween)) {}

    // --- settings
    Self& SetEase(Ease ease);
    Self& SetEase(Ease ease, float overshoot);               // Back
    Self& SetEase(Ease ease, float amplitude, float period); // Elastic
    Self& SetEase(EaseCurve curve);
    Self& SetDelay(float seconds);
    Self& SetLoops(int loops, LoopType type = LoopType::Restart); // -1 loops for ever
    Self& SetId(TweenId id);
    // The object it animates: the tween dies quietly (no callbacks) once that object, or
    // the GameObject of that component, is destroyed; kill by target finds it by either.
    Self& SetTarget(Object* target);
    Self& SetRelative(bool relative = true); // the end value is an offset from the start
    // Starts from the given end value (an offset from the current one when `relative`)
    // and goes to the current value. The value jumps to the start at once.
    Self& From(bool relative = false);
    Self& SetUpdate(bool ignoreTimeScale); // true: runs on real time, ignoring the time scale
    Self& SetAutoKill(bool autoKill);      // false: stays after completing, to be restarted
    Self& SetTimeScale(float scale);
    // Shows its value in steps: the value moves only at whole multiples of `seconds` of the
    // clock it runs on (the same moments for every tween of that step, so several make one
    // changed frame a step) and at its end; between them it shows where it was at the last
    // step. A slow drift then costs a frame a step rather than a frame every frame. 0 (the
    // default) follows every frame. For tweens the manager runs itself, not inside a sequence.
    Self& SetStepInterval(float seconds);

    Self& OnStart(std::function<void()> callback);
    Self& OnUpdate(std::function<void()> callback);
    Self& OnStepComplete(std::function<void()> callback);
    Self& OnComplete(std::function<void()> callback);
    Self& OnKill(std::function<void()> callback);

    // --- control
    void Pause();
    void Play();
    void Restart(bool includeDelay = true);
    void Rewind(bool includeDelay = true); // back to the start, paused
    // Jumps to the end: sets the end value and calls OnComplete (once per loop left:
    // OnStepComplete). An endless tween ends after its current loop.
    void Complete();
    // Stops it for good; with `complete`, completes it first.
    void Kill(bool complete = false);

    // --- queries
    bool IsActive() const;  // not killed nor finished and removed
    bool IsPlaying() const; // active, not paused and not complete
    bool IsComplete() const;
    float Elapsed(bool includeLoops = true) const;  // without the delay
    float Duration(bool includeLoops = true) const; // without the delay; infinity when endless
    int CompletedLoops() const;
    float timeScale() const;
    explicit operator bool() const { return IsActive(); }

protected:
    std::shared_ptr<Tween> Lock() const { return m_tween.lock(); }
    Self& self() { return static_cast<Self&>(*this); }

private:
    template <class>
    friend class BasicTweenHandle;
    friend class SequenceHandle;
    std::weak_ptr<Tween> m_tween;
};

class TweenHandle : public BasicTweenHandle<TweenHandle> {
public:
    using BasicTweenHandle::BasicTweenHandle;
};

extern template class BasicTweenHandle<TweenHandle>;

} // namespace Engine
