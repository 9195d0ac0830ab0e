#pragma once
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

#include <string_view>

namespace Engine {

// Placement of an object on the canvas: a rectangle given by anchors in the parent's
// rectangle, a size, a pivot, and a local position, rotation (Euler degrees) and scale.
// World space is the root canvas space.
class RectTransform final : public Component {
public:
    RectTransform() = default;

    // --- local placement
    Vector3 localPosition() const;
    void SetLocalPosition(Vector3 p);
    Vector2 anchoredPosition() const { return m_anchoredPosition; }
    void SetAnchoredPosition(Vector2 p) { m_anchoredPosition = p; }
    Vector3 localEulerAngles() const { return m_euler; }
    void SetLocalEulerAngles(Vector3 e) { m_euler = e; }
    Quaternion localRotation() const { return Quaternion::Euler(m_euler); }
    void SetLocalRotation(const Quaternion& q) { m_euler = q.eulerAngles(); }
    Vector3 localScale() const { return m_scale; }
    void SetLocalScale(Vector3 s) { m_scale = s; }

    Vector2 sizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vector2 s) { m_sizeDelta = s; }
    Vector2 pivot() const { return m_pivot; }
    void SetPivot(Vector2 p) { m_pivot = p; }
    Vector2 anchorMin() const { return m_anchorMin; }
    Vector2 anchorMax() const { return m_anchorMax; }
    void SetAnchorMin(Vector2 a) { m_anchorMin = a; }
    void SetAnchorMax(Vector2 a) { m_anchorMax = a; }
    void SetAnchors(Vector2 min, Vector2 max) { m_anchorMin = min, m_anchorMax = max; }
    // Fill the parent's rectangle entirely.
    void Stretch();
    void SetSizeWithCurrentAnchors(bool horizontal, float size);

    // The rectangle in local space (relative to the pivot), and its size.
    Rect rect() const;
    Vector2 size() const;

    // --- world placement
    Vector3 position() const;
    void SetPosition(Vector3 world);
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 world);
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    Matrix4x4 localMatrix() const;
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().MultiplyPoint(world); }
    // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;

    // --- hierarchy, as the transform sees it
    RectTransform* parent() const;
    void SetParent(RectTransform* parent, bool worldPositionStays = true);
    int childCount() const;
    RectTransform* GetChild(int index) const;
    RectTransform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    bool IsChildOf(const RectTransform& ancestor) const;

private:
    Vector2 AnchorReference() const;  // where the anchors put the pivot, in the parent's space

    Vector2 m_anchoredPosition;
    float m_z = 0;
    Vector3 m_euler;
    Vector3 m_scale = Vector3::one();
    Vector2 m_sizeDelta{100, 100};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
};

} // namespace Engine
