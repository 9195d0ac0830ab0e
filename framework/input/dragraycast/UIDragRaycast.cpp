/*
 * Drag events only move the icon; the ray is cast from Update, so a pointer held still keeps
 * hitting its receiver. Ending the drag places the icon, casts a last time and then resets it, in
 * that order, because the cast starts from the icon's position.
 */
#include "framework/input/dragraycast/UIDragRaycast.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/physics/Physics.h"
#include "engine/ui/PointerEventData.h"
#include "framework/input/dragraycast/IDragRaycastReceiver.h"

#include <algorithm>

namespace Nox::DragRaycast {

void UIDragRaycast::Awake() {
    if (!mIcon) mIcon = &Engine::GameObject::Create("Icon", &gameObject());
}

void UIDragRaycast::OnBeginDrag(Engine::PointerEventData&) {
    isDragging = true;
}

void UIDragRaycast::OnDrag(Engine::PointerEventData& eventData) {
    PlaceIcon(eventData.position);
}

void UIDragRaycast::Update() {
    if (isDragging) CastAndDeliver();
}

void UIDragRaycast::OnEndDrag(Engine::PointerEventData& eventData) {
    isDragging = false;
    PlaceIcon(eventData.position);
    CastAndDeliver();
    if (mIcon) mIcon->transform().SetLocalPosition({0, 0, 0});
}

void UIDragRaycast::PlaceIcon(Engine::Vector2 pointer) {
    if (mIcon) mIcon->transform().SetPosition(Engine::Vector3(pointer + offset));
}

bool UIDragRaycast::CastAndDeliver() {
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera || !mIcon) return false;
    Engine::Vector3 icon = mIcon->transform().position();
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(camera->ScreenPointToRay({icon.x, icon.y}), hit)) return false;
    _lastRaycastHit = hit;
    Engine::GameObject* target = hit.gameObject();
    // The result says that the ray hit something, not that a receiver was told: a hit with no
    // receiver, or with a tag that is not emitted, still returns true.
    if (!target) return true;
    IDragRaycastReceiver* receiver = nullptr;
    // The first component in the target's own list that implements the interface is used; its
    // parents are not searched.
    for (auto& c : target->components())
        if ((receiver = dynamic_cast<IDragRaycastReceiver*>(c.get()))) break;
    if (!receiver) return true;
    std::string tag = receiver->GetReceiveTag();
    if (!tag.empty() && std::find(emitTags.begin(), emitTags.end(), tag) == emitTags.end()) return true;
    receiver->OnHitRayCast(hit);
    return true;
}

} // namespace Nox::DragRaycast
