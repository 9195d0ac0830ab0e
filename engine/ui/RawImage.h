#pragma once
#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace Engine {

class SpritePage;

// A whole picture (not a sprite of an atlas) over the rectangle, showing the part of it
// given by uvRect: normalised, with (0, 0) at the picture's lower-left corner.
class RawImage : public Graphic {
public:
    const std::shared_ptr<SpritePage>& texture() const { return m_Texture; }
    void SetTexture(std::shared_ptr<SpritePage> texture) { m_Texture = std::move(texture); }
    Rect uvRect() const { return m_UvRect; }
    void SetUvRect(Rect r) { m_UvRect = r; }

    // The shown part of the picture in pixels.
    void SetNativeSize() override;
    void PopulateMesh(UIMesh& mesh) const override;

private:
    std::shared_ptr<SpritePage> m_Texture;
    Rect m_UvRect{0, 0, 1, 1};
};

} // namespace Engine
