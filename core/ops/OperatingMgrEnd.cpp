/*
 * Decides whether the run can go on and, when it cannot, plays its end. EndAllGames tests the
 * three slots against the board and then leaves play running, offers a rescue item or starts the
 * ending. The ending is a chain of callbacks: ShowUiOverTips stops play, the squares turn gray one
 * by one, OverGame offers a revive or drops the squares, and ShowSettleUI closes the save. Steps
 * that call back into the manager hold a Ref to it and test it first.
 */
#include "core/ops/OperatingMgr.h"

#include "core/board/BlockMgr.h"
#include "core/board/BlockUI.h"
#include "core/board/BoardRoot.h"
#include "core/ops/CommonFun.h"
#include "core/ops/UIDrag.h"
#include "core/run/GameManager.h"
#include "core/run/RunSave.h"
#include "framework/ConfigManager.h"
#include "framework/audio/E_AudioType.h"
#include "model/GameConfig.h"
#include "progress/GameData.h"

#include <spdlog/spdlog.h>

namespace Block {

namespace {

// Offers the rescue dialog. Without one the run cannot wait for an answer, so declining is
// taken at once.
void OpenUseItemTips(int num, std::function<void()> callback) {
    BoardRoot* board = BoardRoot::Ins;
    if (board && board->screens.offerItem && board->screens.offerItem(num, callback)) return;
    spdlog::error("no rescue dialog to offer an item; the run goes on as if it was declined");
    if (callback) callback();
}

// The squares fall away and the settlement opens after the last one.
void FallAndSettle(const Engine::Ref<OperatingMgr>& ops) {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    gm->PlayBlockDropAnim(
        [ops] {
            if (ops) ops->ShowSettleUI();
        },
        nullptr);
}

} // namespace

void OperatingMgr::EndAllGames() {
    // ShowUiOverTips clears this flag, so later calls cannot start the ending a second time.
    if (!GameConfig::isPlayGame) return;
    UIDrag* left = m_LeftDrag.Get();
    UIDrag* mid = m_MidDrag.Get();
    UIDrag* right = m_RightDrag.Get();
    if (!left || !mid || !right) return;

    m_LeftOver = CommonFun::NoFillBoard(left->Blocks);
    m_MidOver = CommonFun::NoFillBoard(mid->Blocks);
    m_RightOver = CommonFun::NoFillBoard(right->Blocks);
    left->SetGray(m_LeftOver);
    mid->SetGray(m_MidOver);
    right->SetGray(m_RightOver);

    const bool anyEmpty = left->empty() || mid->empty() || right->empty();
    if (m_LeftOver && m_MidOver && m_RightOver) {
        const GameManager* gm = GameManager::Instance;
        const bool reviveUsed = gm && gm->levelConfig.GameADNum < gm->levelConfig.LimitADNum;
        // The ending starts at once if the offer was already made, a slot is empty or GameADNum is
        // below its limit; otherwise it waits for the dialog's callback.
        if (reviveUsed || anyEmpty || m_ItemOffered) {
            ShowUiOverTips();
        } else {
            m_ItemOffered = true;
            Engine::Ref<OperatingMgr> self(this);
            OpenUseItemTips(0, [self] {
                if (self) self->ShowUiOverTips();
            });
        }
        return;
    }

    const bool anyStuck =
        (m_LeftOver && !left->empty()) || (m_MidOver && !mid->empty()) || (m_RightOver && !right->empty());
    if (!anyStuck) return;
    // Each bool counts as 0 or 1: with only the left piece stuck this is 0 + 1 + 1 = 2 and the
    // item is offered; with two stuck it is 1 and play simply goes on.
    const int placeable = !m_LeftOver + !m_MidOver + !m_RightOver;
    if (placeable == 2 && !m_ItemOffered) {
        m_ItemOffered = true;
        OpenUseItemTips(2, nullptr);
    }
}

void OperatingMgr::ShowUiOverTips() {
    GameConfig::isPlayGame = false;
    GameData::Instance().TakeBackLentItem();
    if (BoardRoot* board = BoardRoot::Ins; board && board->screens.showTip)
        board->screens.showTip(ConfigManager::Instance().GetKey("cannot_put_block_tips"),
                               std::string(NoxUtils::E_AudioType::E_Lose));
    Engine::Ref<OperatingMgr> self(this);
    AllBlockGray([self] {
        if (self) self->OverGame();
    });
}

void OperatingMgr::AllBlockGray(std::function<void()> callback) {
    StartCoroutine(M_AllBlockGray(std::move(callback)));
}

// The callback is taken by value because the coroutine outlives its caller. Only occupied cells
// cost time: 40 squares take at least 2 + 40 * 0.02 = 2.8 seconds before the callback.
Engine::Coroutine OperatingMgr::M_AllBlockGray(std::function<void()> callback) {
    co_await Engine::WaitForSeconds{2.0f};
    for (int i = 0; i < GameConfig::Row; ++i)
        for (int j = 0; j < GameConfig::Col; ++j)
            if (BlockUI* square = BlockMgr::BlockIcon[i][j].Get()) {
                square->SetGray(true);
                co_await Engine::WaitForSeconds{0.02f};
            }
    if (callback) callback();
}

void OperatingMgr::OverGame() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    Engine::Ref<OperatingMgr> self(this);
    const GameLevelConfig& cfg = gm->levelConfig;
    // With a limit of 1, a GameADNum of 0 goes straight to the settlement, while 1 gets the revive
    // offer.
    if (cfg.GameADNum < cfg.LimitADNum) {
        FallAndSettle(self);
        return;
    }
    BoardRoot* board = BoardRoot::Ins;
    auto declined = [self] { FallAndSettle(self); };
    auto revived = [] {
        if (GameManager* m = GameManager::Instance)
            m->RestGameBlock(true, [] {
                if (GameManager* again = GameManager::Instance) again->RebuildBlock();
            });
    };
    // Once the screen returns true, the run goes on only through one of these two callbacks.
    if (board && board->screens.offerRevive && board->screens.offerRevive(declined, revived)) return;
    spdlog::error("no revive screen: the run ends without the revive offer");
    FallAndSettle(self);
}

void OperatingMgr::ShowSettleUI() {
    RunSave::Close(); // a settled run is never offered again
    BoardRoot* board = BoardRoot::Ins;
    if (!board || !board->screens.showSettlement || !board->screens.showSettlement())
        spdlog::error("no settlement screen to show the run's end");
}

bool OperatingMgr::GetIsAnyRotate() {
    // The test is whether a slot's matrix passes GetIsMayPut; slots without a matrix are skipped.
    for (UIDrag* slot : Slots())
        if (slot && slot->m_Block && CommonFun::GetIsMayPut(slot->m_Block)) return true;
    return false;
}

} // namespace Block
