#pragma once
// A headless world with one canvas for the behaviour tests, stepped by whole frames.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "framework/MyRandom.h"

namespace BehaviourTesting {

struct BehaviourWorld {
    Engine::Runtime runtime;
    Engine::GameObject* canvas = nullptr;

    BehaviourWorld() {
        NoxUtils::MyRandom::SetSeed(7);
        canvas = &Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
    }

    Engine::GameObject& Object(const std::string& name, Engine::GameObject* parent = nullptr,
                               Engine::Vector3 local = {}) {
        Engine::GameObject& g = Engine::GameObject::Create(name, parent ? parent : canvas);
        g.transform().SetLocalPosition(local);
        return g;
    }
    // A parent with `n` children named "c0" …
    Engine::GameObject& Parent(const std::string& name, int n, Engine::Vector3 local = {}) {
        Engine::GameObject& p = Object(name, nullptr, local);
        for (int i = 0; i < n; ++i) Object("c" + std::to_string(i), &p);
        return p;
    }

    void Step(int frames = 1, float dt = 1.f / 60.f) {
        for (int i = 0; i < frames; ++i) runtime.Step(dt);
    }
    // Steps frames of `dt` until `seconds` of game time have passed since the start.
    void StepTo(double seconds, float dt = 1.f / 60.f) {
        while (Engine::Time::timeAsDouble() < seconds - 1e-6) runtime.Step(dt);
    }
};

inline void ExpectNear(Engine::Vector3 actual, Engine::Vector3 expected, float tolerance,
                       const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

} // namespace BehaviourTesting
