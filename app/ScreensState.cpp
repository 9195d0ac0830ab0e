#include "app/ScreensState.h"

#include "core/run/GameManager.h"
#include "engine/core/GameObject.h"
#include "framework/ui/UIManager.h"
#include "model/GameUtlis.h"
#include "ranking/UI_StudentInfo.h"
#include "screens/UIRoot.h"
#include "screens/UiGameStateTips.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace App {

namespace {

std::string FullName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

// "Block::UiGameSettle" → "UiGameSettle"; the shell's windows (UITapTapHealthTip) have no
// namespace. "" for anything that is not a game screen (the kits' components such as
// NoxUtils::UIPopAnimate begin "UI" too, but live in other namespaces).
std::string ScreenName(const Engine::Component& component) {
    constexpr std::string_view kGame = "Block::";
    const std::string full = FullName(typeid(component));
    std::string name;
    if (full.rfind(kGame, 0) == 0)
        name = full.substr(kGame.size());
    else if (full.find(':') == std::string::npos)
        name = full;
    else
        return {};
    if (name.find(':') != std::string::npos || name.find('<') != std::string::npos) return {};
    // The withdrawal window is the one window whose name does not begin with "Ui" or "UI".
    if (name.rfind("Ui", 0) != 0 && name.rfind("UI", 0) != 0 && name != "PRADWithdraw") return {};
    return name;
}

} // namespace

std::vector<std::string> ShownScreenNames() {
    std::vector<std::string> names;
    auto* manager = NoxUtils::UIManager::Instance;
    if (!manager) return names;
    for (const auto& child : manager->gameObject().children()) {
        if (child->destroyPending() || !child->activeInHierarchy()) continue;
        for (const auto& component : child->components())
            if (std::string name = ScreenName(*component); !name.empty()) names.push_back(std::move(name));
    }
    // The province ranking lives in the main scene beside the windows and covers them all.
    if (auto* board = Block::UI_StudentInfo::I; board && board->panel && board->panel->activeInHierarchy())
        names.push_back("UI_StudentInfo");
    return names;
}

void AddScreensStateFields(AutomationRunner& runner) {
    runner.AddStateField("screens", []() -> std::optional<Json> {
        if (!NoxUtils::UIManager::Instance) return std::nullopt;
        return Json(ShownScreenNames());
    });
    runner.AddStateField("tip", []() -> std::optional<Json> {
        auto* root = Block::UIRoot::Ins;
        if (!root) return std::nullopt; // not in the main scene
        auto* tip = root->uiGameStateTips.Get();
        if (!tip || !tip->IsShowing()) return Json(nullptr);
        return Json(tip->ShownText());
    });
    runner.AddStateField("best", []() -> std::optional<Json> {
        if (!Block::GameManager::Instance) return std::nullopt;
        return Json(Block::GameUtlis::GetHistoryScore());
    });
}

} // namespace App
