#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>

// A headless world for tween tests: a runtime stepped by whole frames, never by the clock.
struct TweenWorld : ::testing::Test {
    Engine::Runtime runtime;
    Engine::TweenManager& tweens = runtime.Service<Engine::TweenManager>();

    void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) runtime.Step(dt);
    }
    Engine::RectTransform& Make(const std::string& name, Engine::GameObject* parent = nullptr) {
        return Engine::GameObject::Create(name, parent).transform();
    }
};

// A property holder that is not a transform, standing for the UI classes that tween
// their own values through the generic shortcuts.
struct Gauge : Engine::Component {
    float value = 0;
    Engine::Color color;
};

// Counts the callbacks of one tween.
struct Calls {
    int start = 0, update = 0, step = 0, complete = 0, kill = 0;

    template <class Handle>
    void Watch(Handle& h) {
        h.OnStart([this] { ++start; })
            .OnUpdate([this] { ++update; })
            .OnStepComplete([this] { ++step; })
            .OnComplete([this] { ++complete; })
            .OnKill([this] { ++kill; });
    }
};
