#include "core/ops/UIDrag.h"

#include "core/board/BlockUI.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace Block {

void UIDrag::OnCloned(const Engine::CloneMap& map) {
    for (auto& b : Blocks) b.Remap(map);
    m_RotateIcon.Remap(map);
    parentRect.Remap(map);
    thisRect.Remap(map);
    can.Remap(map);
    myCanvasGroup.Remap(map);
    bombTips.Remap(map);
}

} // namespace Block
