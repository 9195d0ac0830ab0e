#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Block {

class OperatingMgr;
class UiGameReviveTips;
class UiGameHome;
class UiGameStateTips;
class UiGameSettle;
class UiPlaying;
class UiReceiveItemTips;
class UIBackHomeTips;
class ResidentUi;

// The registry of the main scene: the board's templates, the board operations and the
// screens that exist from the start. Its scene template sets every field.
class UIRoot : public Engine::Behaviour {
public:
    Engine::Ref<Engine::GameObject> BlockBG;  // one board cell, kept hidden as the template
    Engine::Ref<Engine::GameObject> Block;    // one square of a piece, kept hidden as the template
    static inline UIRoot* Ins = nullptr;
    Engine::Ref<UiGameReviveTips> uiGameReviveTips;
    Engine::Ref<UiGameHome> uiGameHome;
    Engine::Ref<UiGameStateTips> uiGameStateTips;
    Engine::Ref<UiGameSettle> uiGameSettle;
    Engine::Ref<UiPlaying> uiPlaying;
    Engine::Ref<UiReceiveItemTips> uiReceiveItemTips;
    Engine::Ref<OperatingMgr> operatingMgr;
    Engine::Ref<UIBackHomeTips> uiBackHomeTips;
    Engine::Ref<ResidentUi> uiResidentUi;

    void Awake() override { Ins = this; }
    void OnDestroy() override {
        if (Ins == this) Ins = nullptr;
    }
};

} // namespace Block
