#pragma once
// A headless world with one canvas for the widget tests; pointer input starts and ends empty.
#include <memory>
#include <string>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace WidgetTesting {

struct WidgetWorld {
    Engine::Runtime runtime;
    Engine::GameObject* canvas = nullptr;

    WidgetWorld() {
        Engine::Input::Reset();
        canvas = &Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
    }
    ~WidgetWorld() { Engine::Input::Reset(); }

    // An object with an image of `size` at `pos` in its parent (the canvas when none).
    Engine::GameObject& Box(const std::string& name, Engine::GameObject* parent = nullptr,
                            Engine::Vector2 pos = {}, Engine::Vector2 size = {100, 100}) {
        Engine::GameObject& g = Engine::GameObject::Create(name, parent ? parent : canvas);
        g.transform().SetAnchoredPosition(pos);
        g.transform().SetSizeDelta(size);
        g.AddComponent<Engine::Image>();
        return g;
    }
    // A parent with `n` children named "c0" … at 10 × i along x.
    Engine::GameObject& Row(const std::string& name, int n) {
        Engine::GameObject& row = Engine::GameObject::Create(name, canvas);
        for (int i = 0; i < n; ++i) {
            Engine::GameObject& c = Engine::GameObject::Create("c" + std::to_string(i), &row);
            c.transform().SetAnchoredPosition({10.f * i, 0});
        }
        return row;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Step(1.f / 60.f);
    }
    // A press and release at a canvas point, dispatched by the next frame.
    void Tap(Engine::Vector2 p) {
        Engine::Input::QueuePointer(Engine::PointerAction::Down, p);
        Engine::Input::QueuePointer(Engine::PointerAction::Up, p);
        Step();
    }
};

// "1" for each active child and "0" for each inactive one, in sibling order.
inline std::string Shown(const Engine::GameObject& parent) {
    std::string out;
    for (const auto& c : parent.children()) out += c->activeSelf() ? '1' : '0';
    return out;
}

// A sprite of a given size; no pixels, as the widgets only read its size.
inline std::shared_ptr<Engine::Sprite> SizedSprite(const std::string& name, float w, float h) {
    auto s = std::make_shared<Engine::Sprite>();
    s->name = name;
    s->rect = {0, 0, w, h};
    return s;
}

} // namespace WidgetTesting
