#pragma once
#include "engine/core/Component.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector.h"

namespace Engine {

// A view into the 3D space of the scene from its object's position, looking along the object's
// local +z with +y up. Screen points are in canvas units (1080 × 1920, origin at the centre,
// y up), the space pointer positions come in; the camera's picture fills that area.
class Camera : public Component {
public:
    float fieldOfView = 60; // vertical, in degrees (perspective)
    bool orthographic = false;
    float orthographicSize = 5; // half the visible height (orthographic)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    // The first enabled camera on an active object, in the order they were enabled; null if none.
    static Camera* main();

    static float aspect(); // width / height of the screen area

    // The ray from the near plane through a screen point.
    Ray ScreenPointToRay(Vector2 screen) const;
    // The screen point of a world position; z is its depth along the view (negative behind).
    Vector3 WorldToScreenPoint(Vector3 world) const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
