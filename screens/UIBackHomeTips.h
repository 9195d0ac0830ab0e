#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "framework/ui/IUIMessageTarget.h"

namespace Block {

// The small dialog that asks before a run is left for the home screen.
class UIBackHomeTips : public Engine::Behaviour, public NoxUtils::IUIMessageTarget {
public:
    // Shows the dialog with its opening motion.
    void Open();
    void OnBtnClick(Engine::RectTransform& trsTarget) override;

    void Awake() override;
};

} // namespace Block
