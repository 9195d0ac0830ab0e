#pragma once
#include <string>

namespace Engine {
struct RaycastHit;
}

namespace Nox::DragRaycast {

// Something in the 3D scene that a dragged UI element can be dropped or held over.
class IDragRaycastReceiver {
public:
    virtual ~IDragRaycastReceiver() = default;
    // "" accepts every dragged element; otherwise only elements whose emitTags hold this tag.
    virtual std::string GetReceiveTag() const = 0;
    virtual void OnHitRayCast(const Engine::RaycastHit& hit) = 0;
};

} // namespace Nox::DragRaycast
