#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/physics/RaycastHit.h"
#include "framework/input/dragraycast/IDragRaycastReceiver.h"

#include <string>

namespace Nox::DragRaycast {

// A receiver on a 3D object (with a collider): hit while a dragged element is over it, it leaves the
// hit state `hitKeepDuration` seconds after the last hit, so one under a continuously dragged element
// stays hit and leaves 0.1 s after the element moves off.
class DragRaycastReceiver : public Engine::Behaviour, public IDragRaycastReceiver {
public:
    std::string receiveTag;
    Engine::Event<Engine::RaycastHit> onRaycastHit;
    Engine::Event<> onRaycastExit;
    bool isRaycastHit = false;
    float hitKeepDuration = 0.1f;

    std::string GetReceiveTag() const override { return receiveTag; }
    void OnHitRayCast(const Engine::RaycastHit& hit) override;
    void Update() override;
    // The end of the hit, when it tells that the dragged element left.
    double NextChangeIn() const override;

private:
    float _hitKeepDuration = 0;
};

} // namespace Nox::DragRaycast
