/*
 * Scales the camera and the background once, in Awake, by the ratio from FitRatio. The values are
 * multiplied in place, so a second run would scale them again.
 */
#include "core/decor/CameraControl.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Screen.h"

#include <spdlog/spdlog.h>

namespace Block {

float CameraControl::FitRatio(int screenWidth, int screenHeight) const {
    if (screenWidth <= 0 || screenHeight <= 0 || width <= 0 || height <= 0) return 1.f;
    // A 1080 x 2400 screen against the 1080 x 1920 reference gives 2.222 / 1.778 = 1.25, while a
    // screen of the reference shape gives 1 and changes nothing.
    return (static_cast<float>(screenHeight) / static_cast<float>(screenWidth)) / (height / width);
}

void CameraControl::Awake() {
    if (width <= 0 || height <= 0) {
        spdlog::warn("camera fit: the reference size {} x {} is not usable; the camera is left as it is",
                     width, height);
        return;
    }
    const float r = FitRatio(Engine::Screen::width(), Engine::Screen::height());
    if (auto* camera = GetComponent<Engine::Camera>()) camera->orthographicSize *= r;
    if (Engine::RectTransform* bg = gameBG.Get()) {
        // The depth scale stays: a flat 0 would leave the picture's transform without an inverse.
        const Engine::Vector3 s = bg->localScale();
        bg->SetLocalScale({r * s.x, r * s.y, s.z});
    }
}

void CameraControl::OnCloned(const Engine::CloneMap& map) {
    gameBG.Remap(map);
}

} // namespace Block
