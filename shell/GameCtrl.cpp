/*
 * Connects buttons and toggles to the message targets of a root object, and turns times and digits
 * into text. Both wiring methods go through Send, which looks for the targets at the moment of the
 * press, so a component added to the root after wiring is reached too. The time and number helpers
 * are static and independent of the wiring.
 */
#include "shell/GameCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/IUIMessageTarget.h"

#include <cmath>

#include <fmt/format.h>

namespace {

// Works in two passes because a handler may add or destroy components while it runs, which would
// upset a loop over the live list. The second pass tests each reference again, so a target removed
// by an earlier handler is skipped. Only components on the root object itself are asked, not those
// of its children.
template <class Deliver>
void Send(const Engine::Ref<Engine::GameObject>& root, Deliver deliver) {
    if (!root) return;
    std::vector<Engine::Ref<Engine::Component>> receivers;
    for (const auto& component : root->components())
        if (dynamic_cast<NoxUtils::IUIMessageTarget*>(component.get()) && !component->destroyPending())
            receivers.emplace_back(component.get());
    for (const auto& receiver : receivers)
        if (receiver) deliver(*dynamic_cast<NoxUtils::IUIMessageTarget*>(receiver.Get()));
}

} // namespace

void GameCtrl::AddBtnListener(Engine::RectTransform& trsRoot) {
    Engine::Ref<Engine::GameObject> root = &trsRoot.gameObject();
    // Each call adds listeners without looking for earlier ones, so a root should be wired once.
    for (Engine::Button* button : trsRoot.gameObject().GetComponentsInChildren<Engine::Button>(true)) {
        Engine::Ref<Engine::RectTransform> pressed = &button->transform();
        button->onClick().Add([root, pressed] {
            if (pressed) Send(root, [&](NoxUtils::IUIMessageTarget& target) { target.OnBtnClick(*pressed); });
        });
    }
}

void GameCtrl::AddToggleListener(Engine::RectTransform& trsRoot) {
    Engine::Ref<Engine::GameObject> root = &trsRoot.gameObject();
    for (Engine::Toggle* toggle : trsRoot.gameObject().GetComponentsInChildren<Engine::Toggle>(true)) {
        Engine::Ref<Engine::Toggle> changed = toggle;
        toggle->onValueChanged().Add([root, changed](bool) {
            if (changed) Send(root, [&](NoxUtils::IUIMessageTarget& target) { target.OnToggle(*changed); });
        });
    }
}

bool GameCtrl::IsTouchedUI() const {
    auto* events = Engine::EventSystem::current();
    // Without a current event system the answer is false.
    return events && events->IsPointerOverGameObject(0);
}

std::string GameCtrl::SecondsToMMSS(int seconds) {
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

std::string GameCtrl::SecondsToHHMM(long seconds, const std::string& hourSuffix,
                                    const std::string& minSuffix) {
    // Leftover seconds are dropped, not rounded: 3725 gives 1 hour and 125 / 60 = 2 minutes, so
    // "01" and "02" before their suffixes.
    return fmt::format("{:02}{}{:02}{}", seconds / 3600, hourSuffix, seconds % 3600 / 60, minSuffix);
}

std::string GameCtrl::SwitchNumLower2Upper(int num) {
    static const char* const kNumerals[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    if (num < 0 || num > 9) return {};
    return kNumerals[num];
}

std::int64_t GameCtrl::ConvertDateTimeToUtc_13(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    // The fractional milliseconds are kept as a double so that llround can round them: 1.6 ms
    // becomes 2, where a cast to whole milliseconds would give 1.
    const double ms = duration<double, std::milli>(time.time_since_epoch()).count();
    return static_cast<std::int64_t>(std::llround(ms));
}
