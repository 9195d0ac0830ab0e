#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

#include <vector>

namespace Engine {

class Graphic;

// One thing under a point: the object of a ray-cast target and how it sorts.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Vector2 screenPosition; // the point, in canvas units
    int sortingLayer = 0;
    int sortingOrder = 0;
    int depth = 0; // place in the drawing order: higher draws later, on top

    bool isValid() const { return static_cast<bool>(gameObject); }
    void Clear() { *this = RaycastResult{}; }
};

// What every UI event carries.
class BaseEventData {
public:
    // Marks the event as dealt with.
    void Use() { used = true; }
    bool used = false;
};

// A pointer (the mouse or one finger) as the event system sees it, handed to every
// pointer handler. Positions are in canvas units.
class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left, Right, Middle };

    int pointerId = 0;
    Vector2 position;
    Vector2 delta;         // since the previous sample of this pointer
    Vector2 pressPosition; // where it went down
    InputButton button = InputButton::Left;
    float clickTime = 0; // unscaled time of the last click
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true; // a potential-drag handler may turn this off

    Ref<GameObject> pointerEnter;    // the object it is over, as enter and exit saw it
    Ref<GameObject> pointerPress;    // the object that took the press (its down handler)
    Ref<GameObject> rawPointerPress; // the object hit at the press
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag; // the object that takes the drag
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered; // every object that got an enter and no exit yet

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
};

} // namespace Engine
