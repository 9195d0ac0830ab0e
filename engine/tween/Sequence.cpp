#include "engine/tween/Sequence.h"

#include <spdlog/spdlog.h>

namespace Engine {

Sequence::Sequence() : Tween(0) {
    m_ease = Ease::Linear;
}

bool Sequence::Open() const {
    if (m_started || m_killed || m_parent) {
        spdlog::warn("a sequence cannot change once it plays or sits in another sequence");
        return false;
    }
    return true;
}

bool Sequence::CanAdd(const Tween& tween) const {
    if (!Open()) return false;
    if (&tween == this || tween.m_killed || tween.m_started || tween.m_parent) {
        spdlog::warn("only a tween that has not played and belongs to no sequence can join a sequence");
        return false;
    }
    return true;
}

bool Sequence::Add(double start, const std::shared_ptr<Tween>& tween) {
    if (!tween || !CanAdd(*tween)) return false;
    if (tween->m_loops < 0) {
        spdlog::warn("an endless tween inside a sequence plays one loop");
        tween->m_loops = 1;
    }
    tween->m_parent = this;
    if (!m_hasTarget && tween->m_hasTarget) {
        m_hasTarget = true;
        m_target = tween->m_target;
        m_owner = tween->m_owner;
    }
    m_lastStart = start;
    Extend(start + tween->FullDuration());
    Place(Item{start, tween, {}, false});
    return true;
}

bool Sequence::Prepend(const std::shared_ptr<Tween>& tween) {
    if (!tween || !CanAdd(*tween)) return false;
    Shift(tween->FullDuration());
    return Add(0, tween);
}

bool Sequence::AppendInterval(double seconds) {
    if (!Open()) return false;
    Extend(m_duration + std::max(0.0, seconds));
    return true;
}

bool Sequence::PrependInterval(double seconds) {
    if (!Open()) return false;
    Shift(std::max(0.0, seconds));
    return true;
}

bool Sequence::InsertCallback(double time, std::function<void()> callback) {
    if (!Open()) return false;
    time = std::max(0.0, time);
    m_lastStart = time;
    Extend(time);
    Place(Item{time, nullptr, std::move(callback), false});
    return true;
}

void Sequence::Place(Item item) {
    auto at = std::upper_bound(m_items.begin(), m_items.end(), item.start,
                               [](double start, const Item& i) { return start < i.start; });
    m_items.insert(at, std::move(item));
}

void Sequence::Extend(double endTime) {
    m_duration = std::max(m_duration, static_cast<float>(endTime));
}

void Sequence::Shift(double seconds) {
    for (auto& item : m_items) item.start += seconds;
    m_lastStart += seconds;
    m_duration += static_cast<float>(seconds);
}

void Sequence::Render(float eased, int /*increment*/) {
    // A linear sequence (the usual case) reads its clock directly, keeping double precision,
    // so a child placed at 0.5 s starts exactly there.
    const bool backLoop = m_loopType == LoopType::Yoyo && (m_completedLoops & 1);
    double s = static_cast<double>(eased) * m_duration;
    if (!m_curve && m_ease == Ease::Linear) s = backLoop ? m_duration - m_position : m_position;
    const uint32_t version = m_version;
    if (!backLoop && s >= m_time) {
        // Forwards: everything reached plays up to now, in time-line order.
        m_time = s;
        for (size_t i = 0; i < m_items.size(); ++i) {
            Item& item = m_items[i];
            if (item.start > s) break;
            if (item.tween) {
                Tween& child = *item.tween;
                if (!child.m_killed) child.GotoNested(std::min(s - item.start, child.FullDuration()));
            } else if (!item.fired) {
                item.fired = true;
                Fire(item.callback);
            }
            if (Interrupted(version)) return;
        }
        return;
    }
    // Backwards (a yoyo loop, or an ease that swings back): the children unwind, latest
    // first, without callbacks; callbacks now ahead will fire again on the next forward pass.
    m_time = s;
    for (size_t i = m_items.size(); i-- > 0;) {
        Item& item = m_items[i];
        if (!item.tween) {
            if (item.start >= s) item.fired = false;
            continue;
        }
        Tween& child = *item.tween;
        if (child.m_killed || !child.m_started) continue;
        const double local = std::clamp(s - item.start, 0.0, child.FullDuration());
        if (local != child.LocalTime()) child.SetTimeSilently(local);
        if (Interrupted(version)) return;
    }
}

void Sequence::LoopBegins() {
    if (m_loopType == LoopType::Yoyo) {
        for (auto& item : m_items) item.fired = false;
        return;
    }
    // Restart and incremental loops both play the time line again from its start.
    RewindChildren();
}

void Sequence::Rewound() {
    RewindChildren();
}

void Sequence::RewindChildren() {
    for (size_t i = m_items.size(); i-- > 0;) {
        Item& item = m_items[i];
        item.fired = false;
        if (item.tween && !item.tween->m_killed && item.tween->m_started) item.tween->SetTimeSilently(0);
    }
    m_time = 0;
}

void Sequence::Killed() {
    for (auto& item : m_items)
        if (item.tween) item.tween->DieQuietly();
}

double Sequence::LocalChangeIn() const {
    const double own = Tween::LocalChangeIn();
    if (own != 0) return own; // done, or waiting out its own delay
    const bool backLoop = m_loopType == LoopType::Yoyo && (m_completedLoops & 1);
    // An eased or backwards time line does not move with the clock; an update callback runs
    // every frame.
    if (m_curve || m_ease != Ease::Linear || backLoop || m_onUpdate) return 0;
    const double s = m_position;
    double soonest = std::max(0.0, static_cast<double>(m_duration) - s); // the loop ends or restarts
    for (const Item& item : m_items) {
        if (item.start > s) {
            // Items are sorted by start: this is the next one to begin.
            soonest = std::min(soonest, item.start - s);
            break;
        }
        if (!item.tween) {
            if (!item.fired) return 0; // reached, it is called at the next frame
            continue;
        }
        const Tween& child = *item.tween;
        if (child.m_killed || s - item.start >= child.FullDuration()) continue;
        soonest = std::min(soonest, child.LocalChangeIn());
        if (soonest <= 0) return 0;
    }
    return soonest;
}

bool Sequence::Unseen() const {
    if (!Tween::Unseen()) return false;
    for (const Item& item : m_items) {
        if (!item.tween) return false; // a callback may do anything
        if (!item.tween->m_killed && !item.tween->Unseen()) return false;
    }
    return true;
}

// --- handle

std::shared_ptr<Sequence> SequenceHandle::LockSequence() const {
    // A SequenceHandle is only ever made for a Sequence.
    return std::static_pointer_cast<Sequence>(Lock());
}

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    if (auto s = LockSequence()) s->Append(tween.Lock());
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    if (auto s = LockSequence()) s->Join(tween.Lock());
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float time, const TweenHandle& tween) {
    if (auto s = LockSequence()) s->Insert(time, tween.Lock());
    return *this;
}

SequenceHandle& SequenceHandle::Prepend(const TweenHandle& tween) {
    if (auto s = LockSequence()) s->Prepend(tween.Lock());
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (auto s = LockSequence()) s->AppendInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::PrependInterval(float seconds) {
    if (auto s = LockSequence()) s->PrependInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
    if (auto s = LockSequence()) s->AppendCallback(std::move(callback));
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float time, std::function<void()> callback) {
    if (auto s = LockSequence()) s->InsertCallback(time, std::move(callback));
    return *this;
}

} // namespace Engine
