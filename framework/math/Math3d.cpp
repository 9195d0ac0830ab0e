/*
 * Answers small geometry questions in closed form, without state. Finding the intersection point
 * solves both lines for y and then uses the box test to reject a point outside either segment.
 * Projecting on a segment chains the line projection with the side test.
 */
#include "framework/math/Math3d.h"

#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace NoxUtils {

using Engine::Vector2;
using Engine::Vector3;

Vector2 Math3d::SquareToCircle(Vector2 v) {
    // The corner (1, 1) lands on the circle at about (0.707, 0.707), while (1, 0) stays where it
    // is.
    return {v.x * std::sqrt(1 - v.y * v.y / 2), v.y * std::sqrt(1 - v.x * v.x / 2)};
}

Vector3 Math3d::RotateRound(Vector3 position, Vector3 center, Vector3 axis, float angle) {
    return center + Engine::Quaternion::AngleAxis(angle, axis) * (position - center);
}

bool Math3d::IsLineLineIntersection(Vector2 a1, Vector2 a2, Vector2 b1, Vector2 b2) {
    // The cross product of the two directions: 0 means that they are parallel or that a segment
    // has no length, and the divisions below need it to be nonzero.
    float d = (a2.x - a1.x) * (b2.y - b1.y) - (a2.y - a1.y) * (b2.x - b1.x);
    if (d == 0) return false;
    // u is the fraction along b and t the fraction along a. Both 0 and 1 are accepted, so segments
    // that touch at an end count as meeting.
    float u = ((a2.x - a1.x) * (a1.y - b1.y) - (a2.y - a1.y) * (a1.x - b1.x)) / d;
    float t = ((a1.y - b1.y) * (b2.x - b1.x) - (a1.x - b1.x) * (b2.y - b1.y)) / d;
    return u >= 0 && u <= 1 && t >= 0 && t <= 1;
}

Vector3 Math3d::LineLineIntersectionPoint(Vector3 aStart, Vector3 aEnd, Vector3 bStart, Vector3 bEnd) {
    bool aVertical = aStart.x == aEnd.x, bVertical = bStart.x == bEnd.x;
    bool aHorizontal = aStart.y == aEnd.y, bHorizontal = bStart.y == bEnd.y;
    if ((aVertical && bVertical) || (aHorizontal && bHorizontal)) return Vector3::zero();
    float x, y;
    // A vertical line has no finite slope, so its x is put into the other line's slope and
    // intercept form.
    if (aVertical) {
        float e = (bEnd.y - bStart.y) / (bEnd.x - bStart.x), f = bStart.y - bStart.x * e;
        x = aStart.x;
        y = x * e + f;
    } else if (bVertical) {
        float l = (aEnd.y - aStart.y) / (aEnd.x - aStart.x), m = aStart.y - aStart.x * l;
        x = bStart.x;
        y = x * l + m;
    } else {
        float e = (bEnd.y - bStart.y) / (bEnd.x - bStart.x), f = bStart.y - bStart.x * e;
        float l = (aEnd.y - aStart.y) / (aEnd.x - aStart.x), m = aStart.y - aStart.x * l;
        if (e == l) return Vector3::zero(); // parallel: no single point
        // Follows from e·x + f = l·x + m, the point where both lines have the same y.
        x = (m - f) / (e - l);
        y = e * x + f;
    }
    if (IsInsideLine(aStart, aEnd, x, y) && IsInsideLine(bStart, bEnd, x, y)) return {x, y, 0};
    return Vector3::zero();
}

namespace {
bool Between(float v, float a, float b) {
    return v >= std::min(a, b) && v <= std::max(a, b);
}
} // namespace

bool Math3d::IsInsideLine(Vector3 start, Vector3 end, float x, float y) {
    return Between(x, start.x, end.x) && Between(y, start.y, end.y);
}

bool Math3d::IsInsideLine(Vector3 p, Vector3 start, Vector3 end) {
    return Between(p.x, start.x, end.x) && Between(p.y, start.y, end.y) && Between(p.z, start.z, end.z);
}

Vector3 Math3d::GetNormalPointOnLine(Vector3 point, Vector3 pathStart, Vector3 pathEnd) {
    Vector3 n = (pathEnd - pathStart).normalized();
    return pathStart + n * Vector3::Dot(point - pathStart, n);
}

Vector3 Math3d::ProjectPointOnLine(Vector3 linePoint, Vector3 lineVec, Vector3 point) {
    // The dot product is the distance along lineVec only at length 1; a vector of length 2 would
    // move the foot four times as far.
    return linePoint + lineVec * Vector3::Dot(point - linePoint, lineVec);
}

int Math3d::PointOnWhichSideOfLineSegment(Vector3 p1, Vector3 p2, Vector3 point) {
    Vector3 along = p2 - p1, toPoint = point - p1;
    if (Vector3::Dot(toPoint, along) <= 0) return 1;
    return toPoint.magnitude() <= along.magnitude() ? 0 : 2;
}

Vector3 Math3d::ProjectPointOnLineSegment(Vector3 p1, Vector3 p2, Vector3 point) {
    // Projected first, because the side test compares distances from p1, which measure progress
    // along the segment for a point on its line.
    Vector3 projected = ProjectPointOnLine(p1, (p2 - p1).normalized(), point);
    switch (PointOnWhichSideOfLineSegment(p1, p2, projected)) {
    case 1:
        return p1;
    case 2:
        return p2;
    default:
        return projected;
    }
}

} // namespace NoxUtils
