#pragma once
// Pictures as the bytes of a BMP file, for tests that hand a decoder what a download would bring.
#include <string>

struct SDL_Surface;

namespace TestSupport {

// The surface written as a BMP file in memory.
std::string BmpBytes(SDL_Surface& surface);

} // namespace TestSupport
