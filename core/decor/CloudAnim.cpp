/*
 * Launches pooled clouds and moves them by tweens that update in coarse, pixel-sized steps. Start
 * works out startX, pixel and stepSeconds before the first launch, because StartAnim reads the
 * last two and its callers build their end points from the first. An endless coroutine then adds
 * the later clouds, and each launch goes through StartAnim, whose tween hands the cloud back to
 * its pool on completion.
 */
#include "core/decor/CloudAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Screen.h"
#include "engine/tween/Tweens.h"
#include "framework/MyRandom.h"
#include "framework/pool/BhvEasyPool.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

namespace Block {

void CloudAnim::Start() {
    const auto& children = gameObject().children();
    const float firstWidth = children.empty() ? 0.f : children.front()->transform().rect().width;
    // Half a cloud beyond half the sky, so a cloud centred there at full scale has just left the
    // picture; without children only half the sky counts.
    startX = firstWidth / 2 + static_cast<float>(kSkyWidth / 2);
    // The canvas fits the screen (letterboxed), so a pixel is this many canvas units; the
    // fastest cloud is one launched at the very edge.
    pixel = std::max(static_cast<float>(kSkyWidth) / static_cast<float>(Engine::Screen::width()),
                     static_cast<float>(kSkyHeight) / static_cast<float>(Engine::Screen::height()));
    const float fastest = 2 * startX / kCrossTime;
    // With a first cloud 200 wide, startX is 640 and the fastest covers 1280 units in 80 s, or 16
    // a second; on a 540 x 960 screen a pixel is 2 units, so a step lasts 0.125 s.
    stepSeconds = fastest > 0 ? pixel / fastest : 0;
    StartAnim({0.3f, 0.3f, 1}, {100 - startX, 100}, {startX, 100});
    StartAnim({0.6f, 0.6f, 1}, {500 - startX, 150}, {startX, 200});
    StartAnim({0.9f, 0.9f, 1}, {800 - startX, 200}, {startX, 200});
    StartCoroutine(Repeat());
}

Engine::Coroutine CloudAnim::Repeat() {
    co_await Engine::WaitForSeconds{kFirstRepeat};
    for (;;) {
        PlayCloudAnim();
        co_await Engine::WaitForSeconds{kRepeatEvery};
    }
}

void CloudAnim::PlayCloudAnim() {
    const int a = NoxUtils::MyRandom::Range(3, 10);
    const int b = NoxUtils::MyRandom::Range(150, 250);
    const int c = NoxUtils::MyRandom::Range(0, 200);
    const float s = static_cast<float>(a) * 0.1f;
    // The start lies c units inside the left edge, yet the crossing time is the same, so a larger
    // c makes a slower cloud.
    StartAnim({s, s, 1}, {static_cast<float>(c) - startX, static_cast<float>(b)},
              {startX, static_cast<float>(b)});
}

void CloudAnim::StartAnim(Engine::Vector3 scale, Engine::Vector2 from, Engine::Vector2 to) {
    BhvEasyPool* pool = cloudPool.Get();
    Engine::GameObject* cloud = pool ? pool->Get() : nullptr;
    if (!cloud) {
        spdlog::warn("clouds: no cloud to take from the pool");
        return;
    }
    Engine::RectTransform& t = cloud->transform();
    // A reused cloud must not be pulled about by a tween from an earlier crossing.
    Engine::Tweens::Manager().Kill(t);
    t.SetLocalScale(scale);
    t.SetLocalPosition({from.x, from.y, 0});
    Engine::Ref<BhvEasyPool> home(pool);
    Engine::Ref<Engine::GameObject> drifting(cloud);
    Engine::RectTransform* moved = &t;
    const float grid = pixel;
    Engine::Tweens::To<Engine::Vector3>([moved] { return moved->localPosition(); },
                                        [moved, grid](Engine::Vector3 v) {
                                            // The test keeps a zero grid out of the division. With
                                            // a grid of 2, an x of 101.3 becomes round(50.65) * 2
                                            // = 102.
                                            if (grid > 0) {
                                                v.x = std::round(v.x / grid) * grid;
                                                v.y = std::round(v.y / grid) * grid;
                                            }
                                            moved->SetLocalPosition(v);
                                        },
                                        {to.x, to.y, 0}, kCrossTime)
        .SetTarget(&t)
        .SetEase(Engine::Ease::Linear)
        .SetStepInterval(stepSeconds)
        .OnComplete([home, drifting] {
            if (home && drifting) home->Put(drifting.Get());
        });
}

void CloudAnim::OnCloned(const Engine::CloneMap& map) {
    cloudPool.Remap(map);
}

} // namespace Block
