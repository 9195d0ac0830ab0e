/*
 * Turns pointer events into a stick value: press and drag both go through Follow, while release
 * and disabling reset it.
 */
#include "framework/input/OnScreenJoystick.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/PointerEventData.h"

void OnScreenJoystick::OnPointerDown(Engine::PointerEventData& eventData) {
    isDragging = true;
    Follow(eventData.position);
}

void OnScreenJoystick::OnDrag(Engine::PointerEventData& eventData) {
    if (isDragging) Follow(eventData.position);
}

void OnScreenJoystick::OnPointerUp(Engine::PointerEventData&) {
    isDragging = false;
    value = {};
}

void OnScreenJoystick::OnDisable() {
    isDragging = false;
    value = {};
}

void OnScreenJoystick::Follow(Engine::Vector2 pointer) {
    Engine::Vector3 centre = transform().position();
    // A radius of 0 or less divides by 1 instead. With radius 100, a pointer 50 units right of the
    // centre gives x = 0.5.
    Engine::Vector2 offset = (pointer - Engine::Vector2{centre.x, centre.y}) / (radius > 0 ? radius : 1);
    value = offset.magnitude() > 1 ? offset.normalized() : offset;
}
