/*
 * Keeps the seconds left for each key: ResetClickDelay starts or restarts one, RefreshClickDelay
 * takes off the frame time, and IsClickDelay reads the result.
 */
#include "framework/ui/ClickDelays.h"

#include "engine/core/Time.h"

namespace NoxUtils {

bool ClickDelays::IsClickDelay(const std::string& key) const {
    auto it = clickDelay.find(key);
    return it != clickDelay.end() && it->second > 0;
}

void ClickDelays::ResetClickDelay(const std::string& key, float dt) {
    // An existing key is left unchanged here and reported as not added, so a key is listed once.
    auto [it, added] = clickDelay.try_emplace(key, dt);
    if (added)
        allClickKeys.push_back(key);
    else
        it->second = dt;
}

void ClickDelays::RefreshClickDelay() {
    const float dt = Engine::Time::deltaTime();
    for (const auto& key : allClickKeys)
        if (float& left = clickDelay[key]; left > 0) left -= dt;
}

} // namespace NoxUtils
