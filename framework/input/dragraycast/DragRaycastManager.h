#pragma once
#include "engine/core/Behaviour.h"
#include "engine/physics/RaycastHit.h"

namespace Nox::DragRaycast {

// A scene-wide point for drag-raycast hits, reached through Instance. It takes hits and does nothing
// with them: a scene that wants every hit in one place derives from it.
class DragRaycastManager : public Engine::Behaviour {
public:
    static inline DragRaycastManager* Instance = nullptr;

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    virtual void OnRaycastHit(const Engine::RaycastHit& /*hit*/) {}
};

} // namespace Nox::DragRaycast
