#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Block {

class UiGameReviveTips;
class UiGameHome;
class UiGameStateTips;
class UiGameSettle;
class UiPlaying;
class UiReceiveItemTips;
class UIBackHomeTips;
class ResidentUi;

// The registry of the main scene's screens that exist from the start. The board's templates
// and operations are in the board's own registry (BoardRoot). Its scene template sets every
// field.
class UIRoot : public Engine::Behaviour {
public:
    static inline UIRoot* Ins = nullptr;
    Engine::Ref<UiGameReviveTips> uiGameReviveTips;
    Engine::Ref<UiGameHome> uiGameHome;
    Engine::Ref<UiGameStateTips> uiGameStateTips;
    Engine::Ref<UiGameSettle> uiGameSettle;
    Engine::Ref<UiPlaying> uiPlaying;
    Engine::Ref<UiReceiveItemTips> uiReceiveItemTips;
    Engine::Ref<UIBackHomeTips> uiBackHomeTips;
    Engine::Ref<ResidentUi> uiResidentUi;

    void Awake() override { Ins = this; }
    void OnDestroy() override {
        if (Ins == this) Ins = nullptr;
    }
};

} // namespace Block
