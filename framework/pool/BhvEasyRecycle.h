#pragma once
#include "engine/core/Behaviour.h"

// Gives its object back after a lifetime: to the nearest BhvEasyPool at or above it, or
// destroys it when there is none.
class BhvEasyRecycle : public Engine::Behaviour {
public:
    float lifeTime = 1;    // seconds left
    float lifeTimeMax = 1; // the full lifetime; 0 keeps the object for good

    void Start() override;
    void Update() override;
    // The end of the lifetime, when the object goes back.
    double NextChangeIn() const override;

    // -1 starts the full lifetime again; any other value becomes both the lifetime and its maximum.
    void ResetLifeTime(float timer);
};
