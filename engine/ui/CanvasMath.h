#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace Engine {

class RectTransform;

// Plane geometry of the canvas. Objects may be flattened in depth (a z scale of 0 is
// common while a piece grows in), which makes their full matrix singular, so points are
// taken back through the x-y part only.
namespace CanvasMath {

// The local point that `m` takes to the canvas point `p` on the local plane z = 0;
// false when the object is flattened to a line or a point.
bool InversePoint(const Matrix4x4& m, Vector2 p, Vector2& local);
// The same for an object's own placement.
bool ScreenPointToLocal(const RectTransform& t, Vector2 canvasPoint, Vector2& local);
// The object's placement in its parent, as RectTransform::localMatrix, built without a
// rotation when it has none.
Matrix4x4 LocalMatrix(const RectTransform& t);
// The axis-aligned canvas bounds of a local rectangle.
Rect WorldBounds(const Matrix4x4& m, const Rect& local);

} // namespace CanvasMath

} // namespace Engine
