/*
 * Maps points and rectangles between an object's local plane and the canvas, using plain 2D
 * arithmetic where depth does not matter.
 */
#include "engine/ui/CanvasMath.h"

#include "engine/core/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine::CanvasMath {

bool InversePoint(const Matrix4x4& m, Vector2 p, Vector2& local) {
    float a = m.m[0][0], b = m.m[0][1], c = m.m[1][0], d = m.m[1][1];
    float det = a * d - b * c;
    // A near-zero determinant means the x-y part has collapsed and cannot be inverted; local is
    // left untouched.
    if (std::fabs(det) < 1e-12f) return false;
    float x = p.x - m.m[0][3], y = p.y - m.m[1][3];
    // With scale 2 and offset (10, 0), the point (30, 8) becomes (20, 8), the determinant is 4,
    // and local is (10, 4).
    local = {(d * x - b * y) / det, (a * y - c * x) / det};
    return true;
}

bool ScreenPointToLocal(const RectTransform& t, Vector2 canvasPoint, Vector2& local) {
    return InversePoint(t.localToWorldMatrix(), canvasPoint, local);
}

Matrix4x4 LocalMatrix(const RectTransform& t) {
    if (t.localEulerAngles() != Vector3::zero()) return t.localMatrix();
    Vector3 p = t.localPosition(), s = t.localScale();
    Matrix4x4 m;
    m.m[0][0] = s.x;
    m.m[1][1] = s.y;
    m.m[2][2] = s.z;
    m.m[0][3] = p.x;
    m.m[1][3] = p.y;
    m.m[2][3] = p.z;
    return m;
}

Rect WorldBounds(const Matrix4x4& m, const Rect& r) {
    // All four corners are needed, since under rotation any of them can be the extreme one.
    Vector3 corners[4] = {m.MultiplyPoint({r.xMin(), r.yMin(), 0}), m.MultiplyPoint({r.xMin(), r.yMax(), 0}),
                          m.MultiplyPoint({r.xMax(), r.yMax(), 0}), m.MultiplyPoint({r.xMax(), r.yMin(), 0})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (auto& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

} // namespace Engine::CanvasMath
