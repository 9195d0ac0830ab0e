#pragma once
#include <array>
#include <functional>

#include "engine/async/Coroutine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "framework/ui/IUIMessageTarget.h"

namespace Engine {
class Text;
} // namespace Engine

namespace NoxUtils {
class UIPopAnimate;
} // namespace NoxUtils

namespace Block {

class GameLevelConfig;

// The red-packet window of a run: money flies up in a loop and, after a second, the bottom bar
// offers to open the packet now or keep it for later. The run's two red-packet counters change here.
class PRADWithdraw : public Engine::Behaviour, public NoxUtils::IUIMessageTarget {
public:
    std::array<Engine::Ref<Engine::RectTransform>, 4> moneyTran; // the flying money pieces
    Engine::Ref<Engine::GameObject> trsGoBottom;                 // the bottom bar, shown 1 s after opening
    Engine::SequenceHandle quence;                               // the running money animation
    Engine::Ref<Engine::Text> openTipTxt;
    int coinGain = 0, coinFGain = 0, tomorrow = 0; // not used
    Engine::Ref<NoxUtils::UIPopAnimate> popAnim;
    // The counters of the run being played, or null between runs; set by the scene.
    std::function<GameLevelConfig*()> runConfig;
    // Called once the run's counters changed here, so the run is kept as it now stands.
    std::function<void()> runChanged;

    static constexpr float kBottomDelay = 1.f;

    void Open();
    void OnBtnClick(Engine::RectTransform& trsTarget) override;
    // Hide the window at once, without its closing motion.
    void OnBtnOpenRB();
    void HideUi();

    void Awake() override;
    void OnDisable() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::Coroutine ShowBottom();
    void Close();
};

} // namespace Block
