/*
 * Checks that an immediate-mode label shows in frames whose Update asks for it and is gone after a
 * frame that does not ask. rt.Step runs the asking component; afterwards the test reads the label
 * count and renders the same UI offscreen to count green pixels.
 */
#include "engine/ui/ImmediateGui.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"

#include <SDL.h>

#include <gtest/gtest.h>

namespace {

using namespace Engine;

// How many pixels of the picture's top-left quarter are mostly green.
int GreenPixelsTopLeft() {
    RenderConfig config; // 540 × 960: half the canvas
    auto renderer = CreateOffscreenRenderer(config);
    DrawList list;
    UISystem::Instance().BuildDrawList(list);
    renderer->Draw(list);
    SurfacePtr frame = renderer->CaptureFrame();
    int green = 0;
    for (int y = 0; y < frame->h / 4; ++y)
        for (int x = 0; x < frame->w / 4; ++x) {
            Uint8 r, g, b, a;
            // Pitch is a row's length in bytes, so dividing by 4 turns it into a step in 32-bit
            // pixels; stepping by the width instead would go wrong on padded rows.
            Uint32 px = static_cast<Uint32*>(frame->pixels)[y * (frame->pitch / 4) + x];
            SDL_GetRGBA(px, frame->format, &r, &g, &b, &a);
            if (g > 150 && r < 100 && b < 100) ++green;
        }
    return green;
}

TEST(ImmediateGui, ALabelShowsForTheFramesThatAskForIt) {
    Runtime rt;
    EXPECT_EQ(ImmediateGui::VisibleLabels(), 0);
    struct Asker : Component {
        bool ask = true;
        void Update() override {
            if (ask) ImmediateGui::Label({10, 10, 100, 30}, "FPS:60.00", 40, Color::green());
        }
    };
    auto& asker = GameObject::Create("Asker").AddComponent<Asker>();
    rt.Step(1.f / 60);
    EXPECT_EQ(ImmediateGui::VisibleLabels(), 1);
    EXPECT_GT(GreenPixelsTopLeft(), 50);
    rt.Step(1.f / 60);
    EXPECT_EQ(ImmediateGui::VisibleLabels(), 1); // the same label again, not a second one
    asker.ask = false;
    rt.Step(1.f / 60);
    EXPECT_EQ(ImmediateGui::VisibleLabels(), 0);
    EXPECT_EQ(GreenPixelsTopLeft(), 0);
}

} // namespace
