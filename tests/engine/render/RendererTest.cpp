#include "engine/render/Renderer.h"
#include "engine/assets/Sprite.h"
#include "engine/render/DrawList.h"
#include "tests/engine/render/RenderTestKit.h"
#include "tests/support/EnvVar.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <numbers>

#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

using namespace Engine;
using namespace RenderTest;
using RenderTest::Difference;

namespace {

Rgba PixelAt(SDL_Surface* s, int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]}; // RGBA32 is byte order r, g, b, a
}

std::unique_ptr<Renderer> Offscreen(int w, int h) {
    RenderConfig config;
    config.width = w;
    config.height = h;
    auto r = CreateOffscreenRenderer(config);
    EXPECT_TRUE(r);
    return r;
}

// The little scene the reference picture shows: a background, a plain and a textured quad,
// a rotated half-transparent tinted one over a plain one, a clipped quad, and a triangle with
// a colour per corner.
DrawList ReferenceScene(const std::shared_ptr<SpritePage>& checker) {
    DrawList list;
    Quad(list, nullptr, Rect(-540, -960, 1080, 1920), Color(0.1f, 0.15f, 0.3f));
    Quad(list, nullptr, Rect(-450, 450, 350, 350), Color::red());
    Quad(list, checker, Rect(100, 450, 350, 350), Color::white());

    Quad(list, nullptr, Rect(-300, -200, 350, 350), Color::green());
    Vector2 corners[4];
    const float angle = 30 * std::numbers::pi_v<float> / 180, c = std::cos(angle), s = std::sin(angle);
    const Vector2 local[4] = {{-175, -175}, {-175, 175}, {175, 175}, {175, -175}};
    for (int i = 0; i < 4; ++i)
        corners[i] = Vector2(100 + local[i].x * c - local[i].y * s, 25 + local[i].x * s + local[i].y * c);
    list.AddQuad(checker, corners, 0, 0, 1, 1, Color(1, 1, 0, 0.5f));

    list.PushClip(Rect(-300, -700, 600, 250));
    Quad(list, nullptr, Rect(-450, -800, 900, 450), Color::white());
    list.PopClip();

    DrawVertex tri[3] = {{{-450, -900}, {0, 0}, Color::red()},
                         {{-150, -500}, {0, 0}, Color::green()},
                         {{150, -900}, {0, 0}, Color::blue()}};
    const int idx[3] = {0, 1, 2};
    list.AddTriangles(nullptr, tri, 3, idx, 3);
    return list;
}

std::filesystem::path ReferenceFile() {
    return std::filesystem::path(PLINTOR_TEST_DATA) / "render" / "reference_scene.png";
}

} // namespace

TEST(OffscreenRenderer, MatchesTheReferencePicture) {
    auto checker = Checker();
    auto renderer = Offscreen(216, 384);
    renderer->Draw(ReferenceScene(checker));
    SurfacePtr frame = renderer->CaptureFrame();
    ASSERT_TRUE(frame);

    if (std::getenv("PLINTOR_UPDATE_REFERENCES")) {
        std::filesystem::create_directories(ReferenceFile().parent_path());
        ASSERT_EQ(IMG_SavePNG(frame.get(), ReferenceFile().c_str()), 0);
        GTEST_SKIP() << "wrote " << ReferenceFile();
    }
    SurfacePtr loaded(IMG_Load(ReferenceFile().c_str()));
    ASSERT_TRUE(loaded) << "missing " << ReferenceFile() << " (PLINTOR_UPDATE_REFERENCES=1 writes it)";
    SurfacePtr reference(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_EQ(reference->w, frame->w);
    ASSERT_EQ(reference->h, frame->h);

    // The rasteriser's arithmetic is integer, but the canvas-to-pixel mapping before it is float:
    // a compiler that fuses its multiply-adds may move an edge by a pixel; a drawing fault moves
    // many.
    int off = 0;
    for (int y = 0; y < frame->h; ++y)
        for (int x = 0; x < frame->w; ++x)
            if (!Near(PixelAt(frame.get(), x, y), PixelAt(reference.get(), x, y), 8)) ++off;
    EXPECT_LE(off, frame->w * frame->h / 200) << off << " pixels differ from " << ReferenceFile();
}

TEST(OffscreenRenderer, DrawsTintsClipsAndBlendsWhereTheCanvasSaysWithYUp) {
    auto checker = Checker();
    auto renderer = Offscreen(216, 384); // 0.2 pixels per unit, no bars
    renderer->Draw(ReferenceScene(checker));
    SurfacePtr f = renderer->CaptureFrame();
    ASSERT_TRUE(f);
    auto at = [&](Vector2 canvas) {
        Vector2 p = renderer->viewport().CanvasToPixel(canvas);
        return PixelAt(f.get(), static_cast<int>(p.x), static_cast<int>(p.y));
    };
    const Rgba background{26, 38, 77, 255}, red{255, 0, 0, 255}, white{255, 255, 255, 255};
    EXPECT_TRUE(Near(at({-275, 625}), red)) << at({-275, 625}); // the red quad is at the top (y up)
    EXPECT_TRUE(Near(at({-275, -350}), background)) << at({-275, -350});
    EXPECT_TRUE(Near(at({-500, 0}), background)) << at({-500, 0});
    // The checker's top-left texel is red and sits at the quad's top-left.
    EXPECT_TRUE(Near(at({130, 780}), red, 40)) << at({130, 780});
    EXPECT_TRUE(Near(at({420, 470}), white, 40)) << at({420, 470});
    // The clip keeps the white quad inside (-300, -700)…(300, -450).
    EXPECT_TRUE(Near(at({0, -600}), white)) << at({0, -600});
    EXPECT_TRUE(Near(at({-400, -600}), background)) << at({-400, -600});
    EXPECT_TRUE(Near(at({0, -400}), background)) << at({0, -400});
    // The rotated quad is half transparent and tinted yellow: its red quarter over the green
    // quad blends to olive, and its blue quarter, tinted to black, darkens the background.
    EXPECT_TRUE(Near(at({-10, -10}), Rgba{128, 128, 0, 255}, 3)) << at({-10, -10});
    EXPECT_TRUE(Near(at({68, -94}), Rgba{13, 19, 38, 255}, 3)) << at({68, -94});
}

TEST(OffscreenRenderer, LetterboxesTheCanvasAndKeepsDrawingOutOfTheBars) {
    auto renderer = Offscreen(400, 192); // the canvas is 108 pixels wide in the middle
    DrawList list;
    Quad(list, nullptr, Rect(-2000, -2000, 4000, 4000), Color::white()); // larger than the canvas
    renderer->Draw(list);
    SurfacePtr f = renderer->CaptureFrame();
    ASSERT_TRUE(f);
    const Rgba black{0, 0, 0, 255}, white{255, 255, 255, 255};
    EXPECT_EQ(PixelAt(f.get(), 145, 96), black);
    EXPECT_EQ(PixelAt(f.get(), 146, 96), white);
    EXPECT_EQ(PixelAt(f.get(), 253, 96), white);
    EXPECT_EQ(PixelAt(f.get(), 254, 96), black);
    Vector2 top = renderer->WindowToCanvas({200, 0});
    EXPECT_NEAR(top.x, 0, 1e-3);
    EXPECT_NEAR(top.y, 960, 1e-3);
}

TEST(OffscreenRenderer, GivesTheSameBytesForTheSameList) {
    auto checker = Checker();
    DrawList scene = ReferenceScene(checker);
    auto a = Offscreen(216, 384), b = Offscreen(216, 384);
    a->Draw(scene);
    b->Draw(scene);
    a->Draw(scene); // drawing again over an old frame changes nothing
    SurfacePtr fa = a->CaptureFrame(), fb = b->CaptureFrame();
    ASSERT_TRUE(fa && fb);
    EXPECT_EQ(std::memcmp(fa->pixels, fb->pixels, static_cast<size_t>(fa->pitch) * fa->h), 0);
}

TEST(OffscreenRenderer, PagesOutliveTheRendererThatDrewThem) {
    auto checker = Checker();
    DrawList list;
    Quad(list, checker, Rect(-540, -960, 1080, 1920), Color::white());
    {
        auto first = Offscreen(54, 96);
        first->Draw(list);
    }
    // A page drawn by a renderer that is gone draws as well in the next one.
    auto second = Offscreen(54, 96);
    second->Draw(list);
    SurfacePtr f = second->CaptureFrame();
    ASSERT_TRUE(f);
    EXPECT_TRUE(Near(PixelAt(f.get(), 2, 2), Rgba{255, 0, 0, 255}, 40)) << PixelAt(f.get(), 2, 2);
    checker.reset(); // the page goes before the renderer, which drops its copy
    second->Draw(DrawList{});
}

TEST(OffscreenRenderer, CapturesNothingBeforeTheFirstFrameAndWritesAPng) {
    auto renderer = Offscreen(54, 96);
    EXPECT_FALSE(renderer->CaptureFrame());
    auto file =
        std::filesystem::temp_directory_path() / ("plintor-render-" + std::to_string(getpid()) + ".png");
    EXPECT_FALSE(renderer->Screenshot(file));
    DrawList list;
    Quad(list, nullptr, Rect(-540, -960, 1080, 1920), Color::blue());
    renderer->Draw(list);
    ASSERT_TRUE(renderer->Screenshot(file));
    SurfacePtr loaded(IMG_Load(file.c_str()));
    ASSERT_TRUE(loaded);
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    EXPECT_EQ(rgba->w, 54);
    EXPECT_EQ(PixelAt(rgba.get(), 10, 10), (Rgba{0, 0, 255, 255}));
    std::filesystem::remove(file);
}

// The GPU window through SDL's software renderer on the dummy video driver.
class GpuWindowRendererTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    static std::unique_ptr<Renderer> Gpu(int w, int h) {
        RenderConfig config;
        config.width = w;
        config.height = h;
        config.allowUnacceleratedGpu = true;
        auto r = CreateGpuWindowRenderer(config);
        EXPECT_TRUE(r);
        return r;
    }
};

TEST_F(GpuWindowRendererTest, DrawsTheReferenceSceneAsTheRasteriserDoes) {
    // SDL's software renderer samples the nearest texel; a smooth page keeps that from showing.
    auto smooth = PageOf(64, 64, [](int x, int y) { return Rgba{x * 4, y * 4, 255 - x * 2, 128 + y * 2}; });
    const DrawList scene = ReferenceScene(smooth);
    auto gpu = Gpu(432, 768);
    auto raster = Offscreen(432, 768);
    ASSERT_TRUE(gpu && raster);
    EXPECT_FALSE(gpu->CaptureFrame()); // nothing drawn yet
    gpu->Draw(scene);
    raster->Draw(scene);
    SurfacePtr a = raster->CaptureFrame(), b = gpu->CaptureFrame();
    ASSERT_TRUE(a && b);
    ASSERT_EQ(b->w, 432);
    ASSERT_EQ(b->h, 768);
    const Difference d = Compare(a.get(), b.get());
    EXPECT_LT(d.mean, 2.5);
    EXPECT_LT(d.unmatched, 0.008);
    // The clip keeps the white quad inside (-300, -700)…(300, -450), the red quad is at the top.
    auto at = [&](Vector2 canvas) {
        Vector2 p = gpu->viewport().CanvasToPixel(canvas);
        return PixelAt(b.get(), static_cast<int>(p.x), static_cast<int>(p.y));
    };
    EXPECT_TRUE(Near(at({0, -600}), Rgba{255, 255, 255, 255})) << at({0, -600});
    EXPECT_TRUE(Near(at({-400, -600}), Rgba{26, 38, 77, 255})) << at({-400, -600});
    EXPECT_TRUE(Near(at({-275, 625}), Rgba{255, 0, 0, 255})) << at({-275, 625});
}

TEST_F(GpuWindowRendererTest, LetterboxesAndMapsWindowPointsToTheCanvas) {
    auto gpu = Gpu(400, 192); // the canvas is 108 pixels wide in the middle
    ASSERT_TRUE(gpu);
    DrawList list;
    Quad(list, nullptr, Rect(-2000, -2000, 4000, 4000), Color::white());
    gpu->Draw(list);
    SurfacePtr f = gpu->CaptureFrame();
    ASSERT_TRUE(f);
    EXPECT_EQ(PixelAt(f.get(), 144, 96), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(PixelAt(f.get(), 147, 96), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(PixelAt(f.get(), 252, 96), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(PixelAt(f.get(), 255, 96), (Rgba{0, 0, 0, 255}));
    Vector2 top = gpu->WindowToCanvas({200, 0});
    EXPECT_NEAR(top.x, 0, 1e-3);
    EXPECT_NEAR(top.y, 960, 1e-3);

    // The window grows: the next frame fills the new size.
    SDL_SetWindowSize(gpu->window(), 200, 384);
    gpu->Invalidate();
    gpu->Draw(list);
    f = gpu->CaptureFrame();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->w, 200);
    EXPECT_EQ(PixelAt(f.get(), 100, 300), (Rgba{255, 255, 255, 255}));
}

TEST_F(GpuWindowRendererTest, DrawsPagesMadeAfterOthersWent) {
    auto gpu = Gpu(54, 96);
    ASSERT_TRUE(gpu);
    for (const Rgba colour : {Rgba{255, 0, 0, 255}, Rgba{0, 0, 255, 255}}) {
        auto page = PageOf(4, 4, [&](int, int) { return colour; });
        DrawList list;
        Quad(list, page, Rect(-540, -960, 1080, 1920), Color::white());
        gpu->Draw(list);
        SurfacePtr f = gpu->CaptureFrame();
        ASSERT_TRUE(f);
        EXPECT_EQ(PixelAt(f.get(), 20, 40), colour);
        // The page goes while the window still shows it; its texture goes at the next frame.
    }
    gpu->Draw(DrawList{});
}

TEST_F(GpuWindowRendererTest, DrawsTheSamePictureAgainAfterTheDeviceWasReset) {
    auto gpu = Gpu(54, 96);
    ASSERT_TRUE(gpu);
    auto page = PageOf(4, 4, [](int x, int) { return x < 2 ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255}; });
    DrawList list;
    Quad(list, page, Rect(-540, -960, 1080, 1920), Color::white());
    gpu->Draw(list);
    SurfacePtr before = gpu->CaptureFrame();
    ASSERT_TRUE(before);
    gpu->Draw(list);
    EXPECT_FALSE(gpu->lastFrameChanged()); // the same list costs nothing
    gpu->DeviceReset();
    gpu->Draw(list);
    EXPECT_TRUE(gpu->lastFrameChanged()); // drawn whole, with the page uploaded again
    SurfacePtr after = gpu->CaptureFrame();
    ASSERT_TRUE(after);
    const Difference d = Compare(before.get(), after.get());
    EXPECT_EQ(d.mean, 0);
    EXPECT_EQ(PixelAt(after.get(), 5, 40), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(after.get(), 50, 40), (Rgba{0, 255, 0, 255}));
}

// A frame that changes a little is drawn again only around the change, and must still show what
// drawing it whole shows, whatever lies under the change: the background and the turned quad,
// whose corners are all outside it, a triangle reaching far past the window, the clipped quad.
TEST_F(GpuWindowRendererTest, RedrawsAroundAChangeWhatTheWholeFrameShows) {
    auto smooth = PageOf(64, 64, [](int x, int y) { return Rgba{x * 4, y * 4, 255 - x * 2, 128 + y * 2}; });
    auto partial = Gpu(216, 384), whole = Gpu(216, 384);
    ASSERT_TRUE(partial && whole);
    const int idx[3] = {0, 1, 2};
    for (int step = 0; step < 8; ++step) {
        DrawList list = ReferenceScene(smooth);
        const DrawVertex far[3] = {{{-20000, -30000}, {0, 0}, Color(0, 1, 1, 0.3f)},
                                   {{20000, -30000}, {0, 0}, Color(0, 1, 1, 0.3f)},
                                   {{0, 30000}, {0, 0}, Color(0, 1, 1, 0.3f)}};
        list.AddTriangles(nullptr, far, 3, idx, 3);
        list.PushClip(Rect(-300, -700, 600, 250));
        Quad(list, smooth, Rect(-450 + step * 90, -760, 120, 120), Color::white());
        list.PopClip();
        Quad(list, nullptr, Rect(-250 + step * 50, -60 + step * 20, 60, 60), Color(1, 1, 1, 0.8f));

        partial->Draw(list);
        ASSERT_TRUE(partial->lastFrameChanged()) << step;
        whole->Invalidate();
        whole->Draw(list);
        SurfacePtr a = whole->CaptureFrame(), b = partial->CaptureFrame();
        ASSERT_TRUE(a && b) << step;
        const Difference d = Compare(a.get(), b.get());
        EXPECT_EQ(d.mean, 0) << "frame " << step;
        EXPECT_EQ(d.unmatched, 0) << "frame " << step;
    }
}

// What the window's own buffer holds, which is what it shows, opaque.
SurfacePtr WindowPixels(Renderer& gpu) {
    SDL_Renderer* renderer = SDL_GetRenderer(gpu.window());
    const CanvasViewport v = gpu.viewport();
    SurfacePtr s(
        SDL_CreateRGBSurfaceWithFormat(0, v.outputWidth, v.outputHeight, 32, SDL_PIXELFORMAT_RGBA32));
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch), 0)
        << SDL_GetError();
    auto* bytes = static_cast<uint8_t*>(s->pixels);
    for (int i = 0; i < s->w * s->h; ++i) bytes[i * 4 + 3] = 255;
    return s;
}

// An area drawn again is cleared to black first, unless the first thing drawn over it is an
// opaque plain rectangle that covers all of it: what the window showed before (white here)
// never shows through. Each case's picture has no white in it, nor anything white tints.
void ExpectNothingOfTheLastFrameShows(Renderer& gpu) {
    const Rect all(-540, -960, 1080, 1920);
    const Color blue = Color::blue();
    struct Case {
        const char* name;
        void (*draw)(DrawList&, Rect, Color, float unitsPerPixel);
    };
    const Case cases[] = {
        {"opaque over all", [](DrawList& l, Rect r, Color c, float) { Quad(l, nullptr, r, c); }},
        {"half transparent",
         [](DrawList& l, Rect r, Color, float) { Quad(l, nullptr, r, Color(0, 0, 1, 0.5f)); }},
        {"translucent at one corner",
         [](DrawList& l, Rect r, Color c, float) {
             const DrawVertex v[4] = {{{r.xMin(), r.yMin()}, {0, 0}, c},
                                      {{r.xMin(), r.yMax()}, {0, 0}, c},
                                      {{r.xMax(), r.yMax()}, {0, 0}, Color(0, 0, 1, 0.5f)},
                                      {{r.xMax(), r.yMin()}, {0, 0}, c}};
             const int idx[6] = {0, 1, 2, 0, 2, 3};
             l.AddTriangles(nullptr, v, 4, idx, 6);
         }},
        // The left edge at three quarters of the first column: its pixels' centres are outside.
        {"short of the first column",
         [](DrawList& l, Rect r, Color c, float unitsPerPixel) {
             Quad(l, nullptr, Rect(r.xMin() + 0.75f * unitsPerPixel, r.yMin(), r.width, r.height), c);
         }},
        // Two triangles over the four corners that leave a wedge at the bottom uncovered.
        {"cut along no diagonal",
         [](DrawList& l, Rect r, Color c, float) {
             const DrawVertex v[4] = {{{r.xMin(), r.yMin()}, {0, 0}, c},
                                      {{r.xMin(), r.yMax()}, {0, 0}, c},
                                      {{r.xMax(), r.yMax()}, {0, 0}, c},
                                      {{r.xMax(), r.yMin()}, {0, 0}, c}};
             const int idx[6] = {0, 1, 2, 1, 2, 3};
             l.AddTriangles(nullptr, v, 4, idx, 6);
         }},
        {"clipped to the top half",
         [](DrawList& l, Rect r, Color c, float) {
             l.PushClip(Rect(r.xMin(), 0, r.width, r.height / 2));
             Quad(l, nullptr, r, c);
             l.PopClip();
         }},
    };
    for (const Case& c : cases) {
        DrawList white;
        Quad(white, nullptr, all, Color::white());
        gpu.Draw(white);
        DrawList list;
        c.draw(list, all, blue, all.width / static_cast<float>(gpu.viewport().outputWidth));
        Quad(list, nullptr, Rect(-100, -100, 200, 200), Color(0, 0, 0.5f)); // a second batch
        gpu.Draw(list);
        SurfacePtr f = WindowPixels(gpu);
        int shown = 0, blues = 0;
        for (int y = 0; y < f->h; ++y)
            for (int x = 0; x < f->w; ++x) {
                const Rgba p = PixelAt(f.get(), x, y);
                shown += p.r > 60 || p.g > 60;
                blues += p.b > 60;
            }
        EXPECT_EQ(shown, 0) << c.name;
        EXPECT_GT(blues, f->w * f->h / 3) << c.name;
    }
}

TEST_F(GpuWindowRendererTest, ClearsAnAreaUnlessAnOpaqueRectangleCoversItFirst) {
    auto gpu = Gpu(54, 96);
    ASSERT_TRUE(gpu);
    ExpectNothingOfTheLastFrameShows(*gpu);
}

// The GPU window through OpenGL, where SDL's offscreen video driver has it (Mesa's EGL), which
// gives the window a single buffer: a frame hands it only the areas that changed.
class GlWindowRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        RenderConfig config;
        config.width = 216;
        config.height = 384;
        config.startHidden = true;
        gpu = CreateGpuWindowRenderer(config);
        if (!gpu || gpu->device() != "gpu (opengl)") {
            GTEST_SKIP() << "no OpenGL on the offscreen video driver";
        }
    }
    void TearDown() override {
        gpu.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    TestSupport::EnvVar driver{"SDL_VIDEODRIVER", "offscreen"};
    SystemOpenGlAllocations unchecked;
    std::unique_ptr<Renderer> gpu;
};

TEST_F(GlWindowRendererTest, TheWindowShowsEveryChangeWhenOnlyChangedAreasAreHandedToIt) {
    auto smooth = PageOf(64, 64, [](int x, int y) { return Rgba{x * 4, y * 4, 255 - x * 2, 128 + y * 2}; });
    // A sprite of 16 × 16 texels, clear but for its lower right quarter, and an opaque one beside it
    // that filtering reads past the first one's edge. Drawn at 10 pixels a texel, the areas around
    // it leave out its clear quarter but for the five pixels where filtering reaches into it.
    auto atlas = PageOf(24, 16, [](int x, int y) {
        return x >= 16 || (x >= 8 && y >= 8) ? Rgba{255, 200, 0, 255} : Rgba{0, 0, 0, 0};
    });
    const Vector2 sprite[4] = {{-500, -200}, {-500, 600}, {300, 600}, {300, -200}};
    for (int step = 0; step < 6; ++step) {
        DrawList list = ReferenceScene(smooth);
        Quad(list, nullptr, Rect(-250 + step * 70, -60 + step * 30, 60, 60), Color::white());
        Quad(list, smooth, Rect(300 - step * 80, -800 + step * 40, 90, 90), Color::white());
        Vector2 moved[4];
        for (int k = 0; k < 4; ++k) moved[k] = sprite[k] + Vector2{step * 1.7f, step * -2.9f};
        list.AddQuad(atlas, moved, 0, 0, 16.f / 24, 1, Color(1, 1, 1, 0.8f));
        gpu->Draw(list);
        if (step == 0) gpu->Show();       // made hidden: it appears with its first frame
        if (step == 3) gpu->Invalidate(); // as when the window was uncovered
        SurfacePtr kept = gpu->CaptureFrame(), shown = WindowPixels(*gpu);
        ASSERT_TRUE(kept && shown);
        const Difference d = Compare(kept.get(), shown.get());
        EXPECT_GT(d.colours, 20) << "frame " << step;
        EXPECT_EQ(d.mean, 0) << "frame " << step;
    }
}

TEST_F(GlWindowRendererTest, ClearsAnAreaUnlessAnOpaqueRectangleCoversItFirst) {
    gpu->Show();
    ExpectNothingOfTheLastFrameShows(*gpu);
}
