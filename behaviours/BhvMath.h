#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

// The few rotation helpers the scene behaviours share: turning to face a direction, turning
// one direction onto another and blending directions along the sphere.
namespace NoxUtils::BhvMath {

inline constexpr Engine::Vector3 kForward{0, 0, 1};
inline constexpr Engine::Vector3 kUp{0, 1, 0};
inline constexpr Engine::Vector3 kRight{1, 0, 0};

// The rotation whose forward axis points along `forward` with its up axis as near `up` as
// it can be. A zero direction gives no rotation.
Engine::Quaternion LookRotation(Engine::Vector3 forward, Engine::Vector3 up = kUp);
// The smallest rotation that turns direction `from` onto `to`.
Engine::Quaternion FromToRotation(Engine::Vector3 from, Engine::Vector3 to);
// From `from` to `to` along the sphere, lengths blended too; t clamped to [0, 1].
Engine::Vector3 Slerp(Engine::Vector3 from, Engine::Vector3 to, float t);
// Degrees between two directions, signed by which way round `axis` the turn goes.
float SignedAngle(Engine::Vector3 from, Engine::Vector3 to, Engine::Vector3 axis);

} // namespace NoxUtils::BhvMath
