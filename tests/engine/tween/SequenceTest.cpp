/*
 * Plays tween sequences on a stepped clock and checks where the targets stand, which callbacks
 * have run and in what order. Most tests build a sequence from short linear moves of one shared
 * box, step to a moment with At, and compare positions with the share of time that has passed.
 * Callbacks write names into a shared log, so the order of the entries is itself the result. The
 * last test also checks how long a sequence says it can go without a frame, then plays one with
 * frames paced by that answer.
 */
#include "tests/engine/tween/TweenWorld.h"
#include "tests/support/WindowPacing.h"

#include "engine/core/Time.h"

#include <cmath>
#include <string>
#include <vector>

namespace {
using namespace Engine;

struct SequenceWorld : TweenWorld {
    // Made through the base fixture, which is already constructed when this initializer runs.
    RectTransform& box = Make("Box");
    std::vector<std::string> log;

    // Linear easing makes the position follow the elapsed share directly: 0.25 s into a 1 s move
    // to 100 is 25.
    TweenHandle X(float x, float duration) {
        return Tweens::DOLocalMoveX(box, x, duration).SetEase(Ease::Linear);
    }
    TweenHandle Y(float y, float duration) {
        return Tweens::DOLocalMoveY(box, y, duration).SetEase(Ease::Linear);
    }
    // The returned callback holds its own copy of the text but points back at the fixture, so it
    // must not run after the test has ended.
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
    // Steps in quarters of a second up to `time` since the start of the test.
    float now = 0;
    // Takes an absolute time and runs the frames still lacking: going from 0.5 to 1.5 gives 4
    // frames of 0.25 s. Times should be multiples of 0.25 and should not go back, because the
    // frame count is rounded while `now` takes the exact value asked for.
    void At(float time) {
        Frames(static_cast<int>(std::lround((time - now) / 0.25f)), 0.25f);
        now = time;
    }
    float x() const { return box.localPosition().x; }
    float y() const { return box.localPosition().y; }
};

TEST_F(SequenceWorld, AppendPlaysOneAfterAnother) {
    Calls calls;
    auto seq = Tweens::Sequence().Append(X(100, 1)).Append(Y(50, 1));
    calls.Watch(seq);
    EXPECT_FLOAT_EQ(seq.Duration(), 2);
    At(0.5f);
    EXPECT_FLOAT_EQ(x(), 50);
    EXPECT_EQ(y(), 0);
    // Half a second into the second part, the first must rest exactly on its end while y has
    // covered half of its 50.
    At(1.5f);
    EXPECT_EQ(x(), 100);
    EXPECT_FLOAT_EQ(y(), 25);
    At(2);
    EXPECT_EQ(y(), 50);
    EXPECT_EQ(calls.complete, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceWorld, JoinInsertAndIntervalsPlaceTweensOnTheTimeLine) {
    auto& other = Make("Other");
    auto seq = Tweens::Sequence()
                   .PrependInterval(0.5f) // nothing to move yet: only time
                   .Append(X(100, 1))     // 0.5 .. 1.5
                   .Join(Y(40, 0.5f))     // 0.5 .. 1.0
                   .Insert(1, Tweens::DOLocalMoveX(other, 10, 1).SetEase(Ease::Linear)) // 1 .. 2
                   .AppendInterval(0.5f); // ends at 2.5, after the insert
    seq.OnComplete(Note("done"));
    // The insert ends at 2, later than the appended move at 1.5, so the closing interval is
    // counted from 2.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
    At(0.5f);
    EXPECT_EQ(x(), 0);
    At(0.75f);
    EXPECT_FLOAT_EQ(x(), 25);
    EXPECT_FLOAT_EQ(y(), 20);
    At(1.25f);
    EXPECT_FLOAT_EQ(x(), 75);
    EXPECT_EQ(y(), 40);
    EXPECT_FLOAT_EQ(other.localPosition().x, 2.5f);
    At(2);
    EXPECT_EQ(other.localPosition().x, 10);
    // The last move is over, but the trailing interval still belongs to the sequence, so
    // completion waits until 2.5.
    EXPECT_TRUE(log.empty());
    At(2.5f);
    EXPECT_EQ(log, std::vector<std::string>{"done"});
}

TEST_F(SequenceWorld, PrependMovesEverythingLater) {
    // The 0.5 s prepended in front moves the x part to 0.5 .. 1.5, so at 1 it is halfway.
    auto seq = Tweens::Sequence().Append(X(100, 1)).Prepend(Y(40, 0.5f));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
    At(0.25f);
    EXPECT_FLOAT_EQ(y(), 20);
    EXPECT_EQ(x(), 0);
    At(1);
    EXPECT_FLOAT_EQ(x(), 50);
}

TEST_F(SequenceWorld, CallbacksFireWhenTheirTimeIsPassedInOrder) {
    // "half" is added after the move but fires by its time, not by the order of the calls.
    // Callbacks take no time of their own, so "moved", "end" and "complete" all fall at 1 s, and
    // their order there is fixed as well.
    auto seq = Tweens::Sequence()
                   .AppendCallback(Note("start"))
                   .Append(X(100, 1).OnComplete(Note("moved")))
                   .InsertCallback(0.5f, Note("half"))
                   .AppendCallback(Note("end"));
    seq.OnComplete(Note("complete"));
    At(0.25f);
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    At(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "half"}));
    At(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "half", "moved", "end", "complete"}));
}

TEST_F(SequenceWorld, NestedTweensBelongToTheSequence) {
    auto move = X(100, 1);
    auto seq = Tweens::Sequence().AppendInterval(1).Append(move);
    At(0.25f);
    // Only the sequence counts as active; the tween inside it is not counted by itself.
    EXPECT_EQ(tweens.ActiveCount(), 1);
    move.Pause(); // the sequence decides when it plays
    At(1.5f);
    EXPECT_FLOAT_EQ(x(), 50);
    EXPECT_TRUE(move.IsActive());
    // Killing the sequence at 1.5 takes the nested tween with it, so x stays at 50 although the
    // move would have run until 2.
    seq.Kill();
    EXPECT_FALSE(move.IsActive());
    At(2.5f);
    EXPECT_FLOAT_EQ(x(), 50);
}

TEST_F(SequenceWorld, OnlyFreshTweensCanJoinAndOnlyBeforeItPlays) {
    auto played = X(100, 1);
    // One frame is enough to make the tween a running one, which a sequence no longer accepts.
    At(0.25f);
    auto seq = Tweens::Sequence().Append(played).Append(Y(10, 1));
    EXPECT_FLOAT_EQ(seq.Duration(), 1); // the running tween stayed on its own
    At(0.5f);
    EXPECT_FLOAT_EQ(x(), 50);
    auto late = Y(99, 1);
    seq.Append(late); // the sequence plays already
    EXPECT_FLOAT_EQ(seq.Duration(), 1);
    // The refused tween runs alone from 0.5 to 1.5. The sequence writes y as well, but only until
    // 1.25, so the last value is the 99 of the late one.
    At(1.5f);
    EXPECT_EQ(y(), 99);
}

TEST_F(SequenceWorld, KillWithCompleteFinishesEverything) {
    auto& other = Make("Other");
    auto seq = Tweens::Sequence()
                   .Append(X(100, 1).OnComplete(Note("x")))
                   .Append(Tweens::DOLocalMoveY(other, 30, 1).OnComplete(Note("y")))
                   .AppendCallback(Note("call"));
    seq.OnComplete(Note("seq")).OnKill(Note("kill"));
    At(0.5f);
    // At this point the first move is halfway and the second has not begun. Completing still takes
    // both to their ends and runs the callbacks in time line order, with the sequence's own
    // complete and kill last.
    seq.Kill(true);
    EXPECT_EQ(x(), 100);
    EXPECT_EQ(other.localPosition().y, 30);
    EXPECT_EQ(log, (std::vector<std::string>{"x", "y", "call", "seq", "kill"}));
}

TEST_F(SequenceWorld, RestartLoopsReplayTheTimeLineAndYoyoLoopsPlayItBack) {
    struct Case {
        LoopType type;
        float atOneAndAHalf; // x at 1.5 s of a 0..1 s move to 100, looped twice
        float end;
        int callbacks; // a callback at 0.5 s fires on forward passes only
    };
    for (Case c : {Case{LoopType::Restart, 50, 100, 2}, Case{LoopType::Yoyo, 50, 0, 1}}) {
        // Both cases use the same box, log and clock, so these go back to their starting values.
        // `now` has to be 0 again because At counts from the start of each case's sequence.
        box.SetLocalPosition({0, 0, 0});
        log.clear();
        now = 0;
        Calls calls;
        auto seq =
            Tweens::Sequence().Append(X(100, 1)).InsertCallback(0.5f, Note("half")).SetLoops(2, c.type);
        calls.Watch(seq);
        At(1.25f);
        // This moment tells the loop types apart, which 1.5 s cannot, as both give 50 there. A
        // quarter into the second pass, a restart is at 25 and a yoyo on its way back is at 75.
        EXPECT_FLOAT_EQ(x(), c.type == LoopType::Restart ? 25.f : 75.f);
        At(1.5f);
        EXPECT_FLOAT_EQ(x(), c.atOneAndAHalf);
        At(2);
        EXPECT_EQ(x(), c.end);
        EXPECT_EQ(static_cast<int>(log.size()), c.callbacks);
        EXPECT_EQ(calls.step, 2);
        EXPECT_EQ(calls.complete, 1);
    }
}

TEST_F(SequenceWorld, ACallbackCanKillTheSequenceByItsId) {
    // A fly-in icon: its last step kills every tween tagged with it, the sequence included.
    auto& icon = Make("Icon");
    auto seq = Tweens::Sequence()
                   .Append(Tweens::DOLocalMoveX(icon, 100, 0.5f))
                   .AppendCallback([this, &icon] {
                       log.push_back("arrived");
                       // The kill arrives while the sequence is in the middle of running its own
                       // step. It must stop there: the move in y never starts and "complete" is
                       // not logged, only "kill".
                       tweens.KillById(&icon.gameObject());
                   })
                   .Append(Tweens::DOLocalMoveY(icon, 100, 0.5f));
    seq.SetId(&icon.gameObject()).OnComplete(Note("complete")).OnKill(Note("kill"));
    At(2);
    EXPECT_EQ(log, (std::vector<std::string>{"arrived", "kill"}));
    EXPECT_EQ(icon.localPosition().x, 100);
    EXPECT_EQ(icon.localPosition().y, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(SequenceWorld, ASequenceDiesQuietlyWithItsTarget) {
    auto& icon = Make("Icon");
    Calls calls;
    // Without a target of its own it takes its first tween's.
    auto seq = Tweens::Sequence().Append(Tweens::DOLocalMoveX(icon, 100, 1)).AppendCallback(Note("end"));
    calls.Watch(seq);
    At(0.5f);
    // The count is 1 for the sequence as a whole, not one more for the tween inside it.
    EXPECT_EQ(tweens.Kill(icon.gameObject()), 1);
    EXPECT_EQ(calls.kill, 1);

    auto& doomed = Make("Doomed");
    auto quiet = Tweens::Sequence().Append(Tweens::DOLocalMoveX(doomed, 100, 1)).AppendCallback(Note("end"));
    // Starts the counts from zero, since the first sequence has already added a kill.
    calls = {};
    calls.Watch(quiet);
    At(1);
    Destroy(doomed.gameObject());
    At(3);
    EXPECT_FALSE(quiet.IsActive());
    // Unlike an explicit Kill, losing the target ends the sequence with neither callback.
    EXPECT_EQ(calls.complete + calls.kill, 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(SequenceWorld, ANestedTweenWhoseTargetGoesIsSkipped) {
    auto* gauge = &Make("Gauge").gameObject().AddComponent<Gauge>();
    Calls fillCalls;
    // The getter and setter hold a bare pointer to the gauge, so neither may be called once its
    // object is destroyed.
    auto fill = Tweens::DOFloat(
        gauge, [gauge] { return gauge->value; }, [gauge](float v) { gauge->value = v; }, 1, 1);
    fillCalls.Watch(fill);
    // The sequence's own target is the box. Destroying the gauge therefore drops just the joined
    // fill, and the rest plays on to its end at 2.
    auto seq = Tweens::Sequence().Append(X(100, 1)).Join(fill).Append(Y(50, 1)).SetTarget(&box);
    seq.OnComplete(Note("done"));
    At(0.5f);
    Destroy(gauge->gameObject());
    At(2); // a setter on the freed gauge would be caught by the sanitizer
    EXPECT_FALSE(fill.IsActive());
    EXPECT_EQ(fillCalls.complete + fillCalls.kill, 0);
    EXPECT_EQ(y(), 50);
    EXPECT_EQ(log, std::vector<std::string>{"done"});
}

TEST_F(SequenceWorld, SequencesNestAndWaitForTheirDelay) {
    auto inner = Tweens::Sequence().Append(X(100, 1)).Append(Y(100, 1));
    auto outer = Tweens::Sequence().Append(inner).AppendCallback(Note("after inner")).SetDelay(0.5f);
    // The duration covers the two inner moves of 1 s each; the delay of 0.5 s is left out of it,
    // so the real end comes at 2.5.
    EXPECT_FLOAT_EQ(outer.Duration(), 2);
    At(0.5f);
    EXPECT_EQ(x(), 0);
    At(1);
    EXPECT_FLOAT_EQ(x(), 50);
    At(2);
    EXPECT_FLOAT_EQ(y(), 50);
    EXPECT_TRUE(log.empty());
    At(2.5f);
    EXPECT_EQ(y(), 100);
    EXPECT_EQ(log, std::vector<std::string>{"after inner"});
}

TEST_F(SequenceWorld, ALongFrameRunsEveryStepInOrder) {
    auto seq = Tweens::Sequence()
                   .Append(X(100, 0.5f).OnComplete(Note("x")))
                   .AppendCallback(Note("middle"))
                   .Append(Y(100, 0.5f).OnComplete(Note("y")));
    seq.OnComplete(Note("done"));
    // One frame of 5 s jumps over the whole 1 s time line. The steps must still run one by one,
    // with the callback between the two moves.
    Frames(1, 5);
    EXPECT_EQ(x(), 100);
    EXPECT_EQ(y(), 100);
    EXPECT_EQ(log, (std::vector<std::string>{"x", "middle", "y", "done"}));
}

// Between its parts a sequence changes nothing: it reports the time until the next part
// starts, a part's delay ends, a nested sequence's next part starts or the loop ends.
TEST_F(SequenceWorld, BetweenItsPartsASequenceNeedsNoFramesUntilTheNextOne) {
    auto inner = Tweens::Sequence().AppendInterval(0.3f).Append(X(20, 0.1f));
    auto seq = Tweens::Sequence()
                   .AppendCallback(Note("sparkle"))
                   .Append(X(10, 0.2f)) // 0 to 0.2
                   .AppendInterval(1)
                   .Append(Y(10, 0.2f).SetDelay(0.5f)) // starts at 1.2, moves from 1.7 to 1.9
                   .Append(inner)                      // waits until 2.2, moves until 2.3
                   .AppendInterval(1);                 // the loop ends at 3.3
    seq.SetLoops(-1);
    struct Case {
        int frame; // of 1/60 s
        double next;
        const char* what;
    };
    // The waits follow from the time line above. Frame 30 is 0.5 s, 0.7 before the part at 1.2;
    // frame 78 is 1.3 s, 0.4 before the delayed move at 1.7; frame 150 is 2.5 s, 0.8 before the
    // loop ends at 3.3. A wait of 0 means that something is moving and the next frame is needed.
    const Case cases[] = {
        {6, 0, "a part moves"},
        {30, 0.7, "an interval: the next part starts at 1.2 s"},
        {78, 0.4, "a part waits out its delay"},
        {108, 0, "the delayed part moves"},
        {120, 0.2, "a nested sequence in its own interval"},
        {150, 0.8, "the last interval, until the loop starts again"},
    };
    int frame = 0;
    for (const Case& c : cases) {
        Frames(c.frame - frame);
        frame = c.frame;
        EXPECT_NEAR(tweens.NextChangeIn(), c.next, 1e-3) << c.what;
    }
    // The scale is global, so it is set back to 1 below before anything else plays. The 0.8 s left
    // become 0.8 / 0.5 = 1.6 s of real time.
    Time::SetTimeScale(0.5f);
    EXPECT_NEAR(tweens.NextChangeIn(), 1.6, 2e-3) << "half speed: twice as long in real time";
    Time::SetTimeScale(1);

    // Paced as the window paces frames, the sequence plays as it does at 60 frames a second,
    // with a few frames for each interval.
    auto& other = Make("Other");
    int sparkles = 0;
    // The old sequence loops for ever and would go on writing to the same box.
    seq.Kill();
    box.SetLocalPosition({});
    auto again = Tweens::Sequence()
                     .AppendCallback([&] { ++sparkles; })
                     .Append(X(10, 0.2f))
                     .AppendInterval(1)
                     .Append(Tweens::DOLocalMoveY(other, 10, 0.2f).SetDelay(0.5f).SetEase(Ease::Linear))
                     .AppendInterval(1.4f);
    again.SetLoops(-1);                                                        // 3.3 s a loop
    // Two loops take 6.6 s, so 8.6 is 2.0 into the third, just after the delayed move has ended at
    // 1.9 and before the loop starts over.
    const int frames = TestSupport::StepLikeTheWindow(runtime, 8.6, {}, 1000); // 2 s into the third loop
    EXPECT_EQ(sparkles, 3) << "every loop started";
    EXPECT_NEAR(x(), 10, 1e-3);
    EXPECT_NEAR(other.localPosition().y, 10, 1e-3) << "the delayed part played to its end";
    // Each loop moves for 0.4 s (24 frames) and wakes three times.
    EXPECT_LE(frames, 3 * (24 + 3) + 2);
}

} // namespace
