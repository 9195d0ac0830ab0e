/*
 * Manages the windows that are children of its object: it makes them from templates, covers them
 * with an invisible blocker to lock touches, and passes button and toggle events to the components
 * on a window's root. Awake sets up the template samples and the blocker, and the touch lock does
 * nothing until a blocker exists. Both LockUserTouch overloads share one pending unlock, kept as a
 * call id and a due time. Wired listeners hold references that can turn null, and check them
 * before use.
 */
#include "framework/ui/UIManager.h"

#include <algorithm>
#include <spdlog/spdlog.h>

#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/IUIMessageTarget.h"

namespace NoxUtils {

namespace {

// The message of a wired control, delivered to every component of the window's object
// that answers it. A window that went quietly gets nothing.
// The receivers are gathered first, as a receiver may add components to the window.
template <class Deliver>
void Send(const Engine::Ref<Engine::GameObject>& root, Deliver deliver) {
    if (!root) return;
    std::vector<Engine::Ref<Engine::Component>> receivers;
    for (const auto& component : root->components())
        if (dynamic_cast<IUIMessageTarget*>(component.get()) && !component->destroyPending())
            receivers.emplace_back(component.get());
    // Checked again before each delivery, since an earlier receiver may have destroyed a later
    // one.
    for (const auto& receiver : receivers)
        if (receiver) deliver(*dynamic_cast<IUIMessageTarget*>(receiver.Get()));
}

} // namespace

void UIManager::Awake() {
    Instance = this;
    if (hideOnStart)
        for (const auto& child : gameObject().children()) {
            // Children on the enter list are switched on and the others off; without hideOnStart
            // they stay as they were.
            bool entering = std::any_of(mEnterList.begin(), mEnterList.end(),
                                        [&](const auto& kept) { return kept.Get() == child.get(); });
            child->SetActive(entering);
        }
    CheckTemplates();
    if (!mBlocker) mBlocker = &CreateBlocker();
    // Comes after the blocker is made, or it would return early and leave the new blocker showing.
    LockUserTouch(false);
}

void UIManager::OnDestroy() {
    // Another manager may have taken over Instance since; its entry must stay.
    if (Instance == this) Instance = nullptr;
    m_templates.clear();
    m_shelf.reset();
}

// --- windows

Engine::GameObject* UIManager::GetWindowByName(std::string_view name) const {
    // Looks at direct children only, hidden ones included, and takes the first whose name matches
    // exactly.
    for (const auto& child : gameObject().children())
        if (child->name() == name) return child.get();
    return nullptr;
}

void UIManager::CheckTemplates() {
    // Rebuilds only when the list differs from the one last checked, in content or order.
    if (m_shelf && m_checkedList == mTemplateList) return;
    m_templates.clear();
    // The samples hang on an object outside every scene, so none of their components wakes.
    m_shelf = Engine::GameObject::CreateDetached("[WindowTemplates]");
    for (const auto& name : mTemplateList) {
        TemplateEntry entry{name};
        if (Engine::Templates::Has(name))
            entry.sample = Engine::Instantiate(name, m_shelf.get());
        else
            spdlog::error("UIManager: window template '{}' does not exist; that window cannot be opened",
                          name);
        // A missing template still gets an entry, with no sample, so the entries keep the order
        // and length of mTemplateList.
        m_templates.push_back(std::move(entry));
    }
    m_checkedList = mTemplateList;
}

Engine::GameObject* UIManager::CreateWindow(const std::string& templateName, bool autoActive) {
    Engine::GameObject* copy = Engine::Instantiate(templateName, &gameObject());
    if (!copy) return nullptr;
    Engine::RectTransform& rt = copy->transform();
    rt.SetAsLastSibling();
    rt.SetLocalScale(Engine::Vector3::one());
    rt.SetLocalEulerAngles({});
    rt.SetLocalPosition({});
    // Templates are laid out stretched: no offset from the container's edges.
    rt.SetAnchoredPosition({});
    rt.SetSizeDelta({});
    copy->SetActive(autoActive);
    return copy;
}

void UIManager::LogNoTemplate(const std::string& typeName) const {
    spdlog::error("UIManager: no window carries {} and no template in the list makes one", typeName);
}

// --- touch lock

void UIManager::LockUserTouch(bool _lock) {
    if (!mBlocker) return;
    // A plain lock or unlock says how things stand from now on: an earlier timed unlock
    // must not undo it.
    CancelTimedUnlock();
    mBlocker->transform().SetAsLastSibling();
    mBlocker->SetActive(_lock);
}

void UIManager::LockUserTouch(float time) {
    if (!mBlocker) return;
    mBlocker->transform().SetAsLastSibling();
    mBlocker->SetActive(true);
    auto& calls = Engine::Calls::Current();
    double due = Engine::Time::timeAsDouble() + time;
    // The later unlock wins. A lock of 2 seconds at time 10 is due at 12; at time 11, one of 0.5
    // seconds is due at 11.5 and changes nothing, while one of 3 seconds is due at 14 and replaces
    // it.
    if (calls.IsPending(m_unlockCall) && due <= m_unlockAt) return; // the pending unlock comes later
    CancelTimedUnlock();
    m_unlockAt = due;
    m_unlockCall = calls.After(
        time,
        [this] {
            // Zero means no unlock is pending. Reset here so that the id of a call that has
            // already run is not kept.
            m_unlockCall = 0;
            UnlockUserTouch();
        },
        this);
}

void UIManager::CancelTimedUnlock() {
    if (m_unlockCall) Engine::Calls::Current().Cancel(m_unlockCall);
    m_unlockCall = 0;
}

void UIManager::UnlockUserTouch() {
    if (mBlocker) mBlocker->SetActive(false);
}

Engine::GameObject& UIManager::CreateBlocker() {
    // The blocker goes under the nearest canvas, or under this object when there is none. As a
    // child of this object it is also seen by GetWindowByName and, while shown, counted by
    // RefreshDialogNums.
    Engine::Canvas* canvas = GetComponentInParent<Engine::Canvas>(true);
    Engine::GameObject* parent = canvas ? &canvas->gameObject() : &gameObject();
    auto& blocker = Engine::GameObject::Create("[Blocker]", parent);
    auto& own = blocker.AddComponent<Engine::Canvas>();
    own.SetOverrideSorting(true);
    // Above every other canvas: the highest layer as well as the highest order.
    own.SetSortingLayerName("PopUp");
    own.SetSortingOrder(kBlockerSortingOrder);
    blocker.AddComponent<Engine::GraphicRaycaster>().SetIgnoreReversedGraphics(true);
    // Alpha 0 keeps the image invisible while it still gives the raycaster something to hit.
    blocker.AddComponent<Engine::Image>().SetColor(Engine::Color(1, 1, 1, 0));
    Engine::RectTransform& rt = blocker.transform();
    rt.SetAnchoredPosition({});
    rt.SetSizeDelta({});
    // Anchors at opposite corners, with no offset or extra size, stretch the blocker over its
    // whole parent.
    rt.SetAnchors({0, 0}, {1, 1});
    blocker.AddComponent<Engine::Button>(); // no listener: it only swallows the touch
    return blocker;
}

// --- wiring

void UIManager::AddBtnListener(Engine::RectTransform& trsRoot) {
    Engine::Ref<Engine::GameObject> root = &trsRoot.gameObject();
    // Hidden buttons are wired too, but ones added later are not. Each call adds listeners anew,
    // so wiring a window twice would report each click twice.
    for (Engine::Button* button : trsRoot.gameObject().GetComponentsInChildren<Engine::Button>(true)) {
        Engine::Ref<Engine::RectTransform> pressed = &button->transform();
        // The references are captured by value because the listener runs long after this function
        // returns.
        button->onClick().Add([root, pressed] {
            if (!pressed) return;
            Send(root, [&](IUIMessageTarget& target) { target.OnBtnClick(*pressed); });
        });
    }
}

void UIManager::AddToggleListener(Engine::RectTransform& trsRoot) {
    Engine::Ref<Engine::GameObject> root = &trsRoot.gameObject();
    for (Engine::Toggle* toggle : trsRoot.gameObject().GetComponentsInChildren<Engine::Toggle>(true)) {
        Engine::Ref<Engine::Toggle> changed = toggle;
        // The new value passed in is ignored, as receivers read it from the toggle itself.
        toggle->onValueChanged().Add([root, changed](bool) {
            if (!changed) return;
            Send(root, [&](IUIMessageTarget& target) { target.OnToggle(*changed); });
        });
    }
}

// Reuses the components the window already has and adds the missing ones, so it can be called
// again to change the order. With `blocker` false the raycaster is disabled, and the window is
// drawn without catching the pointer.
void UIManager::SetupSortingOrder(Engine::GameObject& uiRoot, bool blocker, int sortingOrder) {
    auto* canvas = uiRoot.GetComponent<Engine::Canvas>();
    if (!canvas) canvas = &uiRoot.AddComponent<Engine::Canvas>();
    auto* raycaster = uiRoot.GetComponent<Engine::GraphicRaycaster>();
    if (!raycaster) raycaster = &uiRoot.AddComponent<Engine::GraphicRaycaster>();
    if (!uiRoot.GetComponent<Engine::CanvasGroup>()) uiRoot.AddComponent<Engine::CanvasGroup>();
    raycaster->SetEnabled(blocker);
    // A nested canvas follows its parent's sorting unless this is on, and the order set below
    // would have no effect.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortingOrder);
}

// --- pointer test and dialog count

bool UIManager::IsTouchedUI() const {
    // The desktop reading: the mouse is the finger, so its last position decides.
    auto* events = Engine::EventSystem::current();
    // Without a current event system nothing counts as touched.
    return events && events->IsPointerOverGameObject(0);
}

void UIManager::RefreshDialogNums() {
    const auto& children = gameObject().children();
    // One less than the number of active children: three active give 2, and none gives -1.
    dialogNums = static_cast<int>(std::count_if(children.begin(), children.end(),
                                                [](const auto& c) { return c->activeSelf(); })) -
                 1;
}

} // namespace NoxUtils
