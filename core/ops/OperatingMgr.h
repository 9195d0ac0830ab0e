#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "model/BlockConfig.h"
#include "model/Matrix.h"

#include <array>
#include <functional>
#include <vector>

namespace Block {

class BlockBG;
class BlockUI;
class GameLevelConfig;
class UIDrag;

// The board's operations: offers pieces, places them, clears lines, runs the items and
// ends the run.
class OperatingMgr : public Engine::Behaviour {
public:
    Engine::Ref<UIDrag> m_RemovepPeview;                  // the remove-item preview piece
    Engine::Ref<Engine::RectTransform> m_BlockParentTran; // board container, space of all board tests
    std::vector<Engine::Ref<BlockBG>> m_SearchBlockBG;    // free cells under the dragged piece
    std::vector<Engine::Ref<BlockUI>> m_ItemDestroyBlockBG;
    float m_OffsetX = 54;
    float m_OffsetY = 55;
    bool m_LeftOver = false, m_MidOver = false, m_RightOver = false;
    int removeIndex = 0;                                   // the clear streak
    Engine::Ref<Engine::RectTransform> m_BlockPlaceParent; // placed squares and line effects
    Engine::Ref<UIDrag> m_LeftDrag, m_MidDrag, m_RightDrag;
    std::vector<LevelBlockCfg> insBlockMap;
    std::array<Engine::Color, 7> colorMap{
        Engine::Color::FromRGBA32(0, 255, 255), Engine::Color::FromRGBA32(100, 0, 255),
        Engine::Color::FromRGBA32(255, 0, 0),   Engine::Color::FromRGBA32(255, 255, 0),
        Engine::Color::FromRGBA32(0, 255, 0),   Engine::Color::FromRGBA32(0, 106, 255),
        Engine::Color::FromRGBA32(255, 0, 101)};

    // ---- piece supply
    // Run start: streak 0, the board shown, the level table of the run's level.
    void PlayGame();
    void UpDataInsBlock();
    // Hides the board and its pieces.
    void HideUI();
    // The run is left: turning mode and the remove item are disarmed and a pending blast
    // is cancelled.
    void EndRun();
    // Three new pieces when all three slots are empty.
    void ReBuildNewBlock(bool isisPlace);
    // Builds a piece of `matrix` turned `dir` times, in colour `state`, in its slot.
    void BuildBlock(UIDrag& blockDrag, const MatrixPtr& matrix, int state, int dir);
    // Empties the three slots.
    void DragClear();
    // The logical half of a tap in turning mode: a quarter turn of the piece's matrix.
    void BlockRotate(Engine::RectTransform& t, UIDrag& blockDrag);
    // Lays a prepared 8 × 8 pattern: 1 places a square of shapeColor's colour, 2 marks a
    // pulsing target cell in colour blockState.
    void SetBlockAssignState(const Matrix& shape, const Matrix& shapeColor, int blockState);
    void GuideFinishCallBack();

    // ---- placement
    // Finds the free cells under the dragged piece and shows the previews.
    void DragBlockHundler(UIDrag& blockDrag);
    // Cell highlights and the line preview when every square is over a free cell.
    void ShowHightBox(const std::vector<Engine::Ref<BlockUI>>& blocks, int state);
    // The squares of every line the piece would complete show its colour.
    void DestroyBlockTips(int state);
    // Every placed square outside the lines marked 99 (all of them without a map) shows its
    // own colour again.
    void StopDesAnimTips(const Matrix* map);
    void CloseAllBgHightBox();
    void HideLineTips();
    // The drop.
    void DragBlockEndHundler(UIDrag& blockDrag);
    // Places the piece on its target cells, or refuses it.
    void FillBlock(UIDrag& blockDrag);
    // After a placement: clearing, level check, next offer. `config` is not used.
    void TryQueueBlockDes(GameLevelConfig* config, UIDrag& blockDrag,
                          std::vector<Engine::Ref<BlockBG>> tempSearchBlockBG);

    // ---- items (OperatingMgrItems.cpp)
    // True when some slot holds (or last held) a piece that can be turned.
    bool isBlockRotate();
    // Puts every slot whose piece can be turned into turning mode.
    void ShowRotateIcon();
    // Leaves turning mode: every piece flies back, and a turned piece that was not placed
    // gets its shape from before turning mode back.
    void SetOldDefaultBlock();
    // Gives one piece its matrix, colour and direction from before turning mode back.
    void OldDefaultBlock(UIDrag& blockDrag);
    // Aims the remove item: the placed squares under the preview's rectangle turn half
    // transparent and become the targets.
    void ItemBlockHundler(UIDrag& blockDrag);
    // Every placed square shows its full colour again.
    void RestItemBlockHundler(UIDrag& blockDrag);
    // The blast of the remove item at the preview's release point: one remove item is spent,
    // the targets go 1 s later.
    void UesItemRemoveClick(std::vector<Engine::Ref<BlockUI>> blocks, UIDrag& blockDrag);
    // Removes the squares now on the cells of the current targets and spends one remove item.
    void StartBoomEffect();

    // Line clearing (OperatingMgrClearing.cpp): the full rows and columns through the placed
    // cells, their streak, points, light boxes, bursts and sounds.
    void EliminateBlock(std::vector<Engine::Ref<BlockBG>> searchBlockBG, int blockState,
                        Engine::Vector3 oldPos);
    // The indices of the full rows (or columns).
    std::vector<int> SearchEliminateBlock(bool isRow);
    // One light box along each listed row, then along each listed column.
    void PlayBlockDesLightBoxEffect(const std::vector<int>& row, const std::vector<int>& col);
    // Lays the light-box instance `go` along row (or column) `tempIdx`, in the colour of the
    // line's first square, flashes it and gives it back to its pool after 0.5 s.
    void SetLightBoxEffect(bool isRow, int tempIdx, Engine::GameObject& go);
    // The burst of particles in the colour of `state` on a cleared cell, for 1 s.
    void PlayBlockDesEffect(BlockBG& blockBg, int state);

    // End of the run (OperatingMgrEnd.cpp).
    // The end-of-run test after every change to the offered pieces or the board: greys the
    // pieces that fit nowhere, offers a free item when stuck or nearly stuck, ends the run
    // when nothing can be placed.
    void EndAllGames();
    // Ends the run: the tip, then the board greys and the revive or the settlement follows.
    void ShowUiOverTips();
    // Waits 2 s, then greys the placed squares one by one (0.02 s each), then `callback`.
    void AllBlockGray(std::function<void()> callback);
    // The revive offer while one is left, else the fall of the squares and the settlement.
    void OverGame();
    void ShowSettleUI();
    // Whether some slot's shape (the last one for an empty slot) fits the board as a
    // rectangle in one of its four directions.
    bool GetIsAnyRotate();

    void Start() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::Coroutine M_DestroyBlockTips(int state);
    // The removal of a blast: the squares on these cells (row, column) shrink away with a
    // star each, their cells are freed.
    void StartBoomEffect(const std::vector<Engine::Vector2>& cells);
    void PlayStarEffect(BlockBG& cell, int state);
    Engine::Coroutine M_AllBlockGray(std::function<void()> callback);
    // The three slots, left to right (null where the scene has none).
    std::array<UIDrag*, 3> Slots() const;

    int m_guideToken = 0;
    bool m_ItemOffered = false; // the free item was offered for the current set of three pieces
};

} // namespace Block
