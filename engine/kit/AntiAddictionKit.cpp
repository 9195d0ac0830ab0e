/*
 * Owns the one installed kit and creates a KitStandIn the first time Current finds none, which
 * also happens after SetCurrent was given null.
 */
#include "engine/kit/AntiAddictionKit.h"
#include "engine/kit/KitStandIn.h"

namespace Engine {

namespace {

std::unique_ptr<AntiAddictionKit>& Installed() {
    static std::unique_ptr<AntiAddictionKit> kit;
    return kit;
}

} // namespace

AntiAddictionKit& AntiAddictionKit::Current() {
    auto& kit = Installed();
    if (!kit) kit = std::make_unique<KitStandIn>();
    return *kit;
}

void AntiAddictionKit::SetCurrent(std::unique_ptr<AntiAddictionKit> kit) {
    Installed() = std::move(kit);
}

} // namespace Engine
