#include "behaviours/UVLooper.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RawImage.h"

namespace NoxUtils {

void UVLooper::Update() {
    auto* image = GetComponent<Engine::RawImage>();
    if (!image) return;
    Engine::Rect r = image->uvRect();
    const Engine::Vector2 step = uvSpeed * Engine::Time::deltaTime();
    // A repeating picture looks the same a whole width further on: keep the offset small.
    r.x = std::fmod(r.x + step.x, 1.f);
    r.y = std::fmod(r.y + step.y, 1.f);
    image->SetUvRect(r);
}

} // namespace NoxUtils
