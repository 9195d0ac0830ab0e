#pragma once
#include "core/effects/EffectObjectPool.h"
#include "engine/async/Coroutine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "framework/pool/BhvEasyPool.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class ParticleSystem;
struct ParticleMaterial;
} // namespace Engine

namespace Block {

using Action = std::function<void()>;

// The puzzle's passing effects: the flying score number and its "+N", encouragement words,
// the remove item's boom, the reward fly-outs, and the pools of bursts, stars, bombs, light
// boxes and icons that the board operations borrow. Every effect object comes from a pool
// and goes back to it; none is destroyed during play. Positions given to it are canvas
// (world) positions.
class EffectsManager : public Engine::Behaviour {
public:
    Engine::Ref<Engine::ParticleSystem> blockDesEffect; // template: the burst on a cleared cell
    Engine::Ref<Engine::RectTransform> effectParent;    // template: where resting bursts live
    static inline EffectsManager* I = nullptr;
    std::unique_ptr<EffectObjectPool> effectPool;                    // bursts, 24 made in advance
    std::vector<std::shared_ptr<Engine::ParticleMaterial>> blockMat; // template: per colour state
    Engine::Ref<BhvEasyPool> numPool;                                // template: flying score numbers
    Engine::Ref<BhvEasyPool> encouragePool;                          // template: encouragement words
    Engine::Ref<BhvEasyPool> numTxtPool;                             // template: "+N" texts
    Engine::Ref<BhvEasyPool> boomPool;                               // template: remove-item booms
    Engine::Ref<BhvEasyPool> startPool;                              // template: stars on removed squares
    Engine::Ref<BhvEasyPool> bombIconPool;                           // template: remove-item bomb pictures
    Engine::Ref<BhvEasyPool> rbIconPool;   // template: red-packet icons of the fly-out
    Engine::Ref<BhvEasyPool> diamondPool;  // template: diamond icons of the fly-out
    Engine::Ref<BhvEasyPool> lightBoxPool; // template: line light boxes
    // Where flying numbers and diamonds land: the HUD's score text and diamond counter, set by
    // the scene builder once the HUD is built.
    Engine::Ref<Engine::RectTransform> scoreDisplay;
    Engine::Ref<Engine::RectTransform> diamondButton;
    int FlyItemGameRedPacketNum = 5;
    int FlyItemDiamondNum = 5;

    static constexpr int kBurstsInAdvance = 24;
    // How far the "+N" of a landed score number rises, and the gap between the score's digits
    // and where a clearing's number lands (so that "46" and "30" never read "4630").
    static constexpr float kAddScoreRise = 30;
    static constexpr float kBesideScoreGap = 70;

    void Awake() override;
    void OnDestroy() override;

    // Carries `num` points from `dragPos` to `endTran` in digits of the set `state` (capped
    // at 6) over 1.5 s, then calls `callback`, takes the number back and shows "+num".
    // Nothing is shown for 0 or less: the callback runs at once.
    void PlayNumBerTips(float num, int state, Engine::Vector3 dragPos, const Engine::RectTransform& endTran,
                        Action callback);
    // The same towards a canvas point, for a destination that is not an object.
    void PlayNumBerTips(float num, int state, Engine::Vector3 dragPos, Engine::Vector3 endPos,
                        Action callback);
    // "+num" popping up beside the score display (ScoreLanding) and rising for 1 s.
    void PlayAddScoreNum(const std::string& num);
    // The encouragement word `iconName` ("e_Good", "e_Great", "e_Amazing", "e_Unbelievable"),
    // the language table's "encourage_…" text in the word's colour, animated, for 2 s.
    void PlayEncourageTips(const std::string& iconName);
    // The remove item's boom at a canvas point, for 3 s.
    void PlayBoomEffect(Engine::Vector3 pos);
    // The run that showed them is over: the flying numbers (their points unpaid), the "+N"
    // texts and the encouragement words go back to their pools at once.
    void StopRunEffects();
    // Waits `time` seconds of game time, then calls `callback`; the caller starts it.
    Engine::Coroutine DelayCallback(Action callback, float time);

    // Five red-packet icons fly from `dragPos` to `endTran`; `callback` runs after 0.8 s, or
    // at once for no red packets.
    void PlayRBIconPoolTips(int num, int state, Engine::Vector3 dragPos, const Engine::RectTransform& endTran,
                            Action callback);
    // Five diamond icons fly from `dragPos` to the HUD's diamond button; `callback` runs
    // after 1 s, or at once for no diamonds.
    void PlayDiamondIconPoolTips(float num, Engine::Vector3 dragPos, Action callback);
    // "+num" rising 50 units from `tarn` for 1 s.
    void PlayAddDiamondNum(const std::string& num, const Engine::RectTransform& tarn);
    // The sum of the distances between consecutive points.
    static float CalculateTotalLength(const std::vector<Engine::Vector3>& path);

    Engine::GameObject* GetStarEffect();
    void PutStarEffect(Engine::GameObject* obj);
    Engine::GameObject* GetBombIcon();
    void PutBombIcon(Engine::GameObject* obj);

    // The score display a clearing's number flies to: the HUD's score text, or while the
    // effects or the HUD are not in the scene, null (the number then flies to kScoreDisplayPoint).
    static const Engine::RectTransform* ScoreDisplay();
    // Top centre of the canvas, where the score is shown.
    static constexpr Engine::Vector3 kScoreDisplayPoint{0, 800, 0};
    // Just right of the score display's digits (canvas): where a clearing's number lands.
    static Engine::Vector3 ScoreLanding();
    // Where the diamond icons land without the HUD: its diamond button's corner.
    static constexpr Engine::Vector3 kDiamondButtonPoint{-420, 860, 0};

private:
    enum class FlyIcon { RedPacket, Diamond };
    // Lays out the digits of `text` in the number object, in the set `state`.
    void ShowDigits(Engine::GameObject& number, const std::string& text, int state);
    void FlyIcons(FlyIcon kind, int count, Engine::Vector3 dragPos, Engine::Vector3 endPos);
    // Everything of `pool` that is shown goes back at once, its motion and delayed return stopped.
    static void ReturnShown(BhvEasyPool& pool);
};

} // namespace Block
