/*
 * Plays sprite clips, runs out lifetimes and recycles particle effects on a headless world, then
 * checks which sprite an Image holds or which object an effect hangs under. The sprite tests build
 * an atlas in memory and compare sprites by name, so a wrong frame shows up as readable text. The
 * effect tests share a world that registers one short effect template, creates the manager, and
 * clears the template registry again when it goes. Times passed to StepTo count from the start of
 * the world, not from the previous call, so the marks within a test must rise.
 */
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "BehaviourWorld.h"
#include "behaviours/BhvAtlasAnimate.h"
#include "behaviours/BhvAtlasFrame.h"
#include "behaviours/BhvLifeTime.h"
#include "behaviours/BhvParticlesCtrl.h"
#include "behaviours/BhvSpriteIndex.h"
#include "behaviours/EffectManager.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Template.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "framework/pool/BhvEasyPool.h"

using namespace BehaviourTesting;
using NoxUtils::BhvAtlasAnimate;
using NoxUtils::BhvParticlesCtrl;
using NoxUtils::EffectManager;

namespace {

// An atlas over a blank page with one 2 × 2 sprite of each name.
std::shared_ptr<Engine::SpriteAtlas> AtlasOf(const std::vector<std::string>& names) {
    Engine::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32));
    auto page = Engine::SpritePage::Create("page", std::move(surface));
    nlohmann::json index = {{"page", "page.png"}, {"sprites", nlohmann::json::array()}};
    // Sprites sit 4 pixels apart along the top row, so sixteen fit: the last starts at x = 60 and
    // ends at 62, inside the 64-pixel page. A seventeenth name would reuse the first rectangle,
    // which does no harm where sprites are told apart by name.
    for (size_t i = 0; i < names.size(); ++i)
        index["sprites"].push_back({{"name", names[i]}, {"rect", {static_cast<int>(i % 16) * 4, 0, 2, 2}}});
    return Engine::SpriteAtlas::FromIndex("test", index, page);
}

// No sprite reads as an empty string, so a test can compare the result without a null check. A
// sprite whose own name is empty would look the same.
std::string Shown(const Engine::Image& image) {
    return image.sprite() ? image.sprite()->name : "";
}

} // namespace

TEST(BhvAtlasFrame, ShowsTemplatedIndexesAndNames) {
    BehaviourWorld w;
    auto& g = w.Object("Coin");
    auto& image = g.AddComponent<Engine::Image>();
    auto& frame = g.AddComponent<NoxUtils::BhvAtlasFrame>();
    frame.atlas = AtlasOf({"coin_3", "coin_12", "star"});
    frame.atlasNameTemplate = "coin_*";
    // The index takes the place of the star in the template: 12 gives "coin_12".
    frame.SetIndex(12);
    EXPECT_EQ(Shown(image), "coin_12");
    EXPECT_EQ(frame.frameName(), "coin_12");
    // A negative index is raised to 0, so the name looked up is "coin_0". With no default sprite
    // set yet, the failed lookup clears the image.
    frame.SetIndex(-4);
    EXPECT_EQ(frame.index(), 0);
    EXPECT_EQ(Shown(image), "") << "coin_0 is not in the atlas: no sprite";
    // A name set directly bypasses the template; "star" does not fit "coin_*" and is still found.
    frame.SetFrameName("star");
    EXPECT_EQ(Shown(image), "star");

    // From here on a failed lookup behaves differently, so the checks that expect an empty image
    // have to come before this line.
    frame.defaultSprite = std::make_shared<Engine::Sprite>();
    frame.SetFrameName("missing");
    EXPECT_EQ(Shown(image), "star") << "with a default sprite, a missing name keeps what is shown";
    EXPECT_EQ(frame.frameName(), "missing");

    // The upper bound counts as exclusive, which leaves 3 as the one possible index. Had 4 been
    // drawn, "coin_4" would be missing and the image would still show "star".
    frame.SetRandomIndex(3, 4);
    EXPECT_EQ(Shown(image), "coin_3");
    frame.SetRandomFrameName();
    EXPECT_FALSE(Shown(image).empty());
}

TEST(BhvAtlasAnimate, FourFramesInPointTwoSecondsAtEachSpeed) {
    for (float speed : {1.f, 2.f}) {
        BehaviourWorld w;
        auto& g = w.Object("Spark");
        auto& image = g.AddComponent<Engine::Image>();
        auto& anim = g.AddComponent<BhvAtlasAnimate>();
        anim.atlas = AtlasOf({"f0", "f1", "f2", "f3"});
        anim.AddAnimation("spark", {"f0", "f1", "f2", "f3"}, 0.2f, true);
        // Play puts the first sprite up at once; the check after it runs before a single frame has
        // been stepped.
        anim.Play("spark", speed);
        EXPECT_EQ(Shown(image), "f0");
        // 10 ms frames: each sprite shows 0.05 s at speed 1 and half that at speed 2.
        std::vector<std::string> seen;
        // Forty frames make 0.4 s, which is two rounds of the clip at speed 1 and four at speed 2,
        // enough for the five changes compared below.
        for (int f = 0; f < 40; ++f) {
            w.Step(1, 0.01f);
            // A sprite is recorded when it differs from the last one recorded, so the list holds
            // the order of changes and not how long each lasted.
            if (seen.empty() || seen.back() != Shown(image)) seen.push_back(Shown(image));
        }
        EXPECT_EQ(seen.front(), "f0") << speed;
        // This has to be an ASSERT: with fewer than five entries, begin() + 5 below would run past
        // the end of the vector.
        ASSERT_GE(seen.size(), 5u) << speed;
        EXPECT_EQ((std::vector<std::string>(seen.begin(), seen.begin() + 5)),
                  (std::vector<std::string>{"f0", "f1", "f2", "f3", "f0"}))
            << "loops back, speed " << speed;
        // The loop comes round after 0.2 s of clip time: 20 frames at speed 1, 10 at speed 2.
    }
}

TEST(BhvAtlasAnimate, FrameTimesAreExact) {
    BehaviourWorld w;
    auto& g = w.Object("Spark");
    auto& image = g.AddComponent<Engine::Image>();
    auto& anim = g.AddComponent<BhvAtlasAnimate>();
    anim.atlas = AtlasOf({"a", "b", "c", "d"});
    // Four sprites in 0.2 s give 0.05 s each. The 0.0125 s step is exactly a quarter of that, so
    // four steps land on the change itself, which belongs to the next sprite.
    anim.AddAnimation("once", {"a", "b", "c", "d"}, 0.2f, false);
    anim.Play("once", 1);
    w.Step(4, 0.0125f); // 0.05 s: the first frame's time is just up
    EXPECT_EQ(Shown(image), "b");
    w.Step(3, 0.0125f);
    EXPECT_EQ(Shown(image), "b") << "0.0375 s into the second frame";
    // The eighth step reaches 0.1 s, the start of the third sprite.
    w.Step(1, 0.0125f);
    EXPECT_EQ(Shown(image), "c");
    // Another 0.5 s runs far beyond the 0.2 s clip, so a wrap to the start or an index past the
    // end would show here.
    w.Step(40, 0.0125f);
    EXPECT_EQ(Shown(image), "d") << "a clip that does not loop stops on its last frame";
    EXPECT_FALSE(anim.isPlaying);
    anim.Play("once", 1);
    EXPECT_EQ(Shown(image), "a") << "playing again restarts";
    // The clip restarted just above is still running, so isPlaying stays true; a failed lookup
    // must not stop it.
    anim.Play("nothing", 1);
    EXPECT_TRUE(anim.isPlaying) << "an unknown clip changes nothing";
}

TEST(BhvSpriteIndex, ClampsToItsList) {
    BehaviourWorld w;
    auto& g = w.Object("Face");
    auto& image = g.AddComponent<Engine::Image>();
    auto& index = g.AddComponent<NoxUtils::BhvSpriteIndex>();
    auto s0 = std::make_shared<Engine::Sprite>(), s1 = std::make_shared<Engine::Sprite>();
    s0->name = "s0";
    s1->name = "s1";
    index.sprites = {s0, s1};
    // Two sprites make 1 the highest index, so 5 is lowered to 1.
    index.SetIndex(5);
    EXPECT_EQ(index.index(), 1);
    EXPECT_EQ(Shown(image), "s1");
    // With an empty list there is no valid index to clamp to, so the image has to be left with the
    // sprite it had.
    index.sprites.clear();
    index.SetIndex(3); // nothing to show, nothing broken
    EXPECT_EQ(Shown(image), "s1");
}

TEST(BhvLifeTime, HidesAfterItsLifetimeAndLivesAgainWhenShown) {
    BehaviourWorld w;
    auto& g = w.Object("Popup");
    auto& life = g.AddComponent<NoxUtils::BhvLifeTime>();
    life.lifeTimeMax = 0.5f;
    life.destoryMode = NoxUtils::BhvLifeTime::DestoryMode::Hide;
    int ends = 0;
    life.onLifeTimeEnd.Add([&] { ++ends; });
    w.StepTo(0.45);
    EXPECT_TRUE(g.activeSelf());
    w.StepTo(0.6);
    EXPECT_FALSE(g.activeSelf());
    EXPECT_EQ(ends, 1);
    // Shown again at about 0.6 s, the popup must last until about 1.1 s. That is why it is still
    // up at 1.0 and gone by 1.2, with a second end event counted.
    g.SetActive(true);
    w.StepTo(1.0);
    EXPECT_TRUE(g.activeSelf()) << "a full lifetime again";
    w.StepTo(1.2);
    EXPECT_FALSE(g.activeSelf());
    EXPECT_EQ(ends, 2);

    auto& doomed = w.Object("Doomed");
    // The Ref turns false once its object is destroyed, where a plain pointer would dangle.
    Engine::Ref<Engine::GameObject> alive = &doomed;
    doomed.AddComponent<NoxUtils::BhvLifeTime>().lifeTimeMax = 0.1f;
    // Twelve frames are 0.2 s, twice the lifetime set above.
    w.Step(12);
    EXPECT_FALSE(alive) << "the default mode destroys it";
}

namespace {

// An effect manager with one effect template "sfx/Burst": a short, non-looping system.
struct EffectWorld : BehaviourWorld {
    EffectManager* manager = nullptr;
    explicit EffectWorld(bool withOwnController = false) {
        // The flag is captured by value, so the builder does not depend on the constructor's
        // argument still existing when it runs. Emission lasts 0.2 s and a particle 0.1 s, so an
        // effect is over at about 0.3 s; the times in the tests below are chosen around that.
        Engine::Templates::Register("sfx/Burst", [withOwnController](Engine::GameObject& root) {
            auto& ps = root.AddComponent<Engine::ParticleSystem>();
            ps.main.duration = 0.2f;
            ps.main.loop = false;
            ps.main.startLifetime = 0.1f;
            if (withOwnController) root.AddComponent<BhvParticlesCtrl>();
        });
        manager = &Object("Effects").AddComponent<EffectManager>();
    }
    // The registry is reached through static calls and would outlive this world, leaking
    // "sfx/Burst" into the next test. This body runs before the base class tears down the runtime.
    ~EffectWorld() { Engine::Templates::Clear(); }

    // The pool goes by the short name "Burst", although the template was registered with its
    // folder.
    BhvEasyPool* Pool() const { return manager->poolFactory()->GetPool("Burst"); }
    // Being hidden is not enough: the effect must also hang under the pool's own object. An active
    // effect answers false without a pool lookup; for a hidden one the pool must exist, as its
    // pointer is dereferenced.
    bool Pooled(const BhvParticlesCtrl& ctrl) const {
        return !ctrl.gameObject().activeSelf() && ctrl.gameObject().parent() == &Pool()->gameObject();
    }
};

} // namespace

TEST(EffectManager, AnEffectReturnsToItsPoolWhenItStops) {
    EffectWorld w;
    BhvParticlesCtrl* ctrl = w.manager->GetParticles("Burst", true, 0);
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->gameObject().name(), "Burst");
    EXPECT_TRUE(ctrl->fromEffectManager);
    w.StepTo(0.1);
    EXPECT_FALSE(w.Pooled(*ctrl)) << "still playing";
    w.StepTo(0.5);
    EXPECT_TRUE(w.Pooled(*ctrl));
    // Getting the same pointer back shows that the effect was kept for reuse and not destroyed and
    // rebuilt.
    EXPECT_EQ(w.manager->GetParticles("Burst", true, 0), ctrl) << "the same effect is handed out again";
}

TEST(EffectManager, EffectsMovedUnderAnotherObjectStillReturnToTheirPool) {
    // With false the template brings no BhvParticlesCtrl, yet the manager must still hand one
    // back; with true the template has its own, which must find its way home just the same.
    for (bool ownController : {false, true}) {
        EffectWorld w(ownController);
        auto& cell = w.Object("Cell", nullptr, {300, 200, 0});
        // The last argument is the scale, as LifetimesAndRemovals shows with {2, 2, 2}. Left
        // empty, it gives a scale of one and not an effect shrunk to nothing.
        BhvParticlesCtrl* ctrl = w.manager->AddParticlesAt(&cell, "Burst", {});
        ASSERT_NE(ctrl, nullptr);
        EXPECT_EQ(ctrl->gameObject().parent(), &cell);
        EXPECT_EQ(ctrl->transform().localScale(), Engine::Vector3::one());
        ExpectNear(ctrl->transform().position(), {300, 200, 0}, 1e-4f, "at the root's origin");
        EXPECT_EQ(w.manager->GetParticlesAt(&cell, "Burst"), ctrl) << "the one already there";
        // Cell hangs under the canvas and not under the pool, so climbing the parents would not
        // lead the effect home.
        w.StepTo(0.5);
        EXPECT_TRUE(w.Pooled(*ctrl)) << "own controller: " << ownController;
    }
}

TEST(EffectManager, AFadingEffectShrinksAwayBeforeItReturns) {
    EffectWorld w;
    BhvParticlesCtrl* ctrl = w.manager->GetParticles("Burst", true, 0);
    ctrl->FadeAnimation = true;
    // The system ends at about 0.3 s and the fade adds 0.5 s, so 0.4 s falls inside the shrinking
    // and 1.0 s after it. Without the fade the effect would be back by 0.5 s.
    ctrl->fadeTime = 0.5f;
    w.StepTo(0.4); // stopped by now, shrinking
    EXPECT_FALSE(w.Pooled(*ctrl));
    EXPECT_LT(ctrl->transform().localScale().x, 1);
    EXPECT_GT(ctrl->transform().localScale().x, 0);
    w.StepTo(1.0);
    EXPECT_TRUE(w.Pooled(*ctrl));
}

TEST(EffectManager, LifetimesAndRemovals) {
    EffectWorld w;
    BhvParticlesCtrl* looping = w.manager->GetParticles("Burst", true, 0);
    // A looping system does not stop by itself, so here the 0.6 s lifetime is what ends it,
    // between the checks at 0.5 and 0.7 s.
    looping->SetLoop(true).SetLifeTime(0.6f).Reset();
    w.StepTo(0.5);
    EXPECT_FALSE(w.Pooled(*looping)) << "a lifetime replaces the stop";
    w.StepTo(0.7);
    EXPECT_TRUE(w.Pooled(*looping));

    auto& root = w.Object("Root");
    BhvParticlesCtrl* a = w.manager->AddParticlesAt(&root, "Burst", {2, 2, 2});
    EXPECT_EQ(a->transform().localScale(), (Engine::Vector3{2, 2, 2}));
    // Switching off automatic return must not block an explicit removal. No frame is stepped
    // between the removal and its checks, so the effect has to go back within the call.
    a->SetAutoRecycle(false);
    w.manager->RemoveAllParticlesAt(&root);
    EXPECT_TRUE(w.Pooled(*a));
    EXPECT_EQ(root.childCount(), 0u);
}

TEST(BhvParticlesCtrl, WithoutTheManagerGoesToThePoolAboveIt) {
    BehaviourWorld w;
    auto& holder = w.Object("Pool");
    // The holder sleeps while the pool is added and configured, so the pool wakes with its child
    // in place and its cache size already 0.
    holder.SetActive(false);
    auto& effect = w.Object("Effect", &holder);
    auto& ps = effect.AddComponent<Engine::ParticleSystem>();
    ps.main.duration = 0.1f;
    ps.main.loop = false;
    ps.main.startLifetime = 0.05f;
    auto& pool = holder.AddComponent<BhvEasyPool>();
    pool.initCacheSize = 0;
    holder.SetActive(true);
    BhvEasyPool* p = &pool;
    auto* shown = p->Get();
    // Added by hand, this controller has no manager to tell it where to return, so it relies on
    // the pool above it.
    auto& ctrl = shown->AddComponent<BhvParticlesCtrl>();
    ctrl.SetAutoRecycle(true).Reset();
    w.StepTo(0.4);
    EXPECT_FALSE(shown->activeSelf());
    // One entry means the object went back exactly once; the cache size of 0 put no others there.
    EXPECT_EQ(p->stack.size(), 1u);
}
