#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/ui/UIMesh.h"

namespace Engine {

class Canvas;
class DrawList;

// Something the canvas draws: a colour, whether it catches the pointer, and the
// triangles it makes. The canvas walk calls Populate for every active graphic in
// hierarchy order; the event system asks Raycast whether a point falls on it.
class Graphic : public Behaviour {
public:
    Color color() const { return m_Color; }
    void SetColor(Color c) { m_Color = c; }
    bool raycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool value) { m_RaycastTarget = value; }

    // The colour its vertices get: the colour times the transition tint.
    Color vertexColor() const { return m_Color * m_Tint; }

    // Whether a canvas point falls on it; by default anywhere inside its rectangle.
    bool RaycastHit(Vector2 canvasPoint) const;
    // The same, given its local-to-canvas matrix (the canvas walk has it at hand).
    virtual bool Raycast(Vector2 canvasPoint, const Matrix4x4& world) const;

    // Builds its triangles in local space (relative to the pivot). By default a quad of
    // its colour over its rectangle.
    virtual void PopulateMesh(UIMesh& mesh) const;
    // Builds, lets the effects on its object edit the result, then adds the triangles to
    // `list` placed by `world` with their alpha multiplied by `alpha`. `scratch` is reused
    // storage. Nothing is added when every vertex ends up fully transparent.
    void Populate(DrawList& list, const Matrix4x4& world, float alpha, UIMesh& scratch) const;
    // The same with its own placement and no group alpha.
    void Populate(DrawList& list) const;

    // Sizes the rectangle to the natural size of what it shows (pictures do).
    virtual void SetNativeSize() {}

    // The transition tint (a pressed button, a toggle's mark) fades towards a target over
    // `duration` seconds; 0 sets it at once.
    Color tint() const { return m_Tint; }
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha,
                        bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // The nearest canvas at or above it.
    Canvas* canvas() const;

    // Advances the tint's fade; a subclass that has an Update of its own calls this one.
    void Update() override;
    // Every frame while the tint fades, else never; a subclass that moves more says so too.
    double NextChangeIn() const override { return m_TintRunning ? 0 : kNever; }

private:
    Color m_Color = Color::white();
    bool m_RaycastTarget = true;

    Color m_Tint = Color::white();
    Color m_TintFrom = Color::white();
    Color m_TintTo = Color::white();
    float m_TintDuration = 0;
    float m_TintElapsed = 0;
    bool m_TintRunning = false;
    bool m_TintUnscaled = true;
};

} // namespace Engine
