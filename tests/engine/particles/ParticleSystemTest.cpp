/*
 * Drives a particle system through fixed time steps and checks its births, deaths, states,
 * notifications, drawn quads and random sequences. ParticleWorld makes a quiet system that emits
 * nothing until a test sets a rate or a burst and calls Play. Step advances the clock, and the
 * result is read either from the system's own counters or from the draw list, where four vertices
 * make one particle. Births happen within a step and the particle ages from the next one on, which
 * explains most of the expected numbers.
 */
#include "engine/particles/ParticleSystem.h"
#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Random.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

#include <SDL.h>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace Engine;

// Steps of an eighth of a second add up exactly, so counts over time are exact.
constexpr float kStep = 0.125f;
constexpr auto kClear = ParticleStopBehavior::StopEmittingAndClear;

// A canvas with one particle system at its centre that does not start by itself.
struct ParticleWorld {
    Runtime runtime;
    GameObject& canvas = GameObject::Create("Canvas");
    GameObject* object = nullptr;
    ParticleSystem* ps = nullptr;

    ParticleWorld() {
        canvas.AddComponent<Canvas>();
        // The object is built detached, so playOnAwake is already off when Attach places it under
        // the active canvas; otherwise the system could start before the test has set it up.
        auto detached = GameObject::CreateDetached("Effect");
        ps = &detached->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        // Without speed, particles stay where they were born, and 100 s is longer than the tests
        // run, so by default the count is simply the number of births.
        ps->main.startSpeed = 0;
        ps->main.startLifetime = 100;
        ps->emission.rateOverTime = 0;
        // A fixed seed makes the random places, speeds and lifetimes the same on each run, so the
        // bounds in the tests cannot fail by chance.
        ps->SetRandomSeed(42);
        // Attach takes over the object and gives back a reference to it; ps still points at the
        // component inside.
        object = &GameObject::Attach(std::move(detached), &canvas);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Step(kStep);
    }
    DrawList Draw() {
        DrawList list;
        UISystem::Instance().BuildDrawList(list);
        return list;
    }
    // The centres of the drawn quads, in canvas units.
    std::vector<Vector2> Centres() {
        // Vertices 0 and 2 are opposite corners, so their mean is the centre even if the quad is
        // turned. With no other graphics on the canvas, every quad in the list is a particle.
        std::vector<Vector2> out;
        DrawList list = Draw();
        for (auto& b : list.batches())
            for (size_t i = 0; i + 3 < b.vertices.size(); i += 4)
                out.push_back((b.vertices[i].position + b.vertices[i + 2].position) * 0.5f);
        return out;
    }
    std::vector<Color> Colors() {
        // One colour is taken per particle, from the first of its four vertices.
        std::vector<Color> out;
        DrawList list = Draw();
        for (auto& b : list.batches())
            for (size_t i = 0; i < b.vertices.size(); i += 4) out.push_back(b.vertices[i].color);
        return out;
    }
};

std::shared_ptr<Sprite> MakeSprite(const char* name, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, 0xFFFFFFFF);
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    // The rectangle does not start at the page's corner, so texture coordinates that ignore the
    // offset would be noticed. The page is 64 by 64, which the uv checks divide by.
    sprite->rect = Rect(16, 8, static_cast<float>(w), static_cast<float>(h));
    sprite->page = SpritePage::Create(name, SurfacePtr(s));
    return sprite;
}

TEST(ParticleEmission, RateAndBurstsGiveTheirCountsOverTime) {
    struct Case {
        const char* name;
        float rate;
        std::vector<ParticleBurst> bursts;
        std::vector<int> countsAfterEachStep;
    };
    // A rate of 4 earns half a particle per step, so one appears in every second step. A burst
    // fires in the step that begins at its time: step 4 ends at 0.5 s and still shows 0, step 5
    // shows 3. The repeated burst gives 2 particles three times, 0.25 s apart, in steps 3, 5 and
    // 7. In the last case step 2 adds one from the rate and ten from the burst, making 12.
    std::vector<Case> cases = {
        {"rate 8/s, one per step", 8, {}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"rate 4/s, one every other step", 4, {}, {0, 1, 1, 2, 2, 3, 3, 4}},
        {"burst at 0 fires in the first step", 0, {{0, 5}}, {5, 5, 5, 5, 5, 5, 5, 5}},
        {"burst at 0.5 fires when the cycle reaches it", 0, {{0.5f, 3}}, {0, 0, 0, 0, 3, 3, 3, 3}},
        {"repeated burst", 0, {{0.25f, 2, 3, 0.25f}}, {0, 0, 2, 2, 4, 4, 6, 6}},
        {"rate and burst together", 8, {{0.125f, 10}}, {1, 12, 13, 14, 15, 16, 17, 18}},
    };
    for (auto& c : cases) {
        ParticleWorld w;
        // Eight steps cover 1 s, so with a duration of 10 the cycle does not start again and no
        // burst repeats because of looping.
        w.ps->main.duration = 10;
        w.ps->emission.rateOverTime = c.rate;
        w.ps->emission.bursts = c.bursts;
        w.ps->Play();
        for (size_t i = 0; i < c.countsAfterEachStep.size(); ++i) {
            w.Step();
            EXPECT_EQ(w.ps->particleCount(), c.countsAfterEachStep[i]) << c.name << ", step " << i + 1;
        }
    }
}

TEST(ParticleEmission, DelaySpeedAndClockShapeTheCycle) {
    struct Case {
        const char* name;
        float delay, speed, timeScale;
        bool unscaled;
        std::vector<int> counts;
    };
    // At 8 per second one step gives one particle. Double speed advances the system by 0.25 s per
    // step and so gives two, and a delay of 0.25 s swallows the first two steps. A time scale of 0
    // stops emission unless the system runs on unscaled time.
    for (auto& c : std::vector<Case>{
             {"a delay of two steps", 0.25f, 1, 1, false, {0, 0, 1, 2, 3}},
             {"twice the simulation speed", 0, 2, 1, false, {2, 4, 6, 8, 10}},
             {"the game clock stands still", 0, 1, 0, false, {0, 0, 0, 0, 0}},
             {"on the real clock", 0, 1, 0, true, {1, 2, 3, 4, 5}},
         }) {
        ParticleWorld w;
        w.runtime.time().timeScale = c.timeScale;
        w.ps->main.startDelay = c.delay;
        w.ps->main.simulationSpeed = c.speed;
        w.ps->main.useUnscaledTime = c.unscaled;
        w.ps->emission.rateOverTime = 8;
        w.ps->Play();
        for (size_t i = 0; i < c.counts.size(); ++i) {
            w.Step();
            EXPECT_EQ(w.ps->particleCount(), c.counts[i]) << c.name << ", step " << i + 1;
        }
    }
}

TEST(ParticleEmission, BurstsFireAgainInEveryLoopedCycle) {
    ParticleWorld w;
    // Half a second is four steps, so the burst at time 0 comes round again in steps 5 and 9.
    w.ps->main.duration = 0.5f;
    w.ps->emission.bursts = {{0, 4}};
    w.ps->Play();
    std::vector<int> counts;
    for (int i = 0; i < 9; ++i) {
        w.Step();
        counts.push_back(w.ps->particleCount());
    }
    // Cycles start at 0, 0.5 and 1.0 s: the steps ending at 0.125, 0.625 and 1.125 s.
    EXPECT_EQ(counts, (std::vector<int>{4, 4, 4, 4, 8, 8, 8, 8, 12}));
}

TEST(ParticleEmission, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleWorld w;
    w.ps->main.startLifetime = 1;
    w.ps->emission.rateOverTime = 8;
    w.ps->Play();
    // The first particle is born at 0.125 s and lives until 1.125 s, the end of step 9. From then
    // on each step loses one particle and gains one, which keeps the count at 8.
    w.Step(8);
    EXPECT_EQ(w.ps->particleCount(), 8);
    for (int i = 0; i < 16; ++i) {
        w.Step();
        EXPECT_EQ(w.ps->particleCount(), 8) << "born one per step, each lives eight steps";
    }

    ParticleWorld burst;
    // Each particle draws its own lifetime from this range. At 0.375 s, the middle of the range,
    // about 25 of the 50 should remain, and the bounds of 10 and 40 leave wide room around that.
    burst.ps->main.startLifetime = {0.25f, 0.5f};
    burst.ps->emission.bursts = {{0, 50}};
    burst.ps->Play();
    burst.Step();
    EXPECT_EQ(burst.ps->particleCount(), 50);
    burst.Step(3); // 0.375 s old: about half are gone
    EXPECT_LT(burst.ps->particleCount(), 40);
    EXPECT_GT(burst.ps->particleCount(), 10);
    burst.Step(); // 0.5 s old: even the longest lived is gone
    EXPECT_EQ(burst.ps->particleCount(), 0);
}

TEST(ParticleEmission, MaxParticlesCapsTheCount) {
    ParticleWorld w;
    // The burst asks for 20; the seven that fit are born and the others are dropped, not saved for
    // later.
    w.ps->main.maxParticles = 7;
    w.ps->emission.bursts = {{0, 20}};
    w.ps->Play();
    w.Step();
    EXPECT_EQ(w.ps->particleCount(), 7);
}

TEST(ParticleStop, ANonLoopingSystemStopsAndNotifiesOnceWhenItsLastParticleDies) {
    ParticleWorld w;
    w.ps->main.loop = false;
    w.ps->main.duration = 1;
    w.ps->main.startLifetime = 0.5f;
    w.ps->main.stopAction = ParticleStopAction::Callback;
    w.ps->emission.rateOverTime = 8;
    int stops = 0;
    w.ps->onStopped().Add([&] { ++stops; });
    w.ps->Play();
    w.Step(8); // the cycle is over
    // Between playing and stopped lies a third state: emission has ended, but living particles
    // still keep the system from being stopped, and the callback waits for them.
    EXPECT_FALSE(w.ps->isPlaying());
    EXPECT_FALSE(w.ps->isStopped());
    EXPECT_GT(w.ps->particleCount(), 0);
    EXPECT_EQ(stops, 0);
    w.Step(3);
    EXPECT_EQ(stops, 0) << "particles are still alive";
    w.Step(); // the last born, at 1.0 s, dies at 1.5 s
    EXPECT_EQ(w.ps->particleCount(), 0);
    EXPECT_TRUE(w.ps->isStopped());
    EXPECT_EQ(stops, 1);
    // Neither further frames nor a Stop on a system that has already stopped may send the
    // notification again.
    w.Step(20);
    w.ps->Stop();
    EXPECT_EQ(stops, 1);
}

TEST(ParticleStop, StopLetsParticlesLiveOutTheirLivesOrClearsThem) {
    for (bool clear : {false, true}) {
        ParticleWorld w;
        w.ps->main.startLifetime = 0.5f;
        w.ps->main.stopAction = ParticleStopAction::Callback;
        w.ps->emission.rateOverTime = 8;
        int stops = 0;
        w.ps->onStopped().Add([&] { ++stops; });
        w.ps->Play();
        // A life of 0.5 s is four steps, so after six steps only the last four particles are left.
        w.Step(6);
        ASSERT_EQ(w.ps->particleCount(), 4) << clear;
        w.ps->Stop(true, clear ? kClear : ParticleStopBehavior::StopEmitting);
        EXPECT_FALSE(w.ps->isPlaying()) << clear;
        EXPECT_EQ(w.ps->particleCount(), clear ? 0 : 4) << clear;
        // Clearing removes the last particles inside Stop itself, so the callback has run by the
        // time Stop returns. Without clearing it comes with the last death, four steps later.
        EXPECT_EQ(stops, clear ? 1 : 0) << clear;
        w.Step(2);
        EXPECT_EQ(w.ps->particleCount(), clear ? 0 : 2) << "no new ones once stopped, " << clear;
        w.Step(2);
        EXPECT_TRUE(w.ps->isStopped()) << clear;
        EXPECT_EQ(stops, 1) << clear;
        w.ps->Stop(true, kClear);
        w.Step(4);
        EXPECT_EQ(stops, 1) << "a second stop of a stopped system tells nothing, " << clear;
    }
}

TEST(ParticleStop, StopActionsDisableOrDestroyTheObject) {
    for (auto action : {ParticleStopAction::Disable, ParticleStopAction::Destroy}) {
        ParticleWorld w;
        w.ps->main.loop = false;
        w.ps->main.duration = 0.25f;
        w.ps->main.startLifetime = 0.25f;
        w.ps->main.stopAction = action;
        w.ps->emission.bursts = {{0, 3}};
        // The reference turns false once the object is destroyed, which makes it possible to ask;
        // the plain pointer in the world would then point at nothing and must not be used.
        Ref<GameObject> object = w.object;
        w.ps->Play();
        // The burst is born at 0.125 s and dies at 0.375 s, so after two steps, when the cycle is
        // just over, the object must still be there and active. The third step ends the last
        // particle and brings on the stop action.
        w.Step(2);
        ASSERT_TRUE(object);
        EXPECT_TRUE(object->activeSelf());
        w.Step(2);
        if (action == ParticleStopAction::Disable) {
            ASSERT_TRUE(object);
            EXPECT_FALSE(object->activeSelf());
        } else {
            EXPECT_FALSE(object);
        }
    }
}

TEST(ParticleState, PauseHoldsEverythingAndPlayResumes) {
    ParticleWorld w;
    w.ps->main.startSpeed = 80;
    w.ps->main.startLifetime = 1;
    w.ps->shape.type = ParticleShapeType::Box;
    // A box of no size puts every birth at the centre, and with a speed of 80 a particle moves 10
    // per step, so a pause that let anything move would show in the centres.
    w.ps->shape.boxSize = {0, 0};
    w.ps->emission.rateOverTime = 8;
    w.ps->Play();
    w.Step(3);
    auto before = w.Centres();
    w.ps->Pause();
    EXPECT_TRUE(w.ps->isPaused());
    EXPECT_FALSE(w.ps->isPlaying());
    w.Step(20);
    EXPECT_EQ(w.Centres(), before);
    w.ps->Play();
    w.Step();
    EXPECT_EQ(w.ps->particleCount(), 4);
    // Three steps before the pause and one after it make 0.5 s; the twenty paused steps add
    // nothing to the clock or to the emission.
    EXPECT_FLOAT_EQ(w.ps->time(), 0.5f);
}

TEST(ParticleState, PlayOnAwakePlaysWheneverItIsShownAndHidingClears) {
    ParticleWorld w;
    // The object is already active here, so the flag takes effect only when it is hidden and shown
    // again.
    w.ps->main.playOnAwake = true;
    w.ps->emission.rateOverTime = 8;
    w.object->SetActive(false);
    EXPECT_TRUE(w.ps->isStopped());
    w.object->SetActive(true);
    EXPECT_TRUE(w.ps->isPlaying());
    w.Step(4);
    EXPECT_EQ(w.ps->particleCount(), 4);
    w.object->SetActive(false);
    EXPECT_EQ(w.ps->particleCount(), 0);
    w.object->SetActive(true);
    EXPECT_FLOAT_EQ(w.ps->time(), 0) << "a fresh cycle";
    w.Step();
    EXPECT_EQ(w.ps->particleCount(), 1);
}

TEST(ParticleState, PlayAndStopReachTheSystemsOfTheChildObjects) {
    ParticleWorld w;
    w.ps->emission.rateOverTime = 8;
    auto makeChild = [&](const char* name, GameObject& parent) -> ParticleSystem& {
        GameObject& g = GameObject::Create(name, &parent);
        ParticleSystem& ps = g.AddComponent<ParticleSystem>();
        ps.main.playOnAwake = false;
        ps.emission.rateOverTime = 8;
        return ps;
    };
    // The inner system is a grandchild, so the calls below have to go down the whole tree and not
    // just one level.
    ParticleSystem& block1 = makeChild("block1", *w.object);
    ParticleSystem& inner = makeChild("inner", block1.gameObject());
    ParticleSystem& hidden = makeChild("block2", *w.object);
    hidden.gameObject().SetActive(false);
    w.ps->Play();
    EXPECT_TRUE(block1.isPlaying());
    EXPECT_TRUE(inner.isPlaying());
    EXPECT_FALSE(hidden.isPlaying()) << "inactive objects are left alone";
    w.Step(2);
    EXPECT_EQ(block1.particleCount(), 2);
    w.ps->Pause();
    EXPECT_TRUE(inner.isPaused());
    w.ps->Play();
    // False keeps the call to this one system, so the children play on; the same holds for
    // Play(false) below, which starts block1 but not inner.
    w.ps->Stop(false);
    EXPECT_FALSE(w.ps->isPlaying());
    EXPECT_TRUE(block1.isPlaying());
    w.ps->Stop(true, kClear);
    EXPECT_TRUE(block1.isStopped());
    EXPECT_TRUE(inner.isStopped());
    block1.Play(false);
    EXPECT_TRUE(block1.isPlaying());
    EXPECT_FALSE(inner.isPlaying());
}

TEST(ParticleState, KeepsTheRuntimeBusyWhileParticlesLive) {
    ParticleWorld w;
    w.ps->main.startLifetime = 0.25f;
    w.ps->main.loop = false;
    w.ps->main.duration = 0.125f;
    w.ps->emission.bursts = {{0, 1}};
    w.Step(2);
    // The system exists but was never played, and that alone must not keep the loop running.
    EXPECT_FALSE(w.runtime.Busy());
    w.ps->Play();
    // No step has run yet and no particle exists, so Play by itself must already count as work to
    // do.
    EXPECT_TRUE(w.runtime.Busy()) << "a play from a click must wake the loop";
    w.Step();
    EXPECT_TRUE(w.runtime.Busy());
    // The cycle of 0.125 s is over by now; what keeps the runtime busy is the particle, born at
    // 0.125 s and alive until 0.375 s.
    w.Step();
    EXPECT_TRUE(w.runtime.Busy());
    w.Step(2); // the particle died in the first of these
    EXPECT_FALSE(w.runtime.Busy());
}

TEST(ParticleDraw, OneQuadPerLiveParticleTexturedByTheMaterial) {
    ParticleWorld w;
    auto star = MakeSprite("star", 16, 32);
    auto glow = MakeSprite("glow", 32, 32);
    w.ps->SetSprite(star);
    w.ps->main.startSize = 10;
    w.ps->emission.bursts = {{0, 6}};
    w.ps->Play();
    w.Step();
    DrawList list = w.Draw();
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.triangleCount(), 12u);
    EXPECT_EQ(list.batches()[0].page, star->page);
    // Sized by the start size, with the sprite's aspect; uv over the sprite's rectangle.
    const auto& v = list.batches()[0].vertices;
    EXPECT_NEAR(v[2].position.x - v[0].position.x, 10, 1e-3f);
    // The start size sets the width, and the height follows from the sprite: 10 · 32 / 16 = 20.
    EXPECT_NEAR(v[2].position.y - v[0].position.y, 20, 1e-3f);
    // The sprite covers x from 16 to 32 and y from 8 to 40 on the page, and vertices 1 and 3 carry
    // two opposite corners of that rectangle.
    EXPECT_FLOAT_EQ(v[1].uv.x, 16.f / 64);
    EXPECT_FLOAT_EQ(v[1].uv.y, 8.f / 64);
    EXPECT_FLOAT_EQ(v[3].uv.x, 32.f / 64);
    EXPECT_FLOAT_EQ(v[3].uv.y, 40.f / 64);

    // The material brings its own sprite, which takes the place of the one given to SetSprite, so
    // the quads must change to the page of glow.
    auto material = std::make_shared<ParticleMaterial>(ParticleMaterial{"green", Color(0, 1, 0, 0.5f), glow});
    w.ps->SetMaterial(material);
    list = w.Draw();
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.batches()[0].page, glow->page);
    EXPECT_EQ(list.batches()[0].vertices[0].color, Color(0, 1, 0, 0.5f));
    // Nothing is set on the system again: it holds the same material object, so a changed tint
    // must show in the next draw, even for particles already alive.
    material->tint = Color(1, 0, 0, 1); // shared, as a renderer's material is
    EXPECT_EQ(w.Draw().batches()[0].vertices[0].color, Color(1, 0, 0, 1));

    w.ps->Stop(true, kClear);
    EXPECT_EQ(w.Draw().triangleCount(), 0u);
}

TEST(ParticleDraw, StartColourIsTakenAtBirthAndSetPerPlay) {
    ParticleWorld w;
    w.ps->emission.bursts = {{0, 3}};
    w.ps->SetStartColor(Color::red());
    w.ps->Play();
    w.Step();
    w.ps->SetStartColor(Color::blue());
    for (auto c : w.Colors()) EXPECT_EQ(c, Color::red()) << "particles alive keep their colour";
    // Clearing first leaves just the new particles in the draw list, so no red one can turn up
    // among the three.
    w.ps->Stop(true, kClear);
    w.ps->Play();
    w.Step();
    auto colors = w.Colors();
    ASSERT_EQ(colors.size(), 3u);
    for (auto c : colors) EXPECT_EQ(c, Color::blue());

    // Between two colours, every particle lies on the blend.
    w.ps->Stop(true, kClear);
    w.ps->SetStartColor(MinMaxColor(Color(1, 0, 0, 1), Color(0, 0, 1, 1)));
    w.ps->emission.bursts = {{0, 40}};
    w.ps->Play();
    w.Step();
    bool mixed = false;
    for (auto c : w.Colors()) {
        // A blend from red to blue has the form (1 - t, 0, t), so red and blue add up to 1 for any
        // t.
        EXPECT_NEAR(c.r + c.b, 1, 1e-4f);
        EXPECT_EQ(c.g, 0);
        mixed = mixed || (c.r > 0.1f && c.b > 0.1f);
    }
    // Picking one of the two colours for each particle would pass the sum check as well; at least
    // one true mixture shows that the values between are used.
    EXPECT_TRUE(mixed);
}

TEST(ParticleDraw, LifetimeCurvesFadeAndShrink) {
    ParticleWorld w;
    w.ps->main.startLifetime = 1;
    w.ps->main.startSize = 40;
    w.ps->overLifetime.color = ColorGradient::FadeOut();
    w.ps->overLifetime.size = LifetimeCurve::Linear(1, 0.5f);
    w.ps->emission.bursts = {{0, 1}};
    w.ps->Play();
    w.Step();  // born at the end of this step
    w.Step(4); // half its life
    auto list = w.Draw();
    ASSERT_EQ(list.triangleCount(), 2u);
    const auto& v = list.batches()[0].vertices;
    // At half the lifetime the alpha is 0.5, and the size factor lies halfway between 1 and 0.5,
    // so 40 · 0.75 = 30.
    EXPECT_NEAR(v[0].color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(v[2].position.x - v[0].position.x, 30, 1e-3f);
}

TEST(ParticleMotion, ShapesPlaceAndAimTheParticles) {
    ParticleWorld w;
    w.ps->emission.bursts = {{0, 60}};

    w.ps->shape.type = ParticleShapeType::Circle;
    w.ps->shape.radius = 50;
    w.ps->shape.emitFromEdge = true;
    w.ps->Play();
    w.Step();
    // The system sits at the canvas centre and the particles do not move, so their distance from
    // the origin is their distance from the shape's centre. Emission from the edge puts them all
    // at the full radius.
    for (auto p : w.Centres()) EXPECT_NEAR(p.magnitude(), 50, 1e-3f);

    w.ps->Stop(true, kClear);
    w.ps->shape.type = ParticleShapeType::Box;
    w.ps->shape.boxSize = {100, 20};
    w.ps->Play();
    w.Step();
    // The box is centred on the object, so x stays within 50 and y within 10. The widest x guards
    // against particles that all sit near the middle, which would satisfy both limits.
    float widest = 0;
    for (auto p : w.Centres()) {
        EXPECT_LE(std::fabs(p.x), 50);
        EXPECT_LE(std::fabs(p.y), 10);
        widest = std::max(widest, std::fabs(p.x));
    }
    EXPECT_GT(widest, 30) << "spread over the box";

    // A cone of 20° pointing up: after one step every particle has gone up within 20°.
    w.ps->Stop(true, kClear);
    w.ps->shape.type = ParticleShapeType::Cone;
    w.ps->shape.radius = 0;
    w.ps->shape.angle = 20;
    w.ps->main.startSpeed = 80;
    w.ps->Play();
    // The particles are born in the first step and fly for one more, 80 · 0.125 = 10, so with a
    // radius of 0 they all lie 10 from the tip.
    w.Step(2);
    for (auto p : w.Centres()) {
        EXPECT_NEAR(p.magnitude(), 10, 1e-3f);
        // The arguments are x then y, which measures the angle from the upward axis and not from
        // the x axis; the extra 0.001 allows for rounding.
        EXPECT_LE(std::fabs(std::atan2(p.x, p.y)) * 180 / 3.14159265f, 20.001f);
    }
}

TEST(ParticleMotion, GravityPullsAndSpeedMoves) {
    ParticleWorld w;
    w.ps->shape.enabled = false; // straight up the axis
    w.ps->main.startSpeed = 100;
    w.ps->main.gravity = {0, -200};
    w.ps->emission.bursts = {{0, 1}};
    w.ps->Play();
    w.Step();
    std::vector<float> heights;
    // The first height is taken 0.125 s after birth and the eighth at 1 s. The turn at 0.5 s falls
    // on the fourth, so the comparisons below look at one pair on each side of it.
    for (int i = 0; i < 8; ++i) {
        w.Step();
        heights.push_back(w.Centres().at(0).y);
    }
    // Up at first, then slowing, turning and falling: v(t) = 100 - 200 t turns at 0.5 s.
    EXPECT_GT(heights[1], heights[0]);
    EXPECT_LT(heights[7], heights[5]);
    // The exact curve is back at 0 after 1 s. Moving in steps of 0.125 s can miss it by 200 ·
    // 0.125 / 2 = 12.5, which the tolerance of 15 covers.
    EXPECT_NEAR(heights[7], 100 * 1 - 0.5f * 200 * 1, 15);
}

TEST(ParticleMotion, WorldSpaceParticlesStayWhereTheyWereBorn) {
    for (auto space : {ParticleSimulationSpace::Local, ParticleSimulationSpace::World}) {
        ParticleWorld w;
        w.ps->main.simulationSpace = space;
        w.ps->shape.enabled = false;
        w.ps->emission.bursts = {{0, 1}};
        w.ps->Play();
        w.Step();
        // The object moves after the birth: a local particle is carried along to 200, while a
        // world particle stays at 0.
        w.object->transform().SetAnchoredPosition({200, 0});
        w.Step();
        float x = w.Centres().at(0).x;
        EXPECT_FLOAT_EQ(x, space == ParticleSimulationSpace::World ? 0 : 200);
    }
}

TEST(ParticleRandomness, ASeedReplaysTheSameParticles) {
    auto run = [](uint32_t seed, bool autoSeed) {
        ParticleWorld w;
        if (autoSeed) {
            w.ps->SetUseAutoRandomSeed(true);
            // The engine's random source is set before Play, so that the seed the system draws for
            // itself is the same in two runs with the same number.
            Random::InitState(seed);
        } else {
            w.ps->SetRandomSeed(seed);
        }
        w.ps->main.startSpeed = {20, 120};
        w.ps->main.startSize = {5, 15};
        w.ps->shape.type = ParticleShapeType::Circle;
        w.ps->shape.radius = 30;
        // Forty per second is five per step, so a run compares up to 30 particles, each with its
        // own speed, size and place. The centres are compared exactly, since the same seed must
        // lead through the same calculations.
        w.ps->emission.rateOverTime = 40;
        w.ps->Play();
        w.Step(6);
        return w.Centres();
    };
    auto a = run(7, false);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, run(7, false));
    EXPECT_NE(a, run(8, false));
    EXPECT_EQ(run(99, true), run(99, true)) << "auto seeds come from the engine's random source";
    EXPECT_NE(run(99, true), run(100, true));
}

TEST(ParticleRandomness, ASetSeedReplaysAtEveryFreshStart) {
    ParticleWorld w;
    w.ps->main.startSpeed = {20, 120};
    w.ps->shape.type = ParticleShapeType::Circle;
    w.ps->shape.radius = 30;
    w.ps->emission.bursts = {{0, 10}};
    w.ps->Play();
    w.Step(2);
    auto first = w.Centres();
    // Restart drops the living particles and begins a new cycle, and the random sequence has to go
    // back to its seed as well, or the second burst would differ from the first.
    w.ps->Restart();
    w.Step(2);
    EXPECT_EQ(w.Centres(), first);
}

TEST(ParticleCurves, KeysInterpolateAndHoldTheirEnds) {
    // The keys are given out of order and must be used by time: 0.25 lies between 1 and 2 and
    // gives 1.5, and 0.75 lies between 2 and 0 and gives 1. Outside the keys the nearest end value
    // holds.
    LifetimeCurve curve{{0.5f, 2}, {0, 1}, {1, 0}};
    EXPECT_FLOAT_EQ(curve.Evaluate(-1), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 1.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 0);
    // A curve without keys gives 1 and so leaves the value it is multiplied with unchanged.
    EXPECT_FLOAT_EQ(LifetimeCurve().Evaluate(0.3f), 1);

    ColorGradient g;
    g.AddColorKey(0, Color(1, 0, 0, 0.2f));
    g.AddColorKey(1, Color(0, 0, 1, 1));
    // A single alpha key holds for the whole life, so the alphas 0.2 and 1 in the colour keys are
    // ignored and 0.4 comes out at time 0 as well.
    g.AddAlphaKey(0.5f, 0.4f);
    Color mid = g.Evaluate(0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.b, 0.5f);
    EXPECT_FLOAT_EQ(mid.a, 0.4f);
    EXPECT_FLOAT_EQ(g.Evaluate(0).a, 0.4f) << "alpha comes from the alpha keys only";
}

} // namespace
