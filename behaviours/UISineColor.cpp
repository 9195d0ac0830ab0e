#include "behaviours/UISineColor.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace NoxUtils {

// Colours start at the beginning of a cycle: no Init, only the colour settings.
void UISineColor::Awake() {
    AfterInit();
    graphic = GetComponent<Engine::Graphic>();
    if (!graphic) spdlog::warn("UISineColor on '{}' has no graphic to colour", gameObject().name());
}

void UISineColor::AfterInit() {
    SetMagnitude(1);
    periodOffset = -period / 2;
    initialValue = lastKnownValue = 0.5f;
}

void UISineColor::UpdateFromPhase(float v) {
    if (!graphic) return;
    graphic->SetColor(Engine::Color::Lerp(currentColor, targetColor, std::clamp((v + 1) / 2, 0.f, 1.f)));
}

} // namespace NoxUtils
