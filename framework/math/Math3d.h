#pragma once
#include "engine/math/Vector.h"

namespace NoxUtils {

// Geometry on points, lines and segments. "2D" operations read x and y only.
class Math3d {
public:
    // The square [−1, 1]² spread onto the unit disc.
    static Engine::Vector2 SquareToCircle(Engine::Vector2 v);
    // `position` turned by `angle` degrees about `axis` through `center`.
    static Engine::Vector3 RotateRound(Engine::Vector3 position, Engine::Vector3 center, Engine::Vector3 axis,
                                       float angle);
    // Whether the 2D segments a1–a2 and b1–b2 meet (parallel segments never do).
    static bool IsLineLineIntersection(Engine::Vector2 a1, Engine::Vector2 a2, Engine::Vector2 b1,
                                       Engine::Vector2 b2);
    // Where segment A meets segment B in x and y, as (x, y, 0); (0, 0, 0) when they do not meet
    // or are both vertical or both horizontal.
    static Engine::Vector3 LineLineIntersectionPoint(Engine::Vector3 aStart, Engine::Vector3 aEnd,
                                                     Engine::Vector3 bStart, Engine::Vector3 bEnd);
    // Whether (x, y) lies within the box spanned by `start` and `end`, edges included.
    static bool IsInsideLine(Engine::Vector3 start, Engine::Vector3 end, float x, float y);
    // The same test on x, y and z.
    static bool IsInsideLine(Engine::Vector3 p, Engine::Vector3 start, Engine::Vector3 end);
    // The foot of the perpendicular from `point` on the line through both path points.
    static Engine::Vector3 GetNormalPointOnLine(Engine::Vector3 point, Engine::Vector3 pathStart,
                                                Engine::Vector3 pathEnd);
    // `point` projected on the line through `linePoint` along the unit vector `lineVec`.
    static Engine::Vector3 ProjectPointOnLine(Engine::Vector3 linePoint, Engine::Vector3 lineVec,
                                              Engine::Vector3 point);
    // Where the projection of `point` falls: 0 on the segment, 1 before p1, 2 beyond p2.
    static int PointOnWhichSideOfLineSegment(Engine::Vector3 p1, Engine::Vector3 p2, Engine::Vector3 point);
    // The projection, held to the segment's ends.
    static Engine::Vector3 ProjectPointOnLineSegment(Engine::Vector3 p1, Engine::Vector3 p2,
                                                     Engine::Vector3 point);
};

} // namespace NoxUtils
