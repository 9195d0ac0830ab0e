// The board side of the three items: turning mode, the remove item's aim, blast and
// removal. The renew item is the HUD's sequence of board operations.
#include "core/board/BlockBG.h"
#include "core/board/BlockMgr.h"
#include "core/board/BlockUI.h"
#include "core/board/BoardRoot.h"
#include "core/effects/EffectsManager.h"
#include "core/ops/CommonFun.h"
#include "core/ops/OperatingMgr.h"
#include "core/ops/StateTip.h"
#include "core/ops/UIDrag.h"
#include "core/run/RunSave.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/ConfigManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/E_AudioType.h"
#include "model/GameConfig.h"
#include "progress/GameData.h"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace Block {

namespace {

constexpr Engine::Color kAimed{1, 1, 1, 0.5f};
// Must match the length of the bomb sequence in UesItemRemoveClick if the blast and the removal
// are to coincide.
constexpr float kBoomDelay = 1.f;
constexpr float kShrinkTime = 0.3f;
constexpr float kStarTime = 1.f;

void SetSquareColor(BlockUI& square, Engine::Color colour) {
    if (Engine::Image* image = square.my_Image.Get()) image->SetColor(colour);
}

} // namespace

void ShowStateTip(std::string_view key, const std::string& sound) {
    std::string text = ConfigManager::Instance().GetKey(key);
    BoardRoot* board = BoardRoot::Ins;
    if (board && board->screens.showTip && board->screens.showTip(text, sound)) return;
    spdlog::info("state tip (no tip screen): {} [{}]", text, sound);
}

// True if the turn item may act on the piece: it has a matrix, and that matrix differs from the
// three fixed shapes. The matrices are compared, not their pointers, so a separate copy of a fixed
// shape is also refused.
bool CommonFun::isRotateForm(UIDrag& blockDrag) {
    if (!blockDrag.m_Block) return false;
    for (const MatrixPtr& fixed :
         {BlockConfig::O_Block0(), BlockConfig::O_Block13(), BlockConfig::O_Block5()})
        if (fixed && IsMatrixSame(*blockDrag.m_Block, *fixed)) return false;
    return true;
}

// ---- turn item

bool OperatingMgr::isBlockRotate() {
    for (UIDrag* slot : Slots())
        if (slot && CommonFun::isRotateForm(*slot)) return true;
    return false;
}

void OperatingMgr::ShowRotateIcon() {
    for (UIDrag* slot : Slots())
        if (slot && CommonFun::isRotateForm(*slot)) slot->OpenRotate();
}

// Ends turning mode and undoes the turns. Slots first fly home and straighten, then those that
// used the item get their stored shape back. isUseRotateItem is cleared in a loop of its own at
// the end because the restoring loop still reads it.
void OperatingMgr::SetOldDefaultBlock() {
    GameConfig::isCanRotate = false;
    for (UIDrag* slot : Slots())
        if (slot) {
            slot->HideRotateIcon();
            slot->ResetBlock();
        }
    for (UIDrag* slot : Slots())
        if (slot && slot->isUseRotateItem) OldDefaultBlock(*slot);
    for (UIDrag* slot : Slots())
        if (slot) slot->isUseRotateItem = false;
}

void OperatingMgr::OldDefaultBlock(UIDrag& blockDrag) {
    if (blockDrag.Blocks.empty() || !blockDrag.oldMatrix) return;
    MatrixPtr shape = blockDrag.oldMatrix;
    // Passing false for isBuild keeps the new-piece sparkle off and leaves isUseRotateItem for
    // SetOldDefaultBlock to clear.
    blockDrag.InitBlock(shape, blockDrag.oldState, blockDrag.oldDir, false);
    // Squares are matched to the filled cells row by row: for rows {1,0} and {1,1}, squares 0, 1
    // and 2 go to (0,0), (1,0) and (1,1). k advances even past a missing square, so the ones after
    // it keep their cells.
    size_t k = 0;
    for (int i = 0; i < shape->rows(); ++i)
        for (int j = 0; j < shape->cols(); ++j)
            if (shape->at(i, j) == 1 && k < blockDrag.Blocks.size()) {
                if (BlockUI* square = blockDrag.Blocks[k].Get())
                    square->InitBlock({static_cast<float>(i), static_cast<float>(j)}, blockDrag.m_State);
                ++k;
            }
    // The restored shape may fit where the turned one did not, or the reverse, so gray is judged
    // again.
    blockDrag.SetGray(CommonFun::NoFillBoard(blockDrag.Blocks));
}

// ---- remove item

void OperatingMgr::ItemBlockHundler(UIDrag& blockDrag) {
    // The old aim is dropped before anything can return early, so a missing board leaves no
    // squares to blast.
    m_ItemDestroyBlockBG.clear();
    Engine::RectTransform* board = m_BlockParentTran.Get();
    if (!board) return;
    // The preview is brought into the board's local space to be compared with the cells' local
    // positions. A cell is hit when its position lies strictly inside the preview: with p.x = 100
    // and w = 200, c.x must be above 0 and below 200.
    const Engine::Vector3 p = board->InverseTransformPoint(blockDrag.transform().position());
    const float w = blockDrag.transform().rect().width;
    const float h = blockDrag.transform().rect().height;
    for (int i = 0; i < GameConfig::Row; ++i)
        for (int j = 0; j < GameConfig::Col; ++j) {
            BlockBG* cell = BlockMgr::BlockBg[i][j].Get();
            BlockUI* square = BlockMgr::BlockIcon[i][j].Get();
            if (!cell) continue;
            const Engine::Vector3 c = cell->transform().localPosition();
            const bool inside =
                c.x > p.x - w / 2 && c.x < p.x + w / 2 && c.y > p.y - h / 2 && c.y < p.y + h / 2;
            if (inside && cell->GetFill() && square) {
                SetSquareColor(*square, kAimed);
                m_ItemDestroyBlockBG.emplace_back(square);
            } else if (square) {
                // Squares outside the preview are whitened on each pass, which clears the tint
                // left by the previous aim.
                SetSquareColor(*square, Engine::Color::white());
            }
        }
}

// Only colours are reset here; m_ItemDestroyBlockBG keeps the last aim.
void OperatingMgr::RestItemBlockHundler(UIDrag&) {
    for (int i = 0; i < GameConfig::Row; ++i)
        for (int j = 0; j < GameConfig::Col; ++j)
            if (BlockUI* square = BlockMgr::BlockIcon[i][j].Get())
                SetSquareColor(*square, Engine::Color::white());
}

// Fires the remove item at the squares last collected by ItemBlockHundler; the vector argument is
// not read. An empty aim shows a tip and resets the preview without spending the item. Otherwise
// the item is spent and saved at once, while the squares leave after kBoomDelay through
// StartBoomEffect.
void OperatingMgr::UesItemRemoveClick(std::vector<Engine::Ref<BlockUI>>, UIDrag& blockDrag) {
    if (m_ItemDestroyBlockBG.empty()) {
        ShowStateTip("put_area_destroy_tips", std::string(NoxUtils::E_AudioType::E_Blockput2));
        blockDrag.RestItemRemove();
        return;
    }
    if (auto* picture = blockDrag.GetComponent<Engine::Image>()) picture->SetEnabled(false);
    NoxUtils::AudioManager::Instance().Play(NoxUtils::E_AudioType::E_Boom2, 2, false);

    EffectsManager* fx = EffectsManager::I;
    if (Engine::GameObject* bomb = fx ? fx->GetBombIcon() : nullptr) {
        Engine::RectTransform& t = bomb->transform();
        Engine::Tweens::Manager().Kill(t);
        t.SetPosition(blockDrag.transform().position());
        Engine::Ref<Engine::CanvasGroup> group(bomb->GetComponent<Engine::CanvasGroup>());
        Engine::Ref<Engine::GameObject> shown(bomb);
        // Copied now because the preview is reset before the sequence completes. OnPointerUp
        // recorded this position at the release.
        const Engine::Vector3 at = blockDrag.oldDragPos;
        auto seq = Engine::Tweens::Sequence();
        // The joined shake starts with the third scale step and outlasts it, so the sequence takes
        // 0.1 + 0.1 + 0.5 + 0.3 = 1 second, the same as kBoomDelay.
        seq.Append(Engine::Tweens::DOScale(t, Engine::Vector3{0.8f, 0.6f, 0}, 0.1f));
        seq.Append(Engine::Tweens::DOScale(t, Engine::Vector3{1, 1.3f, 0}, 0.1f));
        seq.Append(Engine::Tweens::DOScale(t, Engine::Vector3{1.3f, 1, 0}, 0.1f));
        seq.Join(Engine::Tweens::DOShakePosition(t, 0.5f, Engine::Vector3{10, 10, 0}, 10, 90, false, true));
        seq.Append(Engine::Tweens::DOScale(t, Engine::Vector3{1.5f, 1.5f, 0}, 0.3f));
        if (group)
            seq.Join(Engine::Tweens::DOFloat(
                group.Get(), [group] { return group ? group->alpha() : 1.f; },
                [group](float a) {
                    if (group) group->SetAlpha(a);
                },
                0.1f, 0.3f));
        seq.SetTarget(&t).OnComplete([group, shown, at] {
            // Alpha and scale are restored before PutBombIcon, so the next use of the icon does
            // not start faded or enlarged.
            if (group) group->SetAlpha(1);
            EffectsManager* effects = EffectsManager::I;
            if (effects) effects->PlayBoomEffect(at);
            if (shown) shown->transform().SetLocalScale(Engine::Vector3::one());
            if (effects) effects->PutBombIcon(shown.Get());
            NoxUtils::AudioManager::Instance().Play(NoxUtils::E_AudioType::E_Boom, 2, false);
        });
    }

    // The item is spent at the blast, so it cannot be armed again while the squares wait.
    GameData::Instance().SpendItem(1);

    // The removal finds its squares again by cell, so it is immune to what the board does
    // in the meantime and to a later aim of the item.
    std::vector<Engine::Vector2> cells;
    // The squares stay on the board for another kBoomDelay, so this mask names them for the save:
    // aimed squares at (2,3) and (2,4) add the bits of those two cells.
    Board::Mask leaving = 0;
    for (auto& square : m_ItemDestroyBlockBG)
        if (square) {
            cells.push_back(square->GetArrayPos());
            leaving |= Board::Bit(static_cast<int>(cells.back().x), static_cast<int>(cells.back().y));
        }
    // The spent item and the squares it takes go into the store in the same frame.
    RunSave::Save(leaving);
    blockDrag.RestItemRemove();
    Engine::Ref<OperatingMgr> self(this);
    Engine::Tweens::DelayedCall(kBoomDelay, [self, cells] {
        if (self) self->StartBoomEffect(cells);
    }).SetTarget(this);
}

// Removes the aimed squares at once, with no bomb or delay. It spends the item itself, so calling
// it after UesItemRemoveClick would spend a second one.
void OperatingMgr::StartBoomEffect() {
    std::vector<Engine::Vector2> cells;
    for (auto& square : m_ItemDestroyBlockBG)
        if (square) cells.push_back(square->GetArrayPos());
    GameData::Instance().SpendItem(1);
    StartBoomEffect(cells);
}

// Shrinks and frees the given cells, then judges the slots and saves. Cells off the board or
// already without a square are skipped.
void OperatingMgr::StartBoomEffect(const std::vector<Engine::Vector2>& cells) {
    for (Engine::Vector2 at : cells) {
        const int i = static_cast<int>(at.x);
        const int j = static_cast<int>(at.y);
        if (i < 0 || i >= GameConfig::Row || j < 0 || j >= GameConfig::Col) continue;
        BlockUI* square = BlockMgr::BlockIcon[i][j].Get();
        if (!square) continue;
        Engine::RectTransform& t = square->transform();
        Engine::Tweens::Manager().Kill(t);
        Engine::Ref<BlockUI> gone(square);
        Engine::Tweens::DOScale(t, 0.f, kShrinkTime).OnComplete([gone, i, j] {
            if (!gone) return;
            // A square placed on the freed cell meanwhile keeps its record.
            if (BlockMgr::BlockIcon[i][j].Get() == gone.Get()) BlockMgr::BlockIcon[i][j].Reset();
            Engine::Destroy(gone->gameObject());
        });
        if (BlockBG* cell = BlockMgr::BlockBg[i][j].Get()) {
            // Cleared now rather than when the shrink ends, so the cell is already unfilled when
            // EndAllGames below judges the slots.
            cell->SetFill(false);
            PlayStarEffect(*cell, square->m_state);
        }
    }
    EndAllGames();
    RunSave::Save();
}

void OperatingMgr::PlayStarEffect(BlockBG& cell, int state) {
    EffectsManager* fx = EffectsManager::I;
    Engine::GameObject* star = fx ? fx->GetStarEffect() : nullptr;
    if (!star) return;
    if (Engine::RectTransform* board = m_BlockParentTran.Get()) star->SetParent(&board->gameObject(), false);
    star->transform().SetPosition(cell.transform().position());
    star->SetActive(true);
    // A state outside blockMat leaves the star with the material it already has.
    if (state >= 0 && state < static_cast<int>(fx->blockMat.size()))
        for (const char* name : {"block1", "block2"})
            if (Engine::GameObject* part = star->Find(name))
                if (auto* ps = part->GetComponent<Engine::ParticleSystem>())
                    ps->SetMaterial(fx->blockMat[state]);
    for (Engine::ParticleSystem* ps : star->GetComponentsInChildren<Engine::ParticleSystem>(true))
        ps->Restart();
    if (fx->startPool) fx->startPool->Put(star, kStarTime);
}

} // namespace Block
