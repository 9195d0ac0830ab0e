#pragma once
#include "core/board/Matrix.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventHandlers.h"

#include <string>
#include <vector>

namespace Engine {
class Canvas;
class CanvasGroup;
class ParticleSystem;  // the sparkle of a new piece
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
    std::vector<Engine::Ref<BlockUI>> Blocks;  // row-major order of m_Block at build time
    Engine::Vector3 m_OldLocalPos;
    Engine::Vector3 m_OldPos;
    Engine::Event<UIDrag&> m_DragBlock;
    Engine::Event<UIDrag&> m_DragBlockEnd;
    Engine::Event<Engine::RectTransform&, UIDrag&> m_MtrixDirCall;
    Engine::Event<std::vector<Engine::Ref<BlockUI>>&, UIDrag&> m_Uesremove;
    Engine::Event<UIDrag&> m_UseDecideCall;
    Engine::Event<UIDrag&> m_ResDesItemCall;
    Engine::Ref<Engine::GameObject> m_RotateIcon;  // template
    bool isDesItem = false;                        // template: this is the remove-item preview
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
    Engine::Ref<Engine::RectTransform> parentRect;  // template
    Engine::Ref<Engine::RectTransform> thisRect;    // template
    Engine::Ref<Engine::Canvas> can;                // template
    Engine::Vector3 oldDragPos;
    Engine::Ref<Engine::CanvasGroup> myCanvasGroup;  // template
    float blockHight = 0;
    Engine::Ref<Engine::GameObject> bombTips;                 // template
    Engine::Ref<Engine::ParticleSystem> buildBlockEffect;     // template

    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Block
