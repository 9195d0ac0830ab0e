// The copy of the rasteriser's pixels into a window's surface: every layout a window may have
// gives the colours SDL's own converter gives, only inside the rectangle, at the surface's pitch.
#include "engine/render/PixelCopy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

using Engine::PixelCopy;

TEST(PixelCopy, EveryWindowLayoutGetsTheColoursSdlsConverterGives) {
    constexpr int kW = 37, kH = 11;                  // the source picture
    constexpr int kX = 5, kY = 3, kRw = 29, kRh = 6; // the rectangle copied
    std::mt19937 random(7);
    std::vector<uint32_t> src(kW * kH);
    for (uint32_t& p : src) p = random();
    const uint32_t* from = src.data() + kY * kW + kX;

    for (uint32_t format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_BGRA32, SDL_PIXELFORMAT_ARGB32,
                            SDL_PIXELFORMAT_ABGR32, SDL_PIXELFORMAT_XRGB8888, SDL_PIXELFORMAT_XBGR8888,
                            SDL_PIXELFORMAT_RGBX8888, SDL_PIXELFORMAT_BGRX8888, SDL_PIXELFORMAT_RGB565}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        SDL_PixelFormat* layout = SDL_AllocFormat(format);
        ASSERT_NE(layout, nullptr);
        const int bpp = layout->BytesPerPixel;
        const int pitch = kRw * bpp + 12; // rows padded, as a surface's may be
        std::vector<uint8_t> ours(pitch * kRh, 0xA5), sdls(pitch * kRh, 0xA5);
        ASSERT_EQ(PixelCopy::Rgba32Into(kRw, kRh, from, kW * 4, format, ours.data(), pitch), 0);
        ASSERT_EQ(
            SDL_ConvertPixels(kRw, kRh, SDL_PIXELFORMAT_RGBA32, from, kW * 4, format, sdls.data(), pitch), 0);
        const bool hasAlpha = SDL_ISPIXELFORMAT_ALPHA(format);
        for (int y = 0; y < kRh; ++y) {
            for (int x = 0; x < kRw; ++x) {
                uint32_t a = 0, b = 0;
                std::memcpy(&a, &ours[y * pitch + x * bpp], bpp);
                std::memcpy(&b, &sdls[y * pitch + x * bpp], bpp);
                Uint8 r1, g1, b1, a1, r2, g2, b2, a2;
                SDL_GetRGBA(a, layout, &r1, &g1, &b1, &a1);
                SDL_GetRGBA(b, layout, &r2, &g2, &b2, &a2);
                ASSERT_TRUE(r1 == r2 && g1 == g2 && b1 == b2 && (!hasAlpha || a1 == a2))
                    << "pixel " << x << "," << y;
            }
            // The padding after each row is not written.
            for (int i = kRw * bpp; i < pitch; ++i) ASSERT_EQ(ours[y * pitch + i], 0xA5) << "row " << y;
        }
        SDL_FreeFormat(layout);
    }
}
