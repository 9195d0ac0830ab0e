#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/EventHandlers.h"

#include <string>
#include <vector>

namespace Nox::DragRaycast {

// A UI element that can be dragged over the 3D scene. While dragged, its icon follows the pointer
// (plus `offset`) and every frame a ray from the main camera through the icon's screen position is
// cast into the scene; a receiver it hits is told (when its tag is empty or among `emitTags`). On
// release it casts once more at the release point, then the icon goes back to the element. The
// icon is `mIcon`, or an empty child made at creation when the template sets none. Canvas units are
// screen units: the UI canvas covers the camera's picture.
class UIDragRaycast : public Engine::Behaviour,
                      public Engine::IBeginDragHandler,
                      public Engine::IDragHandler,
                      public Engine::IEndDragHandler {
public:
    Engine::Ref<Engine::GameObject> mIcon;
    Engine::Vector2 offset;
    bool isDragging = false;
    std::vector<std::string> emitTags;

    void Awake() override;
    void Update() override;
    // Every frame while dragged: a held still icon keeps its receiver hit.
    double NextChangeIn() const override { return isDragging ? 0 : kNever; }
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

    // Casts through the icon's screen position and tells the receiver it hits; false on no hit.
    bool CastAndDeliver();

private:
    Engine::RaycastHit _lastRaycastHit;
    void PlaceIcon(Engine::Vector2 pointer);
};

} // namespace Nox::DragRaycast
