/*
 * Holds the tweens in one list and advances them once per frame when the Tweens phase arrives.
 * Update is the one place that takes entries out: a tween that was killed, or that gained a
 * parent, stays listed until a pass drops it. The calls that kill, complete, pause or play go
 * through ForEach, which skips such entries, as Any does for the yes-or-no checks. Callbacks may
 * add tweens or act on others while a loop runs, so Update and ForEach index the list instead of
 * holding iterators.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {
constexpr uint64_t kDefaultSeed = 0x5EED5EED5EEDULL;
} // namespace

TweenManager::TweenManager() : m_random(kDefaultSeed) {}

TweenManager::~TweenManager() = default;

void TweenManager::Add(std::shared_ptr<Tween> tween) {
    // Refusing null here lets Update dereference each slot it reaches without a test.
    if (tween) m_tweens.push_back(std::move(tween));
}

void TweenManager::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Tweens) return;
    Update(Time::deltaTime(), Time::unscaledDeltaTime());
}

void TweenManager::Update(double dt, double unscaledDt) {
    // Tweens made by callbacks during this pass wait for the next frame. The list is
    // compacted as it goes; the slots behind the write position stay empty until the
    // pass ends, which the finders below allow for.
    const size_t count = m_tweens.size();
    size_t write = 0;
    m_steppedLastFrame = false;
    // The size is read again each round: a tween added by a callback sits past count, so it is not
    // advanced, but it still has to be moved down before the resize or it could be cut off.
    for (size_t i = 0; i < m_tweens.size(); ++i) {
        // The raw pointer stays good if a callback makes the list reallocate, since the tween
        // itself does not move.
        Tween* t = m_tweens[i].get();
        if (i < count && !t->m_killed && !t->m_parent) {
            // A playing tween looks at its target as it renders; an idle one is looked at here.
            if (t->m_playing && !t->m_complete) {
                if (t->m_stepInterval > 0) {
                    // The clock passed a multiple of the step during this frame.
                    const double now = t->ClockNow(), before = now - (t->m_ignoreTimeScale ? unscaledDt : dt);
                    // With a step of 0.5, going from 0.97 to 1.02 changes the floor from 1 to 2,
                    // so a step was reached; from 1.02 to 1.07 both give 2.
                    if (std::floor(before / t->m_stepInterval) != std::floor(now / t->m_stepInterval))
                        m_steppedLastFrame = true;
                }
                t->Advance((t->m_ignoreTimeScale ? unscaledDt : dt) * t->m_timeScale);
            } else if (t->m_hasTarget && !t->TargetAlive())
                t->DieQuietly();
        }
        // Tested after the advance because a callback may just have killed the tween or put it in
        // a sequence. For A, killed B and C, C moves to slot 1 and the list shrinks to two.
        if (t->m_killed || t->m_parent) continue;
        if (write != i) m_tweens[write] = std::move(m_tweens[i]);
        ++write;
    }
    m_tweens.resize(write);
}

bool TweenManager::Busy() const {
    return Any([](const Tween& t) { return t.m_playing && !t.m_complete; });
}

double TweenManager::NextChangeIn() const {
    // Infinity is the answer when no live tween is listed.
    double soonest = std::numeric_limits<double>::infinity();
    for (auto& t : m_tweens)
        if (t && !t->m_killed && !t->m_parent) soonest = std::min(soonest, t->NextChangeIn());
    return soonest;
}

double TweenManager::NextStepIn() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (auto& t : m_tweens)
        if (t && !t->m_killed && !t->m_parent && t->m_stepInterval > 0 && t->m_playing && !t->m_complete)
            soonest = std::min(soonest, t->NextChangeIn());
    return soonest;
}

bool TweenManager::Targets(const Tween& tween, const Object& target) {
    // The address of a reference is not null, so a target or owner that yields null matches
    // nothing.
    return tween.m_target.Get() == &target || tween.m_owner.Get() == &target;
}

bool TweenManager::HasId(const Tween& tween, const TweenId& id) {
    // Without the empty test, an empty id would match every tween that has none.
    return !id.empty() && tween.m_id == id;
}

template <class Match, class Action>
int TweenManager::ForEach(Match match, Action action) {
    // Only the tweens that exist now: what the actions' callbacks create is left alone.
    const size_t count = m_tweens.size();
    int reached = 0;
    for (size_t i = 0; i < count && i < m_tweens.size(); ++i) {
        std::shared_ptr<Tween> t = m_tweens[i]; // kept alive through its callbacks
        if (!t || t->m_killed || t->m_parent || !match(*t)) continue;
        // The match ran just before this, so a tween killed by an earlier action's callback is
        // neither touched nor counted.
        action(*t);
        ++reached;
    }
    return reached;
}

template <class Match>
bool TweenManager::Any(Match match) const {
    for (auto& t : m_tweens)
        if (t && !t->m_killed && !t->m_parent && match(*t)) return true;
    return false;
}

int TweenManager::Kill(const Object& target, bool complete) {
    return ForEach([&](const Tween& t) { return Targets(t, target); },
                   [complete](Tween& t) { t.DoKill(complete); });
}

int TweenManager::KillById(const TweenId& id, bool complete) {
    return ForEach([&](const Tween& t) { return HasId(t, id); },
                   [complete](Tween& t) { t.DoKill(complete); });
}

int TweenManager::KillAll(bool complete) {
    return ForEach([](const Tween&) { return true; }, [complete](Tween& t) { t.DoKill(complete); });
}

int TweenManager::Complete(const Object& target) {
    // Finished tweens are left out, so they are not completed twice or counted.
    return ForEach([&](const Tween& t) { return Targets(t, target) && !t.m_complete; },
                   [](Tween& t) { t.DoComplete(); });
}

int TweenManager::CompleteById(const TweenId& id) {
    return ForEach([&](const Tween& t) { return HasId(t, id) && !t.m_complete; },
                   [](Tween& t) { t.DoComplete(); });
}

int TweenManager::Pause(const Object& target) {
    // The tween keeps its place in the list, and one already paused still counts as reached.
    return ForEach([&](const Tween& t) { return Targets(t, target); }, [](Tween& t) { t.m_playing = false; });
}

int TweenManager::PauseById(const TweenId& id) {
    return ForEach([&](const Tween& t) { return HasId(t, id); }, [](Tween& t) { t.m_playing = false; });
}

int TweenManager::PauseAll() {
    return ForEach([](const Tween&) { return true; }, [](Tween& t) { t.m_playing = false; });
}

int TweenManager::Play(const Object& target) {
    return ForEach([&](const Tween& t) { return Targets(t, target) && !t.m_complete; },
                   [](Tween& t) { t.m_playing = true; });
}

int TweenManager::PlayById(const TweenId& id) {
    return ForEach([&](const Tween& t) { return HasId(t, id) && !t.m_complete; },
                   [](Tween& t) { t.m_playing = true; });
}

int TweenManager::PlayAll() {
    return ForEach([](const Tween& t) { return !t.m_complete; }, [](Tween& t) { t.m_playing = true; });
}

bool TweenManager::IsTweening(const Object& target) const {
    return Any([&](const Tween& t) { return Targets(t, target) && t.m_playing && !t.m_complete; });
}

bool TweenManager::IsTweeningId(const TweenId& id) const {
    return Any([&](const Tween& t) { return HasId(t, id) && t.m_playing && !t.m_complete; });
}

int TweenManager::ActiveCount() const {
    int n = 0;
    for (auto& t : m_tweens)
        if (t && !t->m_killed && !t->m_parent) ++n;
    return n;
}

void TweenManager::SetSeed(uint64_t seed) {
    m_random = seed;
}

float TweenManager::RandomRange(float min, float max) {
    // splitmix64: small, fast and good enough for shakes.
    uint64_t z = (m_random += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // A float holds 24 significant bits, so the top 24 bits convert exactly and the largest unit
    // stays below 1. A unit of 0.5 between -10 and 10 gives 0.
    const float unit = static_cast<float>(z >> 40) / static_cast<float>(1ULL << 24); // [0, 1)
    return min + (max - min) * unit;
}

} // namespace Engine
