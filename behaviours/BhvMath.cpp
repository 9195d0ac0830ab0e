/*
 * Builds rotations from directions and measures or blends the angle between directions.
 * LookRotation makes three right-angled axes and turns them into a quaternion through FromAxes;
 * the other functions work from the arc cosine of a dot product. Each one handles zero-length
 * input before dividing by a length, and parallel or opposite directions get a path of their own
 * where the general formula would break down.
 */
#include "behaviours/BhvMath.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace NoxUtils::BhvMath {

namespace {

// Compared with squared lengths as well as plain ones: in LookRotation it means a direction
// shorter than 0.001.
constexpr float kTiny = 1e-6f;

// The rotation of an orthonormal frame given by its three axes (the matrix's columns).
Engine::Quaternion FromAxes(Engine::Vector3 r, Engine::Vector3 u, Engine::Vector3 f) {
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    Engine::Quaternion q;
    const float trace = m00 + m11 + m22;
    // Each branch divides by a root, so the case is chosen to keep that root well above zero. Half
    // a turn about y has trace -1 and m11 = 1, which takes the third branch: s = 4, q = (0, 1, 0,
    // 0).
    if (trace > 0) {
        const float s = std::sqrt(trace + 1) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1 + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1 + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1 + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q;
}

} // namespace

Engine::Quaternion LookRotation(Engine::Vector3 forward, Engine::Vector3 up) {
    if (forward.sqrMagnitude() < kTiny) return Engine::Quaternion::identity();
    const Engine::Vector3 f = forward.normalized();
    Engine::Vector3 r = Engine::Vector3::Cross(up, f);
    if (r.sqrMagnitude() < kTiny) {
        // Looking along the up axis: any right angle to it will do.
        r = Engine::Vector3::Cross(std::fabs(f.x) < 0.9f ? kRight : kUp, f);
    }
    r = r.normalized();
    // f and r are unit vectors at right angles, so u needs no normalizing. The order of the
    // factors matters: f x r gives up, r x f would give down.
    const Engine::Vector3 u = Engine::Vector3::Cross(f, r);
    return FromAxes(r, u, f);
}

Engine::Quaternion FromToRotation(Engine::Vector3 from, Engine::Vector3 to) {
    if (from.sqrMagnitude() < kTiny || to.sqrMagnitude() < kTiny) return Engine::Quaternion::identity();
    const Engine::Vector3 a = from.normalized(), b = to.normalized();
    // Rounding can carry the dot product of unit vectors just past 1, where acos gives NaN.
    const float d = std::clamp(Engine::Vector3::Dot(a, b), -1.f, 1.f);
    if (d > 1 - kTiny) return Engine::Quaternion::identity();
    Engine::Vector3 axis = Engine::Vector3::Cross(a, b);
    if (axis.sqrMagnitude() < kTiny) { // opposite: half a turn about any axis at right angles
        // The cross product with an axis nearly parallel to a would vanish, so up takes over when
        // a runs close to the x axis.
        axis = Engine::Vector3::Cross(std::fabs(a.x) < 0.9f ? kRight : kUp, a);
    }
    return Engine::Quaternion::AngleAxis(std::acos(d) * Engine::Mathf::Rad2Deg, axis);
}

Engine::Vector3 Slerp(Engine::Vector3 from, Engine::Vector3 to, float t) {
    t = std::clamp(t, 0.f, 1.f);
    const float la = from.magnitude(), lb = to.magnitude();
    if (la < kTiny || lb < kTiny) return Engine::Vector3::Lerp(from, to, t);
    const Engine::Vector3 a = from / la, b = to / lb;
    const float d = std::clamp(Engine::Vector3::Dot(a, b), -1.f, 1.f);
    const float angle = std::acos(d);
    // Length blends linearly, apart from direction: from length 2 to length 4, t = 0.5 gives 3.
    const float length = la + (lb - la) * t;
    if (angle < kTiny) return a * length;
    // Near half a turn sin(angle) approaches 0 and the weights below would blow up; the check
    // before this one guards the same division near angle 0.
    if (angle > Engine::Mathf::PI - 1e-4f) {
        // Opposite directions: turn through a direction at right angles.
        Engine::Vector3 side = Engine::Vector3::Cross(std::fabs(a.x) < 0.9f ? kRight : kUp, a).normalized();
        const Engine::Quaternion q = Engine::Quaternion::AngleAxis(angle * t * Engine::Mathf::Rad2Deg, side);
        return (q * a) * length;
    }
    const float s = std::sin(angle);
    // For directions at right angles and t = 0.5, both weights are sin 45 / sin 90, about 0.707.
    const Engine::Vector3 dir = a * (std::sin((1 - t) * angle) / s) + b * (std::sin(t * angle) / s);
    return dir.normalized() * length;
}

// The angle is the full one between the directions, not its projection round `axis`, which decides
// only the sign: forward to right about up is 90, right to forward -90. A zero direction gives 0.
float SignedAngle(Engine::Vector3 from, Engine::Vector3 to, Engine::Vector3 axis) {
    const float lf = from.magnitude(), lt = to.magnitude();
    if (lf < kTiny || lt < kTiny) return 0;
    const float d = std::clamp(Engine::Vector3::Dot(from, to) / (lf * lt), -1.f, 1.f);
    const float angle = std::acos(d) * Engine::Mathf::Rad2Deg;
    const float side = Engine::Vector3::Dot(axis, Engine::Vector3::Cross(from, to));
    return side < 0 ? -angle : angle;
}

} // namespace NoxUtils::BhvMath
