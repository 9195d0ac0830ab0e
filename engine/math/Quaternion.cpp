/*
 * Builds and combines rotations, turns them back into Euler angles, and makes, multiplies and
 * inverts the matrices that hold position, rotation and scale. Products of both types read right
 * to left: in a * b, b acts first, and Euler relies on this. Rotating a vector and building a
 * matrix assume a unit quaternion, and no quaternion is normalised here. Angles are degrees at the
 * interface and radians inside.
 */
#include "engine/math/Quaternion.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace Engine {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 a = axis.normalized();
    // A quaternion holds half the angle: 90 degrees about z gives z = sin 45° ≈ 0.707 and w = cos
    // 45° ≈ 0.707.
    float h = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(Vector3 e) {
    // Applied Z first, then X, then Y: q = qy * qx * qz.
    Quaternion qx = AngleAxis(e.x, {1, 0, 0});
    Quaternion qy = AngleAxis(e.y, {0, 1, 0});
    Quaternion qz = AngleAxis(e.z, {0, 0, 1});
    return qy * qx * qz;
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    // The short form of q * v * q⁻¹ for a unit quaternion: two cross products replace two
    // quaternion products.
    Vector3 t = Vector3::Cross(u, v) * 2.f;
    return v + t * w + Vector3::Cross(u, t);
}

namespace {
float Wrap360(float deg) {
    // fmod keeps the sign, so -90 stays -90 here and becomes 270 on the next line.
    float r = std::fmod(deg, 360.f);
    if (r < 0) r += 360.f;
    // A tiny negative such as -0.00001 lands at or next to 360 after the addition; it counts as 0,
    // which keeps the result below 360.
    if (r >= 359.9999f) r = 0;
    return r;
}
} // namespace

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(): rotation matrix R = Ry * Rx * Rz.
    float m12 = 2 * (y * z - w * x);  // row 1, col 2 = -sin(x)
    float sx = -m12;
    // Rounding can take the sine just past 1, where asin would return NaN.
    sx = sx > 1 ? 1 : (sx < -1 ? -1 : sx);
    float ax = std::asin(sx);
    float ay, az;
    // m02 and m22 share the factor cos(x), and so do m10 and m11, so it cancels in each atan2.
    // Near x = ±90 degrees that factor goes to zero and the two quotients carry no angle.
    if (std::fabs(sx) < 0.99999f) {
        float m02 = 2 * (x * z + w * y), m22 = 1 - 2 * (x * x + y * y);
        float m10 = 2 * (x * y + w * z), m11 = 1 - 2 * (x * x + z * z);
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        float m01 = 2 * (x * y - w * z), m00 = 1 - 2 * (y * y + z * z);
        ay = std::atan2(-m01 * (sx > 0 ? 1.f : -1.f), m00);
        az = 0;
    }
    return {Wrap360(ax * Mathf::Rad2Deg), Wrap360(ay * Mathf::Rad2Deg), Wrap360(az * Mathf::Rad2Deg)};
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, const Quaternion& q, Vector3 s) {
    Matrix4x4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    float rot[3][3] = {{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
                       {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
                       {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}};
    float sc[3] = {s.x, s.y, s.z};
    // Scaling column j by sc[j] makes the scale act before the rotation; the translation in the
    // last column is not scaled.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = rot[i][j] * sc[j];
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[i][k] * o.m[k][j];
            r.m[i][j] = s;
        }
    return r;
}

// Adds the translation column and ignores the bottom row, so there is no divide by w.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves the translation out, as suits directions and offsets, which have no position.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Inverse of the 3x3 part, then the translation.
    const float(&a)[4][4] = m;
    float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    if (std::fabs(det) < 1e-12f) {
        // Flattened in depth (a scale with z = 0, as a piece in its slot has): invert the
        // canvas plane alone, which is all that a point on the canvas needs.
        float det2 = a[0][0] * a[1][1] - a[0][1] * a[1][0];
        if (std::fabs(det2) < 1e-12f) return identity();
        // A scale of (2, 4, 0) without rotation gives det2 = 8, so the inverse scales x by 4 / 8 =
        // 0.5 and y by 2 / 8 = 0.25.
        float id2 = 1.f / det2;
        Matrix4x4 r;
        r.m[0][0] = a[1][1] * id2;
        r.m[0][1] = -a[0][1] * id2;
        r.m[1][0] = -a[1][0] * id2;
        r.m[1][1] = a[0][0] * id2;
        // The lost depth cannot be recovered, so every point comes back with z = 0.
        r.m[2][2] = 0;
        r.m[0][3] = -(r.m[0][0] * a[0][3] + r.m[0][1] * a[1][3]);
        r.m[1][3] = -(r.m[1][0] * a[0][3] + r.m[1][1] * a[1][3]);
        r.m[2][3] = 0;
        return r;
    }
    float id = 1.f / det;
    Matrix4x4 r;
    r.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * id;
    r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * id;
    r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * id;
    r.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * id;
    r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * id;
    r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * id;
    r.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * id;
    r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * id;
    r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * id;
    // From p' = A * p + t follows p = A⁻¹ * p' - A⁻¹ * t, so the new translation is -A⁻¹ * t. It
    // reads the 3x3 part of r, which must be finished first.
    for (int i = 0; i < 3; ++i)
        r.m[i][3] = -(r.m[i][0] * a[0][3] + r.m[i][1] * a[1][3] + r.m[i][2] * a[2][3]);
    return r;
}

} // namespace Engine
