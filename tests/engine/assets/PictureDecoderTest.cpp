/*
 * Turns encoded picture bytes held in memory into RGBA pages and checks the result in two ways.
 * Small pictures made on the spot have known colours, while the generated atlas pages are compared
 * texel by texel with what SDL_image reads from the same bytes. Empty, foreign, cut and damaged
 * input must give a null page together with an error text.
 */
#include "engine/assets/PictureDecoder.h"
#include "engine/assets/PictureLibrary.h"
#include "tests/support/BmpBytes.h"

#include <SDL.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// A picture of one colour in 24 bits, without alpha, so the 255 expected in the decoded page's
// fourth byte has to come from the decoder.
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
    // The format is checked before the bytes are, since RGBA32 is what fixes their order in memory
    // as red, green, blue, alpha on any platform.
    EXPECT_EQ(page->surface()->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    auto* px = static_cast<const Uint8*>(page->surface()->pixels);
    EXPECT_EQ(px[0], 10);
    EXPECT_EQ(px[1], 20);
    EXPECT_EQ(px[2], 30);
    EXPECT_EQ(px[3], 255);

    // No bytes, bytes of no picture format, and a real BMP cut off at byte 20, inside its headers.
    for (std::string bad : {std::string(), std::string("not a picture at all"), BmpOf(5, 4).substr(0, 20)}) {
        // Cleared for each input, so that a message left from the one before cannot satisfy the
        // check.
        error.clear();
        EXPECT_EQ(Engine::PictureDecoder::Decode("bad", bad, &error), nullptr) << bad.size();
        EXPECT_FALSE(error.empty()) << bad.size();
    }
}

std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Compares row by row because the pitch may include padding that differs between surfaces. Both
// must hold four bytes per texel.
bool SamePixels(const SDL_Surface& a, const SDL_Surface& b) {
    if (a.w != b.w || a.h != b.h) return false;
    for (int y = 0; y < a.h; ++y)
        if (std::memcmp(static_cast<const uint8_t*>(a.pixels) + static_cast<size_t>(y) * a.pitch,
                        static_cast<const uint8_t*>(b.pixels) + static_cast<size_t>(y) * b.pitch,
                        static_cast<size_t>(a.w) * 4) != 0)
            return false;
    return true;
}

// What SDL_image makes of the bytes, as a page.
std::shared_ptr<Engine::SpritePage> ThroughSdlImage(const std::string& bytes) {
    // SDL_RWFromConstMem reads the string's own memory without copying it, so the bytes must
    // outlive this call.
    SDL_Surface* s = Engine::PictureLibrary::Shared().Read(
        SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    return Engine::SpritePage::Create("sdl", Engine::SurfacePtr(s));
}

TEST(PictureDecoder, ThePagesOfTheAtlasesComeOutAsSdlImageReadsThem) {
    int pages = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(PLINTOR_GENERATED_DIR) / "atlas")) {
        if (entry.path().extension() != ".png") continue;
        ++pages;
        const std::string bytes = FileBytes(entry.path());
        std::string error;
        auto page = Engine::PictureDecoder::Decode("page", bytes, &error);
        auto expected = ThroughSdlImage(bytes);
        ASSERT_TRUE(page && expected) << entry.path() << ": " << error;
        EXPECT_TRUE(SamePixels(*page->surface(), *expected->surface())) << entry.path();
    }
    // Fails if the folder held no PNG, in which case the loop compared nothing.
    EXPECT_GT(pages, 0);
}

TEST(PictureDecoder, ABrokenPageIsRefusedAndOtherKindsOfPngStillDecode) {
    // A page whose picture data is damaged half-way, or cut short.
    const std::string page =
        FileBytes(std::filesystem::path(PLINTOR_GENERATED_DIR) / "atlas" / "SignInSpriteAtlas.png");
    ASSERT_GT(page.size(), 200u);
    std::string damaged = page;
    // Inverts 64 bytes from the middle on, so each of them is sure to change. The size check above
    // keeps this in range: for 201 bytes it touches 100 to 163.
    for (size_t i = damaged.size() / 2; i < damaged.size() / 2 + 64; ++i)
        damaged[i] = static_cast<char>(~damaged[i]);
    for (const std::string& bad : {damaged, page.substr(0, page.size() / 2), page.substr(0, 40)}) {
        std::string error;
        EXPECT_EQ(Engine::PictureDecoder::Decode("bad", bad, &error), nullptr) << bad.size();
        EXPECT_FALSE(error.empty()) << bad.size();
    }

    // A PNG of RGB rows (no alpha) is not an atlas page: it is read as before.
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(rgb, nullptr, SDL_MapRGB(rgb->format, 200, 100, 50));
    // The process id in the name keeps test programs running at the same time from writing over
    // each other's file.
    const auto file =
        std::filesystem::temp_directory_path() / ("plintor-rgb-" + std::to_string(getpid()) + ".png");
    ASSERT_EQ(Engine::PictureLibrary::Shared().WritePng(rgb, file.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(rgb);
    const std::string bytes = FileBytes(file);
    std::filesystem::remove(file);
    // Byte 25 of a PNG is the colour type: 8 bytes of signature, 8 of chunk length and type, then
    // width, height and bit depth come before it. The value 2 means RGB without alpha, so this
    // confirms that the file is of the kind the test is about.
    ASSERT_EQ(bytes[25], 2) << "the file holds RGB rows";
    std::string error;
    auto decoded = Engine::PictureDecoder::Decode("rgb", bytes, &error);
    ASSERT_TRUE(decoded) << error;
    const auto* px = static_cast<const Uint8*>(decoded->surface()->pixels);
    EXPECT_EQ(px[0], 200);
    EXPECT_EQ(px[1], 100);
    EXPECT_EQ(px[2], 50);
    EXPECT_EQ(px[3], 255);
}

} // namespace
