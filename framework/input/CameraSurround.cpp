/*
 * Turns pointer drags and wheel movement into a target rotation and zoom, then eases the object
 * and its camera towards them. Update changes only the targets, and LateUpdate does the moving.
 * NextChangeIn compares the two to tell whether easing is still under way. Awake must run first,
 * as it records the starting angles and the camera's original size and field of view, which
 * cameraScaler multiplies.
 */
#include "framework/input/CameraSurround.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"
#include "engine/math/Mathf.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

using Engine::InputDevices;
using Engine::Mathf::Clamp;

void CameraSurround::Awake() {
    if (!mCamera) mCamera = gameObject().GetComponentInChildren<Engine::Camera>(true);
    targetEulerAngles = transform().eulerAngles();
    if (mCamera) {
        _originCameraFov = mCamera->fieldOfView;
        _originCameraSize = mCamera->orthographicSize;
    }
}

void CameraSurround::Update() {
    if (!enableInput || (isUIBlock && IsClickUI())) return;
    if (InputDevices::GetMouseButton(InputDevices::Primary)) {
        Engine::Vector3 pointer = Engine::Input::pointerPosition();
        // The first frame of a press only records the position. Without this, the distance from
        // the sentinel would count as a drag and the view would jump.
        if (_lastMousePosition != _defaultMousePos) {
            Engine::Vector3 delta = pointer - _lastMousePosition;
            // One frame turns at most 15 degrees: a move of 50 units gives 10, and one of 100
            // gives 15 instead of 20.
            float dx = Clamp((enableDragH ? delta.x : 0) * 0.2f, -15.f, 15.f);
            float dy = Clamp((enableDragV ? delta.y : 0) * 0.2f, -15.f, 15.f);
            targetEulerAngles.y += dx;
            // Keeps yaw within -180 to 180: 175 plus 10 is 185, which becomes -175.
            if (targetEulerAngles.y > 180)
                targetEulerAngles.y -= 360;
            else if (targetEulerAngles.y < -180)
                targetEulerAngles.y += 360;
            // Pitch falls as the pointer's y grows, and stops at the limits: from 5, a dy of 10
            // gives -5, held at a limitBottom of 0.
            targetEulerAngles.x = Clamp(targetEulerAngles.x - dy, limitBottom, limitTop);
        }
        _lastMousePosition = pointer;
    } else {
        _lastMousePosition = _defaultMousePos;
    }
    float axis = InputDevices::GetAxis("Mouse ScrollWheel");
    if (enableScroll && axis != 0)
        cameraScaler = Clamp(cameraScaler + axis * 14 * Engine::Time::deltaTime(), 0.f, 2.f);
    if (InputDevices::GetMouseButtonDown(InputDevices::Middle)) ResetCamera();
}

double CameraSurround::NextChangeIn() const {
    // Easing closes a share of the gap each frame and may never land exactly, so small differences
    // count as arrived. The zoom tolerance is relative, with a floor of 1 so that it does not
    // shrink to nothing when cameraScaler is 0.
    constexpr float kDegrees = 0.01f, kShare = 1e-4f;
    const Engine::Vector3 e = transform().eulerAngles();
    if (std::fabs(Engine::Mathf::DeltaAngle(e.x, targetEulerAngles.x)) > kDegrees ||
        std::fabs(Engine::Mathf::DeltaAngle(e.y, targetEulerAngles.y)) > kDegrees)
        return 0;
    if (const Engine::Camera* camera = mCamera.Get()) {
        const float size = _originCameraSize * cameraScaler, fov = _originCameraFov * cameraScaler;
        if (std::fabs(camera->orthographicSize - size) > kShare * std::max(1.f, size) ||
            std::fabs(camera->fieldOfView - fov) > kShare * std::max(1.f, fov))
            return 0;
    }
    return kNever;
}

void CameraSurround::LateUpdate() {
    // The share of the remaining gap closed this frame: at 0.02 seconds it is 0.16. LerpAngle
    // takes the short way round, so going from 175 to -175 turns 10 degrees, not 350.
    float t = 8 * Engine::Time::deltaTime();
    Engine::Vector3 e = transform().eulerAngles();
    e.x = Engine::Mathf::LerpAngle(e.x, targetEulerAngles.x, t);
    e.y = Engine::Mathf::LerpAngle(e.y, targetEulerAngles.y, t);
    transform().SetEulerAngles(e);
    if (mCamera) {
        mCamera->orthographicSize =
            Engine::Mathf::Lerp(mCamera->orthographicSize, _originCameraSize * cameraScaler, t);
        mCamera->fieldOfView = Engine::Mathf::Lerp(mCamera->fieldOfView, _originCameraFov * cameraScaler, t);
    }
}

void CameraSurround::ResetCamera() {
    // Goes to zero angles, not to those the object had in Awake.
    SetCameraState({0, 0, 0}, 1);
}

void CameraSurround::SetCameraState(Engine::Vector3 angles, float scaler) {
    // The values are stored without clamping; the limits apply again at the next drag or scroll.
    targetEulerAngles = angles;
    cameraScaler = scaler;
}

bool CameraSurround::IsClickUI() const {
    Engine::EventSystem* events = Engine::EventSystem::current();
    return events && !events->RaycastAll(Engine::Input::pointerPosition()).empty();
}
