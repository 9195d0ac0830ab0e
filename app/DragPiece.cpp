#include "app/DragPiece.h"

#include "core/board/BlockBG.h"
#include "core/board/BlockMgr.h"
#include "core/board/BlockUI.h"
#include "core/board/BoardRoot.h"
#include "core/ops/OperatingMgr.h"
#include "core/ops/UIDrag.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UISystem.h"
#include "model/GameConfig.h"

#include <algorithm>
#include <cmath>

namespace App {

using Engine::PointerAction;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// A piece still growing, shaking, turning or flying back is left to settle first (the
// longest of these, the grey shake, takes one second).
constexpr int kMaxSettleFrames = 75;
// Frames between the press and the first move in turning mode, so that the press is not
// taken for a turning tap (0.2 s) and the drag is followed.
constexpr int kTurningHoldFrames = 15;
// Moves of the finger on the way from the piece to its target.
constexpr int kMoveSteps = 3;
// Frames after the release: the drop and the placement are handled in the release's own frame,
// the next one draws the result.
constexpr int kAfterReleaseFrames = 1;
// How long a press waits for whatever covers the piece to go away.
constexpr int kMaxCoveredFrames = 60;
// Squares of one row of a piece lie within this many units of each other vertically.
constexpr float kRowTolerance = 30;

Vector2 Flat(Vector3 v) {
    return {v.x, v.y};
}

Block::UIDrag* SlotPiece(int slot) {
    Block::BoardRoot* board = Block::BoardRoot::Ins;
    Block::OperatingMgr* ops = board ? board->operatingMgr.Get() : nullptr;
    if (!ops) return nullptr;
    Engine::Ref<Block::UIDrag> slots[3] = {ops->m_LeftDrag, ops->m_MidDrag, ops->m_RightDrag};
    return slots[slot].Get();
}

// The square drawn where the first 1 of the piece's current matrix is: the top row of
// squares on the screen, and in it the leftmost. (Turned by taps, a piece keeps its squares
// in their old order, so the list's first square need not be that one.)
Block::BlockUI* FirstSquare(const Block::UIDrag& piece) {
    Block::BlockUI* best = nullptr;
    Vector3 at;
    for (const auto& ref : piece.Blocks) {
        Block::BlockUI* square = ref.Get();
        if (!square) continue;
        Vector3 p = square->transform().position();
        if (!best || p.y > at.y + kRowTolerance || (std::fabs(p.y - at.y) <= kRowTolerance && p.x < at.x)) {
            best = square;
            at = p;
        }
    }
    return best;
}

// Whether the piece can be taken: nothing moves it any more, or it is a new piece that has
// grown to a fifth of its slot size or more (a press would stop the growth, as a finger's does). A piece
// turning, flying back or shaking is waited for.
// The object that a press at this canvas point reaches.
Engine::GameObject* TopmostAt(Vector2 point) {
    auto hits = Engine::UISystem::Instance().RaycastAll(point);
    return hits.empty() ? nullptr : hits.front().gameObject.Get();
}

bool Settled(const Block::UIDrag& piece) {
    if (!Engine::Tweens::Manager().IsTweening(piece.gameObject())) return true;
    const float scale = piece.transform().localScale().x, slot = Block::GameConfig::DragBlockScale;
    return scale >= 0.2f * slot && scale < slot - 1e-4f;
}

} // namespace

void DragPiece(AutomationRunner& runner, int slot, int row, int col) {
    if (slot < 0 || slot > 2) throw AutomationError("'slot' must be 0, 1 or 2");
    if (row < 0 || row >= Block::GameConfig::Row || col < 0 || col >= Block::GameConfig::Col)
        throw AutomationError("'cell' must be [row, col] with both from 0 to 7");
    Block::UIDrag* piece = SlotPiece(slot);
    Block::BlockBG* cell = Block::BlockMgr::BlockBg[row][col].Get();
    if (!piece || !cell) throw AutomationError("there is no board in this scene");
    if (piece->empty()) throw AutomationError("slot " + std::to_string(slot) + " is empty");
    if (!Block::GameConfig::isPlayGame || !piece->gameObject().activeInHierarchy())
        throw AutomationError("no run accepts a piece now");

    Engine::Ref<Block::UIDrag> ref(piece);
    for (int i = 0; i < kMaxSettleFrames && !Settled(*piece); ++i) {
        runner.StepFrames(1);
        if (!ref || ref->empty())
            throw AutomationError("slot " + std::to_string(slot) + " emptied meanwhile");
    }

    // Everything below is in the space in which the piece follows the finger.
    Engine::RectTransform* area = piece->parentRect.Get();
    if (!area) area = piece->transform().parent();
    if (!area) throw AutomationError("the piece has no drag area");
    Block::BlockUI* first = FirstSquare(*piece);
    if (!first) throw AutomationError("slot " + std::to_string(slot) + " is empty");
    const Vector3 target = area->InverseTransformPoint(cell->transform().position());

    // Where the first square sits from the piece's centre at full size: its offset now,
    // divided by the slot scale.
    const Vector3 centre = piece->transform().localPosition();
    const float scale = piece->transform().localScale().x;
    Vector3 offset = area->InverseTransformPoint(first->transform().position()) - centre;
    if (std::fabs(scale) > 0.05f) offset = offset * (1.f / scale);
    const float lift =
        piece->ScreenToWorldPoint({0, 0, 0}, true).y - piece->ScreenToWorldPoint({0, 0, 0}, false).y;
    const Vector2 press = Flat(first->transform().position());
    Vector2 finger = Flat(area->TransformPoint({target.x - offset.x, target.y - offset.y - lift, 0}));

    // Something drawn over the piece (a dialog, a tip) takes the press instead: wait for it to
    // go, as a finger would, or report it.
    Engine::GameObject* over = nullptr;
    for (int i = 0; i <= kMaxCoveredFrames; ++i) {
        over = TopmostAt(press);
        if (over && over->IsChildOf(piece->gameObject())) break;
        if (i == kMaxCoveredFrames)
            throw PieceNotTakenError("slot " + std::to_string(slot) + " is covered by '" +
                                     (over ? over->name() : std::string("nothing")) + "'");
        runner.StepFrames(1);
        if (!ref || ref->empty())
            throw AutomationError("slot " + std::to_string(slot) + " emptied meanwhile");
    }
    runner.Pointer(PointerAction::Down, press);
    if (Block::GameConfig::isCanRotate && piece->isUseRotateItem) runner.StepFrames(kTurningHoldFrames);
    // A drag begins only once the finger has left the press point by the drag threshold.
    Vector2 from = press;
    if ((finger - press).magnitude() < 40) {
        from = press + Vector2{0, 40};
        runner.Pointer(PointerAction::Move, from);
    }
    for (int i = 1; i <= kMoveSteps; ++i)
        runner.Pointer(PointerAction::Move,
                       Vector2::Lerp(from, finger, static_cast<float>(i) / static_cast<float>(kMoveSteps)));

    // The piece now follows the finger at full size: put its first square right on the
    // cell's centre, from where the squares really are.
    if (ref && !ref->empty() && ref->transform().localScale().x < 0.999f) {
        runner.Pointer(PointerAction::Up, finger);
        throw PieceNotTakenError("the piece of slot " + std::to_string(slot) + " did not follow the pointer");
    }
    for (int attempt = 0; attempt < 3 && ref && !ref->empty(); ++attempt) {
        Block::BlockUI* square = FirstSquare(*ref);
        if (!square) break;
        Vector2 miss = Flat(cell->transform().position()) - Flat(square->transform().position());
        if (miss.magnitude() < 0.5f) break;
        finger = finger + miss;
        runner.Pointer(PointerAction::Move, finger);
    }
    runner.Pointer(PointerAction::Up, finger);
    runner.StepFrames(kAfterReleaseFrames);
}

void AddDragPieceCommand(AutomationRunner& runner) {
    runner.AddCommand("dragpiece", [](const Json& c, AutomationRunner& r) {
        double slot = AutomationRunner::NumberField(c, "slot");
        if (slot != std::floor(slot) || slot < 0 || slot > 2)
            throw AutomationError("'slot' must be 0, 1 or 2");
        auto it = c.find("cell");
        if (it == c.end()) throw AutomationError("missing field 'cell'");
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
            throw AutomationError("'cell' must be [row, col]");
        double row = (*it)[0].get<double>(), col = (*it)[1].get<double>();
        if (row != std::floor(row) || col != std::floor(col) || row < 0 || row > 7 || col < 0 || col > 7)
            throw AutomationError("'cell' must be [row, col] with both from 0 to 7");
        DragPiece(r, static_cast<int>(slot), static_cast<int>(row), static_cast<int>(col));
        return Json{{"ok", true}};
    });
}

} // namespace App
