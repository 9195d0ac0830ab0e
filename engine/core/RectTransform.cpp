/*
 * Works out position, size, rotation and scale from anchors, pivot and the chain of parents.
 * Nothing derived is cached: each query climbs to the root again, so a parent's change shows at
 * once. Setters given world values convert them to the stored local ones. The hierarchy itself
 * belongs to GameObject, and the tree methods here pass through to it.
 */
#include "engine/core/RectTransform.h"

#include "engine/core/GameObject.h"

namespace Engine {

// The point in the parent's space that the anchored position counts from. For a parent 200 wide
// with pivot 0.5, rect x is -100; anchors 0.5 to 1 and own pivot 0.5 give 0.75, so x is -100 + 150
// = 50.
Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = parent();
    if (!p) return {};
    Rect pr = p->rect();
    Vector2 a{m_anchorMin.x + (m_anchorMax.x - m_anchorMin.x) * m_pivot.x,
              m_anchorMin.y + (m_anchorMax.y - m_anchorMin.y) * m_pivot.y};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Vector3 RectTransform::localPosition() const {
    Vector2 p = AnchorReference() + m_anchoredPosition;
    return {p.x, p.y, m_z};
}

void RectTransform::SetLocalPosition(Vector3 p) {
    m_anchoredPosition = Vector2{p.x, p.y} - AnchorReference();
    m_z = p.z;
}

// Recurses up to the root. With anchors 0 to 1, a parent of 100 and a delta of -20, the size is
// 80; with equal anchors the parent's size drops out.
Vector2 RectTransform::size() const {
    Vector2 s = m_sizeDelta;
    if (RectTransform* p = parent()) {
        Vector2 ps = p->size();
        s.x += ps.x * (m_anchorMax.x - m_anchorMin.x);
        s.y += ps.y * (m_anchorMax.y - m_anchorMin.y);
    }
    return s;
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    return {-m_pivot.x * s.x, -m_pivot.y * s.y, s.x, s.y};
}

void RectTransform::Stretch() {
    m_anchorMin = {0, 0};
    m_anchorMax = {1, 1};
    m_sizeDelta = {0, 0};
    m_anchoredPosition = {0, 0};
}

// Solves size() for the delta: a width of 100 in a parent of 300 with anchors 0 to 1 stores -200.
void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float value) {
    Vector2 parentSize = parent() ? parent()->size() : Vector2{};
    if (horizontal)
        m_sizeDelta.x = value - parentSize.x * (m_anchorMax.x - m_anchorMin.x);
    else
        m_sizeDelta.y = value - parentSize.y * (m_anchorMax.y - m_anchorMin.y);
}

Matrix4x4 RectTransform::localMatrix() const { return Matrix4x4::TRS(localPosition(), localRotation(), m_scale); }

Matrix4x4 RectTransform::localToWorldMatrix() const {
    Matrix4x4 m = localMatrix();
    // Parents multiply from the left, so a point passes through the nearest transform first.
    for (RectTransform* p = parent(); p; p = p->parent()) m = p->localMatrix() * m;
    return m;
}

Vector3 RectTransform::position() const {
    RectTransform* p = parent();
    return p ? p->TransformPoint(localPosition()) : localPosition();
}

void RectTransform::SetPosition(Vector3 world) {
    RectTransform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quaternion RectTransform::rotation() const {
    Quaternion q = localRotation();
    for (RectTransform* p = parent(); p; p = p->parent()) q = p->localRotation() * q;
    return q;
}

Vector3 RectTransform::eulerAngles() const {
    // A root returns its stored angles, avoiding a trip through a quaternion that could give
    // different angles for the same rotation.
    if (!parent()) return m_euler;
    return rotation().eulerAngles();
}

void RectTransform::SetEulerAngles(Vector3 world) {
    RectTransform* p = parent();
    if (!p) {
        m_euler = world;
        return;
    }
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(p->rotation().Inverse() * Quaternion::Euler(world));
}

// A plain product per axis that takes no account of rotations between the levels.
Vector3 RectTransform::lossyScale() const {
    Vector3 s = m_scale;
    for (RectTransform* p = parent(); p; p = p->parent()) s = Vector3::Scale(s, p->m_scale);
    return s;
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = rect();
    Matrix4x4 m = localToWorldMatrix();
    out[0] = m.MultiplyPoint({r.xMin(), r.yMin(), 0});
    out[1] = m.MultiplyPoint({r.xMin(), r.yMax(), 0});
    out[2] = m.MultiplyPoint({r.xMax(), r.yMax(), 0});
    out[3] = m.MultiplyPoint({r.xMax(), r.yMin(), 0});
}

RectTransform* RectTransform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

void RectTransform::SetParent(RectTransform* p, bool worldPositionStays) {
    gameObject().SetParent(p ? &p->gameObject() : nullptr, worldPositionStays);
}

int RectTransform::childCount() const { return static_cast<int>(gameObject().childCount()); }

RectTransform* RectTransform::GetChild(int index) const {
    // Checked before the cast, which would turn a negative index into a huge one.
    GameObject* c = index >= 0 ? gameObject().child(static_cast<size_t>(index)) : nullptr;
    return c ? &c->transform() : nullptr;
}

RectTransform* RectTransform::Find(std::string_view path) const {
    GameObject* g = gameObject().Find(path);
    return g ? &g->transform() : nullptr;
}

int RectTransform::GetSiblingIndex() const { return gameObject().siblingIndex(); }
void RectTransform::SetSiblingIndex(int index) { gameObject().SetSiblingIndex(index); }
void RectTransform::SetAsFirstSibling() { gameObject().SetAsFirstSibling(); }
void RectTransform::SetAsLastSibling() { gameObject().SetAsLastSibling(); }
bool RectTransform::IsChildOf(const RectTransform& ancestor) const {
    return gameObject().IsChildOf(ancestor.gameObject());
}

} // namespace Engine
