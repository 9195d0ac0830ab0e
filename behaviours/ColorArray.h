#pragma once
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace NoxUtils {

// A list of colours kept as a resource.
class ColorArray {
public:
    std::vector<Engine::Color> colors;

    // An editing aid: the list as code for a colour array named TeamColors, put on the
    // clipboard. Returns the text.
    std::string GenerateColorCode() const;
};

} // namespace NoxUtils
