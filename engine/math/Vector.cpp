/*
 * Normalises vectors, giving the zero vector instead of dividing by a length near zero.
 */
#include "engine/math/Vector.h"

namespace Engine {

Vector2 Vector2::normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : Vector2{};
}

Vector3 Vector3::normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : Vector3{};
}

} // namespace Engine
