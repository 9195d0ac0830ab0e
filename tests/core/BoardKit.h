#pragma once
// Helpers of the board tests: a started run on a headless world, cells filled by hand,
// pieces built to order and a finger that moves through the real event system.
#include "core/board/BlockBG.h"
#include "core/board/BlockMgr.h"
#include "core/board/BlockUI.h"
#include "core/board/BoardRoot.h"
#include "core/ops/OperatingMgr.h"
#include "core/ops/UIDrag.h"
#include "core/run/GameManager.h"
#include "engine/assets/Sprite.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "model/BlockConfig.h"
#include "model/GameConfig.h"
#include "tests/support/GameWorld.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace BoardKit {

using Block::BlockMgr;
using Block::GameConfig;
using Engine::Vector2;
using Engine::Vector3;

inline Block::OperatingMgr& Ops() {
    return *Block::BoardRoot::Ins->operatingMgr;
}
inline Block::UIDrag& Left() {
    return *Ops().m_LeftDrag;
}
inline Block::UIDrag& Mid() {
    return *Ops().m_MidDrag;
}
inline Block::UIDrag& Right() {
    return *Ops().m_RightDrag;
}
inline Block::GameLevelConfig& Counters() {
    return Block::GameManager::Instance->levelConfig;
}

// A placed square of `state` on cell (i, j), as a placement leaves it.
inline Block::BlockUI& FillCell(int i, int j, int state = 1) {
    Engine::GameObject& copy =
        Engine::Instantiate(*Block::BoardRoot::Ins->Block, &Ops().m_BlockPlaceParent->gameObject());
    copy.SetActive(true);
    copy.transform().SetLocalPosition(BlockMgr::BlockBg[i][j]->transform().localPosition());
    auto* square = copy.GetComponent<Block::BlockUI>();
    square->InitBlock({float(i), float(j)}, state);
    square->StopAnimTips();
    BlockMgr::BlockIcon[i][j] = square;
    BlockMgr::BlockBg[i][j]->SetFill(true);
    return *square;
}

// Fills every cell but the listed ones (fill flags only: the fit tests read nothing else).
inline void FillAllBut(std::initializer_list<std::pair<int, int>> free) {
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) {
            bool keep = false;
            for (auto [fi, fj] : free) keep = keep || (fi == i && fj == j);
            BlockMgr::BlockBg[i][j]->SetFill(!keep);
        }
}

inline std::vector<std::vector<bool>> Fills() {
    std::vector<std::vector<bool>> f(8, std::vector<bool>(8));
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) f[i][j] = BlockMgr::BlockBg[i][j]->GetFill();
    return f;
}

// Where cell (i, j) is on the canvas.
inline Vector2 CellOnCanvas(int i, int j) {
    Vector3 p = BlockMgr::BlockBg[i][j]->transform().position();
    return {p.x, p.y};
}

inline Vector2 OnCanvas(const Engine::RectTransform& t) {
    Vector3 p = t.position();
    return {p.x, p.y};
}

// How far above the finger the dragged piece is drawn.
inline float Lift(const Block::UIDrag& d) {
    return d.ScreenToWorldPoint({0, 0, 0}, true).y - d.ScreenToWorldPoint({0, 0, 0}, false).y;
}

// The finger point at which the dragged piece's first square (the first 1 of its matrix,
// row by row) is over cell (i, j).
inline Vector2 FingerFor(const Block::UIDrag& d, int i, int j) {
    const Block::Matrix& m = *d.m_Block;
    for (int r = 0; r < m.rows(); ++r)
        for (int c = 0; c < m.cols(); ++c)
            if (m.at(r, c) == 1) {
                Vector3 local = GameConfig::CellPosition(m.rows(), m.cols(), r, c);
                Vector2 cell = CellOnCanvas(i, j);
                return {cell.x - local.x, cell.y - local.y - Lift(d)};
            }
    return {};
}

// The sprite a square shows.
inline std::string SpriteOf(const Block::BlockUI& square) {
    const Engine::Image* image = square.my_Image.Get();
    return image && image->sprite() ? image->sprite()->name : std::string();
}

// The effects played since the last call, by clip name.
inline std::vector<std::string> TakeSounds() {
    std::vector<std::string> played;
    Engine::NullAudioDevice* device = Engine::NullAudioDevice::Active();
    if (!device) return played;
    for (const auto& e : device->events())
        if (e.kind == Engine::NullAudioDevice::Kind::Play) played.push_back(e.clip);
    device->ClearEvents();
    return played;
}

// A finger on the canvas: every change is queued and a frame passes, as a touch would.
struct Finger {
    TestSupport::GameWorld& world;
    void Down(Vector2 p) { Send(Engine::PointerAction::Down, p); }
    void Move(Vector2 p) { Send(Engine::PointerAction::Move, p); }
    void Up(Vector2 p) { Send(Engine::PointerAction::Up, p); }
    // Down at `from`, a few moves to `to`, up there.
    void Drag(Vector2 from, Vector2 to) {
        Down(from);
        for (int k = 1; k <= 4; ++k) Move(from + (to - from) * (k / 4.f));
        Up(to);
    }

private:
    void Send(Engine::PointerAction a, Vector2 p) {
        Engine::Input::QueuePointer(a, p);
        world.Frames(1);
    }
};

// A headless world with a run started and its first pieces grown into their slots.
class BoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        Block::GameManager::Instance->PlayGame();
        world.Advance(1.f);
    }

    // Puts `shape` turned `dir` times into the slot, grown to its slot scale.
    Block::UIDrag& Offer(Block::UIDrag& slot, const Block::MatrixPtr& shape, int dir = 0, int state = 2) {
        Ops().BuildBlock(slot, shape, state, dir);
        world.Advance(0.6f);
        return slot;
    }

    TestSupport::GameWorld world;
    Finger finger{world};
};

} // namespace BoardKit
