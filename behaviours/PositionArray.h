#pragma once
#include <vector>

#include "engine/math/Vector.h"

namespace NoxUtils {

// A list of points kept as a resource.
struct PositionArray {
    std::vector<Engine::Vector3> positions;
};

} // namespace NoxUtils
