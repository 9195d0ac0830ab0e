// The colour-blind switch, checked as designers check it: the three common colour-vision
// deficiencies are simulated on the generated square sprites and on a screenshot of a full
// board, and every pair of colour states (the grey of a stuck piece included) must still differ
// clearly, by the marks and not by colour alone. With PLINTOR_VISION_OUT set, the simulated
// screenshots are written there (docs/ keeps them).
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteAtlas.h"
#include "model/SavedRun.h"
#include "tests/app/PlintorProcess.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

using AppTest::RunPlintor;
using AppTest::ScratchDir;
using nlohmann::json;

namespace {

using Rgb = std::array<float, 3>; // sRGB, 0 to 1
using Matrix3 = std::array<Rgb, 3>;

// Simulations of full protanopia, deuteranopia and tritanopia, applied in linear RGB.
struct Deficiency {
    const char* name;
    Matrix3 m;
};
const std::array<Deficiency, 4> kVisions = {{
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286f, 1.052583f, -0.204868f},
       {0.114503f, 0.786281f, 0.099216f},
       {-0.003882f, -0.048116f, 1.051998f}}}},
    {"deuteranopia",
     {{{0.367322f, 0.860646f, -0.227968f},
       {0.280085f, 0.672501f, 0.047413f},
       {-0.011820f, 0.042940f, 0.968881f}}}},
    {"tritanopia",
     {{{1.255528f, -0.076749f, -0.178779f},
       {-0.078411f, 0.930809f, 0.147602f},
       {0.004733f, 0.691367f, 0.303900f}}}},
}};

float ToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float ToSrgb(float c) {
    c = std::clamp(c, 0.f, 1.f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

Rgb Simulate(const Matrix3& m, Rgb c) {
    Rgb lin{ToLinear(c[0]), ToLinear(c[1]), ToLinear(c[2])};
    Rgb out{};
    for (int i = 0; i < 3; ++i) out[i] = ToSrgb(m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2]);
    return out;
}

// A sprite's pixels over the dark board, as the player sees them.
struct Picture {
    int w = 0, h = 0;
    std::vector<Rgb> px;
};

Picture Over(const Engine::Sprite& s, Rgb ground) {
    SDL_Surface* surface = s.page->surface();
    Picture p;
    p.w = static_cast<int>(s.rect.width);
    p.h = static_cast<int>(s.rect.height);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const auto* row = static_cast<const Uint8*>(surface->pixels) +
                              (static_cast<int>(s.rect.y) + y) * surface->pitch;
            const Uint8* t = row + (static_cast<int>(s.rect.x) + x) * 4; // premultiplied RGBA32
            const float a = t[3] / 255.f;
            p.px.push_back({t[0] / 255.f + ground[0] * (1 - a), t[1] / 255.f + ground[1] * (1 - a),
                            t[2] / 255.f + ground[2] * (1 - a)});
        }
    return p;
}

// The share of pixels whose simulated colours lie clearly apart.
float Apart(const Picture& a, const Picture& b, const Matrix3& m) {
    int n = 0;
    for (size_t i = 0; i < a.px.size(); ++i) {
        Rgb x = Simulate(m, a.px[i]), y = Simulate(m, b.px[i]);
        float d = std::hypot(x[0] - y[0], x[1] - y[1], x[2] - y[2]);
        n += d > 0.25f;
    }
    return static_cast<float>(n) / static_cast<float>(a.px.size());
}

// Where a marked square differs from the same square without its mark: the mark's shape.
std::vector<bool> MarkOf(const Picture& marked, const Picture& plain) {
    std::vector<bool> mask(marked.px.size());
    for (size_t i = 0; i < mask.size(); ++i) {
        const Rgb& a = marked.px[i];
        const Rgb& b = plain.px[i];
        mask[i] = std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]) > 0.2f;
    }
    return mask;
}

// The share of pixels where one mark is and the other is not: what tells two states apart
// when colour is taken away entirely.
float MarksApart(const std::vector<bool>& a, const std::vector<bool>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return static_cast<float>(n) / static_cast<float>(a.size());
}

constexpr float kClearly = 0.04f; // 4 % of the square, about 470 pixels

std::vector<Picture> Squares(const std::string& suffix) {
    auto atlas = Engine::Resources::LoadAtlas("BlockSpriteAtlas");
    std::vector<Picture> out;
    if (!atlas) return out;
    const Rgb board{0.11f, 0.15f, 0.41f};
    for (int s = 0; s <= 6; ++s) {
        auto sprite = atlas->GetSprite(s == 0 ? "sm0" : "sm" + std::to_string(s) + suffix);
        if (!sprite) return {};
        out.push_back(Over(*sprite, board));
    }
    return out; // [0] the grey of a stuck piece, [1..6] colour states 0..5
}

} // namespace

TEST(ColourVision, EveryPairOfMarkedStatesDiffersClearlyUnderEachDeficiency) {
    const auto marked = Squares("m");
    const auto plain = Squares("");
    ASSERT_EQ(marked.size(), 7u) << "the marked squares sm1m..sm6m are generated";
    ASSERT_EQ(plain.size(), 7u);
    std::vector<std::vector<bool>> marks;
    for (size_t s = 0; s < marked.size(); ++s) marks.push_back(MarkOf(marked[s], plain[s]));
    float plainWorst = 1;
    for (size_t a = 0; a < marked.size(); ++a)
        for (size_t b = a + 1; b < marked.size(); ++b) {
            SCOPED_TRACE("states " + std::to_string(a) + " and " + std::to_string(b) + " (0 is grey)");
            // Without any colour, the marks alone tell the two apart (the grey square has none).
            EXPECT_GT(MarksApart(marks[a], marks[b]), kClearly);
            for (const Deficiency& d : kVisions) {
                EXPECT_GT(Apart(marked[a], marked[b], d.m), kClearly) << d.name;
                if (a > 0) plainWorst = std::min(plainWorst, Apart(plain[a], plain[b], d.m));
            }
        }
    // The check can fail: without marks some pair looks nearly the same to someone.
    EXPECT_LT(plainWorst, kClearly);
}

TEST(ColourVision, AFullBoardWithMarksIsSimulatedForTheDocs) {
    // A board full but for a diagonal, every colour state on it, and the offered pieces stuck
    // (grey) but for the single square.
    Block::SavedRun run;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            if (i != j) run.board.Fill(i, j, (i * 3 + j) % 6);
    run.slots[0] = {false, Block::Matrix{{1, 1}, {1, 1}}, 0, 0};
    run.slots[1] = {false, Block::Matrix{{1}}, 4, 0};
    run.slots[2] = {false, Block::Matrix{{1}, {1}, {1}}, 2, 1};
    run.reviveLeft = 1;
    ScratchDir scratch;
    const auto data = scratch / "data";
    std::filesystem::create_directories(data);
    std::ofstream(data / "prefs.json")
        << json{{"GuideId", 4}, {"ColourMarks", 1}, {"SavedRun", run.ToJson()}}.dump();
    const auto shot = scratch / "board.png";
    auto r =
        RunPlintor({"--headless", "--data-dir", data.string(), "--script",
                    scratch.Script({R"({"cmd":"tap","name":"BtnContinue"})", R"({"cmd":"wait","seconds":1})",
                                    json{{"cmd", "screenshot"}, {"file", shot.string()}}.dump(),
                                    R"({"cmd":"state"})"})});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto answers = r.answers();
    ASSERT_EQ(answers.size(), 4u) << r.out;
    EXPECT_EQ(answers[3]["slots"][0]["grey"], true);
    EXPECT_EQ(answers[3]["slots"][1]["grey"], false);

    SDL_Surface* loaded = IMG_Load(shot.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgb, nullptr);
    const char* out = std::getenv("PLINTOR_VISION_OUT");
    const std::filesystem::path dir = out && *out ? std::filesystem::path(out) : scratch.path();
    for (const Deficiency& d : kVisions) {
        SDL_Surface* copy = SDL_ConvertSurfaceFormat(rgb, SDL_PIXELFORMAT_RGBA32, 0);
        ASSERT_NE(copy, nullptr);
        for (int y = 0; y < copy->h; ++y) {
            auto* row = static_cast<Uint8*>(copy->pixels) + y * copy->pitch;
            for (int x = 0; x < copy->w; ++x) {
                Uint8* p = row + x * 4;
                Rgb c = Simulate(d.m, {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f});
                for (int k = 0; k < 3; ++k) p[k] = static_cast<Uint8>(std::lround(c[k] * 255));
            }
        }
        const auto file = dir / (std::string("colour-vision-") + d.name + ".png");
        EXPECT_EQ(IMG_SavePNG(copy, file.string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(copy);
        EXPECT_TRUE(std::filesystem::file_size(file) > 1000);
    }
    SDL_FreeSurface(rgb);
}
