/*
 * Drains the queued pointer samples in the Input phase and turns each accepted one into enter,
 * exit, press, drag and release calls on components. ProcessSample keeps one PointerEventData per
 * pointer id and refreshes its position and hit before handlers run; what a press stores there
 * (pressed object, drag object, press position) is what later moves and the release work from.
 * m_Down decides whether a move can drag and whether an up can release.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace Engine {

namespace {
bool Contains(const std::vector<Ref<GameObject>>& list, const GameObject* g) {
    return std::any_of(list.begin(), list.end(), [g](const Ref<GameObject>& r) { return r.Get() == g; });
}
} // namespace

EventSystem* EventSystem::current() {
    auto* rt = Runtime::TryCurrent();
    return rt ? rt->FindService<EventSystem>() : nullptr;
}

EventSystem& EventSystem::Instance() {
    return Runtime::Current().Service<EventSystem>();
}

void EventSystem::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Input) Process();
}

void EventSystem::Process() {
    // The queue is taken before the enabled check, so samples that arrive while the system is off
    // are not replayed when it comes back on.
    std::vector<PointerSample> samples = Input::TakeQueued();
    if (samples.empty() || !m_Enabled) return;
    // Layout is updated once for the batch, ahead of the ray casts that test against the
    // rectangles.
    UISystem::Instance().UpdateLayout();
    for (const PointerSample& s : samples) ProcessSample(s);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 canvasPoint) const {
    return UISystem::Instance().RaycastAll(canvasPoint);
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    // Replaces what the caller's vector held; nothing is appended.
    results = RaycastAll(eventData.position);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = m_Pointers.find(pointerId);
    if (it == m_Pointers.end()) return false;
    // Casts again at the stored position, so objects that appeared or moved since the last sample
    // count.
    return !RaycastAll(it->second.position).empty();
}

const PointerEventData* EventSystem::pointerData(int pointerId) const {
    auto it = m_Pointers.find(pointerId);
    return it == m_Pointers.end() ? nullptr : &it->second;
}

// With multi-touch off the first finger to go down is the only one heard until it is
// lifted; a pointer that hovers while nothing is down (the mouse) is heard as well.
bool EventSystem::Accepts(const PointerSample& s) {
    if (Input::multiTouchEnabled()) return true;
    // Pointer ids are compared with 0 because -1 stands for no primary finger; ProcessSample frees
    // the slot on that finger's up.
    if (m_Primary >= 0) return s.pointerId == m_Primary;
    if (s.action == PointerAction::Down) {
        m_Primary = s.pointerId;
        return true;
    }
    return s.pointerId == 0 && s.action == PointerAction::Move;
}

void EventSystem::ProcessSample(const PointerSample& s) {
    if (!Accepts(s)) return;
    auto [it, fresh] = m_Pointers.try_emplace(s.pointerId);
    PointerEventData& data = it->second;
    data.pointerId = s.pointerId;
    // A pointer seen for the first time has no earlier position, so its delta is zero instead of
    // the distance from the origin.
    data.delta = fresh ? Vector2{} : s.position - data.position;
    data.position = s.position;
    data.used = false;

    // A move counts as held only if its down was recorded; an up reports the pointer as not held
    // before any handler runs.
    Input::SetPointerState(s.pointerId,
                           s.action == PointerAction::Down ||
                               (s.action == PointerAction::Move && m_Down.count(s.pointerId) > 0),
                           s.position);
    auto hits = RaycastAll(s.position);
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();

    switch (s.action) {
    case PointerAction::Down:
        if (m_Down.count(s.pointerId)) Release(data, over); // its last release was lost
        m_Down.insert(s.pointerId);
        // Hover is updated before the press, so an object hears enter before down; on an up the
        // release goes first and the hover change follows.
        HandleEnterExit(data, over);
        Press(data, over);
        break;
    case PointerAction::Move:
        HandleEnterExit(data, over);
        if (m_Down.count(s.pointerId)) Drag(data);
        break;
    case PointerAction::Up:
        // erase gives 0 for a pointer that was not down, so an up without a recorded down only
        // updates the hover.
        if (m_Down.erase(s.pointerId)) Release(data, over);
        HandleEnterExit(data, over);
        if (s.pointerId == m_Primary) m_Primary = -1;
        break;
    }
}

// Moves the hover from the old target to the new one. Going from child x to child y of the same
// panel, x hears exit and y hears enter, while the panel and its parents, already in the hovered
// list, hear nothing. A null target sends exit to the whole list, the last added first.
void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* target) {
    GameObject* old = data.pointerEnter.Get();
    if (old == target && target) return;
    if (!target) {
        for (auto it = data.hovered.rbegin(); it != data.hovered.rend(); ++it)
            ExecuteEvents::Execute(it->Get(), data, &IPointerExitHandler::OnPointerExit);
        data.hovered.clear();
        data.pointerEnter.Reset();
        return;
    }
    // The closest object above the target that is already hovered stays hovered.
    GameObject* common = nullptr;
    for (GameObject* g = target; g && !common; g = g->parent())
        if (Contains(data.hovered, g)) common = g;
    for (GameObject* g = old; g && g != common; g = g->parent()) {
        ExecuteEvents::Execute(g, data, &IPointerExitHandler::OnPointerExit);
        // Removes the object just left, along with entries whose object is gone.
        std::erase_if(data.hovered, [g](const Ref<GameObject>& r) { return !r || r.Get() == g; });
    }
    data.pointerEnter = target;
    for (GameObject* g = target; g && g != common; g = g->parent()) {
        ExecuteEvents::Execute(g, data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.emplace_back(g);
    }
}

void EventSystem::Press(PointerEventData& data, GameObject* over) {
    data.eligibleForClick = true;
    data.delta = {};
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;

    // The press belongs to the object that took the down event; without one, the nearest click
    // handler gets it, so a component with only OnPointerClick can still be clicked.
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy(over, data, &IPointerDownHandler::OnPointerDown);
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    float now = Time::unscaledTime();
    // Counts repeated presses on one object, timed from press to press in unscaled time. Presses
    // at 1.0, 1.2 and 1.6 seconds give counts 1, 2 and 1, since the last gap of 0.4 is too long.
    if (pressed && pressed == data.lastPress.Get() && now - data.clickTime < 0.3f)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = over;

    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    // Runs after useDragThreshold was set to true, so a handler can clear it here to have the drag
    // start with the first movement.
    if (data.pointerDrag)
        ExecuteEvents::Execute(data.pointerDrag.Get(), data,
                               &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::Drag(PointerEventData& data) {
    if (!data.IsPointerMoving() || !data.pointerDrag) return;
    if (!data.dragging) {
        // Compares squared lengths, which saves a root. With the default threshold of 10, a move
        // of (6, 8) gives 100, which is not below 100, so the drag starts.
        float moved = (data.pressPosition - data.position).sqrMagnitude();
        if (data.useDragThreshold && moved < m_DragThreshold * m_DragThreshold) return;
        ExecuteEvents::Execute(data.pointerDrag.Get(), data, &IBeginDragHandler::OnBeginDrag);
        data.dragging = true;
    }
    // The press is given up once the drag has begun. On later samples pointerPress is already null
    // and Execute does nothing with it. If one object has both roles, the press stays and can
    // still end in a click.
    if (data.pointerPress.Get() != data.pointerDrag.Get()) {
        ExecuteEvents::Execute(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
    }
    ExecuteEvents::Execute(data.pointerDrag.Get(), data, &IDragHandler::OnDrag);
}

// The order is up, click, drop, end drag; dragging and pointerDrag stay set until all have run, so
// handlers can read them.
void EventSystem::Release(PointerEventData& data, GameObject* over) {
    ExecuteEvents::Execute(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
    // The click handler is searched from the object under the release, so pressing a button's
    // label and releasing on its icon still clicks the button.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    if (data.pointerPress && data.pointerPress.Get() == clickHandler && data.eligibleForClick)
        ExecuteEvents::Execute(data.pointerPress.Get(), data, &IPointerClickHandler::OnPointerClick);
    if (data.dragging && over) ExecuteEvents::ExecuteHierarchy(over, data, &IDropHandler::OnDrop);
    if (data.pointerDrag && data.dragging)
        ExecuteEvents::Execute(data.pointerDrag.Get(), data, &IEndDragHandler::OnEndDrag);
    data.eligibleForClick = false;
    // Kept for the click count of the next press. After a drag that gave up the press this is
    // null, so the count restarts at 1.
    data.lastPress = data.pointerPress;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.pointerDrag.Reset();
    data.dragging = false;
}

} // namespace Engine
