#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/async/Calls.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "framework/SingletonSupport.h"
#include "framework/ui/ClickDelays.h"

namespace NoxUtils {

// The windows of a scene. It sits on the container object of the main canvas, and every
// window (dialog or full screen) is a direct child of that container. A window is found by
// its component type or its name, and made from the first template that carries that type
// when there is none yet; once made it stays, shown and hidden from then on. The manager
// also keeps a full-screen blocker that can swallow every touch, wires a window's buttons
// to the window, keeps per-key click delays and tells whether the pointer is over the
// interface. One per scene, reached through UIManager::Instance.
class UIManager : public Engine::Behaviour, public ClickDelays {
public:
    bool hideOnStart = false;                    // hide the children at start, but those of mEnterList
    std::vector<std::string> mTemplateList;      // window templates by name, searched in this order
    static inline UIManager* Instance = nullptr; // the current scene's; cleared when it goes
    Engine::Ref<Engine::GameObject> mBlocker;    // made at start when the template sets none
    std::vector<Engine::Ref<Engine::GameObject>> mEnterList; // stay shown with hideOnStart
    int dialogNums = 0;                                      // shown children minus one, as last counted

    static constexpr int kBlockerSortingOrder = 29999;

    void Awake() override;
    void OnDestroy() override;

    // --- windows
    // The first child that carries T, shown or hidden by `autoActive`; made from its
    // template when no child has one. Null (and a logged error) when no template carries T.
    template <class T>
    T* GetWindow(bool autoActive);
    template <class T>
    T* OpenWindow() {
        return GetWindow<T>(true);
    }
    // The name of the first template of mTemplateList that carries T, or "" when none does.
    template <class T>
    std::string GetFromTemplate();
    // Whether an active object at or below the container carries T.
    template <class T>
    bool IsWindowOpen() const {
        return gameObject().GetComponentInChildren<T>(false) != nullptr;
    }
    Engine::GameObject* GetWindowByName(std::string_view name) const;

    // --- touch lock. The bool and float forms differ by the type alone; an int would pick
    // neither, so say `true`/`false` or a number of seconds as a float.
    void LockUserTouch(bool _lock);
    // Locks now and unlocks after `time` seconds. Of several timed locks the one that ends
    // last decides when the touches come back.
    void LockUserTouch(float time);
    void LockUserTouch(int) = delete;
    // A new blocker under the nearest canvas, returned active.
    Engine::GameObject& CreateBlocker();

    // --- wiring
    // Every button at or below `trsRoot` (inactive ones too) tells the IUIMessageTarget
    // components of `trsRoot`'s object when it is clicked, with its own transform. Buttons
    // made later are not wired; a second call wires each button twice.
    void AddBtnListener(Engine::RectTransform& trsRoot);
    // The same for toggles and OnToggle, told with the toggle itself.
    void AddToggleListener(Engine::RectTransform& trsRoot);
    // Gives `uiRoot` a canvas of its own that sorts at `sortingOrder`, with a ray caster
    // that is on only when it should block, and a canvas group.
    static void SetupSortingOrder(Engine::GameObject& uiRoot, bool blocker, int sortingOrder);

    // --- pointer test and dialog count
    // Whether the pointer is over something of the interface that catches it.
    bool IsTouchedUI() const;
    void RefreshDialogNums();

    // click delays: ClickDelays, counted down by the owner through RefreshClickDelay once a frame

private:
    struct TemplateEntry {
        std::string name;
        Engine::GameObject* sample = nullptr; // a copy on the shelf, never woken; null when missing
    };

    void UnlockUserTouch();
    void CancelTimedUnlock();
    // Builds a sample of every template (once for each list), logging the missing ones.
    void CheckTemplates();
    Engine::GameObject* CreateWindow(const std::string& templateName, bool autoActive);
    void LogNoTemplate(const std::string& typeName) const;

    std::unique_ptr<Engine::GameObject> m_shelf; // holds the samples, outside any scene
    std::vector<TemplateEntry> m_templates;
    std::vector<std::string> m_checkedList; // mTemplateList as it was when last checked
    Engine::CallHandle m_unlockCall = 0;
    double m_unlockAt = 0; // game time of the pending timed unlock
};

template <class T>
T* UIManager::GetWindow(bool autoActive) {
    for (const auto& child : gameObject().children()) {
        if (child->destroyPending()) continue;
        if (T* window = child->GetComponent<T>()) {
            child->SetActive(autoActive);
            return window;
        }
    }
    std::string name = GetFromTemplate<T>();
    if (name.empty()) {
        LogNoTemplate(ShortTypeName<T>());
        return nullptr;
    }
    Engine::GameObject* copy = CreateWindow(name, autoActive);
    return copy ? copy->GetComponent<T>() : nullptr;
}

template <class T>
std::string UIManager::GetFromTemplate() {
    CheckTemplates();
    for (const auto& entry : m_templates)
        if (entry.sample && entry.sample->GetComponent<T>()) return entry.name;
    return {};
}

} // namespace NoxUtils
