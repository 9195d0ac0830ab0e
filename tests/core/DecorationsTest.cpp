// The scene's decorations: the drifting clouds of the main scene, the sparkle on a marked frame
// of an animated figure, and the camera fit for screens of another shape than the design's.
#include "core/decor/ArmatureFrameEvent.h"
#include "core/decor/CameraControl.h"
#include "core/decor/CloudAnim.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Screen.h"
#include "engine/skeletal/Armature.h"
#include "framework/pool/BhvEasyPool.h"
#include "tests/support/GameWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace Block;
using TestSupport::GameWorld;

namespace {

CloudAnim& Sky() {
    Engine::GameObject* sky = Engine::GameObject::FindInScenes("Sky");
    EXPECT_NE(sky, nullptr);
    return *sky->GetComponent<CloudAnim>();
}

// The clouds out of the pool, drifting.
std::vector<Engine::GameObject*> Drifting(BhvEasyPool& pool) {
    std::vector<Engine::GameObject*> out;
    for (auto& child : pool.gameObject().children())
        if (child->activeSelf() && child.get() != pool.cloneObject.Get()) out.push_back(child.get());
    return out;
}

} // namespace

TEST(Clouds, ThreeAtOnceThenOneAfterTenSecondsAndEveryTwentyEachBackAfterEightySeconds) {
    GameWorld world;
    CloudAnim& sky = Sky();
    BhvEasyPool& pool = *sky.cloudPool;
    const float width = pool.gameObject().transform().rect().width;
    EXPECT_FLOAT_EQ(sky.startX, width / 2 + 540);

    std::vector<Engine::GameObject*> first = Drifting(pool);
    ASSERT_EQ(first.size(), 3u);
    // The pool lends its copies in its own order; the three are told apart by their size.
    std::sort(first.begin(), first.end(), [](Engine::GameObject* a, Engine::GameObject* b) {
        return a->transform().localScale().x < b->transform().localScale().x;
    });
    const float scales[] = {0.3f, 0.6f, 0.9f};
    const float startXs[] = {100, 500, 800};
    for (size_t k = 0; k < 3; ++k) {
        Engine::RectTransform& t = first[k]->transform();
        EXPECT_NEAR(t.localScale().x, scales[k], 1e-4f) << k;
        // One frame of the 80 s crossing has passed.
        EXPECT_NEAR(t.localPosition().x, startXs[k] - sky.startX, 2 * sky.startX / 80 / 60 + 0.1f) << k;
    }

    world.Advance(40.f);
    std::vector<Engine::GameObject*> at40 = Drifting(pool);
    ASSERT_EQ(at40.size(), 5u) << "the three first and those of 10 s and 30 s";
    for (Engine::GameObject* cloud : at40) {
        Engine::RectTransform& t = cloud->transform();
        EXPECT_GE(t.localScale().x, 0.3f - 1e-4f);
        EXPECT_LE(t.localScale().x, 0.9f + 1e-4f);
        EXPECT_LT(t.localPosition().x, sky.startX);
        EXPECT_GE(t.localPosition().y, 100);
        EXPECT_LT(t.localPosition().y, 250);
    }

    // Just before 80 s the first three are about to reach startX; at 80 s they are back in the pool.
    world.Advance(39.95f);
    for (Engine::GameObject* cloud : first)
        EXPECT_NEAR(cloud->transform().localPosition().x, sky.startX, 2.f);
    world.Advance(1.05f);
    std::vector<Engine::GameObject*> at81 = Drifting(pool);
    EXPECT_EQ(at81.size(), 4u) << "those of 10, 30, 50 and 70 s";
    for (Engine::GameObject* cloud : first)
        EXPECT_TRUE(std::find(at81.begin(), at81.end(), cloud) == at81.end() || !cloud->activeSelf());
}

TEST(Clouds, MoveAWholeScreenPixelAtATimeAndOnlyAtTheSharedSteps) {
    // A slow drift changes the picture only when the fastest cloud has moved a pixel of the
    // screen, and the clouds move only at those same frames. Each stands on whole pixels, so a
    // slower one sits out the steps at which it has not drifted a whole pixel yet, while staying
    // within a pixel of its straight 80 s crossing.
    for (int width : {540, 1080}) {
        SCOPED_TRACE(width);
        Engine::Screen::SetSize(width, width * 16 / 9);
        GameWorld world;
        CloudAnim& sky = Sky();
        const float pixel = 1080.f / static_cast<float>(width);
        EXPECT_FLOAT_EQ(sky.pixel, pixel);
        EXPECT_NEAR(sky.stepSeconds, pixel / (2 * sky.startX / CloudAnim::kCrossTime), 1e-5f);
        std::vector<Engine::GameObject*> clouds = Drifting(*sky.cloudPool);
        ASSERT_EQ(clouds.size(), 3u);
        std::vector<Engine::Vector3> start, last;
        for (auto* cloud : clouds) start.push_back(cloud->transform().localPosition());
        last = start;
        std::vector<int> moves(clouds.size(), 0);
        int changedFrames = 0, frames = 1; // one frame ran in the world's start
        constexpr int kFrames = 9 * 60;    // before the next cloud comes at 10 s
        for (int frame = 0; frame < kFrames; ++frame, ++frames) {
            world.Frames(1);
            bool anyMoved = false;
            for (size_t k = 0; k < clouds.size(); ++k) {
                const Engine::Vector3 p = clouds[k]->transform().localPosition();
                EXPECT_FLOAT_EQ(std::remainder(p.x, pixel), 0.f) << "cloud " << k << " off the pixels";
                if (p.x != last[k].x) {
                    anyMoved = true;
                    ++moves[k];
                    EXPECT_NEAR(p.x - last[k].x, pixel, 1e-3f) << "cloud " << k << ", frame " << frame;
                }
                last[k] = p;
            }
            if (anyMoved) ++changedFrames;
        }
        const float steps = 9.f / sky.stepSeconds;
        EXPECT_NEAR(changedFrames, steps, 1.5f)
            << "the clouds move at the shared steps, not at frames of their own";
        // The straight crossing: each has drifted its own speed's share, within a pixel.
        const float elapsed = static_cast<float>(frames) / 60.f;
        bool oneSatOut = false;
        for (size_t k = 0; k < clouds.size(); ++k) {
            const float speed = (sky.startX - start[k].x) / CloudAnim::kCrossTime;
            EXPECT_NEAR(last[k].x - start[k].x, speed * elapsed, 2 * pixel) << "cloud " << k;
            oneSatOut = oneSatOut || moves[k] < changedFrames - 2;
        }
        EXPECT_TRUE(oneSatOut) << "the slower clouds should not move at every step";
    }
    Engine::Screen::SetSize(1080, 1920);
}

TEST(ArmatureFrameEventTest, OnlyTheStartEffectFrameSparkles) {
    GameWorld world;
    auto data = std::make_shared<Engine::ArmatureData>();
    data->name = "figure";
    data->size = {100, 100};
    Engine::ArmatureAnimationData swing;
    swing.name = "swing";
    swing.frameRate = 10;
    swing.playTimes = 1;
    swing.frames.resize(6);
    swing.events.push_back({1, "Event_Other"});
    swing.events.push_back({4, ArmatureFrameEvent::kStartEffect});
    data->animations.push_back(swing);
    data->Prepare();

    auto holder = Engine::GameObject::CreateDetached("Figure");
    auto& armature = holder->AddComponent<Engine::Armature>();
    armature.SetData(data);
    Engine::GameObject& sparkleObject = Engine::GameObject::Create("Sparkle");
    auto& sparkle = sparkleObject.AddComponent<Engine::ParticleSystem>();
    sparkle.main.playOnAwake = false;
    auto& events = holder->AddComponent<ArmatureFrameEvent>();
    events.armatureComponent = &armature;
    events.gemEffect = &sparkle;
    Engine::GameObject& figure = Engine::GameObject::Attach(std::move(holder), nullptr);
    sparkle.Stop();

    ASSERT_NE(armature.animation().Play("swing"), nullptr);
    world.Advance(0.25f); // frames 0 to 2: "Event_Other" only
    EXPECT_FALSE(sparkle.isPlaying());
    world.Advance(0.3f); // frame 4
    EXPECT_TRUE(sparkle.isPlaying());
    Engine::Destroy(figure);
    world.Frames(1);
}

TEST(CameraControlTest, FitsTheCameraAndTheBackgroundToTheScreensShape) {
    GameWorld world;
    struct Case {
        int width, height;
        float r;
    };
    for (Case c :
         {Case{1080, 1920, 1.f}, Case{540, 960, 1.f}, Case{900, 1200, 0.75f}, Case{900, 2100, 1.3125f}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Engine::Screen::SetSize(c.width, c.height);
        Engine::GameObject& bg = Engine::GameObject::Create("BG");
        bg.transform().SetLocalScale({2, 1.5f, 1});
        auto holder = Engine::GameObject::CreateDetached("Camera");
        auto& camera = holder->AddComponent<Engine::Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 10;
        auto& fit = holder->AddComponent<CameraControl>();
        fit.gameBG = &bg.transform();
        Engine::GameObject& attached = Engine::GameObject::Attach(std::move(holder), nullptr);
        EXPECT_FLOAT_EQ(camera.orthographicSize, 10 * c.r);
        EXPECT_FLOAT_EQ(bg.transform().localScale().x, 2 * c.r);
        EXPECT_FLOAT_EQ(bg.transform().localScale().y, 1.5f * c.r);
        Engine::Destroy(attached);
        Engine::Destroy(bg);
        world.Frames(1);
    }
    Engine::Screen::SetSize(1080, 1920);
}
