/*
 * Converts between canvas points and world space, and keeps the list of enabled cameras from which
 * main() picks. Both conversions pass through coordinates that run from -1 to 1 across the screen,
 * and they use the same scale factors, so a change to one must be mirrored in the other.
 */
#include "engine/core/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

namespace {
constexpr float kScreenWidth = 1080, kScreenHeight = 1920;

std::vector<Ref<Camera>>& Enabled() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}
} // namespace

Camera* Camera::main() {
    auto& cameras = Enabled();
    // Cameras destroyed since the last call leave empty references, which must go before the loop
    // dereferences them.
    cameras.erase(std::remove_if(cameras.begin(), cameras.end(), [](const Ref<Camera>& c) { return !c; }),
                  cameras.end());
    for (auto& c : cameras)
        if (c->isActiveAndEnabled()) return c.Get();
    return nullptr;
}

float Camera::aspect() {
    return kScreenWidth / kScreenHeight;
}

void Camera::OnEnable() {
    // Appending means a camera that is disabled and enabled again goes to the back of the order.
    Enabled().emplace_back(this);
}

void Camera::OnDisable() {
    auto& cameras = Enabled();
    cameras.erase(std::remove_if(cameras.begin(), cameras.end(),
                                 [this](const Ref<Camera>& c) { return !c || c.Get() == this; }),
                  cameras.end());
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    float nx = screen.x / (kScreenWidth / 2), ny = screen.y / (kScreenHeight / 2);
    Quaternion rotation = transform().rotation();
    Vector3 position = transform().position();
    if (orthographic) {
        // With size 5, the corner (540, 960) gives nx = ny = 1 and the local point (2.8125, 5) on
        // the near plane.
        Vector3 local{nx * orthographicSize * aspect(), ny * orthographicSize, nearClipPlane};
        return {position + rotation * local, rotation * Vector3{0, 0, 1}};
    }
    float t = std::tan(fieldOfView * Mathf::Deg2Rad / 2);
    // Has depth 1, so multiplying by nearClipPlane puts the origin exactly on the near plane.
    Vector3 local{nx * t * aspect(), ny * t, 1};
    return {position + rotation * (local * nearClipPlane), (rotation * local).normalized()};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 local = transform().rotation().Inverse() * (world - transform().position());
    float nx, ny;
    if (orthographic) {
        nx = local.x / (orthographicSize * aspect());
        ny = local.y / orthographicSize;
    } else {
        float t = std::tan(fieldOfView * Mathf::Deg2Rad / 2);
        // Avoids dividing by zero for a point level with the camera; the returned z is still the
        // true depth, 0.
        float z = local.z == 0 ? 1e-6f : local.z;
        nx = local.x / (z * t * aspect());
        ny = local.y / (z * t);
    }
    // With a 90 degree view t is 1, so a point 5 up and 10 ahead has ny = 0.5 and lands at y =
    // 480.
    return {nx * kScreenWidth / 2, ny * kScreenHeight / 2, local.z};
}

} // namespace Engine
