/*
 * Builds a graphic's triangles, places them on the canvas and fades its tint. Populate runs
 * PopulateMesh, then the mesh effects, then the world transform and group alpha, and hands the
 * result to the draw list. The tint enters through vertexColor; CrossFadeColor sets a fade up and
 * Update advances it.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasMath.h"
#include "engine/ui/UIKind.h"

#include <algorithm>

namespace Engine {

bool Graphic::RaycastHit(Vector2 canvasPoint) const {
    return Raycast(canvasPoint, transform().localToWorldMatrix());
}

bool Graphic::Raycast(Vector2 canvasPoint, const Matrix4x4& world) const {
    Vector2 local;
    // The point is brought into local space, so rotated and scaled graphics are tested against
    // their plain rectangle.
    return CanvasMath::InversePoint(world, canvasPoint, local) && transform().rect().Contains(local);
}

void Graphic::PopulateMesh(UIMesh& mesh) const {
    Rect r = transform().rect();
    mesh.AddQuad(r.min(), r.max(), 0, 0, 1, 1, vertexColor());
}

void Graphic::Populate(DrawList& list, const Matrix4x4& world, float alpha, UIMesh& mesh) const {
    mesh.Clear();
    PopulateMesh(mesh);
    // Effects run in component order on local positions, so their offsets turn and scale with the
    // object. The kind bit guards the static_cast: it may be set only on classes derived from
    // BaseMeshEffect.
    for (auto& c : gameObject().components())
        if ((UIKind::Of(*c) & UIKind::MeshEffect) && c->isActiveAndEnabled())
            static_cast<const BaseMeshEffect*>(c.get())->ModifyMesh(mesh);
    if (mesh.indices.empty()) return;
    bool visible = false;
    for (auto& v : mesh.vertices) {
        Vector3 p = world.MultiplyPoint(v.position);
        v.position = {p.x, p.y};
        v.color.a *= alpha;
        // One vertex with some alpha is enough to keep the whole mesh.
        visible = visible || v.color.a > 0;
    }
    if (!visible) return;
    list.AddTriangles(mesh.page, mesh.vertices.data(), static_cast<int>(mesh.vertices.size()),
                      mesh.indices.data(), static_cast<int>(mesh.indices.size()));
}

void Graphic::Populate(DrawList& list) const {
    UIMesh mesh;
    Populate(list, transform().localToWorldMatrix(), 1, mesh);
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    // Channels left out keep their current tint, which is why CrossFadeAlpha can pass white
    // without changing the colour.
    if (!useRGB) target = Color(m_Tint.r, m_Tint.g, m_Tint.b, target.a);
    if (!useAlpha) target.a = m_Tint.a;
    // Handled here so that Update does not divide by a zero duration.
    if (duration <= 0) {
        m_Tint = target;
        m_TintRunning = false;
        return;
    }
    // Starts from the tint as it is now, so a fade that interrupts another does not jump.
    m_TintFrom = m_Tint;
    m_TintTo = target;
    m_TintDuration = duration;
    m_TintElapsed = 0;
    m_TintUnscaled = ignoreTimeScale;
    m_TintRunning = true;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(Color(1, 1, 1, alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::Update() {
    if (!m_TintRunning) return;
    m_TintElapsed += m_TintUnscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
    float t = std::min(1.f, m_TintElapsed / m_TintDuration);
    m_Tint = t >= 1 ? m_TintTo : Color::Lerp(m_TintFrom, m_TintTo, t);
    if (t >= 1) m_TintRunning = false;
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>(true);
}

} // namespace Engine
