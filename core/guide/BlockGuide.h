#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "framework/ui/IUIMessageTarget.h"
#include "model/Matrix.h"

#include <functional>
#include <vector>

namespace Engine {
class Image;
class RectTransform;
} // namespace Engine

namespace Block {

// The first-game guide: three prepared placements (a pattern on the board, one fixed piece in
// the middle slot, a pointing hand to its cells) and a closing tip over a dark mask. The step
// reached is stored under "GuideId", so the guide runs once per installation and resumes at
// its step after a restart.
class BlockGuide : public Engine::Behaviour, public NoxUtils::IUIMessageTarget {
public:
    using Action = std::function<void()>;

    static constexpr const char* kGuideIdKey = "GuideId";
    static constexpr int kSteps = 4; // 0..2 placements, 3 the closing tip; 4 or more: finished

    Engine::Ref<Engine::Image> mask;         // template: the full-screen button "Mask"
    Engine::Ref<Engine::RectTransform> hand; // template: the pointing hand
    int guideId = 0;
    static inline BlockGuide* I = nullptr;
    Engine::Ref<Engine::GameObject> guideTipsUIRoot;      // template: the tip of step 3
    std::vector<Engine::Ref<Engine::GameObject>> tipsObj; // template: bobbing hint arrows
    // Board patterns of steps 0..2 (1 a square, 2 a target cell) and their squares' colours.
    Matrix blockIndex1, blockIndex2, blockIndex3;
    Matrix blockColorIndex1, blockColorIndex2, blockColorIndex3;

    BlockGuide();

    // Whether a run is still in the guide (step below 4).
    bool isGuide() const { return guideId < kSteps; }
    // True when the scene has a guide and it is not finished.
    static bool Running() { return I && I->isGuide(); }

    // At every run start: the current step, or `call` at once when the guide is finished.
    void StartGuide(Action call);
    // The current step's target cells (row, column) in board order; empty from step 3 on.
    std::vector<Engine::Vector2> GetPos() const;
    // Advances one step and stores it.
    void UpDataGuideId();
    // Sets up the current step.
    void TryPlayGuide();
    void MaskClickEvent();
    // Waits 1 s, then calls `callback`.
    Engine::Coroutine DelayCallback(Action callback);

    void OnBtnClick(Engine::RectTransform& trsTarget) override;

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void SetMaskShown(bool shown);
    // The HUD's lower area lifted above the mask (step 3), or put back.
    void LiftHudLowerArea(bool lift);
    // The hand's point in this object's space for a world position.
    Engine::Vector3 LocalOf(Engine::Vector3 world) const;

    bool m_finalTapPending = false;
    bool m_addedHudCanvas = false;
};

} // namespace Block
