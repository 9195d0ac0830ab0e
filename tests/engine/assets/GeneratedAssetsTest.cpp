// Checks what the asset generator wrote into the build's generated folder: sprites drawn
// apart and not blank, the sizes the board expects, the sounds the game asks for, and the
// same bytes when the generator runs again.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "AssetTestSupport.h"
#include "engine/assets/Resources.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Root of all the checks below: the fixture loads assets from it, and the generator test compares
// a fresh run against it.
const fs::path kGenerated = PLINTOR_GENERATED_DIR;

// A path set by the build through PLINTOR_ASSETGEN wins; otherwise the path is worked out from the
// generated folder's parent, so the two must keep that relative position.
fs::path GeneratorBinary() {
#ifdef PLINTOR_ASSETGEN
    return PLINTOR_ASSETGEN;
#else
    // tools/assetgen places the generator here, beside the generated folder.
    return kGenerated.parent_path() / "tools/assetgen/assetgen";
#endif
}

// Both ends are included: Numbered("sm", 0, 6) gives the seven names sm0 to sm6. If from is
// greater than to, the list is empty.
std::vector<std::string> Numbered(const std::string& prefix, int from, int to) {
    std::vector<std::string> names;
    for (int i = from; i <= to; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

// Every atlas the generator wrote (the game's own run finds any sprite it lacks: see
// tests/app/SpritesTest.cpp).
std::vector<std::string> GeneratedAtlases() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kGenerated / "atlas"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    // Directory order is unspecified, so sorting makes the atlases run, and fail, in the same
    // order everywhere.
    std::sort(names.begin(), names.end());
    return names;
}

// Every effect of the game's sound table, and the literal one a list widget plays.
const std::vector<std::string> kEffects = {
    "e_click",     "e_click2",      "e_refresh",      "e_lose",
    "e_gameWin",   "e_destroy",     "e_boom",         "e_bomb2",
    "e_uplevel",   "e_uplevel2",    "e_blockClick",   "e_blockPut",
    "e_blockPut2", "e_blockRotate", "e_blockRemove",  "e_blockRemoveSeries",
    "e_coin",      "e_destroy1",    "e_destroy2",     "e_destroy3",
    "e_destroy4",  "e_destroy5",    "e_destroy6",     "e_Good",
    "e_Great",     "e_Amazing",     "e_Unbelievable", "e_num_add",
    "e_num_add2",  "e_addLevel",    "e_down_num",     "e_refresh_item",
    "e_flyitem",   "btn_click"};
const std::vector<std::string> kMusic = {"e_music_game", "e_BGM2"};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The samples of a 16-bit mono file as written by the generator.
std::vector<int16_t> Samples(const std::string& wav) {
    // The samples start after a 44-byte header and take two bytes apiece, low byte first, so a
    // 48-byte file gives two samples from bytes 44 to 47. The subtraction is unsigned, so the
    // input must hold at least the header.
    std::vector<int16_t> out((wav.size() - 44) / 2);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<int16_t>(static_cast<uint8_t>(wav[44 + 2 * i]) |
                                      static_cast<uint8_t>(wav[45 + 2 * i]) << 8);
    return out;
}

// Makes the generated folder the sole root, so an asset found in another folder cannot stand in
// for one the generator failed to write. The roots are static state, which is why they are put
// back after each test.
class GeneratedAssets : public ::testing::Test {
protected:
    void SetUp() override { Resources::SetRoots({kGenerated}); }
    void TearDown() override { Resources::ResetRoots(); }
};

TEST_F(GeneratedAssets, SpritesAreDrawnApartAndNotBlank) {
    const std::vector<std::string> atlases = GeneratedAtlases();
    // Without a lower bound an empty folder would let the loop below pass having checked nothing.
    ASSERT_GE(atlases.size(), 4u);
    for (const std::string& atlasName : atlases) {
        auto atlas = Resources::LoadAtlas(atlasName);
        ASSERT_TRUE(atlas) << atlasName;
        SDL_Surface* page = atlas->surface();
        std::vector<std::shared_ptr<Sprite>> sprites;
        for (const auto& name : atlas->SpriteNames()) sprites.push_back(atlas->GetSprite(name));
        for (size_t i = 0; i < sprites.size(); ++i) {
            const auto& s = *sprites[i];
            // Starting at i + 1 compares each pair once and never a sprite with itself.
            for (size_t j = i + 1; j < sprites.size(); ++j)
                EXPECT_FALSE(s.rect.Overlaps(sprites[j]->rect))
                    << atlasName << ": " << s.name << " / " << sprites[j]->name;
            // Adds up the alpha bytes, the fourth of each texel, scaled so that an opaque texel
            // counts 1. Rows are stepped by pitch, which is in bytes and may be wider than the
            // page's texels.
            double alpha = 0;
            for (int y = static_cast<int>(s.rect.y); y < s.rect.yMax(); ++y)
                for (int x = static_cast<int>(s.rect.x); x < s.rect.xMax(); ++x)
                    alpha += static_cast<const uint8_t*>(page->pixels)[y * page->pitch + x * 4 + 3] / 255.0;
            // The sum over the area is the mean opacity. A sprite of 108 by 110 has 11880 texels,
            // so it needs the equivalent of more than 475 opaque ones.
            EXPECT_GT(alpha / (s.rect.width * s.rect.height), 0.04)
                << atlasName << ": " << s.name << " is nearly empty";
            EXPECT_GE(s.border.x + s.border.z, 0);
            // x and z are the borders taken from the width, y and w those taken from the height.
            // Together they may use up the sprite but not exceed it, or the stretched middle would
            // have a negative size.
            EXPECT_LE(s.border.x + s.border.z, s.rect.width) << s.name;
            EXPECT_LE(s.border.y + s.border.w, s.rect.height) << s.name;
        }
    }
}

TEST_F(GeneratedAssets, EveryPageIsCutToItsSprites) {
    // The game decodes and keeps every texel of a page, so a page is no larger than its sprites
    // and their few pixels of padding need.
    constexpr float kPadding = 2;
    for (const std::string& atlasName : GeneratedAtlases()) {
        auto atlas = Resources::LoadAtlas(atlasName);
        ASSERT_TRUE(atlas) << atlasName;
        float right = 0, bottom = 0;
        for (const auto& name : atlas->SpriteNames()) {
            const Rect& r = atlas->GetSprite(name)->rect;
            // Tracks the furthest right and bottom edges over all sprites; the two may come from
            // different sprites.
            right = std::max(right, r.xMax());
            bottom = std::max(bottom, r.yMax());
        }
        // The match is exact, so a page that is too tight fails as well as one with waste. If the
        // furthest edges are at 300 and 200, the page must be 302 by 202.
        EXPECT_EQ(atlas->page()->width(), static_cast<int>(right + kPadding)) << atlasName;
        EXPECT_EQ(atlas->page()->height(), static_cast<int>(bottom + kPadding)) << atlasName;
    }
}

TEST_F(GeneratedAssets, SquaresAndDigitsHaveTheSizesTheBoardExpects) {
    auto block = Resources::LoadAtlas("BlockSpriteAtlas");
    auto num = Resources::LoadAtlas("NumSpriteAtlas");
    // The sprites below are dereferenced straight away, so the atlases have to be there before
    // going on.
    ASSERT_TRUE(block && num);
    for (const auto& name : Numbered("sm", 0, 6))
        EXPECT_EQ(block->GetSprite(name)->size(), Vector2(108, 110)) << name;
    for (const auto& name : Numbered("box", 1, 6))
        EXPECT_EQ(block->GetSprite(name)->size(), Vector2(108, 110)) << name;
    // The board's background needs a border so that it can be stretched without distorting its
    // edges.
    EXPECT_TRUE(block->GetSprite("board_bg")->HasBorder());
    for (const auto& name : Numbered("3-", 0, 9))
        EXPECT_EQ(num->GetSprite(name)->size(), Vector2(60, 84)) << name;

    // The six colour sets really differ: the middle of each square is its own hue.
    auto ui = Resources::LoadAtlas("UIAtlas");
    ASSERT_TRUE(ui);
    auto white = ui->GetSprite("white");
    ASSERT_TRUE(white);
    const auto* px = static_cast<const uint8_t*>(ui->surface()->pixels);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // The sprite's place on the page is added to x and y, since the pixels belong to the
            // whole page and not to this sprite.
            const uint8_t* p = px + (static_cast<int>(white->rect.y) + y) * ui->surface()->pitch +
                               (static_cast<int>(white->rect.x) + x) * 4;
            // ASSERT leaves the test at the first wrong texel instead of reporting up to 64 of
            // them.
            ASSERT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{255, 255, 255, 255}));
        }
    std::set<std::vector<int>> centres;
    for (const auto& name : Numbered("sm", 0, 6)) {
        auto s = block->GetSprite(name);
        // Samples the texel at (54, 60) within the square: half of the 108 width, and a little
        // below half of the 110 height.
        const uint8_t* p = static_cast<const uint8_t*>(block->surface()->pixels) +
                           static_cast<int>(s->rect.y + 60) * block->surface()->pitch +
                           static_cast<int>(s->rect.x + 54) * 4;
        // Dividing by 16 puts close shades in one bucket: 192 and 207 both give 12. Squares that
        // differ by a slight tint can therefore fall together, and the set then ends up smaller
        // than seven.
        centres.insert({p[0] / 16, p[1] / 16, p[2] / 16});
    }
    EXPECT_EQ(centres.size(), 7u);
}

TEST_F(GeneratedAssets, EverySoundIsAShortMonoWav) {
    // Holds the whole bytes of the effects seen so far, so that a repeated sound shows up as a
    // failed insert at the end of the loop.
    std::set<std::string> contents;
    for (const auto& name : kEffects) {
        auto clip = Resources::LoadAudio("audio/se/" + name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->frequency(), 44100) << name;
        EXPECT_EQ(clip->channels(), 1) << name;
        EXPECT_GT(clip->length(), 0.01f) << name;
        EXPECT_LT(clip->length(), 2.f) << name;
        auto bytes = ReadAll(clip->path());
        // Bytes 34 and 35 of the header are the bits per sample, low byte first, so 16 is 0x10
        // 0x00. The length 2 is passed because the literal holds a zero byte, at which a plain C
        // string would end.
        EXPECT_EQ(bytes.substr(34, 2), std::string("\x10\0", 2)) << name << " is not 16-bit";
        auto samples = Samples(bytes);
        int peak = 0;
        // Widening to int first lets the lowest sample, -32768, become 32768, which does not fit
        // in 16 bits.
        for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 8000) << name << " is nearly silent";
        // Playback falls to silence after the last sample, so a large value there would be heard
        // as a jump.
        EXPECT_LT(std::abs(samples.back()), 200) << name << " ends with a click";
        EXPECT_TRUE(contents.insert(bytes).second) << name << " sounds the same as another effect";
    }
}

TEST_F(GeneratedAssets, MusicLoopsJoinWithoutASeam) {
    for (const auto& name : kMusic) {
        auto clip = Resources::LoadAudio("audio/bgm/" + name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GE(clip->length(), 8.f) << name;
        EXPECT_LE(clip->length(), 16.5f) << name;
        // A second of 16-bit mono at 44100 Hz takes 88200 bytes, so 16.5 seconds come to about
        // 1.46 MB and fit. The same length in stereo would not.
        EXPECT_LT(fs::file_size(clip->path()), 2u * 1024 * 1024) << name;
        auto samples = Samples(ReadAll(clip->path()));
        // The step from the last sample back to the first must look like any other step.
        std::vector<int> steps;
        // The samples are promoted to int before subtracting, so even a step from -32768 to 32767
        // is held as 65535.
        for (size_t i = 1; i < samples.size(); ++i) steps.push_back(std::abs(samples[i] - samples[i - 1]));
        std::sort(steps.begin(), steps.end());
        // The 99th percentile: with 1000 steps sorted upwards this is index 990. Taking it instead
        // of the maximum keeps one sharp attack in the music from excusing an audible seam.
        const int typical = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::abs(samples.front() - samples.back()), typical) << name;
        // Summed as double because a single square can reach about 1.07 billion, and an int would
        // overflow after two of them. The root of the mean is the loudness compared with 1000.
        double energy = 0;
        for (int16_t s : samples) energy += static_cast<double>(s) * s;
        EXPECT_GT(std::sqrt(energy / samples.size()), 1000) << name << " is too quiet";
    }
}

// Every file under a folder, by relative path, with its bytes.
std::map<std::string, std::string> Tree(const fs::path& root) {
    // Keys are relative to the root, so trees under two different folders can be compared name by
    // name.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), root).string()] = ReadAll(entry.path());
    return files;
}

// Runs the generator with the output folder as its one argument and waits for it. Gives its exit
// code, 127 if it could not be started, or -1 if it did not exit normally, so 0 means success
// alone.
int RunGenerator(const fs::path& out) {
    // Both strings are built before the fork and named, so their c_str() pointers stay valid in
    // the child up to the exec.
    const std::string binary = GeneratorBinary().string(), target = out.string();
    pid_t pid = fork();
    if (pid == 0) {
        execl(binary.c_str(), binary.c_str(), target.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit ends the child without running the test program's
        // exit handlers or flushing its copied output buffers a second time.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AssetGenerator, WritesTheSameBytesEveryRun) {
    ASSERT_TRUE(fs::exists(GeneratorBinary())) << GeneratorBinary();
    AssetTest::ScratchDir dir;
    dir.Write("audio/se/e_renamed_long_ago.wav", "stale"); // a fresh run leaves nothing old behind
    ASSERT_EQ(RunGenerator(dir.path()), 0);
    auto fresh = Tree(dir.path());
    auto built = Tree(kGenerated);
    std::set<std::string> freshNames, builtNames;
    for (const auto& [name, bytes] : fresh) freshNames.insert(name);
    for (const auto& [name, bytes] : built) builtNames.insert(name);
    // Comparing the names as sets reports files missing on either side. The stale file written
    // above would appear here as an extra name if the generator had left it.
    EXPECT_EQ(freshNames, builtNames);
    for (const auto& [name, bytes] : fresh) {
        auto it = built.find(name);
        // A name absent from the built tree has already been reported by the set comparison, so it
        // is passed over here.
        if (it != built.end()) {
            // Comparing inside EXPECT_TRUE keeps a failure down to the file's name; EXPECT_EQ
            // would print the binary contents of both.
            EXPECT_TRUE(it->second == bytes) << name << " differs between runs";
        }
    }
}

} // namespace
