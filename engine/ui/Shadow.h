#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/BaseMeshEffect.h"

namespace Engine {

// Draws a copy of the graphic underneath it, moved by a distance (local units) and
// painted in the effect colour.
class Shadow : public BaseMeshEffect {
public:
    Color effectColor() const { return m_EffectColor; }
    void SetEffectColor(Color c) { m_EffectColor = c; }
    Vector2 effectDistance() const { return m_EffectDistance; }
    void SetEffectDistance(Vector2 d) { m_EffectDistance = d; }
    // When on, the copy's alpha is the effect alpha times the graphic's own.
    bool useGraphicAlpha() const { return m_UseGraphicAlpha; }
    void SetUseGraphicAlpha(bool value) { m_UseGraphicAlpha = value; }

    void ModifyMesh(UIMesh& mesh) const override;

protected:
    // Appends to `mesh` a copy of `original` moved by `offset` in the effect colour.
    void AppendShadow(UIMesh& mesh, const UIMesh& original, Vector2 offset) const;
    // Appends `original` unchanged; appended last, it draws over its shadows.
    static void AppendOriginal(UIMesh& mesh, const UIMesh& original);

private:
    Color m_EffectColor{0, 0, 0, 0.5f};
    Vector2 m_EffectDistance{1, -1};
    bool m_UseGraphicAlpha = true;
};

} // namespace Engine
