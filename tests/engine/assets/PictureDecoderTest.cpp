#include "engine/assets/PictureDecoder.h"
#include "tests/support/BmpBytes.h"

#include <SDL.h>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string BmpOf(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 10, 20, 30));
    std::string bytes = TestSupport::BmpBytes(*s);
    SDL_FreeSurface(s);
    return bytes;
}

TEST(PictureDecoder, DecodesBytesIntoAnRgbaPageAndRefusesWhatIsNoPicture) {
    std::string error;
    auto page = Engine::PictureDecoder::Decode("p", BmpOf(5, 4), &error);
    ASSERT_NE(page, nullptr) << error;
    EXPECT_EQ(page->width(), 5);
    EXPECT_EQ(page->height(), 4);
    EXPECT_EQ(page->surface()->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    auto* px = static_cast<const Uint8*>(page->surface()->pixels);
    EXPECT_EQ(px[0], 10);
    EXPECT_EQ(px[1], 20);
    EXPECT_EQ(px[2], 30);
    EXPECT_EQ(px[3], 255);

    for (std::string bad : {std::string(), std::string("not a picture at all"), BmpOf(5, 4).substr(0, 20)}) {
        error.clear();
        EXPECT_EQ(Engine::PictureDecoder::Decode("bad", bad, &error), nullptr) << bad.size();
        EXPECT_FALSE(error.empty()) << bad.size();
    }
}

} // namespace
