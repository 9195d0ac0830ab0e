#pragma once
#include "engine/math/Color.h"

#include <string>
#include <string_view>

namespace NoxUtils {

// Colours to and from hexadecimal text RRGGBBAA.
class ColorExtend {
public:
    // Eight uppercase digits, each channel × 255 rounded (halves to even) and held to 0..255.
    static std::string ToHex(Engine::Color color);
    // `hex` padded on the right with "F" to eight digits, read as R, G, B, A bytes ("FF0000" is
    // opaque red; a leading '#' is skipped). Text that is not hexadecimal logs a warning and gives
    // `color` back. Otherwise `color` only selects the operation.
    static Engine::Color FromHex(Engine::Color color, std::string_view hex);
};

} // namespace NoxUtils
