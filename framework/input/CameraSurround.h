#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace Engine {
class Camera;
}

// An orbit rig: the object turns (yaw and pitch) as the primary pointer drags, and the camera among
// its descendants zooms with the scroll wheel; the middle button puts both back. Targets follow the
// input at once; the object and the camera ease towards them after every frame's updates.
class CameraSurround : public Engine::Behaviour {
public:
    float limitTop = 7.3f; // pitch limits, degrees
    float limitBottom = 0;
    Engine::Ref<Engine::Camera> mCamera;
    Engine::Vector3 targetEulerAngles;
    bool enableInput = true;
    bool isUIBlock = false; // ignore input while the pointer is over a UI element
    float dragSpeed = 1;    // kept for templates; the drag turns 0.2 degrees per canvas unit
    float scrollSpeed = 1;  // kept for templates; the wheel zooms by 14 × its axis per second
    float cameraScaler = 1; // 0..2, times the camera's field of view and orthographic size
    bool enableScroll = true;
    bool enableDragV = true;
    bool enableDragH = true;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    // Every frame while the object or the camera still eases towards its target.
    double NextChangeIn() const override;

    void ResetCamera();
    void SetCameraState(Engine::Vector3 angles, float scaler);
    // Whether a UI element is under the pointer (false without an event system).
    bool IsClickUI() const;

private:
    static constexpr Engine::Vector3 kNoPosition{-1, -1, -1};
    Engine::Vector3 _lastMousePosition = kNoPosition;
    Engine::Vector3 _defaultMousePos = kNoPosition;
    float _originCameraFov = 60;
    float _originCameraSize = 5;
};
