#include "engine/ui/RawImage.h"

#include "engine/assets/Sprite.h"
#include "engine/core/RectTransform.h"

namespace Engine {

void RawImage::SetNativeSize() {
    if (!m_Texture) return;
    RectTransform& t = transform();
    t.SetAnchorMax(t.anchorMin());
    t.SetSizeDelta({m_Texture->width() * m_UvRect.width, m_Texture->height() * m_UvRect.height});
}

void RawImage::PopulateMesh(UIMesh& mesh) const {
    mesh.page = m_Texture;
    Rect r = transform().rect();
    // Our texture coordinates start at the top-left; uvRect starts at the lower-left.
    mesh.AddQuad(r.min(), r.max(), m_UvRect.xMin(), 1 - m_UvRect.yMax(), m_UvRect.xMax(), 1 - m_UvRect.yMin(),
                 vertexColor());
}

} // namespace Engine
