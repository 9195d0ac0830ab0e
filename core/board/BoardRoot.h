#pragma once
#include "core/board/BoardScreens.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Block {

class OperatingMgr;

// The board's own registry in the main scene: its cell and square templates, the board
// operations, and the hooks to the screens above it. The scene builder sets every field.
class BoardRoot : public Engine::Behaviour {
public:
    Engine::Ref<Engine::GameObject> BlockBG; // one board cell, kept hidden as the template
    Engine::Ref<Engine::GameObject> Block;   // one square of a piece, kept hidden as the template
    Engine::Ref<OperatingMgr> operatingMgr;
    BoardScreens screens;
    static inline BoardRoot* Ins = nullptr;

    void Awake() override { Ins = this; }
    void OnDestroy() override {
        if (Ins == this) Ins = nullptr;
    }
};

} // namespace Block
