#pragma once
#include "core/board/BlockConfig.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <array>
#include <vector>

namespace Block {

class BlockBG;
class BlockUI;
class UIDrag;

// The board's operations: offers pieces, places them, clears lines, runs the items and
// ends the run.
class OperatingMgr : public Engine::Behaviour {
public:
    Engine::Ref<UIDrag> m_RemovepPeview;                 // the remove-item preview piece
    Engine::Ref<Engine::RectTransform> m_BlockParentTran;  // board container, space of all board tests
    std::vector<Engine::Ref<BlockBG>> m_SearchBlockBG;     // free cells under the dragged piece
    std::vector<Engine::Ref<BlockUI>> m_ItemDestroyBlockBG;
    float m_OffsetX = 54;
    float m_OffsetY = 55;
    bool m_LeftOver = false, m_MidOver = false, m_RightOver = false;
    int removeIndex = 0;  // the clear streak
    Engine::Ref<Engine::RectTransform> m_BlockPlaceParent;  // placed squares and line effects
    Engine::Ref<UIDrag> m_LeftDrag, m_MidDrag, m_RightDrag;
    std::vector<LevelBlockCfg> insBlockMap;
    std::array<Engine::Color, 7> colorMap{
        Engine::Color::FromRGBA32(0, 255, 255),   Engine::Color::FromRGBA32(100, 0, 255),
        Engine::Color::FromRGBA32(255, 0, 0),     Engine::Color::FromRGBA32(255, 255, 0),
        Engine::Color::FromRGBA32(0, 255, 0),     Engine::Color::FromRGBA32(0, 106, 255),
        Engine::Color::FromRGBA32(255, 0, 101)};

    void PlayGame();
    void UpDataInsBlock();
    void HideUI();
    void ReBuildNewBlock(bool isisPlace);
    void DragClear();

    // Line clearing (OperatingMgrClearing.cpp): the full rows and columns through the placed
    // cells, their streak, points, light boxes, bursts and sounds.
    void EliminateBlock(std::vector<Engine::Ref<BlockBG>> searchBlockBG, int blockState, Engine::Vector3 oldPos);
    // The indices of the full rows (or columns).
    std::vector<int> SearchEliminateBlock(bool isRow);
    // One light box along each listed row, then along each listed column.
    void PlayBlockDesLightBoxEffect(const std::vector<int>& row, const std::vector<int>& col);
    // Lays the light-box instance `go` along row (or column) `tempIdx`, in the colour of the
    // line's first square, flashes it and gives it back to its pool after 0.5 s.
    void SetLightBoxEffect(bool isRow, int tempIdx, Engine::GameObject& go);
    // The burst of particles in the colour of `state` on a cleared cell, for 1 s.
    void PlayBlockDesEffect(BlockBG& blockBg, int state);

    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Block
