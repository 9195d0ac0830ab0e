/*
 * Gives the UI tests a small world to build canvases and boxes in, drive with pointer input and
 * query for hits. The Make, Box and Empty helpers create objects in the running world; Down, Move
 * and Up just queue input, which Step lets the runtime handle. Raycasts and drawing go straight to
 * the shared UISystem and need no step.
 */
#pragma once
#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"

#include <SDL.h>
#include <memory>
#include <string>

namespace UiTest {

using namespace Engine;

// A headless world with canvases to build on; input starts and ends empty.
struct UiWorld {
    Runtime runtime;

    // Input is static and outlives a single world, so events one test left queued would otherwise
    // reach the next. Members are built before this body and destroyed after the destructor's, so
    // the runtime exists during both resets.
    UiWorld() { Input::Reset(); }
    ~UiWorld() { Input::Reset(); }

    GameObject& MakeCanvas(const std::string& name, const std::string& layer = "Default", int order = 0) {
        GameObject& g = GameObject::Create(name);
        Canvas& c = g.AddComponent<Canvas>();
        c.SetSortingLayerName(layer);
        c.SetSortingOrder(order);
        return g;
    }
    // An object with an image of `size` centred at `pos` in its parent.
    GameObject& Box(const std::string& name, GameObject& parent, Vector2 pos = {0, 0},
                    Vector2 size = {100, 100}) {
        GameObject& g = GameObject::Create(name, &parent);
        g.transform().SetAnchoredPosition(pos);
        g.transform().SetSizeDelta(size);
        g.AddComponent<Image>();
        return g;
    }
    GameObject& Empty(const std::string& name, GameObject& parent, Vector2 pos = {0, 0},
                      Vector2 size = {100, 100}) {
        GameObject& g = GameObject::Create(name, &parent);
        g.transform().SetAnchoredPosition(pos);
        g.transform().SetSizeDelta(size);
        return g;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Step(1.f / 60.f);
    }
    void Down(Vector2 p, int id = 0) { Input::QueuePointer(PointerAction::Down, p, id); }
    void Move(Vector2 p, int id = 0) { Input::QueuePointer(PointerAction::Move, p, id); }
    void Up(Vector2 p, int id = 0) { Input::QueuePointer(PointerAction::Up, p, id); }
    // A press and release at one point, dispatched by the next frame.
    void Tap(Vector2 p) {
        // Both events are queued before the single step, so press and release arrive in the same
        // frame.
        Down(p);
        Up(p);
        Step();
    }

    std::string TopAt(Vector2 p) {
        auto hits = UISystem::Instance().RaycastAll(p);
        // Hits come topmost first; an empty string means that nothing was hit.
        return hits.empty() ? "" : hits.front().gameObject->name();
    }
    std::string AllAt(Vector2 p) {
        std::string out;
        // Joins the names from the topmost down, with no comma before the first, as in
        // "button,panel,below".
        for (auto& h : UISystem::Instance().RaycastAll(p))
            out += (out.empty() ? "" : ",") + h.gameObject->name();
        return out;
    }
    DrawList Draw() {
        DrawList list;
        UISystem::Instance().BuildDrawList(list);
        return list;
    }
};

// A page of w × h opaque pixels and a sprite over a part of it.
inline std::shared_ptr<Sprite> MakeSprite(int pageW, int pageH, Rect rect, Vector4 border = {}) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, pageW, pageH, 32, SDL_PIXELFORMAT_RGBA32);
    // All four bytes are FF, so the fill is opaque white whatever the channel order.
    SDL_FillRect(s, nullptr, 0xFFFFFFFF);
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "test";
    sprite->rect = rect;
    sprite->border = border;
    // The surface passes to SurfacePtr here, so this function does not free it.
    sprite->page = SpritePage::Create("test", SurfacePtr(s));
    return sprite;
}

} // namespace UiTest
