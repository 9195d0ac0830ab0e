#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventHandlers.h"
#include "model/Matrix.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Canvas;
class CanvasGroup;
class ParticleSystem; // the sparkle of a new piece
} // namespace Engine

namespace Block {

class BlockUI;

// A draggable piece: one of the three slots below the board, or the remove-item preview.
class UIDrag : public Engine::Behaviour,
               public Engine::IPointerDownHandler,
               public Engine::IPointerUpHandler,
               public Engine::IDragHandler,
               public Engine::IEndDragHandler {
public:
    std::vector<Engine::Ref<BlockUI>> Blocks; // row-major order of m_Block at build time
    Engine::Vector3 m_OldLocalPos;
    Engine::Vector3 m_OldPos;
    Engine::Event<UIDrag&> m_DragBlock;
    Engine::Event<UIDrag&> m_DragBlockEnd;
    Engine::Event<Engine::RectTransform&, UIDrag&> m_MtrixDirCall;
    Engine::Event<std::vector<Engine::Ref<BlockUI>>&, UIDrag&> m_Uesremove;
    Engine::Event<UIDrag&> m_UseDecideCall;
    Engine::Event<UIDrag&> m_ResDesItemCall;
    Engine::Ref<Engine::GameObject> m_RotateIcon; // template
    bool isDesItem = false;                       // template: this is the remove-item preview
    bool isUseDesItem = false;
    bool isUseRotateItem = false;
    MatrixPtr m_Block;
    int m_Id = 0;
    int m_State = 0;
    int m_Dir = 0;
    float clickTime = 0;
    MatrixPtr oldMatrix;
    int oldDir = 0;
    int oldState = 0;
    Engine::Ref<Engine::RectTransform> parentRect; // template
    Engine::Ref<Engine::RectTransform> thisRect;   // template
    Engine::Ref<Engine::Canvas> can;               // template
    Engine::Vector3 oldDragPos;
    Engine::Ref<Engine::CanvasGroup> myCanvasGroup; // template
    float blockHight = 0;
    Engine::Ref<Engine::GameObject> bombTips;             // template
    Engine::Ref<Engine::ParticleSystem> buildBlockEffect; // template

    // ---- listeners (the board operations register theirs when the board is created)
    void DragBlock(std::function<void(UIDrag&)> drag) { m_DragBlock.Add(std::move(drag)); }
    void DragBlockEnd(std::function<void(UIDrag&)> dragend) { m_DragBlockEnd.Add(std::move(dragend)); }
    void RorateEvent(std::function<void(Engine::RectTransform&, UIDrag&)> click) {
        m_MtrixDirCall.Add(std::move(click));
    }
    void AddUesRemoveCallBack(std::function<void(std::vector<Engine::Ref<BlockUI>>&, UIDrag&)> call) {
        m_Uesremove.Add(std::move(call));
    }
    void AddUseRemoveDecide(std::function<void(UIDrag&)> call) { m_UseDecideCall.Add(std::move(call)); }
    void AddRestDesItem(std::function<void(UIDrag&)> call) { m_ResDesItemCall.Add(std::move(call)); }

    // ---- the piece
    // Back in the slot at once, with this matrix, colour and direction.
    void InitBlock(MatrixPtr blockconfig, int state, int dir, bool isBuild);
    // A new piece grows from nothing to its slot scale.
    void DoScaleAnim();
    // Flies back to the slot.
    void ResetBlock();
    // Grey squares; a grey piece also shakes and comes to rest in its slot.
    void SetGray(bool isGray);
    void HideBlockUI();
    void ShowRotateIcon();
    void HideRotateIcon();
    // Draws the piece above everything on the sorting layer `name`.
    void UpLayer(const std::string& name);
    void DownLayer();
    // A finger point as a local point of parentRect; with isAddY lifted above the finger by
    // the piece's rows, so the finger does not hide it.
    Engine::Vector2 ScreenToWorldPoint(Engine::Vector3 screenPoint, bool isAddY) const;

    // ---- items (UIDragItems.cpp)
    // Turning mode for this piece: the turn icon fades in and spins, and the shape before
    // any turn is kept so it can be given back.
    void OpenRotate();
    // Arms the remove item: the preview shows over the board's centre and aims.
    void RemoveDefaultPos();
    // Disarms the remove item: the preview goes out of sight and the aim marks go.
    void RestItemRemove();
    // The preview follows the finger (without the lift of a piece) and aims again.
    void UpdateRemoveBlock(Engine::PointerEventData& eventData);
    // The preview's release: the blast when it is over the board, else the item is disarmed.
    void RemoveBlock();

    bool empty() const { return Blocks.empty(); }

    void Awake() override;
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    // The lift under the finger: the piece grows to full size above the finger.
    void PlayPressAnim(Engine::Vector2 finger);
    // Follows the finger and tells the board.
    void SetMoveDragPos(Engine::Vector2 finger);

    bool m_Dragged = false; // the piece followed the finger since the last press
};

} // namespace Block
