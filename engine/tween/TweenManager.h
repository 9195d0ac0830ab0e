#pragma once
#include "engine/core/Runtime.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

// Runs every tween once a frame, in the tweens phase, on the frame's scaled time (or the
// real frame time for tweens set to ignore the time scale). Reach it with
// Runtime::Current().Service<TweenManager>() or Tweens::Manager().
//
// The finders below look at the tweens the manager runs itself, not at the tweens inside
// a sequence: a sequence answers for its children (it takes the target of the first
// tween added to it, unless it was given one).
class TweenManager final : public RuntimeService {
public:
    TweenManager();
    ~TweenManager() override;

    void OnPhase(FramePhase phase) override;
    bool Busy() const override; // some tween plays (or waits out its delay)
    // The soonest change of a playing tween: 0 while one changes every frame, else the end of
    // a delay or the next step of a stepped tween.
    double NextChangeIn() const override;
    // The soonest next step of a playing stepped tween; infinity when none plays.
    double NextStepIn() const;
    // Whether the last frame reached a step of a playing stepped tween.
    bool steppedLastFrame() const { return m_steppedLastFrame; }

    // Takes a new tween into the frame loop.
    void Add(std::shared_ptr<Tween> tween);

    // Each returns how many tweens it reached. A target matches a tween whose target
    // is that object, or whose target is a component of that GameObject.
    int Kill(const Object& target, bool complete = false);
    int KillById(const TweenId& id, bool complete = false);
    int KillAll(bool complete = false);
    int Complete(const Object& target);
    int CompleteById(const TweenId& id);
    int Pause(const Object& target);
    int PauseById(const TweenId& id);
    int PauseAll();
    int Play(const Object& target);
    int PlayById(const TweenId& id);
    int PlayAll();

    bool IsTweening(const Object& target) const; // a tween on it plays
    bool IsTweeningId(const TweenId& id) const;
    int ActiveCount() const; // tweens alive, paused and completed ones included

    // The random source of shakes, so that they replay the same for the same seed.
    void SetSeed(uint64_t seed);
    float RandomRange(float min, float max);

private:
    template <class Match, class Action>
    int ForEach(Match match, Action action);
    template <class Match>
    bool Any(Match match) const;
    void Update(double dt, double unscaledDt);
    static bool Targets(const Tween& tween, const Object& target);
    static bool HasId(const Tween& tween, const TweenId& id);

    std::vector<std::shared_ptr<Tween>> m_tweens;
    uint64_t m_random;
    bool m_steppedLastFrame = false;
};

} // namespace Engine
