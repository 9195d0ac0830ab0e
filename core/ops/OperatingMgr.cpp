/*
 * Carries a run's pieces from offer to placement. ReBuildNewBlock fills the three slots once all
 * are empty; while a piece is dragged, DragBlockHundler collects the free cells under it in
 * m_SearchBlockBG, and the drop reads that list in FillBlock, which moves the squares to the
 * board. TryQueueBlockDes then clears lines, checks the level and asks for new offers or advances
 * the guide. Two BlockMgr grids must agree: BlockBg holds the cells with their fill flags,
 * BlockIcon the squares on them. PlayGame must load insBlockMap before the first offer.
 */
#include "core/ops/OperatingMgr.h"

#include "core/board/BlockBG.h"
#include "core/board/BlockMgr.h"
#include "core/board/BlockUI.h"
#include "core/board/BoardRoot.h"
#include "core/guide/BlockGuide.h"
#include "core/ops/CommonFun.h"
#include "core/ops/StateTip.h"
#include "core/ops/UIDrag.h"
#include "core/run/GameManager.h"
#include "core/run/RunSave.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/E_AudioType.h"
#include "model/EventManager.h"
#include "model/GameConfig.h"
#include "model/GameUtlis.h"
#include "progress/GameData.h"

#include <algorithm>
#include <cmath>
#include <spdlog/spdlog.h>

namespace Block {

namespace {

std::shared_ptr<Engine::Sprite> SquareSprite(int state) {
    if (!GameManager::Instance) return nullptr;
    auto atlas = GameManager::Instance->GetSpriteAtlas("BlockSpriteAtlas");
    return atlas ? atlas->GetSprite(GameConfig::IconOf(state)) : nullptr;
}

// A fresh, shown copy of the square template under `parent`, or null without a template.
BlockUI* NewSquare(Engine::GameObject& parent) {
    Engine::GameObject* square = BoardRoot::Ins ? BoardRoot::Ins->Block.Get() : nullptr;
    if (!square) {
        spdlog::error("no square template: a piece cannot be built");
        return nullptr;
    }
    Engine::GameObject& copy = Engine::Instantiate(*square, &parent);
    copy.SetActive(true);
    return copy.GetComponent<BlockUI>();
}

void SetSquareSprite(BlockUI& square, const std::shared_ptr<Engine::Sprite>& sprite) {
    if (Engine::Image* image = square.my_Image.Get()) image->SetSprite(sprite);
}

void DestroySquares(UIDrag& blockDrag) {
    for (auto& square : blockDrag.Blocks)
        if (square) Engine::Destroy(square->gameObject());
    // The list has to end up empty, as ReBuildNewBlock takes an empty list to mean that the slot
    // is used up.
    blockDrag.Blocks.clear();
}

} // namespace

std::array<UIDrag*, 3> OperatingMgr::Slots() const {
    return {m_LeftDrag.Get(), m_MidDrag.Get(), m_RightDrag.Get()};
}

// ---- creation

void OperatingMgr::Start() {
    // The handlers hold a Ref and not a bare this, so an event that arrives after this object is
    // gone does nothing.
    Engine::Ref<OperatingMgr> self(this);
    for (UIDrag* slot : Slots()) {
        if (!slot) continue;
        slot->DragBlock([self](UIDrag& d) {
            if (self) self->DragBlockHundler(d);
        });
        slot->DragBlockEnd([self](UIDrag& d) {
            if (self) self->DragBlockEndHundler(d);
        });
        slot->RorateEvent([self](Engine::RectTransform& t, UIDrag& d) {
            if (self) self->BlockRotate(t, d);
        });
    }
    if (UIDrag* preview = m_RemovepPeview.Get()) {
        preview->DragBlock([self](UIDrag& d) {
            if (self) self->DragBlockHundler(d);
        });
        preview->AddUseRemoveDecide([self](UIDrag& d) {
            if (self) self->ItemBlockHundler(d);
        });
        preview->AddUesRemoveCallBack([self](std::vector<Engine::Ref<BlockUI>>& blocks, UIDrag& d) {
            if (self) self->UesItemRemoveClick(blocks, d);
        });
        preview->AddRestDesItem([self](UIDrag& d) {
            if (self) self->RestItemBlockHundler(d);
        });
    }
    m_guideToken = EventManager::GuideFinishEvent([self] {
        if (self) self->GuideFinishCallBack();
    });
    if (UIDrag* preview = m_RemovepPeview.Get()) {
        BuildBlock(*preview, BlockConfig::O_Block0(), 0, 0);
        preview->HideBlockUI();
    }
    HideUI();
}

void OperatingMgr::OnDestroy() {
    if (m_guideToken) EventManager::ReomveGuideFinishEvent(m_guideToken);
    m_guideToken = 0;
}

void OperatingMgr::GuideFinishCallBack() {
    ReBuildNewBlock(false);
}

// ---- piece supply

void OperatingMgr::PlayGame() {
    GameData::Instance().TakeBackLentItem(); // a new run owes nothing lent to the last one
    removeIndex = 0;
    gameObject().SetActive(true);
    if (UIDrag* preview = m_RemovepPeview.Get()) preview->RestItemRemove();
    UpDataInsBlock();
}

void OperatingMgr::UpDataInsBlock() {
    int level = GameManager::Instance ? GameManager::Instance->levelConfig.Level : 1;
    insBlockMap = BlockConfig::GetBlockMap(level);
}

void OperatingMgr::HideUI() {
    gameObject().SetActive(false);
}

void OperatingMgr::EndRun() {
    // The delayed removal is cancelled before the other state is reset, so that it cannot take
    // squares after the run is left.
    Engine::Tweens::Manager().Kill(*this); // the blast's removal
    SetOldDefaultBlock();
    if (UIDrag* preview = m_RemovepPeview.Get()) preview->RestItemRemove();
    HideLineTips();
    GameData::Instance().TakeBackLentItem();
}

void OperatingMgr::ReBuildNewBlock(bool isisPlace) {
    UIDrag* left = m_LeftDrag.Get();
    UIDrag* mid = m_MidDrag.Get();
    UIDrag* right = m_RightDrag.Get();
    // With one piece placed and two left this block is skipped, but the end test and the save
    // below still run.
    if (left && mid && right && left->empty() && mid->empty() && right->empty()) {
        std::vector<InsBlockCfg> offers = CommonFun::GetRandomProbArray(insBlockMap, isisPlace);
        if (offers.size() >= 3) {
            BuildBlock(*left, offers[0].matrix, offers[0].state, offers[0].dir);
            BuildBlock(*mid, offers[1].matrix, offers[1].state, offers[1].dir);
            BuildBlock(*right, offers[2].matrix, offers[2].state, offers[2].dir);
            // NoFillBoard reads the squares' element coordinates, so these tests come after the
            // builds. True means that the piece fits nowhere, and it is greyed.
            m_LeftOver = CommonFun::NoFillBoard(left->Blocks);
            m_MidOver = CommonFun::NoFillBoard(mid->Blocks);
            m_RightOver = CommonFun::NoFillBoard(right->Blocks);
            left->SetGray(m_LeftOver);
            mid->SetGray(m_MidOver);
            right->SetGray(m_RightOver);
            m_ItemOffered = false; // a new set of three may be offered an item once
        }
    }
    EndAllGames();
    // Every placement, renewal, revive and run start ends here: the run as it now stands is
    // saved, stuck or not.
    RunSave::Save();
}

// Replaces whatever the slot held. The squares are made row by row over the turned matrix, so
// Blocks[k] belongs to the k-th 1 in reading order, and BlockRotate and FillBlock count on that
// order. The rows 1 0 and 1 1 give the elements (0,0), (1,0), (1,1).
void OperatingMgr::BuildBlock(UIDrag& blockDrag, const MatrixPtr& matrix, int state, int dir) {
    DestroySquares(blockDrag);
    // A tap in turning mode turns the piece object itself, so a reused slot must be set upright or
    // the new piece would keep the old angle.
    blockDrag.transform().SetLocalEulerAngles(Engine::Vector3::zero());
    MatrixPtr m = GameUtlis::SetMtrixDir(matrix, dir);
    auto sprite = SquareSprite(state);
    blockDrag.InitBlock(m, state, dir, false);
    blockDrag.DoScaleAnim();
    for (int i = 0; i < m->rows(); ++i)
        for (int j = 0; j < m->cols(); ++j) {
            if (m->at(i, j) != 1) continue;
            BlockUI* square = NewSquare(blockDrag.gameObject());
            if (!square) return;
            square->transform().SetLocalPosition(GameConfig::CellPosition(m->rows(), m->cols(), i, j));
            square->transform().SetLocalScale(GameConfig::blockScale);
            SetSquareSprite(*square, sprite);
            square->InitBlock({static_cast<float>(i), static_cast<float>(j)}, state);
            blockDrag.Blocks.emplace_back(square);
        }
}

void OperatingMgr::DragClear() {
    for (UIDrag* slot : Slots())
        if (slot) DestroySquares(*slot);
}

void OperatingMgr::BlockRotate(Engine::RectTransform&, UIDrag& blockDrag) {
    if (blockDrag.Blocks.empty() || blockDrag.Blocks.size() == 9 || !blockDrag.m_Block) return;
    blockDrag.m_Dir = blockDrag.m_Dir == GameConfig::MaxDir ? 0 : blockDrag.m_Dir + 1;
    blockDrag.m_Block = GameUtlis::SetMtrixDir(blockDrag.m_Block, 1);
    // The squares stay where they are (the piece itself turns); each takes the next element.
    size_t k = 0;
    // The new elements keep the fit test in step with what is seen: a 1 × 3 bar with (0,0), (0,1),
    // (0,2) becomes 3 × 1, and its squares are renamed (0,0), (1,0), (2,0).
    const Matrix& m = *blockDrag.m_Block;
    for (int i = 0; i < m.rows(); ++i)
        for (int j = 0; j < m.cols(); ++j)
            if (m.at(i, j) == 1 && k < blockDrag.Blocks.size()) {
                if (BlockUI* square = blockDrag.Blocks[k].Get())
                    square->InitBlock({static_cast<float>(i), static_cast<float>(j)}, blockDrag.m_State);
                ++k;
            }
    blockDrag.SetGray(CommonFun::NoFillBoard(blockDrag.Blocks));
}

void OperatingMgr::SetBlockAssignState(const Matrix& shape, const Matrix& shapeColor, int blockState) {
    Engine::RectTransform* board = m_BlockParentTran.Get();
    for (int i = 0; i < GameConfig::Row && i < shape.rows(); ++i)
        for (int j = 0; j < GameConfig::Col && j < shape.cols(); ++j) {
            BlockBG* cell = BlockMgr::BlockBg[i][j].Get();
            if (!cell) continue;
            if (shape.at(i, j) == 2) {
                cell->ShowHightBox(blockState);
                cell->PlayWhiteAnim();
            } else if (shape.at(i, j) == 1 && !cell->GetFill() && board) {
                // An element outside shapeColor gets colour 0. Cells already filled do not come
                // this far, so laying the same pattern twice adds no second square.
                int colour = i < shapeColor.rows() && j < shapeColor.cols() ? shapeColor.at(i, j) : 0;
                cell->SetFill(true, colour);
                if (BlockUI* old = BlockMgr::BlockIcon[i][j].Get()) Engine::Destroy(old->gameObject());
                BlockMgr::BlockIcon[i][j].Reset();
                BlockUI* square = NewSquare(board->gameObject());
                if (!square) return;
                square->transform().SetLocalPosition(cell->transform().localPosition());
                square->transform().SetLocalScale(Engine::Vector3::one());
                SetSquareSprite(*square, SquareSprite(colour));
                square->InitBlock({static_cast<float>(i), static_cast<float>(j)}, colour);
                BlockMgr::BlockIcon[i][j] = square;
            }
        }
}

// ---- placement

void OperatingMgr::DragBlockHundler(UIDrag& blockDrag) {
    // Rebuilt from nothing on each drag event; the drop uses what the last event left here.
    m_SearchBlockBG.clear();
    Engine::RectTransform* board = m_BlockParentTran.Get();
    if (!board) return;
    // Where each square is, in the board's space.
    std::vector<Engine::Vector3> squares;
    squares.reserve(blockDrag.Blocks.size());
    // The cells are compared by their local positions on the board, while the squares hang under a
    // piece that may be turned, so their world positions are converted.
    for (auto& square : blockDrag.Blocks)
        if (square) squares.push_back(board->InverseTransformPoint(square->transform().position()));
    // The guide's target cells keep their marks while the piece moves.
    const bool guide = BlockGuide::Running();
    // Cells are visited row by row, which puts the list in the same reading order as the piece's
    // squares.
    for (int i = 0; i < GameConfig::Row; ++i)
        for (int j = 0; j < GameConfig::Col; ++j) {
            BlockBG* cell = BlockMgr::BlockBg[i][j].Get();
            if (!cell) continue;
            Engine::Vector3 c = cell->transform().localPosition();
            for (const Engine::Vector3& s : squares) {
                // A square covers a cell when it lies within both offsets of the centre, bounds
                // included. With the defaults 54 and 55, a square 40 to the right and 50 above
                // covers the cell, and one 60 to the right does not. The break takes a cell once
                // even if two squares are near it; a filled cell is not added, which leaves the
                // list shorter than the piece.
                if (std::fabs(s.x - c.x) <= m_OffsetX && std::fabs(s.y - c.y) <= m_OffsetY) {
                    if (!cell->GetFill()) m_SearchBlockBG.emplace_back(cell);
                    break;
                }
                if (!guide) cell->CloseHightBox();
            }
        }
    if (guide)
        DestroyBlockTips(blockDrag.m_State);
    else
        ShowHightBox(blockDrag.Blocks, blockDrag.m_State);
}

void OperatingMgr::ShowHightBox(const std::vector<Engine::Ref<BlockUI>>& blocks, int state) {
    // Equal counts are the test for a whole fit. A piece of 4 with one square over a filled cell
    // or off the board finds 3 cells, and the previews are withdrawn.
    if (m_SearchBlockBG.size() == blocks.size()) {
        for (auto& cell : m_SearchBlockBG)
            if (cell) cell->ShowHightBox(state);
        DestroyBlockTips(state);
    } else {
        for (auto& cell : m_SearchBlockBG)
            if (cell) cell->CloseHightBox();
        StopDesAnimTips(nullptr);
    }
}

void OperatingMgr::DestroyBlockTips(int state) {
    StartCoroutine(M_DestroyBlockTips(state));
}

Engine::Coroutine OperatingMgr::M_DestroyBlockTips(int state) {
    // The lines to be completed light up first; StopDesAnimTips then restores the squares outside
    // them, which may still show the tips of an earlier drag position.
    std::vector<int> rows = CommonFun::GetBlockTips(m_SearchBlockBG, BlockCountType::Row);
    for (int row : rows)
        for (int j = 0; j < GameConfig::Col; ++j)
            if (BlockUI* square = BlockMgr::BlockIcon[row][j].Get()) square->PlayAnimTips(state);
    std::vector<int> cols = CommonFun::GetBlockTips(m_SearchBlockBG, BlockCountType::Col);
    for (int col : cols)
        for (int i = 0; i < GameConfig::Row; ++i)
            if (BlockUI* square = BlockMgr::BlockIcon[i][col].Get()) square->PlayAnimTips(state);
    if (!rows.empty() || !cols.empty()) {
        // For row 2 the elements (2,0) to (2,7) become 99; a line listed more than once just
        // writes the same marks again. The mark must not be below 1, the threshold in
        // StopDesAnimTips.
        Matrix map(GameConfig::Row, GameConfig::Col);
        for (int row : rows)
            for (int j = 0; j < GameConfig::Col; ++j) map.at(row, j) = 99;
        for (int col : cols)
            for (int i = 0; i < GameConfig::Row; ++i) map.at(i, col) = 99;
        StopDesAnimTips(&map);
    } else {
        StopDesAnimTips(nullptr);
    }
    co_await Engine::WaitForSeconds{0.2f};
}

void OperatingMgr::StopDesAnimTips(const Matrix* map) {
    for (int i = 0; i < GameConfig::Row; ++i)
        for (int j = 0; j < GameConfig::Col; ++j)
            if (BlockUI* square = BlockMgr::BlockIcon[i][j].Get())
                if (!map || map->at(i, j) < 1) square->StopAnimTips();
}

void OperatingMgr::CloseAllBgHightBox() {
    for (int i = 0; i < GameConfig::Row; ++i)
        for (int j = 0; j < GameConfig::Col; ++j)
            if (BlockBG* cell = BlockMgr::BlockBg[i][j].Get()) cell->CloseHightBox();
}

void OperatingMgr::HideLineTips() {
    CloseAllBgHightBox();
    StopDesAnimTips(nullptr);
}

void OperatingMgr::DragBlockEndHundler(UIDrag& blockDrag) {
    if (BlockGuide::Running()) {
        // A piece not wholly over free cells has flown back already, without a word.
        if (m_SearchBlockBG.size() != blockDrag.Blocks.size()) return;
        // Only the step's own cells take the piece.
        std::vector<Engine::Vector2> cells;
        for (auto& cell : m_SearchBlockBG)
            if (cell) cells.push_back(cell->GetArrayPos());
        std::vector<Engine::Vector2> wanted = BlockGuide::I->GetPos();
        // Sorting both lists by row and then column makes the comparison independent of the order
        // in which the guide gives its cells: (3,4), (3,3) becomes (3,3), (3,4).
        auto before = [](Engine::Vector2 a, Engine::Vector2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
        std::sort(cells.begin(), cells.end(), before);
        std::sort(wanted.begin(), wanted.end(), before);
        if (cells != wanted) {
            // The piece goes back and FillBlock is not reached, so board and score stay as they
            // were. The cell highlights are left on, since they mark the guide's target.
            SetOldDefaultBlock();
            StopDesAnimTips(nullptr);
            ShowStateTip("guide_tips01", "");
            return;
        }
    }
    // The previews are withdrawn after this call, because the clearing inside it still reads the
    // preview colour from the squares of the full lines.
    FillBlock(blockDrag);
    CloseAllBgHightBox();
    StopDesAnimTips(nullptr);
}

void OperatingMgr::FillBlock(UIDrag& blockDrag) {
    if (blockDrag.Blocks.empty()) return; // nothing to place
    const bool fits = m_SearchBlockBG.size() == blockDrag.Blocks.size();
    // A turn is paid when the turned piece is placed; turning it back to where it started
    // is free.
    if (fits && blockDrag.isUseRotateItem && blockDrag.oldDir != blockDrag.m_Dir)
        GameData::Instance().SpendItem(2);
    // Has to follow the payment, as it ends the turning mode whose fields the payment reads:
    // oldDir 1 with m_Dir 2 is paid, oldDir 1 with m_Dir 1 is not.
    SetOldDefaultBlock();
    if (!fits) {
        NoxUtils::AudioManager::Instance().Play(NoxUtils::E_AudioType::E_Blockput2, 2, false);
        // A refused piece keeps its squares. Its targets are dropped so that they cannot serve a
        // later drop, and the end test runs again because the piece may have its earlier shape
        // back.
        m_SearchBlockBG.clear();
        EndAllGames();
        return;
    }
    NoxUtils::AudioManager::Instance().Play(NoxUtils::E_AudioType::E_Blockput1, 2, false);
    Engine::RectTransform* board = m_BlockParentTran.Get();
    Engine::RectTransform* placed = m_BlockPlaceParent.Get();
    // Square k goes to cell k. After a turn the squares may change places among themselves on the
    // way, which does not show, as they share one colour.
    for (size_t k = 0; k < m_SearchBlockBG.size(); ++k) {
        BlockBG* cell = m_SearchBlockBG[k].Get();
        BlockUI* square = blockDrag.Blocks[k].Get();
        if (!cell || !square || !board || !placed) continue;
        Engine::RectTransform& t = square->transform();
        // The cell's local position is valid under the board, so the square is placed there first
        // and moves on to m_BlockPlaceParent afterwards.
        t.SetParent(board, true);
        t.SetLocalPosition(cell->transform().localPosition());
        t.SetLocalEulerAngles(Engine::Vector3::zero()); // upright, whatever the piece's turn
        square->SetArrayPos(cell->GetArrayPos());
        t.SetLocalScale(Engine::Vector3::one());
        // This flag and the BlockIcon entry below belong together: the drag test reads the flag,
        // the search for full lines reads BlockIcon.
        cell->SetFill(true, square->m_state);
        t.SetParent(placed, true);
        t.SetLocalScale({0.85f, 0.85f, 1});
        Engine::Tweens::DOScale(t, GameConfig::blockScale, 0.2f);
        Engine::Vector2 at = cell->GetArrayPos();
        BlockMgr::BlockIcon[static_cast<int>(at.x)][static_cast<int>(at.y)] = square;
    }
    // One point for each square of the piece, so a piece of 4 adds 4; the count must be read
    // before the list is cleared.
    if (GameManager* gm = GameManager::Instance)
        gm->levelConfig.SetGameScore(gm->levelConfig.GameScore() + static_cast<int>(blockDrag.Blocks.size()));
    // The squares now belong to the board, so they are let go without being destroyed, and the
    // slot counts as empty.
    blockDrag.Blocks.clear();
    std::vector<Engine::Ref<BlockBG>> targets = m_SearchBlockBG;
    TryQueueBlockDes(nullptr, blockDrag, std::move(targets));
    m_SearchBlockBG.clear();
}

void OperatingMgr::TryQueueBlockDes(GameLevelConfig*, UIDrag& blockDrag,
                                    std::vector<Engine::Ref<BlockBG>> tempSearchBlockBG) {
    // The lines are cleared before the next offer, so that the fit tests and the end test in
    // ReBuildNewBlock see the freed cells.
    EliminateBlock(std::move(tempSearchBlockBG), blockDrag.m_State, blockDrag.oldDragPos);
    if (GameManager::Instance) GameManager::Instance->GamePassCall();
    if (BlockGuide::Running())
        BlockGuide::I->UpDataGuideId();
    else
        ReBuildNewBlock(false);
}

// The references copied into a clone are remapped to the clone's own objects, the entries of both
// lists included. A Ref member added to the class needs its line here as well.
void OperatingMgr::OnCloned(const Engine::CloneMap& map) {
    m_RemovepPeview.Remap(map);
    m_BlockParentTran.Remap(map);
    m_BlockPlaceParent.Remap(map);
    m_LeftDrag.Remap(map);
    m_MidDrag.Remap(map);
    m_RightDrag.Remap(map);
    for (auto& c : m_SearchBlockBG) c.Remap(map);
    for (auto& s : m_ItemDestroyBlockBG) s.Remap(map);
}

} // namespace Block
