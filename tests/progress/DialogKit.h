#pragma once
// Helpers of the dialog and end-of-run tests: the window manager's dialogs, presses on
// their buttons through the event system, and the end screens of the registry.
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIManager.h"
#include "progress/GameData.h"
#include "screens/UIRoot.h"
#include "screens/UiGameReviveTips.h"
#include "screens/UiGameSettle.h"
#include "screens/UiGameStateTips.h"
#include "screens/UiUseItemTips.h"
#include "tests/core/BoardKit.h"

#include <string>

namespace DialogKit {

inline NoxUtils::UIManager& Windows() {
    return *NoxUtils::UIManager::Instance;
}

// The first active object of that name under `root`, or null.
inline Engine::GameObject* ActiveNamed(Engine::GameObject& root, const std::string& name) {
    if (root.activeInHierarchy() && root.name() == name) return &root;
    for (const auto& child : root.children())
        if (Engine::GameObject* found = ActiveNamed(*child, name)) return found;
    return nullptr;
}

// Presses and releases the finger at the centre of the named object of `window`, as a player
// would: whatever draws on top there gets the press.
inline void Tap(BoardKit::Finger& finger, Engine::GameObject& window, const std::string& name) {
    Engine::GameObject* target = window.FindDeep(name);
    ASSERT_NE(target, nullptr) << name;
    Engine::Vector3 p = target->transform().position();
    finger.Down({p.x, p.y});
    finger.Up({p.x, p.y});
}

// The rescue dialog when it is shown, else null.
inline Block::UiUseItemTips* ShownUseItemTips() {
    if (!Windows().IsWindowOpen<Block::UiUseItemTips>()) return nullptr;
    return Windows().gameObject().GetComponentInChildren<Block::UiUseItemTips>(false);
}

inline std::string TextOf(const Engine::Ref<Engine::Text>& text) {
    return text ? text->text() : std::string();
}

// The registry's screen in the field, or, when the scene has none yet, a bare one of that
// type under the window manager's container (hidden, as a screen waits).
template <class T>
T& ScreenOf(Engine::Ref<T>& field, const char* name) {
    if (!field) {
        Engine::GameObject& g = Engine::GameObject::Create(name, &Windows().gameObject());
        g.SetActive(false);
        field = &g.AddComponent<T>();
    }
    return *field;
}

// The end screens the end of a run calls: revive, settlement, state tip.
struct EndScreens {
    Block::UiGameReviveTips& revive;
    Block::UiGameSettle& settle;
    Block::UiGameStateTips& tip;

    static EndScreens Get() {
        Block::UIRoot& root = *Block::UIRoot::Ins;
        auto& tip = ScreenOf(root.uiGameStateTips, "UiGameStateTips");
        if (!tip.tipsText) {
            Engine::GameObject& text = Engine::GameObject::Create("Text", &tip.gameObject());
            tip.tipsText = &text.AddComponent<Engine::Text>();
        }
        return {ScreenOf(root.uiGameReviveTips, "UiGameReviveTips"),
                ScreenOf(root.uiGameSettle, "UiGameSettle"), tip};
    }
    bool ReviveShown() const { return revive.gameObject().activeSelf(); }
    bool SettleShown() const { return settle.gameObject().activeSelf(); }
};

} // namespace DialogKit
