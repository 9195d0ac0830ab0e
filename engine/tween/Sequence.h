#pragma once
#include "engine/tween/Tween.h"

#include <algorithm>
#include <vector>

namespace Engine {

// A tween made of tweens and callbacks laid out on a time line. Its duration is where
// the last of them ends. Tweens added to it belong to it from then on: it plays them,
// and they stop being managed on their own (only Kill still reaches them).
class Sequence final : public Tween {
public:
    Sequence();

    // --- building, before the sequence first plays; false (and a warning) otherwise
    bool Append(const std::shared_ptr<Tween>& tween) { return Add(m_duration, tween); }
    bool Join(const std::shared_ptr<Tween>& tween) { return Add(m_lastStart, tween); }
    bool Insert(double time, const std::shared_ptr<Tween>& tween) { return Add(std::max(0.0, time), tween); }
    bool Prepend(const std::shared_ptr<Tween>& tween);
    bool AppendInterval(double seconds);
    bool PrependInterval(double seconds);
    bool InsertCallback(double time, std::function<void()> callback);
    bool AppendCallback(std::function<void()> callback) {
        return InsertCallback(m_duration, std::move(callback));
    }

protected:
    void Render(float eased, int increment) override;
    void LoopBegins() override;
    void Rewound() override;
    void Killed() override;
    // Between its parts (an interval, a child's delay) the time to the next part that starts,
    // the next callback or the end of the loop, where it can tell: a linear time line played
    // forwards.
    double LocalChangeIn() const override;
    bool Unseen() const override;

private:
    struct Item {
        double start = 0;
        std::shared_ptr<Tween> tween; // or a callback
        std::function<void()> callback;
        bool fired = false;
    };
    bool Open() const; // still being built
    bool CanAdd(const Tween& tween) const;
    bool Add(double start, const std::shared_ptr<Tween>& tween);
    void Place(Item item);
    void Extend(double endTime);
    void Shift(double seconds);
    void RewindChildren();

    std::vector<Item> m_items; // by start time; equal starts keep the order they were added in
    double m_lastStart = 0;    // where Join puts the next tween
    double m_time = 0;         // the sequence time shown last
};

// Builds and controls a sequence. Adding is only possible before the sequence plays,
// and only with tweens that have not played yet and belong to no sequence.
class SequenceHandle : public BasicTweenHandle<SequenceHandle> {
public:
    using BasicTweenHandle::BasicTweenHandle;

    SequenceHandle& Append(const TweenHandle& tween); // at the current end
    SequenceHandle& Join(const TweenHandle& tween);   // at the start of the last one added
    SequenceHandle& Insert(float time, const TweenHandle& tween);
    SequenceHandle& Prepend(const TweenHandle& tween); // at 0, moving everything later
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& PrependInterval(float seconds);
    SequenceHandle& AppendCallback(std::function<void()> callback);
    SequenceHandle& InsertCallback(float time, std::function<void()> callback);

    operator TweenHandle() const { return TweenHandle(m_tween); } // NOLINT: so a sequence can be nested

private:
    std::shared_ptr<Sequence> LockSequence() const;
};

extern template class BasicTweenHandle<SequenceHandle>;

} // namespace Engine
