// The item side of a piece: turning mode of the three slots and the remove-item preview.
#include "core/board/BlockUI.h"
#include "core/board/BoardRoot.h"
#include "core/ops/OperatingMgr.h"
#include "core/ops/StateTip.h"
#include "core/ops/UIDrag.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/audio/E_AudioType.h"
#include "model/GameConfig.h"

namespace Block {

namespace {

// Seconds for the turn icon to go from clear to opaque; the spin below is shorter, so the icon has
// stopped turning before it is fully visible.
constexpr float kIconFadeTime = 0.5f;
constexpr float kIconSpinTime = 0.2f;
// Where the disarmed preview waits, out of sight.
constexpr Engine::Vector3 kPreviewRest{-2000, 0, 0};
// The board's cell centres lie within ±406 (x) and ±413 (y) of its centre.
constexpr float kCellCentreHalfWidth = 406;
constexpr float kCellCentreHalfHeight = 413;

// Null while no BoardRoot with board operations exists, so callers test it: RemoveDefaultPos then
// leaves the preview where it is, and RemoveBlock gives up.
Engine::RectTransform* BoardContainer() {
    OperatingMgr* ops = BoardRoot::Ins ? BoardRoot::Ins->operatingMgr.Get() : nullptr;
    return ops ? ops->m_BlockParentTran.Get() : nullptr;
}

} // namespace

void UIDrag::OpenRotate() {
    if (Blocks.empty()) return;
    if (Engine::GameObject* icon = m_RotateIcon.Get()) {
        auto* group = icon->GetComponent<Engine::CanvasGroup>();
        if (!group) group = &icon->AddComponent<Engine::CanvasGroup>();
        Engine::RectTransform& t = icon->transform();
        // An earlier opening may still be fading or spinning; without these kills two tweens would
        // write the same alpha or angles.
        Engine::Tweens::Manager().Kill(*group);
        Engine::Tweens::Manager().Kill(t);
        group->SetAlpha(0);
        // The fade can outlive the icon, so its lambdas hold a Ref and test it; with the icon gone
        // the getter reports 1, the end value.
        Engine::Ref<Engine::CanvasGroup> fading(group);
        Engine::Tweens::DOFloat(
            group, [fading] { return fading ? fading->alpha() : 1.f; },
            [fading](float a) {
                if (fading) fading->SetAlpha(a);
            },
            1.f, kIconFadeTime);
        ShowRotateIcon();
        // One whole turn, from upright each time.
        t.SetLocalEulerAngles(Engine::Vector3::zero());
        Engine::Tweens::DOLocalRotate(t, {0, 0, -360}, kIconSpinTime, Engine::RotateMode::FastBeyond360);
    }
    // RunSave reads these three fields while isUseRotateItem is set, so a turn that is not yet
    // placed stays out of the save. They must be taken before the first turn changes m_Block or
    // m_Dir.
    if (Blocks.size() >= 1 && Blocks.size() <= 8 && m_Block) {
        oldMatrix = std::make_shared<const Matrix>(*m_Block);
        oldDir = m_Dir;
        oldState = m_State;
    }
    isUseRotateItem = true;
}

void UIDrag::RemoveDefaultPos() {
    Engine::RectTransform& t = transform();
    // A tween still running on the preview would overwrite the position and scale set below. Both
    // are set before m_UseDecideCall, so its listeners aim from the new place.
    Engine::Tweens::Manager().Kill(gameObject());
    if (Engine::RectTransform* board = BoardContainer()) t.SetLocalPosition(board->localPosition());
    t.SetLocalScale(Engine::Vector3::one());
    m_UseDecideCall.Invoke(*this);
    isUseDesItem = true;
}

void UIDrag::RestItemRemove() {
    if (auto* picture = GetComponent<Engine::Image>()) picture->SetEnabled(true);
    Engine::RectTransform& t = transform();
    Engine::Tweens::Manager().Kill(gameObject());
    t.SetLocalScale(Engine::Vector3::one());
    t.SetLocalPosition(kPreviewRest);
    // The listeners run before isUseDesItem is cleared, so during this call they still see the
    // item as it was.
    m_ResDesItemCall.Invoke(*this);
    isUseDesItem = false;
}

void UIDrag::UpdateRemoveBlock(Engine::PointerEventData& eventData) {
    Engine::Vector2 finger = ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0}, false);
    transform().SetLocalPosition({finger.x, finger.y, 0});
    m_UseDecideCall.Invoke(*this);
}

void UIDrag::RemoveBlock() {
    Engine::RectTransform* board = BoardContainer();
    if (!board) return;
    // The limits below are in the board's own units, so the world position is first brought into
    // the board's local space.
    Engine::Vector3 p = board->InverseTransformPoint(transform().position());
    const float w = transform().rect().width;
    const float h = transform().rect().height;
    // The cell-centre area widened by half the preview: some cell centre may lie under it.
    const bool overBoard = -(kCellCentreHalfHeight + h / 2) < p.y && p.y < kCellCentreHalfHeight + h / 2 &&
                           -(kCellCentreHalfWidth + w / 2) < p.x && p.x < kCellCentreHalfWidth + w / 2;
    // With a preview 200 wide the x limit is 406 + 100 = 506: a centre at 500 counts as over the
    // board, one at 506 does not.
    if (overBoard) {
        m_Uesremove.Invoke(Blocks, *this);
        return;
    }
    RestItemRemove();
    ShowStateTip("guide_tips01", std::string(NoxUtils::E_AudioType::E_Blockput2));
}

} // namespace Block
