#pragma once
// A headless world with one canvas, stepped frame by frame, for the rolling number and timer tests.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"

namespace RollTesting {

struct RollWorld {
    Engine::Runtime runtime;
    Engine::GameObject* canvas = nullptr;

    RollWorld() {
        canvas = &Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
    }
    // Whole frames of 1/60 s.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Step(1.f / 60.f);
    }
};

} // namespace RollTesting
