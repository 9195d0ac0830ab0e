/*
 * Chooses the three pieces offered to the player and answers questions about where shapes fit.
 * GetRandomProbArray filters the piece table against the board, then GetNoRepeatIdList draws three
 * entries by weight through RandomBlockCfg and PickBlockCfg. The fit tests work on a bit mask of
 * the filled cells, while GetBlockTips reads the squares in BlockMgr::BlockIcon. Nothing here
 * changes the board.
 */
#include "core/ops/CommonFun.h"

#include "core/board/BlockBG.h"
#include "core/board/BlockMgr.h"
#include "core/board/BlockUI.h"
#include "core/run/GameManager.h"
#include "framework/MyRandom.h"

#include <algorithm>
#include <cstdint>
#include <spdlog/spdlog.h>

namespace Block {

namespace {

// The board's filled cells as bits.
Board::Mask FillMask() {
    return BlockMgr::board.FilledMask();
}

bool FitsNowhere(Board::Mask board, const std::vector<CommonFun::Offset>& offsets) {
    // No squares, or a square outside the board, count as not fitting. Height and width are
    // measured from cell 0, so {0,0}, {0,1}, {1,0} gives a 2 by 2 extent.
    if (offsets.empty()) return true;
    Board::Mask shape = 0;
    int height = 0, width = 0;
    for (const CommonFun::Offset& o : offsets) {
        if (!Board::Inside(o[0], o[1])) return true;
        shape |= Board::Bit(o[0], o[1]);
        height = std::max(height, o[0] + 1);
        width = std::max(width, o[1] + 1);
    }
    return Board::FitsNowhere(board, shape, height, width);
}

// The directions of `dirs` in which the shape's whole rectangle fits `board`.
std::vector<int> PutDirs(Board::Mask board, const Matrix& m, const std::vector<int>& dirs) {
    std::vector<int> fits;
    // Stricter than testing the shape itself: an L in a 2 by 3 box needs all six cells free.
    // Entries beyond the fourth are ignored, and a zero rectangle mask counts as no fit.
    for (size_t p = 0; p < dirs.size() && p < 4; ++p) {
        // p quarter turns: an odd number swaps the rectangle's sides.
        int height = p % 2 ? m.cols() : m.rows();
        int width = p % 2 ? m.rows() : m.cols();
        Board::Mask rect = Board::RectMask(height, width);
        if (rect && !Board::FitsNowhere(board, rect, height, width)) fits.push_back(dirs[p]);
    }
    return fits;
}

int CurrentLevel() {
    return GameManager::Instance ? GameManager::Instance->levelConfig.Level : 1;
}

// The direction an offer gets: the only one allowed, or one of the allowed at random.
int ChooseDir(const LevelBlockCfg& c) {
    const auto& dirs = c.unLockLook;
    if (dirs.empty()) return 0;
    if (dirs.size() == 1) return dirs[0];
    // Relies on Range leaving out its upper bound, since an index equal to the size would be past
    // the end.
    return dirs[static_cast<size_t>(NoxUtils::MyRandom::Range(0, static_cast<int>(dirs.size())))];
}

} // namespace

std::vector<InsBlockCfg> CommonFun::GetRandomProbArray(const std::vector<LevelBlockCfg>& insBlockMap,
                                                       bool isPlace) {
    const Board::Mask board = isPlace ? FillMask() : 0;
    std::vector<LevelBlockCfg> candidates;
    candidates.reserve(insBlockMap.size());
    for (size_t k = 0; k < insBlockMap.size(); ++k) {
        const LevelBlockCfg& entry = insBlockMap[k];
        std::vector<int> dirs = entry.unLockLook;
        if (isPlace) {
            dirs = PutDirs(board, *entry.blockMatrix, dirs);
            // A piece without a fitting direction is dropped, so on a crowded board the list can
            // end up empty and no offers come back. Without isPlace the configured directions pass
            // through unfiltered.
            if (dirs.empty()) continue;
        }
        candidates.emplace_back(entry.blockMatrix, std::move(dirs), entry.randomIdx, static_cast<int>(k));
    }
    return GetNoRepeatIdList(std::move(candidates));
}

std::vector<InsBlockCfg> CommonFun::GetNoRepeatIdList(std::vector<LevelBlockCfg> mayBlockCfgs) {
    return GetNoRepeatIdList(std::move(mayBlockCfgs), CurrentLevel());
}

std::vector<InsBlockCfg> CommonFun::GetNoRepeatIdList(std::vector<LevelBlockCfg> mayBlockCfgs, int level) {
    if (mayBlockCfgs.empty()) {
        spdlog::error("no piece can be offered: the candidate list is empty");
        return {};
    }
    std::vector<int> colours = NoxUtils::MyRandom::GetNoRepeatIdList(3, 0, 6);

    // Heaviest first; equal weights keep their table order.
    const size_t n = mayBlockCfgs.size();
    // Each pass moves the lightest remaining entry to the end, so the inner loop stops p entries
    // short.
    for (size_t p = 1; p < n; ++p)
        for (size_t j = 0; j + p < n; ++j)
            if (mayBlockCfgs[j + 1].randomIdx > mayBlockCfgs[j].randomIdx)
                std::swap(mayBlockCfgs[j], mayBlockCfgs[j + 1]);

    NoxUtils::MyRandom::ResetSeed();

    std::vector<InsBlockCfg> offers;
    std::vector<int> offeredTypes;
    auto accept = [&](const LevelBlockCfg& c) {
        // Each offer takes the next drawn colour; colour 1 steps in should the list be shorter
        // than the offers.
        int colour = offers.size() < colours.size() ? colours[offers.size()] : 1;
        offers.emplace_back(c.blockMatrix, colour, ChooseDir(c));
        offeredTypes.push_back(c.m_blockType);
    };

    if (n > 3) {
        // The limit is how many earlier offers may share a type. Up to level 6 all three must
        // differ, on levels 7 and 8 a type may come twice, and from 9 on the limit of 2 can't be
        // exceeded by three offers.
        const int limit = level <= 6 ? 0 : level <= 8 ? 1 : 2;
        int attempts = 0;
        while (offers.size() < 3) {
            const LevelBlockCfg& c = RandomBlockCfg(mayBlockCfgs);
            int same = static_cast<int>(std::count(offeredTypes.begin(), offeredTypes.end(), c.m_blockType));
            // Only rejected draws are counted, over all three offers together. Without the cap, a
            // table where one entry holds nearly all the weight could keep the loop running; once
            // it is used up, repeats are accepted.
            if (same > limit && ++attempts <= kMaxDrawAttempts) {
                if (attempts == kMaxDrawAttempts)
                    spdlog::warn("the piece table gave no new entry in {} draws; letting repeats through",
                                 kMaxDrawAttempts);
                continue;
            }
            accept(c);
        }
    } else {
        // With three or fewer candidates repeats are let through at any level; one or two could
        // never give three different pieces.
        for (int k = 0; k < 3; ++k) accept(RandomBlockCfg(mayBlockCfgs));
    }
    return offers;
}

// The result refers into the caller's list, or to a static empty entry, so the list must stay
// alive and unchanged while it is used.
const LevelBlockCfg& CommonFun::RandomBlockCfg(const std::vector<LevelBlockCfg>& insBlockCfg) {
    static const LevelBlockCfg none;
    if (insBlockCfg.empty()) {
        spdlog::error("RandomBlockCfg: nothing to choose from");
        return none;
    }
    int sum = 0;
    for (const auto& c : insBlockCfg) sum += c.randomIdx;
    return insBlockCfg[PickBlockCfg(insBlockCfg, NoxUtils::MyRandom::Range(1, sum))];
}

// Walks the weights, subtracting each one passed. With weights 5, 3, 2 and r = 6, the first leaves
// 1, which is below 3, so index 1 is chosen. An r at or above the sum falls through to the last
// entry.
size_t CommonFun::PickBlockCfg(const std::vector<LevelBlockCfg>& insBlockCfg, int r) {
    for (size_t k = 0; k < insBlockCfg.size(); ++k) {
        if (r < insBlockCfg[k].randomIdx) return k;
        r -= insBlockCfg[k].randomIdx;
    }
    return insBlockCfg.empty() ? 0 : insBlockCfg.size() - 1;
}

std::vector<int> CommonFun::GetPutBlockDir(const MatrixPtr& blockMtrix, const std::vector<int>& dirArray) {
    return PutDirs(FillMask(), *blockMtrix, dirArray);
}

// False means no free rectangle of the piece's full size; the shape itself may still have a place.
bool CommonFun::GetIsMayPut(const MatrixPtr& blockMtrix) {
    return !GetPutBlockDir(blockMtrix, {0, 1, 2, 3}).empty();
}

bool CommonFun::NoFillBoard(const std::vector<Offset>& blocks) {
    return FitsNowhere(FillMask(), blocks);
}

bool CommonFun::NoFillBoard(const std::vector<Engine::Ref<BlockUI>>& blocks) {
    std::vector<Offset> offsets;
    offsets.reserve(blocks.size());
    // Null squares are skipped; if none are left, the answer is true, as for an empty shape.
    for (const auto& square : blocks)
        if (square) {
            Engine::Vector2 p = square->GetArrayPos();
            offsets.push_back({static_cast<int>(p.x), static_cast<int>(p.y)});
        }
    return NoFillBoard(offsets);
}

bool CommonFun::IsMatrixSame(const Matrix& matrix1, const Matrix& matrix2) {
    return matrix1 == matrix2;
}

// True when the squares do not lie as `matrix` describes. A pair at {0,0} and {0,1} against a
// matrix of two rows and one column gives true, because column 1 is outside it. A single square
// looks the same in every direction, hence false.
bool CommonFun::GetIsMayRotateBlock(const std::vector<Engine::Ref<BlockUI>>& blocks, const Matrix& matrix) {
    if (blocks.size() < 2) return false;
    if (matrix.count() != static_cast<int>(blocks.size())) return true;
    for (const auto& square : blocks) {
        if (!square) return true;
        Engine::Vector2 p = square->GetArrayPos();
        int i = static_cast<int>(p.x), j = static_cast<int>(p.y);
        if (i < 0 || j < 0 || i >= matrix.rows() || j >= matrix.cols() || matrix.at(i, j) != 1) return true;
    }
    return false;
}

std::vector<int> CommonFun::GetBlockTips(const std::vector<Engine::Ref<BlockBG>>& searchBlockBG,
                                         BlockCountType bType) {
    const bool rows = bType == BlockCountType::Row;
    std::vector<int> lines;
    for (int line = 0; line < GameConfig::Row; ++line) {
        int targets = 0;
        for (const auto& cell : searchBlockBG)
            if (cell) {
                Engine::Vector2 p = cell->GetArrayPos();
                if (static_cast<int>(rows ? p.x : p.y) == line) ++targets;
            }
        int placed = 0;
        // Counting along k up to Col for rows and columns alike relies on a square board.
        for (int k = 0; k < GameConfig::Col; ++k)
            if (rows ? BlockMgr::BlockIcon[line][k] : BlockMgr::BlockIcon[k][line]) ++placed;
        // The line is listed once per square already on it, not once in all: row 3 with seven
        // squares and one target adds seven 3s. A line covered by targets alone adds nothing.
        if (targets + placed == GameConfig::Col)
            for (int k = 0; k < placed; ++k) lines.push_back(line);
    }
    return lines;
}

} // namespace Block
