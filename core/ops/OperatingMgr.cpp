#include "core/ops/OperatingMgr.h"

#include "core/board/BlockBG.h"
#include "core/board/BlockUI.h"
#include "engine/core/RectTransform.h"
#include "core/ops/UIDrag.h"

namespace Block {

void OperatingMgr::OnCloned(const Engine::CloneMap& map) {
    m_RemovepPeview.Remap(map);
    m_BlockParentTran.Remap(map);
    m_BlockPlaceParent.Remap(map);
    m_LeftDrag.Remap(map);
    m_MidDrag.Remap(map);
    m_RightDrag.Remap(map);
    for (auto& c : m_SearchBlockBG) c.Remap(map);
    for (auto& s : m_ItemDestroyBlockBG) s.Remap(map);
}

} // namespace Block
