/*
 * Drives the effects manager of a running game world and checks what it shows, when it calls back
 * and what returns to its pools. Most tests ask for an effect, find the lent copies among the
 * pool's active children, then step the clock to just before and just after the moment something
 * should change. Copies must be looked up while they are out, because they go back on their own
 * when their time is over. The burst pool is tested directly through its stack, and the path
 * length without a world.
 */
#include "core/effects/EffectsManager.h"
#include "engine/assets/Sprite.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ConfigManager.h"
#include "tests/support/GameWorld.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace Block;
using TestSupport::GameWorld;

namespace {

// The copies a pool has lent out, still under it.
std::vector<Engine::GameObject*> Shown(BhvEasyPool& pool) {
    std::vector<Engine::GameObject*> out;
    // Being active is what marks a copy as lent. The template hangs under the same parent, so it
    // is left out by identity, whatever its state.
    for (auto& child : pool.gameObject().children())
        if (child->activeSelf() && child.get() != pool.cloneObject.Get()) out.push_back(child.get());
    return out;
}

// The sprite names of the shown digits of a number object, left to right.
std::vector<std::string> Digits(Engine::GameObject& number) {
    std::vector<std::string> names;
    // Inactive children are skipped because a reused number can still hold digit pictures from a
    // longer one.
    for (auto& d : number.Find("numRoot")->children())
        if (d->activeSelf()) names.push_back(d->GetComponent<Engine::Image>()->sprite()->name);
    return names;
}

// Counts the plays of this one clip in the null audio device's event log. Without an active null
// device the result is 0, so a test expecting sounds fails instead of crashing.
int FlyitemSounds() {
    int n = 0;
    if (auto* audio = Engine::NullAudioDevice::Active())
        for (const auto& e : audio->events())
            n += e.kind == Engine::NullAudioDevice::Kind::Play && e.clip == "e_flyitem";
    return n;
}

class Effects : public ::testing::Test {
protected:
    GameWorld world;
    // Members are initialised in the order they are declared, so the world is up before this
    // reference is bound through the manager's global pointer. Swapping the two would dereference
    // that pointer too early.
    EffectsManager& fx = *EffectsManager::I;
};

} // namespace

TEST_F(Effects, ANumberOfNoPointsCallsBackAtOnceAndShowsNothing) {
    for (float num : {0.f, -5.f}) {
        int calls = 0;
        fx.PlayNumBerTips(num, 2, {}, EffectsManager::kScoreDisplayPoint, [&] { ++calls; });
        EXPECT_EQ(calls, 1) << num;
        EXPECT_TRUE(Shown(*fx.numPool).empty()) << num;
    }
    // Two seconds is past the end of a normal flight, so a text shown on arrival would still be up
    // now.
    world.Advance(2);
    EXPECT_TRUE(Shown(*fx.numTxtPool).empty()) << "no \"+0\" either";
}

// A sprite name is the set, a dash and the digit: 150 with state 5 gives 5-1, 5-5, 5-0, while
// state 9 is held at set 6.
TEST_F(Effects, TheDigitSetFollowsTheLinesUpToSix) {
    struct Case {
        int state;
        std::vector<std::string> digits;
    };
    for (const auto& c :
         {Case{5, {"5-1", "5-5", "5-0"}}, Case{9, {"6-1", "6-5", "6-0"}}, Case{1, {"1-1", "1-5", "1-0"}}}) {
        fx.PlayNumBerTips(150, c.state, {}, EffectsManager::kScoreDisplayPoint, nullptr);
        auto shown = Shown(*fx.numPool);
        ASSERT_EQ(shown.size(), 1u) << c.state;
        EXPECT_EQ(Digits(*shown[0]), c.digits) << c.state;
        // Lets the number finish and return, so that the next case again finds exactly one shown.
        world.Advance(1.6f);
    }
}

TEST_F(Effects, AReusedNumberHidesTheDigitsItNoLongerNeeds) {
    fx.PlayNumBerTips(400, 8, {}, EffectsManager::kScoreDisplayPoint, nullptr);
    Engine::GameObject* first = Shown(*fx.numPool).at(0);
    world.Advance(1.6f);
    ASSERT_TRUE(Shown(*fx.numPool).empty());

    fx.PlayNumBerTips(30, 2, {}, EffectsManager::kScoreDisplayPoint, nullptr);
    ASSERT_EQ(Shown(*fx.numPool).at(0), first) << "the copy given back last is taken again";
    EXPECT_EQ(Digits(*first), (std::vector<std::string>{"2-3", "2-0"}));
    Engine::GameObject* root = first->Find("numRoot");
    // 400 made three digit pictures and 30 needs two, so the child at index 2 stays in place but
    // hidden.
    ASSERT_EQ(root->childCount(), 3u) << "digit pictures are kept, not made again";
    EXPECT_FALSE(root->child(2)->activeSelf());
}

TEST_F(Effects, TheNumberGrowsRisesShrinksAndFlies) {
    const Engine::Vector3 from{-200, -100, 0}, to{300, 700, 0};
    int calls = 0;
    fx.PlayNumBerTips(30, 2, from, to, [&] { ++calls; });
    // The pool keeps its copies, so this reference can be followed through the whole flight.
    Engine::RectTransform& t = Shown(*fx.numPool).at(0)->transform();
    EXPECT_EQ(t.localScale(), Engine::Vector3::zero());
    world.Advance(0.15f);
    EXPECT_EQ(t.localScale(), Engine::Vector3::zero()) << "it waits 0.2 s";
    world.Advance(0.3f); // 0.45 s: risen 100, growing to 1.2
    EXPECT_NEAR(t.position().y, from.y + 100, 0.01f);
    EXPECT_GT(t.localScale().x, 1.f);
    world.Advance(0.2f); // 0.65 s: back to 1, not moving yet
    EXPECT_NEAR(t.localScale().x, 1.f, 0.05f);
    EXPECT_NEAR(t.position().x, from.x, 0.01f);
    world.Advance(0.6f); // 1.25 s: arrived, still shrinking towards 0.3
    EXPECT_NEAR(t.position().x, to.x, 0.01f);
    EXPECT_NEAR(t.position().y, to.y, 0.01f);
    EXPECT_GT(t.localScale().x, 0.3f);
    EXPECT_EQ(calls, 0);
    // 1.55 s in all. The callback waits for the end of the shrinking, not for the arrival, which
    // the checks at 1.25 s have already seen.
    world.Advance(0.3f);
    EXPECT_EQ(calls, 1);
}

// The "+N" used to rise at fixed coordinates, which in the HUD are the diamond counter's.
TEST_F(Effects, ThePlusTextRisesBesideTheScoreAndGoesBack) {
    const Engine::Vector3 landing = EffectsManager::ScoreLanding();
    // The score display may be absent; the landing point is then used without comparing it to the
    // digits.
    if (const Engine::RectTransform* display = EffectsManager::ScoreDisplay()) {
        EXPECT_NEAR(landing.y, display->position().y, 0.01f);
        EXPECT_GT(landing.x, display->position().x + display->rect().width / 2) << "right of the digits";
    }
    fx.PlayAddScoreNum("30");
    auto shown = Shown(*fx.numTxtPool);
    ASSERT_EQ(shown.size(), 1u);
    Engine::RectTransform& t = shown[0]->transform();
    EXPECT_EQ(shown[0]->GetComponent<Engine::Text>()->text(), "+30");
    EXPECT_NEAR(t.position().x, landing.x, 0.01f);
    EXPECT_NEAR(t.position().y, landing.y, 0.01f);
    EXPECT_EQ(t.localScale(), Engine::Vector3::zero());
    world.Advance(0.95f);
    EXPECT_GT(t.position().y, landing.y);
    world.Advance(0.1f);
    EXPECT_TRUE(Shown(*fx.numTxtPool).empty());
    // A returned copy keeps its last position, so the full rise can still be read after it has
    // gone back.
    EXPECT_NEAR(t.position().y, landing.y + EffectsManager::kAddScoreRise, 0.01f);
}

// The words used to be English pictures in a serif face whatever the language.
TEST_F(Effects, AnEncouragementShowsItsWordInTheGamesLanguageForTwoSeconds) {
    for (auto [word, key] :
         {std::pair{"e_Good", "encourage_good"}, std::pair{"e_Unbelievable", "encourage_unbelievable"}}) {
        fx.PlayEncourageTips(word);
        auto shown = Shown(*fx.encouragePool);
        ASSERT_EQ(shown.size(), 1u);
        auto* text = shown[0]->Find("Word")->GetComponent<Engine::Text>();
        EXPECT_EQ(text->text(), ConfigManager::Instance().GetKey(key));
        EXPECT_FALSE(text->text().empty());
        // Returns the word at once, so the next one starts from an empty pool without waiting two
        // seconds.
        fx.encouragePool->PutAll();
    }
    fx.PlayEncourageTips("e_Great");
    world.Advance(1.95f);
    EXPECT_EQ(Shown(*fx.encouragePool).size(), 1u);
    world.Advance(0.1f);
    EXPECT_TRUE(Shown(*fx.encouragePool).empty());

    // Two clears in quick succession: the second word replaces the first and keeps its own 2 s.
    fx.PlayEncourageTips("e_Good");
    world.Advance(1.f);
    fx.PlayEncourageTips("e_Amazing");
    auto shown = Shown(*fx.encouragePool);
    ASSERT_EQ(shown.size(), 1u) << "the words were drawn over each other";
    EXPECT_EQ(shown[0]->Find("Word")->GetComponent<Engine::Text>()->text(),
              ConfigManager::Instance().GetKey("encourage_amazing"));
    // The second word is now 1.5 s old and the first would be 2.5 s old, so a return still pending
    // from the first would have struck by now.
    world.Advance(1.5f);
    EXPECT_EQ(Shown(*fx.encouragePool).size(), 1u) << "the first word's return took the second away";
    world.Advance(0.6f);
    EXPECT_TRUE(Shown(*fx.encouragePool).empty());
}

TEST_F(Effects, ABoomPlaysWhereItIsAskedForThreeSeconds) {
    const Engine::Vector3 at{-150, 260, 0};
    fx.PlayBoomEffect(at);
    auto shown = Shown(*fx.boomPool);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->transform().position(), at);
    // Gives the particle systems time to emit before they are counted; the sum over all children
    // lets a single one be empty.
    world.Frames(2);
    int particles = 0;
    for (auto* ps : shown[0]->GetComponentsInChildren<Engine::ParticleSystem>())
        particles += ps->particleCount();
    EXPECT_GT(particles, 0);
    // The two frames above count as well: at 1/60 s each this makes about 2.93 s, and the next
    // step about 3.03 s, either side of the three seconds.
    world.Advance(2.9f);
    EXPECT_EQ(Shown(*fx.boomPool).size(), 1u);
    world.Advance(0.1f);
    EXPECT_TRUE(Shown(*fx.boomPool).empty());
}

TEST_F(Effects, ADelayedCallWaitsOnTheGameClock) {
    int calls = 0;
    fx.StartCoroutine(fx.DelayCallback([&] { ++calls; }, 0.5f));
    // The 0.5 s delay is bracketed: silent at 0.45 s, called exactly once by 0.55 s.
    world.Advance(0.45f);
    EXPECT_EQ(calls, 0);
    world.Advance(0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(Effects, TheBurstPoolGrowsUnderLoadAndKeepsWhatItMade) {
    EffectObjectPool& pool = *fx.effectPool;
    ASSERT_EQ(pool.StackGo.size(), 24u);
    std::vector<EffectObjectPool::ItemPtr> inUse;
    std::set<Engine::RectTransform*> distinct;
    for (int i = 0; i < 30; ++i) {
        inUse.push_back(pool.GetItem());
        // Collecting the transforms in a set shows that no instance is lent to two users at the
        // same time.
        distinct.insert(inUse.back()->tran.Get());
        EXPECT_FALSE(inUse.back()->tran->gameObject().activeSelf()) << "the user shows it";
    }
    EXPECT_EQ(distinct.size(), 30u) << "6 made beyond the 24";
    EXPECT_TRUE(pool.StackGo.empty());
    for (auto& item : inUse) {
        // Shown first, so that finding it inactive at the end proves the return hides it.
        item->tran->gameObject().SetActive(true);
        item->recycleCall();
        // Were the second return stacked too, there would be 60 entries for 30 instances, and two
        // later users could get the same one.
        item->recycleCall(); // a second return keeps one entry
    }
    EXPECT_EQ(pool.StackGo.size(), 30u);
    EXPECT_EQ(fx.effectParent->childCount(), 30);
    for (auto& item : inUse) EXPECT_FALSE(item->tran->gameObject().activeSelf());
    EXPECT_EQ(pool.GetItem(), inUse.back()) << "last returned, first taken";
}

// Clearing removes only the instances at rest; one that is lent out stays alive with its user, and
// the next request is met by a newly made one.
TEST_F(Effects, AClearedPoolMakesNewInstances) {
    EffectObjectPool& pool = *fx.effectPool;
    auto lent = pool.GetItem();
    pool.Clear();
    EXPECT_TRUE(pool.StackGo.empty());
    // Destroyed objects are gone from the parent only after a frame has run, so the children are
    // counted after it.
    world.Frames(1);
    EXPECT_EQ(fx.effectParent->childCount(), 1) << "only the lent one is left";
    auto fresh = pool.GetItem();
    ASSERT_TRUE(fresh && fresh->tran);
    EXPECT_NE(fresh->tran.Get(), lent->tran.Get());
}

TEST_F(Effects, RedPacketsFlyToTheirTargetAndCallBackAfterEightTenths) {
    Engine::GameObject& target = Engine::GameObject::Create("Target", &fx.gameObject());
    target.transform().SetPosition({-300, 700, 0});
    int calls = 0;
    fx.PlayRBIconPoolTips(0, 0, {}, target.transform(), [&] { ++calls; });
    EXPECT_EQ(calls, 1) << "no red packets: at once";

    // The amount does not set the number of icons: 3 red packets here and 12 diamonds in the next
    // test both send five.
    fx.PlayRBIconPoolTips(3, 0, {100, -200, 0}, target.transform(), [&] { ++calls; });
    auto icons = Shown(*fx.rbIconPool);
    ASSERT_EQ(icons.size(), 5u);
    for (auto* icon : icons) {
        EXPECT_EQ(icon->transform().position(), (Engine::Vector3{100, -200, 0}));
        EXPECT_EQ(icon->transform().localScale(), (Engine::Vector3{1.5f, 1.5f, 1}));
    }
    // The callback runs on its own 0.8 s timer: not yet at 0.75 s, done by 0.85 s.
    world.Advance(0.75f);
    EXPECT_EQ(calls, 1);
    world.Advance(0.1f);
    EXPECT_EQ(calls, 2) << "whether or not the icons have landed";
    world.Advance(5);
    EXPECT_TRUE(Shown(*fx.rbIconPool).empty()) << "every icon lands and goes back";
    // One sound for each of the five icons; the request for zero adds none.
    EXPECT_EQ(FlyitemSounds(), 5);
}

TEST_F(Effects, DiamondsFlyAndCallBackAfterOneSecond) {
    int calls = 0;
    fx.PlayDiamondIconPoolTips(0, {}, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    fx.PlayDiamondIconPoolTips(12, {0, -400, 0}, [&] { ++calls; });
    auto icons = Shown(*fx.diamondPool);
    ASSERT_EQ(icons.size(), 5u);
    for (auto* icon : icons) {
        // The scale is checked against a range, from 0.2 up to but not including 0.3, as no exact
        // size is promised.
        float r = icon->transform().localScale().x;
        EXPECT_GE(r, 0.2f);
        EXPECT_LT(r, 0.3f);
    }
    // Here the callback takes 1 s, so the checks stand at 0.95 s and 1.05 s.
    world.Advance(0.95f);
    EXPECT_EQ(calls, 1);
    world.Advance(0.1f);
    EXPECT_EQ(calls, 2);
    world.Advance(5);
    EXPECT_TRUE(Shown(*fx.diamondPool).empty());
}

TEST(EffectsPath, TheLengthOfAPathIsTheSumOfItsLegs) {
    // The first leg is a 3-4-5 triangle, the second goes straight up by 6: 5 + 6 = 11.
    EXPECT_FLOAT_EQ(EffectsManager::CalculateTotalLength({{0, 0, 0}, {3, 4, 0}, {3, 10, 0}}), 11.f);
    EXPECT_FLOAT_EQ(EffectsManager::CalculateTotalLength({{1, 2, 3}}), 0.f);
    // No points means no legs. A loop bounded by an unsigned size() - 1 would wrap around here, so
    // the empty path has its own check.
    EXPECT_FLOAT_EQ(EffectsManager::CalculateTotalLength({}), 0.f);
}
