/*
 * Runs one draggable slot: its piece, its home position and what a press, drag or release does to
 * it. A plain piece is lifted on press, follows the finger and flies home on release, with
 * m_DragBlock and m_DragBlockEnd telling listeners about the move and the drop. In turning mode a
 * short tap rotates it a quarter instead, told apart from a drag by clickTime. The remove item's
 * preview uses the same class but branches off early through isDesItem. m_Dragged separates a real
 * drop from a mere press.
 */
#include "core/ops/UIDrag.h"

#include "core/board/BlockUI.h"
#include "core/board/BoardRoot.h"
#include "core/guide/BlockGuide.h"
#include "core/ops/OperatingMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasMath.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/E_AudioType.h"
#include "model/GameConfig.h"

#include <cmath>

namespace Block {

namespace {
constexpr float kPressTime = 0.05f;
constexpr float kFlyBackTime = 0.15f;
constexpr float kTurnTime = 0.2f;
} // namespace

// Records the home position that InitBlock, ResetBlock and SetGray return the slot to, so it must
// run before them.
void UIDrag::Awake() {
    m_OldLocalPos = transform().localPosition();
    m_OldPos = transform().position();
}

// Gives the slot a shape and puts it back home. isBuild marks a newly dealt piece, which sparkles
// and loses any turning state; restoring an old shape passes false and keeps that state. Without a
// BoardRoot, blockHight keeps its previous value.
void UIDrag::InitBlock(MatrixPtr blockconfig, int state, int dir, bool isBuild) {
    transform().SetLocalPosition(m_OldLocalPos);
    m_Block = std::move(blockconfig);
    m_State = state;
    m_Dir = dir;
    if (BoardRoot::Ins && BoardRoot::Ins->BlockBG)
        blockHight = BoardRoot::Ins->BlockBG->transform().rect().height;
    if (isBuild) {
        if (Engine::ParticleSystem* sparkle = buildBlockEffect.Get()) sparkle->Play();
        if (!isDesItem) {
            HideRotateIcon();
            isUseRotateItem = false;
        }
    }
}

void UIDrag::DoScaleAnim() {
    Engine::RectTransform& t = transform();
    Engine::Tweens::Manager().Kill(gameObject());
    t.SetLocalScale(Engine::Vector3::zero());
    Engine::Tweens::DOScale(t, Engine::Vector3{GameConfig::DragBlockScale, GameConfig::DragBlockScale, 0},
                            0.5f)
        .SetEase(Engine::Ease::InOutCirc);
}

// Flies home, back to slot size and upright, all within kFlyBackTime. Running tweens are killed
// first so that a press or turn animation does not pull against these.
void UIDrag::ResetBlock() {
    Engine::RectTransform& t = transform();
    Engine::Tweens::Manager().Kill(gameObject());
    Engine::Tweens::DOLocalMove(t, m_OldLocalPos, kFlyBackTime);
    Engine::Tweens::DOScale(
        t,
        Engine::Vector3{GameConfig::DragBlockScale, GameConfig::DragBlockScale, GameConfig::DragBlockScale},
        kFlyBackTime);
    Engine::Tweens::DOLocalRotate(t, Engine::Vector3::zero(), kFlyBackTime);
}

void UIDrag::SetGray(bool isGray) {
    for (auto& square : Blocks)
        if (square) square->SetGray(isGray);
    if (!isGray) return;
    // The shake moves the slot itself, so its end puts the slot exactly home again. The Ref is
    // tested because the slot may be gone by then.
    Engine::Ref<UIDrag> self(this);
    Engine::Tweens::DOShakePosition(transform(), 1.f, Engine::Vector3{5, 8, 0}, 10, 90, false, true)
        .SetEase(Engine::Ease::InOutCirc)
        .OnComplete([self] {
            if (self) self->transform().SetLocalPosition(self->m_OldLocalPos);
        });
}

void UIDrag::HideBlockUI() {
    for (auto& square : Blocks)
        if (square) square->gameObject().SetActive(false);
}

void UIDrag::ShowRotateIcon() {
    Engine::GameObject* icon = m_RotateIcon.Get();
    if (!icon || icon->activeSelf()) return;
    icon->SetAsLastSibling();
    icon->SetActive(true);
}

void UIDrag::HideRotateIcon() {
    Engine::GameObject* icon = m_RotateIcon.Get();
    if (icon && icon->activeSelf()) icon->SetActive(false);
}

void UIDrag::UpLayer(const std::string& name) {
    if (Engine::Canvas* canvas = can.Get()) {
        canvas->SetSortingLayerName(name);
        canvas->SetSortingOrder(50);
    }
}

void UIDrag::DownLayer() {
    // The guide's piece stays above its mask.
    if (BlockGuide::Running()) return;
    if (Engine::Canvas* canvas = can.Get()) {
        canvas->SetSortingLayerName("UI");
        canvas->SetSortingOrder(1);
    }
}

// Converts a screen point to parentRect's local space; without parentRect the screen coordinates
// are returned as they are. isAddY lifts the result so the piece shows above the finger: 3 rows
// give ceil(1.5) + 1 = 3 square heights, 2 rows give 2 plus the extra half for even counts, 2.5.
// No matrix also gives 2.5. blockHandHeight is added on top.
Engine::Vector2 UIDrag::ScreenToWorldPoint(Engine::Vector3 screenPoint, bool isAddY) const {
    Engine::Vector2 local{screenPoint.x, screenPoint.y};
    if (Engine::RectTransform* area = parentRect.Get())
        Engine::CanvasMath::ScreenPointToLocal(*area, {screenPoint.x, screenPoint.y}, local);
    if (!isAddY) return local;
    int rows = m_Block ? m_Block->rows() : 0;
    float k = rows == 0 ? 2.f : std::ceil(static_cast<float>(rows) / 2.f) + 1.f;
    local.y += k * blockHight;
    if (rows % 2 == 0) local.y += blockHight / 2;
    local.y += static_cast<float>(GameConfig::blockHandHeight);
    return local;
}

// Leaves m_Dragged alone, so a press that only lifts the piece is not taken for a drop.
void UIDrag::PlayPressAnim(Engine::Vector2 finger) {
    NoxUtils::AudioManager::Instance().Play(NoxUtils::E_AudioType::E_BlockClick, 2, false);
    Engine::RectTransform& t = transform();
    Engine::Tweens::Manager().Kill(gameObject());
    Engine::Vector2 lifted = ScreenToWorldPoint({finger.x, finger.y, 0}, true);
    Engine::Tweens::DOLocalMove(t, {lifted.x, lifted.y, 0}, kPressTime);
    Engine::Tweens::DOScale(t, 1.f, kPressTime);
}

void UIDrag::SetMoveDragPos(Engine::Vector2 finger) {
    Engine::RectTransform& t = transform();
    // Ends the press animation, which would otherwise keep moving the piece away from the finger.
    // Listeners are called last, when position and scale are already up to date.
    Engine::Tweens::Manager().Kill(gameObject());
    Engine::Vector2 lifted = ScreenToWorldPoint({finger.x, finger.y, 0}, true);
    t.SetLocalPosition({lifted.x, lifted.y, 0});
    t.SetLocalScale(Engine::Vector3::one());
    m_Dragged = true;
    m_DragBlock.Invoke(*this);
}

void UIDrag::OnPointerDown(Engine::PointerEventData& eventData) {
    // Reset before the early returns, so a refused press cannot inherit the previous drag.
    m_Dragged = false;
    if (!GameConfig::isPlayGame || Blocks.empty()) return;
    // A turning piece is not lifted yet: only the time is noted, because the press may prove to be
    // a tap.
    if (isUseRotateItem) {
        clickTime = Engine::Time::realtimeSinceStartup();
        return;
    }
    if (!isDesItem) PlayPressAnim(eventData.position);
}

void UIDrag::OnDrag(Engine::PointerEventData& eventData) {
    if (!GameConfig::isPlayGame || Blocks.empty()) return;
    UpLayer(BlockGuide::Running() ? "PopUp" : "UI");
    // The remove preview follows the finger by the remove item's own rules.
    if (isDesItem) {
        UpdateRemoveBlock(eventData);
        return;
    }
    if (GameConfig::isCanRotate) {
        float elapsed = Engine::Time::realtimeSinceStartup() - clickTime;
        if (elapsed < GameConfig::clickTime) return; // it may still be a tap
        if (elapsed > GameConfig::clickTime)
            SetMoveDragPos(eventData.position);
        else
            PlayPressAnim(eventData.position);
    } else {
        // Dragging a piece disarms the remove item.
        OperatingMgr* ops = BoardRoot::Ins ? BoardRoot::Ins->operatingMgr.Get() : nullptr;
        UIDrag* preview = ops ? ops->m_RemovepPeview.Get() : nullptr;
        if (preview && preview != this && preview->isUseDesItem) preview->RestItemRemove();
        SetMoveDragPos(eventData.position);
    }
    HideRotateIcon();
}

void UIDrag::OnPointerUp(Engine::PointerEventData&) {
    // An empty slot has nothing to drop.
    if (Blocks.empty()) return;
    // Taken before RemoveBlock or ResetBlock can move the slot; the remove item's blast is played
    // at this position.
    oldDragPos = transform().position();
    // The remove preview's release is the remove item's own.
    if (GameConfig::isPlayGame && isDesItem) {
        RemoveBlock();
        return;
    }
    if (isUseRotateItem && GameConfig::isCanRotate &&
        Engine::Time::realtimeSinceStartup() - clickTime < GameConfig::clickTime) {
        Engine::RectTransform& t = transform();
        // The previous turn ends on its quarter first, so taps always add up to whole quarters.
        Engine::Tweens::Manager().Kill(gameObject(), true);
        Engine::Vector3 angles = t.localEulerAngles();
        // Each tap turns a quarter clockwise: from 0 to -90, then to -180. The matrix callback
        // runs at once and does not wait for the animation.
        Engine::Tweens::DOLocalRotate(t, {angles.x, angles.y, angles.z - 90}, kTurnTime);
        m_MtrixDirCall.Invoke(t, *this);
        ShowRotateIcon();
        NoxUtils::AudioManager::Instance().Play(NoxUtils::E_AudioType::E_BlockRotate, 2, false);
        clickTime = 0;
        return;
    }
    // The flight home starts before listeners hear of the drop, so a refused piece is already on
    // its way back.
    ResetBlock();
    // A press that never moved the piece is no drop: it flies back and nothing is tried.
    if (m_Dragged) m_DragBlockEnd.Invoke(*this);
    m_Dragged = false;
    clickTime = 0;
}

void UIDrag::OnEndDrag(Engine::PointerEventData&) {
    DownLayer();
}

// After cloning, these references still point at the original's objects; Remap turns them to the
// clone's own counterparts.
void UIDrag::OnCloned(const Engine::CloneMap& map) {
    for (auto& b : Blocks) b.Remap(map);
    m_RotateIcon.Remap(map);
    parentRect.Remap(map);
    thisRect.Remap(map);
    can.Remap(map);
    myCanvasGroup.Remap(map);
    bombTips.Remap(map);
}

} // namespace Block
