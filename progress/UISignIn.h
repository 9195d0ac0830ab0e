#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "framework/ui/IUIMessageTarget.h"
#include "progress/SignItem.h"

namespace NoxUtils {
class UIPopAnimate;
} // namespace NoxUtils

namespace Block {

// The seven-day sign-in window: one day can be taken per calendar day, in order; after the
// seventh the cycle starts again. A day's reward is handed out by the reward dialog.
class UISignIn : public Engine::Behaviour, public NoxUtils::IUIMessageTarget {
public:
    std::vector<SignItem> listSign;                  // built when the window is created
    std::vector<Engine::Ref<Engine::GameObject>> go; // the seven day cells, in day order
    Engine::Ref<NoxUtils::UIPopAnimate> popAnim;

    static constexpr int kDays = 7;

    void Open();
    void OnBtnClick(Engine::RectTransform& trsTarget) override;

    int GetRewardIdx() const;          // the days taken in the current cycle (0..7)
    bool isReceiveSign(int idx) const; // day idx (1..7) can be taken now
    void ReceiveReward(int idx);       // tries to take the day of cell idx (0..6)
    void refreshSignUI();

    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void BuildItems();
    void Close();
};

} // namespace Block
