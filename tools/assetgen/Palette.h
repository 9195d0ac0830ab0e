#pragma once
// The game's colours, shared by every atlas so squares, digits and icons match.
#include <array>

#include "Raster.h"

namespace AssetGen {

// Colour states 0..5 of the squares (sprites "sm1".."sm6", "box1".."box6", digit set
// "1-".."6-"): red, orange, yellow, green, blue, purple.
inline std::array<Rgba, 6> PieceColours() {
    return {Hex(0xF2434B), Hex(0xFF8A1F), Hex(0xFFCC1A), Hex(0x4CCB3C), Hex(0x2F8FFF), Hex(0xA55CF0)};
}
inline Rgba PieceGrey() {
    return Hex(0x9AA1AE);
}

inline Rgba Outline() {
    return Hex(0x3A2A55);
} // the dark ink around icons and digits
inline Rgba White(float a = 1) {
    return {1, 1, 1, a};
}
inline Rgba Gold() {
    return Hex(0xFFC928);
}
inline Rgba BoardBlue() {
    return Hex(0x2B3C96);
}

} // namespace AssetGen
