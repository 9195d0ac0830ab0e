#include "engine/render/PixelCopy.h"

#include <cstring>

namespace Engine {

namespace {

// RGBA32 is the byte order R, G, B, A in memory, whatever the machine's endianness.
constexpr bool kLittle = SDL_BYTEORDER == SDL_LIL_ENDIAN;

// R and B change places; G and A stay (the X of the X formats takes A, which nobody reads).
void SwapRedBlueRow(const uint32_t* src, uint32_t* dst, int width) {
    for (int i = 0; i < width; ++i) {
        const uint32_t p = src[i];
        if constexpr (kLittle)
            dst[i] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
        else
            dst[i] = (p & 0x00FF00FFu) | ((p & 0xFF00u) << 16) | ((p >> 16) & 0xFF00u);
    }
}

} // namespace

int PixelCopy::Rgba32Into(int width, int height, const uint32_t* src, int srcPitch, uint32_t dstFormat,
                          void* dst, int dstPitch) {
    // The window layouts as bytes in memory: R, G, B, A (RGBA32 itself, or with X for A), or the
    // same with R and B swapped.
    const bool same = dstFormat == SDL_PIXELFORMAT_RGBA32 ||
                      dstFormat == (kLittle ? SDL_PIXELFORMAT_XBGR8888 : SDL_PIXELFORMAT_RGBX8888);
    const bool swapped = dstFormat == SDL_PIXELFORMAT_BGRA32 ||
                         dstFormat == (kLittle ? SDL_PIXELFORMAT_XRGB8888 : SDL_PIXELFORMAT_BGRX8888);
    if ((!same && !swapped) || width <= 0 || height <= 0)
        return SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, src, srcPitch, dstFormat, dst,
                                 dstPitch);
    const auto* in = reinterpret_cast<const uint8_t*>(src);
    auto* out = static_cast<uint8_t*>(dst);
    for (int y = 0; y < height; ++y, in += srcPitch, out += dstPitch) {
        if (same)
            std::memcpy(out, in, static_cast<size_t>(width) * 4);
        else
            SwapRedBlueRow(reinterpret_cast<const uint32_t*>(in), reinterpret_cast<uint32_t*>(out), width);
    }
    return 0;
}

} // namespace Engine
