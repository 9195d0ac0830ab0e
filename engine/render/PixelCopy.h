#pragma once
#include <cstdint>

#include <SDL.h>

namespace Engine {

// Copies a rectangle of RGBA32 pixels (the rasteriser's) into a surface of another 32-bit
// layout, the window's. The layouts windows have (XRGB, ARGB and their BGR orders) are moved
// byte for byte here, a row at a time, which the compiler turns into vector code; any other
// layout goes through SDL's converter. Returns SDL_ConvertPixels' result (0 on success).
class PixelCopy {
public:
    static int Rgba32Into(int width, int height, const uint32_t* src, int srcPitch, uint32_t dstFormat,
                          void* dst, int dstPitch);
};

} // namespace Engine
