/*
 * Feeds mouse and acceleration values in by hand and checks which of them a frame step clears and
 * which stay until they are changed.
 */
#include "engine/input/InputDevices.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace {

using Engine::InputDevices;

TEST(InputDevices, PressesAndTheWheelCountForOneFrameAndHeldButtonsStay) {
    Engine::Runtime rt;
    // The device state is static and outlives the runtime, so it is cleared here and again at the
    // end for the sake of other tests.
    InputDevices::Reset();
    InputDevices::SetMouseButton(InputDevices::Middle, true);
    InputDevices::AddScroll(2);
    InputDevices::AddScroll(-0.5f);
    EXPECT_TRUE(InputDevices::GetMouseButtonDown(InputDevices::Middle));
    // Scrolling within a frame adds up and is scaled by 0.1: (2 - 0.5) × 0.1 = 0.15.
    EXPECT_FLOAT_EQ(InputDevices::GetAxis("Mouse ScrollWheel"), 0.15f);
    EXPECT_EQ(InputDevices::GetAxis("Horizontal"), 0);
    rt.Step(1.f / 60);
    EXPECT_FALSE(InputDevices::GetMouseButtonDown(InputDevices::Middle));
    EXPECT_TRUE(InputDevices::GetMouseButton(InputDevices::Middle));
    EXPECT_EQ(InputDevices::GetAxis("Mouse ScrollWheel"), 0);
    InputDevices::SetMouseButton(InputDevices::Middle, true); // still held: no new press
    EXPECT_FALSE(InputDevices::GetMouseButtonDown(InputDevices::Middle));
    InputDevices::SetMouseButton(InputDevices::Middle, false);
    EXPECT_FALSE(InputDevices::GetMouseButton(InputDevices::Middle));
    EXPECT_FALSE(InputDevices::GetMouseButton(7));
    InputDevices::SetAcceleration({0.5f, 0, -1});
    EXPECT_EQ(InputDevices::acceleration(), (Engine::Vector3{0.5f, 0, -1}));
    InputDevices::Reset();
}

} // namespace
