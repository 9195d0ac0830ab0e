/*
 * Turns a list of full line numbers into the board cells to clear, and shakes a transform. Both
 * lookups go through LinesOf, where one flag decides between rows and columns; it reads the shared
 * grid BlockMgr::BlockBg and leaves it unchanged. A line is returned when it is on the board and
 * one of the given cells lies in it, so the caller can take the size of the result as the lines
 * cleared by a placement.
 */
#include "core/board/BlockBG.h"
#include "core/board/BlockMgr.h"
#include "core/ops/CommonFun.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace Block {

namespace {

bool TouchesLine(const std::vector<Engine::Ref<BlockBG>>& cells, int line, bool isRow) {
    return std::any_of(cells.begin(), cells.end(), [&](const Engine::Ref<BlockBG>& cell) {
        if (!cell) return false;
        Engine::Vector2 at = cell->GetArrayPos();
        // The array position holds the row in x and the column in y.
        return static_cast<int>(isRow ? at.x : at.y) == line;
    });
}

std::vector<std::vector<Engine::Ref<BlockBG>>> LinesOf(const std::vector<Engine::Ref<BlockBG>>& searchBlockBG,
                                                       const std::vector<int>& lines, bool isRow) {
    std::vector<std::vector<Engine::Ref<BlockBG>>> out;
    for (int line : lines) {
        // The number indexes BlockBg directly further down, so lines off the board are dropped
        // here.
        if (line < 0 || line >= (isRow ? GameConfig::Row : GameConfig::Col)) continue;
        if (!TouchesLine(searchBlockBG, line, isRow)) continue;
        std::vector<Engine::Ref<BlockBG>> cells;
        // A row has as many cells as there are columns, and the reverse.
        const int length = isRow ? GameConfig::Col : GameConfig::Row;
        for (int k = 0; k < length; ++k)
            cells.push_back(isRow ? BlockMgr::BlockBg[line][k] : BlockMgr::BlockBg[k][line]);
        out.push_back(std::move(cells));
    }
    return out;
}

} // namespace

std::vector<std::vector<Engine::Ref<BlockBG>>>
CommonFun::GetRowSortDestroy(const std::vector<Engine::Ref<BlockBG>>& searchBlockBG,
                             const std::vector<int>& clearRowBlockList) {
    return LinesOf(searchBlockBG, clearRowBlockList, true);
}

std::vector<std::vector<Engine::Ref<BlockBG>>>
CommonFun::GeColSortDestroy(const std::vector<Engine::Ref<BlockBG>>& searchBlockBG,
                            const std::vector<int>& cleaColBlockList) {
    return LinesOf(searchBlockBG, cleaColBlockList, false);
}

void CommonFun::OscillateCamera(Engine::RectTransform& tran) {
    // A shake that starts while another runs would take the shaken place as its rest.
    Engine::Tweens::Manager().Kill(tran, true);
    Engine::Tweens::DOShakePosition(tran, 1, Engine::Vector3{8, 3, 0}, 10, 90, false, true);
    Engine::Tweens::DOShakeRotation(tran, 1, Engine::Vector3{4, 3, 0}, 10, 90, true);
}

} // namespace Block
