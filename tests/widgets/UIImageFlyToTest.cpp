/*
 * Checks an icon emitter frame by frame on the engine's clock, where one step lasts 1/60 s.
 * MakeEmitter builds the emitter under an inactive root and wakes it once it is configured. Emit
 * then hands the icons one after another to a callback, which the tests use to collect them.
 * Stepping the world carries the icons through spawn, pause and flight, and the tests compare
 * positions, arrival times and what is left in the pool.
 */
#include "widgets/UIImageFlyTo.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WidgetWorld.h"
#include "engine/core/Time.h"
#include "framework/MyRandom.h"
#include "framework/pool/BhvEasyPool.h"

using namespace WidgetTesting;
using NoxUtils::UIImageFlyTo;

namespace {

// A fly-to emitter at (0, -500) over a pool of icons whose template rests at scale 0.5.
struct Emitter {
    Engine::GameObject* root = nullptr;
    BhvEasyPool* pool = nullptr;
    UIImageFlyTo* fly = nullptr;
    std::vector<Engine::GameObject*> emitted;

    // Counts the active children of the root, the template included, so 0 also requires the
    // template to be hidden.
    int shown() const {
        int n = 0;
        for (const auto& c : root->children())
            if (c->activeSelf()) ++n;
        return n;
    }
};

Emitter MakeEmitter(WidgetWorld& w, const std::function<void(UIImageFlyTo&)>& settings = {}) {
    // A fixed seed makes random spawn values repeat from run to run.
    NoxUtils::MyRandom::SetSeed(3);
    Emitter e;
    e.root = &Engine::GameObject::Create("Coins", w.canvas);
    e.root->transform().SetAnchoredPosition({0, -500});
    // The root stays inactive while components are added, so the pool size and the emitter's
    // settings are in place before SetActive(true) below wakes them.
    e.root->SetActive(false);
    auto& icon = w.Box("Coin", e.root, {}, {20, 20});
    icon.transform().SetLocalScale({0.5f, 0.5f, 1});
    e.pool = &e.root->AddComponent<BhvEasyPool>();
    // With nothing built in advance, the pool's stack holds just the icons that an emission took
    // and gave back, so a test can compare its size with the number emitted.
    e.pool->initCacheSize = 0;
    e.fly = &e.root->AddComponent<UIImageFlyTo>();
    if (settings) settings(*e.fly);
    e.root->SetActive(true);
    return e;
}

double Now() {
    return Engine::Time::timeAsDouble();
}

} // namespace

TEST(UIImageFlyTo, IconsLeaveInTurnArriveAfterTheirFlightAndComeBack) {
    WidgetWorld w;
    Emitter e = MakeEmitter(w, [](UIImageFlyTo& f) {
        f.spawnType = UIImageFlyTo::SpawnType::Liner;
        f.moveType = UIImageFlyTo::MoveType::Liner;
    });
    const Engine::Vector3 target{300, 400, 0};
    std::map<Engine::GameObject*, double> arrivals;
    const double start = Now();
    e.fly->Emit({0, -500, 0}, target, 0, 0, [&](Engine::GameObject& icon, int index, int count) {
        EXPECT_EQ(count, 10);
        EXPECT_EQ(index, static_cast<int>(e.emitted.size()));
        e.emitted.push_back(&icon);
    });
    EXPECT_EQ(e.emitted.size(), 1u) << "the first icon at once, the next 0.05 s later";
    // The last icon is due at 0.05 × 10 + 0.3 + 1 = 1.8 s, so 3 s covers all ten flights and the
    // return.
    while (Now() < start + 3) {
        w.Step();
        // The contains check keeps the first frame at the target; later frames there must not
        // overwrite the arrival time.
        for (auto* icon : e.emitted)
            if (!arrivals.contains(icon) &&
                Engine::Vector3::Distance(icon->transform().position(), target) < 1e-3f)
                arrivals[icon] = Now() - start;
    }
    ASSERT_EQ(e.emitted.size(), 10u) << "emitCount when the call passes 0";
    ASSERT_EQ(arrivals.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        // Released at 0.05 i, set off 0.05 s later, a 0.3 s pause, then 1 s of flight.
        const double expected = 0.05 * (i + 1) + 0.3 + 1;
        EXPECT_NEAR(arrivals[e.emitted[i]], expected, 1.5 / 60) << i;
    }
    EXPECT_EQ(e.shown(), 0) << "all back in the pool";
    for (auto* icon : e.emitted) EXPECT_EQ(icon->transform().localScale(), (Engine::Vector3{0.5f, 0.5f, 1}));
}

TEST(UIImageFlyTo, BurstsAndDropsSpreadOverTheirAngles) {
    for (auto spawn : {UIImageFlyTo::SpawnType::Explode, UIImageFlyTo::SpawnType::Drop}) {
        WidgetWorld w;
        Emitter e = MakeEmitter(w, [spawn](UIImageFlyTo& f) {
            f.spawnType = spawn;
            f.emitTime = 0;
            // Equal radii fix the distance at 100, so a position depends on the angle alone.
            f.radiusMin = f.radiusMax = 100;
            f.moveDelayTime = 1; // time to see where the burst took them
        });
        e.fly->Emit({0, 0, 0}, {0, 900, 0}, 4, 1,
                    [&](Engine::GameObject& icon, int, int) { e.emitted.push_back(&icon); });
        EXPECT_EQ(e.emitted.size(), 4u) << "with no interval every icon is set up at once";
        // At 35 frames, 0.58 s, the 1 s pause is still running, so the icons rest where the spawn
        // put them.
        w.Step(35); // past the longest spawn time, 0.5 s
        // Four icons share a full circle for Explode, 360 / 4 = 90°, and a quarter circle for
        // Drop, 90 / 4 = 22.5°. Icon 1 therefore rests at (0, 100) or at about (92.4, 38.3).
        const float step = spawn == UIImageFlyTo::SpawnType::Explode ? 90.f : 22.5f;
        for (int i = 0; i < 4; ++i) {
            const float a = step * static_cast<float>(i) * 3.14159265f / 180;
            const Engine::Vector3 p = e.emitted[i]->transform().position();
            EXPECT_NEAR(p.x, 100 * std::cos(a), 1e-2f) << static_cast<int>(spawn) << " " << i;
            EXPECT_NEAR(p.y, 100 * std::sin(a), 1e-2f) << static_cast<int>(spawn) << " " << i;
        }
        w.Step(200);
        EXPECT_EQ(e.shown(), 0);
        for (auto* icon : e.emitted)
            EXPECT_EQ(icon->transform().localScale(), (Engine::Vector3{0.5f, 0.5f, 1}))
                << "the scale it was taken with";
    }
}

TEST(UIImageFlyTo, DeactivatingMidEmissionReturnsTheIconsNotYetSentOff) {
    WidgetWorld w;
    Emitter e = MakeEmitter(w, [](UIImageFlyTo& f) { f.emitTime = 0.5f; });
    e.fly->Emit({0, 0, 0}, {0, 900, 0}, 5, 1,
                [&](Engine::GameObject& icon, int, int) { e.emitted.push_back(&icon); });
    w.Step(40); // two icons taken: one flying, one waiting its turn
    ASSERT_EQ(e.emitted.size(), 2u);
    // No frame passes between the two calls, so the emission has to stop without a step taken
    // while inactive.
    e.root->SetActive(false);
    e.root->SetActive(true);
    // Five icons at 0.5 s intervals need about 2.5 s; after 5 s a surviving emission would show as
    // extra entries in `emitted`.
    w.Step(300);
    EXPECT_EQ(e.emitted.size(), 2u) << "the emission stopped";
    EXPECT_EQ(e.shown(), 0);
    EXPECT_EQ(e.pool->stack.size(), 2u) << "both icons are free again";
    for (auto* icon : e.emitted) EXPECT_EQ(icon->transform().localScale(), (Engine::Vector3{0.5f, 0.5f, 1}));
}

TEST(UIImageFlyTo, AnInactiveEmitterOrOneWithoutAPoolSendsNothing) {
    WidgetWorld w;
    Emitter e = MakeEmitter(w);
    // The root stays active here, so the component's own enabled flag is what blocks the emission.
    e.fly->SetEnabled(false);
    int calls = 0;
    e.fly->Emit({}, {}, 3, 1, [&](Engine::GameObject&, int, int) { ++calls; });
    EXPECT_EQ(calls, 0);

    auto& bare = Engine::GameObject::Create("Bare", w.canvas);
    auto& fly = bare.AddComponent<UIImageFlyTo>();
    fly.Emit({}, {}, 3, 1, [&](Engine::GameObject&, int, int) { ++calls; });
    w.Step(10);
    EXPECT_EQ(calls, 0);
}

TEST(UIImageFlyTo, EmitToTheTargetObjectFromItsOwnPlace) {
    WidgetWorld w;
    Emitter e = MakeEmitter(w, [](UIImageFlyTo& f) {
        f.spawnType = UIImageFlyTo::SpawnType::Liner;
        f.moveType = UIImageFlyTo::MoveType::Liner;
        f.emitTime = 0;
        f.moveDelayTime = 0;
    });
    auto& counter = w.Box("Counter", nullptr, {200, 800});
    e.fly->targetObject = &counter;
    std::vector<Engine::GameObject*> taken;
    // The short Emit overload takes its start from the emitter's place and its end from
    // targetObject, and reports through this member instead of an argument.
    e.fly->onParticleEmit = [&](Engine::GameObject& icon, int, int) { taken.push_back(&icon); };
    e.fly->Emit(1, 0.5f);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0]->transform().position(), e.root->transform().position());
    // 30 frames are 0.5 s, enough for the whole trip because emitTime and moveDelayTime are both
    // 0.
    w.Step(30);
    EXPECT_NEAR(Engine::Vector3::Distance(taken[0]->transform().position(), counter.transform().position()),
                0, 1e-2f);
}
