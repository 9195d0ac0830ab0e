#include "core/run/RunSave.h"

#include "core/board/BlockMgr.h"
#include "core/board/BoardRoot.h"
#include "core/guide/BlockGuide.h"
#include "core/ops/OperatingMgr.h"
#include "core/ops/UIDrag.h"
#include "core/run/GameManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "model/GameConfig.h"
#include "model/GameUtlis.h"

#include <spdlog/spdlog.h>

namespace Block {

namespace {

// The piece in a slot as it stands outside turning mode: a piece turned but not placed is
// written as it was before (the turn is paid only when the piece is placed).
SavedRun::Piece PieceOf(const UIDrag* slot) {
    SavedRun::Piece piece;
    if (!slot || slot->empty()) return piece;
    const bool turning = slot->isUseRotateItem && slot->oldMatrix;
    const MatrixPtr& matrix = turning ? slot->oldMatrix : slot->m_Block;
    if (!matrix) return piece;
    const int dir = (turning ? slot->oldDir : slot->m_Dir) & 3;
    MatrixPtr shape = GameUtlis::SetMtrixDir(matrix, (4 - dir) % 4);
    if (!shape || shape->empty()) return piece;
    piece.empty = false;
    piece.shape = *shape;
    piece.state = turning ? slot->oldState : slot->m_State;
    piece.dir = dir;
    return piece;
}

} // namespace

void RunSave::Open() {
    s_open = true;
}

void RunSave::Close() {
    s_open = false;
    if (Engine::PlayerPrefs::HasKey(kKey)) Engine::PlayerPrefs::DeleteKey(kKey);
}

std::optional<SavedRun> RunSave::Take(Board::Mask leaving) {
    const GameManager* gm = GameManager::Instance;
    const OperatingMgr* ops = BoardRoot::Ins ? BoardRoot::Ins->operatingMgr.Get() : nullptr;
    if (!gm || !ops) return std::nullopt;
    SavedRun run;
    run.board = BlockMgr::board;
    for (int i = 0; i < Board::Rows; ++i)
        for (int j = 0; j < Board::Cols; ++j)
            if (leaving & Board::Bit(i, j)) run.board.Empty(i, j);
    const UIDrag* slots[3] = {ops->m_LeftDrag.Get(), ops->m_MidDrag.Get(), ops->m_RightDrag.Get()};
    for (size_t k = 0; k < run.slots.size(); ++k) run.slots[k] = PieceOf(slots[k]);
    const GameLevelConfig& cfg = gm->levelConfig;
    // Line points still flying to the score display belong to the run already.
    run.score = std::min(cfg.gameScore + gm->pendingPoints, GameConfig::MaxStoredCount);
    run.level = cfg.Level;
    run.target = cfg.GameTargetScore;
    run.reviveLeft = cfg.GameADNum;
    run.streak = ops->removeIndex;
    run.rBNum = cfg.rBNum;
    run.addRBNum = cfg.addRBNum;
    run.maxScoreTipShown = cfg.isPopMaxScoreTips;
    return run;
}

void RunSave::Save(Board::Mask leaving) {
    // The first-game guide lays prepared boards; a guide left half way starts again instead.
    if (!s_open || BlockGuide::Running()) return;
    auto run = Take(leaving);
    if (!run) return;
    std::string text = run->ToJson();
    if (Engine::PlayerPrefs::GetString(kKey) != text) Engine::PlayerPrefs::SetString(kKey, std::move(text));
}

std::optional<SavedRun> RunSave::Read() {
    if (!Engine::PlayerPrefs::HasKey(kKey)) return std::nullopt;
    std::string problem;
    auto run = SavedRun::FromJson(Engine::PlayerPrefs::GetString(kKey), &problem);
    if (!run) {
        spdlog::warn("the saved run does not read back ({}); it is dropped and play starts fresh", problem);
        Engine::PlayerPrefs::DeleteKey(kKey);
    }
    return run;
}

} // namespace Block
