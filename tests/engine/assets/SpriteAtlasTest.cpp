/*
 * Loads a small atlas, written fresh for each test, and checks its sprites and the pixels of its
 * page. The fixture draws a picture of 16 by 8, writes an index beside it that mixes good and bad
 * entries, and makes that folder the sole root. Some tests go through Resources and its cache,
 * while others call SpriteAtlas::Load directly to have an atlas that nothing else holds. Single
 * pages and sprites made from a surface are checked as well, down to the premultiplied colour
 * values.
 */
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/Resources.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "AssetTestSupport.h"

using namespace Engine;

namespace {

// A 16 x 8 page: the left half red, the right half blue, one green pixel at (9, 5).
void WritePage(const std::filesystem::path& file) {
    // Drawn as ARGB, so the picture does not start out in the RGBA layout the page is expected to
    // have.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Rect left{0, 0, 8, 8}, right{8, 0, 8, 8}, dot{9, 5, 1, 1};
    SDL_FillRect(surface.get(), &left, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
    SDL_FillRect(surface.get(), &right, SDL_MapRGBA(surface->format, 0, 0, 255, 128));
    // Drawn last, because (9, 5) lies in the right half and the blue fill would cover it.
    SDL_FillRect(surface.get(), &dot, SDL_MapRGBA(surface->format, 0, 255, 0, 255));
    ASSERT_EQ(IMG_SavePNG(surface.get(), file.string().c_str()), 0) << IMG_GetError();
}

// x and y are in texels of four bytes, while pitch is already in bytes. The caller must keep
// within the surface, as nothing is checked here.
const uint8_t* PixelAt(SDL_Surface* s, int x, int y) {
    return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}

class SpriteAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.path() / "atlas");
        WritePage(dir.path() / "atlas/Test.png");
        // Two entries are good. "outside" reaches x = 12 + 8 = 20 on a page 16 wide, "bent" has
        // three numbers for its rect, and the last repeats the name "red".
        dir.Write("atlas/Test.json", R"({"page": "Test.png", "sprites": [
            {"name": "red", "rect": [0, 0, 8, 8], "pivot": [0.5, 0], "border": [1, 2, 3, 4]},
            {"name": "blue", "rect": [8, 0, 8, 8]},
            {"name": "outside", "rect": [12, 0, 8, 8]},
            {"name": "bent", "rect": [0, 0, 8]},
            {"name": "red", "rect": [8, 0, 1, 1]}
        ]})");
        Resources::SetRoots({dir.path()});
    }
    void TearDown() override { Resources::ResetRoots(); }

    AssetTest::ScratchDir dir;
};

TEST_F(SpriteAtlasTest, LoadsSpritesWithRectPivotAndBorder) {
    auto atlas = Resources::LoadAtlas("Test");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->name(), "Test");
    // The rejected entries are absent and the order is that of the index.
    EXPECT_EQ(atlas->SpriteNames(), (std::vector<std::string>{"red", "blue"}));
    EXPECT_EQ(atlas->spriteCount(), 2);

    auto red = atlas->GetSprite("red");
    ASSERT_TRUE(red);
    // The size 8 by 8 shows that the first "red" was kept, not the later one of 1 by 1.
    EXPECT_EQ(red->rect, Rect(0, 0, 8, 8));
    EXPECT_EQ(red->pivot, Vector2(0.5f, 0));
    EXPECT_EQ(red->border, (Vector4{1, 2, 3, 4}));
    EXPECT_TRUE(red->HasBorder());
    auto blue = atlas->GetSprite("blue");
    ASSERT_TRUE(blue);
    EXPECT_EQ(blue->rect, Rect(8, 0, 8, 8));
    EXPECT_EQ(blue->size(), Vector2(8, 8));
    EXPECT_EQ(blue->pivot, Vector2(0.5f, 0.5f)); // the default: the centre
    EXPECT_FALSE(blue->HasBorder());

    EXPECT_EQ(red->page, blue->page);
    EXPECT_EQ(red->page, atlas->page());
    // The link back to the atlas is weak, so a sprite does not keep its atlas alive, while the
    // page is shared outright.
    EXPECT_EQ(red->atlas.lock(), atlas);
    EXPECT_EQ(Resources::LoadAtlas("Test"), atlas);
}

// Pages hold premultiplied colour: the half-transparent blue texel keeps half its blue.
TEST_F(SpriteAtlasTest, PageIsRgbaWithThePixelsOfThePicturePremultiplied) {
    auto atlas = Resources::LoadAtlas("Test");
    ASSERT_TRUE(atlas);
    SDL_Surface* page = atlas->surface();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    ASSERT_EQ(page->w, 16);
    ASSERT_EQ(page->h, 8);
    struct Case {
        int x, y;
        uint8_t r, g, b, a;
    };
    // (7, 7) and (8, 0) lie on either side of the colour boundary, so a shift by one column would
    // show. Blue 255 at alpha 128 is stored as 255 * 128 / 255 = 128.
    for (auto c : {Case{0, 0, 255, 0, 0, 255}, Case{7, 7, 255, 0, 0, 255}, Case{8, 0, 0, 0, 128, 128},
                   Case{9, 5, 0, 255, 0, 255}}) {
        const uint8_t* px = PixelAt(page, c.x, c.y);
        EXPECT_EQ(px[0], c.r) << c.x << "," << c.y;
        EXPECT_EQ(px[1], c.g) << c.x << "," << c.y;
        EXPECT_EQ(px[2], c.b) << c.x << "," << c.y;
        EXPECT_EQ(px[3], c.a) << c.x << "," << c.y;
    }
}

TEST_F(SpriteAtlasTest, BadEntriesAreSkippedAndMissingSpritesWarn) {
    AssetTest::LogCapture log;
    auto atlas = SpriteAtlas::Load("Test", dir.path() / "atlas/Test.json");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(log.Count("warning"), 3); // outside, bent, the second red
    EXPECT_FALSE(atlas->HasSprite("outside"));
    EXPECT_FALSE(atlas->GetSprite("bent"));
    // The two lookups since the last count add one warning between them.
    EXPECT_EQ(log.Count("warning"), 4);
}

TEST_F(SpriteAtlasTest, SpritesKeepTheirPixelsAfterTheAtlasGoes) {
    // Loaded directly, since the cache of Resources would hold a second reference and the atlas
    // would outlive the reset below.
    auto atlas = SpriteAtlas::Load("Test", dir.path() / "atlas/Test.json");
    auto red = atlas->GetSprite("red");
    std::weak_ptr<SpriteAtlas> weak = atlas;
    // Drops the one strong reference to the atlas. The sprite's share in the page is what keeps
    // the pixels readable afterwards.
    atlas.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(red->atlas.lock());
    ASSERT_TRUE(red->page && red->page->surface());
    EXPECT_EQ(PixelAt(red->page->surface(), 0, 0)[0], 255);
}

TEST_F(SpriteAtlasTest, MalformedIndexOrMissingPageGivesNull) {
    // Four kinds of fault, with one warning expected for each: JSON that breaks off, a page file
    // that does not exist, an index without a sprite list, and an array where an object belongs.
    dir.Write("atlas/Broken.json", R"({"page": "Broken.png", "sprites": [)");
    dir.Write("atlas/NoPage.json", R"({"page": "Absent.png", "sprites": []})");
    dir.Write("atlas/NoList.json", R"({"page": "Test.png"})");
    dir.Write("atlas/Array.json", R"([1, 2, 3])");
    AssetTest::LogCapture log;
    for (const char* name : {"Broken", "NoPage", "NoList", "Array"})
        EXPECT_FALSE(Resources::LoadAtlas(name)) << name;
    EXPECT_EQ(log.Count("warning"), 4);
}

TEST(SpritePage, EveryPageHasItsOwnId) {
    // Both pages have the same size and format, so their ids cannot be told apart by anything
    // derived from those.
    auto a = SpritePage::Create(
        "a", SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32)));
    auto b = SpritePage::Create(
        "b", SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32)));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->id, b->id);
    EXPECT_FALSE(SpritePage::Create("none", nullptr));
}

TEST(SpriteFromSurface, CoversTheWholePictureInPremultipliedRgba) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_BGRA8888);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 10, 20, 30, 40));
    auto sprite = Sprite::FromSurface("pic", surface);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->name, "pic");
    EXPECT_EQ(sprite->rect, Rect(0, 0, 3, 2));
    EXPECT_FALSE(sprite->atlas.lock());
    SDL_Surface* page = sprite->page->surface();
    EXPECT_EQ(page->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    // (2, 1) is the last texel of the 3 by 2 picture, so it also shows that the copy reaches the
    // far corner.
    const uint8_t* px = PixelAt(page, 2, 1);
    // 10 * 40 / 255 is 1.57, 20 gives 3.14 and 30 gives 4.71. The results are rounded to the
    // nearest value; cutting them off would give 1, 3, 4.
    EXPECT_EQ((std::vector<int>{px[0], px[1], px[2], px[3]}), (std::vector<int>{2, 3, 5, 40})); // 10, 20, 30 at alpha 40
    EXPECT_FALSE(Sprite::FromSurface("null", nullptr));
}

TEST_F(SpriteAtlasTest, LoneSpriteFromPicture) {
    // The same path also names an atlas index, but asking for a sprite takes the picture Test.png
    // as one sprite covering all of it.
    auto sprite = Resources::LoadSprite("atlas/Test");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->size(), Vector2(16, 8));
    EXPECT_EQ(Resources::LoadSprite("atlas/Test"), sprite);
}

} // namespace
