/*
 * Drives the input components in a headless runtime and reads back their public state. The orbit
 * camera and the shake detector get their input from simulated devices, while the on-screen
 * controls and the drag item have their pointer handlers called directly. In both cases input is
 * set first and a frame is stepped after it, so that the components can act on it. Time passes
 * only through those steps, which makes easing, intervals and delays repeatable.
 */
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/PointerEventData.h"
#include "framework/input/CameraSurround.h"
#include "framework/input/FPSWatcher.h"
#include "framework/input/InputPhoneVibrate.h"
#include "framework/input/OnScreenButton.h"
#include "framework/input/OnScreenJoystick.h"
#include "framework/input/UIMobileInput.h"
#include "framework/input/dragraycast/DragRaycastReceiver.h"
#include "framework/input/dragraycast/UIDragRaycast.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace Engine;

// A headless world whose pointer and devices start and end untouched.
struct InputWorld {
    Runtime rt;
    InputWorld() {
        // Pointer and device state is reached through static calls and not through the runtime, so
        // a button left down by one test would otherwise still be down in the next.
        Input::Reset();
        InputDevices::Reset();
    }
    ~InputWorld() {
        Input::Reset();
        InputDevices::Reset();
    }
    void Frame(float dt = 1.f / 60) { rt.Step(dt); }
};

struct Rig {
    // Members are built in the order they are declared, so the runtime exists before the first
    // object is created and is destroyed last.
    InputWorld w;
    GameObject& pivot = GameObject::Create("Rig");
    Camera& camera = GameObject::Create("Camera", &pivot).AddComponent<Camera>();
    // Added after the camera child is in place. The first test relies on this when it finds
    // mCamera set without having assigned it.
    CameraSurround& orbit = pivot.AddComponent<CameraSurround>();
    void Pointer(bool down, Vector2 at) {
        Input::SetPointerState(0, down, at);
        // One frame for each position, so the distance between two calls is the movement of a
        // single frame.
        w.Frame();
    }
};

TEST(CameraSurround, DragsTurnTheTargetByAFifthOfADegreePerUnitUpToFifteen) {
    Rig r;
    EXPECT_EQ(r.orbit.mCamera.Get(), &r.camera);
    // The press itself turns nothing and just gives the next position something to be measured
    // from.
    r.Pointer(true, {0, 0});
    r.Pointer(true, {100, 0}); // 20 degrees asked, 15 at most
    EXPECT_FLOAT_EQ(r.orbit.targetEulerAngles.y, 15);
    // 50 units at 0.2 give 10, added to 15. The 5 degrees cut from the step before are not made up
    // later.
    r.Pointer(true, {150, 0});
    EXPECT_FLOAT_EQ(r.orbit.targetEulerAngles.y, 25);
    r.Pointer(true, {150, -20}); // dragging down raises the pitch, held to the top limit
    EXPECT_FLOAT_EQ(r.orbit.targetEulerAngles.x, 4);
    // 80 units ask for 16 degrees and the step limit allows 15, which would make 19, so the pitch
    // stops at its own limit of 7.3.
    r.Pointer(true, {150, -100});
    EXPECT_FLOAT_EQ(r.orbit.targetEulerAngles.x, 7.3f);
    r.Pointer(false, {150, -100});
    r.Pointer(true, {900, 900}); // a new press starts from where it is, without a jump
    EXPECT_FLOAT_EQ(r.orbit.targetEulerAngles.y, 25);
    r.Pointer(false, {900, 900});

    // The rig eases towards its target after the frame's updates.
    r.w.rt.Advance(2);
    EXPECT_NEAR(r.pivot.transform().eulerAngles().y, 25, 0.01);
    EXPECT_NEAR(r.pivot.transform().eulerAngles().x, 7.3, 0.01);
}

TEST(CameraSurround, YawWrapsIntoAHalfTurnEitherWay) {
    Rig r;
    r.orbit.SetCameraState({0, 175, 0}, 1);
    r.Pointer(true, {0, 0});
    // 175 + 10 = 185, which is the same heading as 185 - 360 = -175.
    r.Pointer(true, {50, 0}); // +10
    EXPECT_FLOAT_EQ(r.orbit.targetEulerAngles.y, -175);
}

TEST(CameraSurround, TheWheelZoomsAndTheMiddleButtonResets) {
    Rig r;
    r.orbit.SetCameraState({5, 40, 0}, 1);
    InputDevices::AddScroll(3); // axis 0.3 for one frame
    r.w.Frame();
    // The zoom goes by axis times 14 per second: 0.3 * 14 / 60 = 0.07, so the scaler reaches 1.07.
    EXPECT_NEAR(r.orbit.cameraScaler, 1 + 0.3f * 14 / 60, 1e-5);
    // At the same rate a scroll of 10 adds about 0.23 a frame, so the limit of 2 is met within a
    // few passes and the others show that it holds.
    for (int i = 0; i < 100; ++i) {
        InputDevices::AddScroll(10);
        r.w.Frame();
    }
    EXPECT_FLOAT_EQ(r.orbit.cameraScaler, 2);
    // The scaler changes at once but the camera eases after it, hence the two seconds before its
    // values are compared.
    r.w.rt.Advance(2);
    EXPECT_NEAR(r.camera.fieldOfView, 120, 0.1);
    EXPECT_NEAR(r.camera.orthographicSize, 10, 0.01);

    InputDevices::SetMouseButton(InputDevices::Middle, true);
    r.w.Frame();
    // The reset goes to zero rotation and scale 1, not back to the state set at the start of the
    // test.
    EXPECT_EQ(r.orbit.targetEulerAngles, (Vector3{0, 0, 0}));
    EXPECT_FLOAT_EQ(r.orbit.cameraScaler, 1);
    r.orbit.enableInput = false;
    InputDevices::AddScroll(3);
    r.w.Frame();
    EXPECT_FLOAT_EQ(r.orbit.cameraScaler, 1);
}

TEST(FPSWatcher, MeasuresOverItsIntervalAndColoursTheReadout) {
    InputWorld w;
    auto& fps = GameObject::Create("Fps").AddComponent<FPSWatcher>();
    // 45 frames of 1/45 s make up one second, so the measured rate is 45.
    for (int i = 0; i < 45; ++i) w.Frame(1.f / 45);
    EXPECT_NEAR(FPSWatcher::f_Fps, 45, 0.01);
    EXPECT_EQ(FPSWatcher::ReadoutText(FPSWatcher::f_Fps), "FPS:45.00");
    EXPECT_EQ(FPSWatcher::ReadoutColor(FPSWatcher::f_Fps), (Color{1, 1, 0}));
    EXPECT_EQ(ImmediateGui::VisibleLabels(), 1);
    // Green starts above 50 and red includes 40, so exactly 50 is still yellow, as is the 45
    // measured above.
    EXPECT_EQ(FPSWatcher::ReadoutColor(50.5f), (Color{0, 1, 0}));
    EXPECT_EQ(FPSWatcher::ReadoutColor(50), (Color{1, 1, 0}));
    EXPECT_EQ(FPSWatcher::ReadoutColor(40), (Color{1, 0, 0}));
    // The label is drawn anew with the frames, so the count drops to 0 after the next one.
    Engine::DestroyImmediate(&fps.gameObject());
    w.Frame();
    EXPECT_EQ(ImmediateGui::VisibleLabels(), 0);
}

TEST(InputPhoneVibrate, OnlyAJumpTowardsPositiveXBeyondTheDistanceCounts) {
    InputWorld w;
    auto& shake = GameObject::Create("Shake").AddComponent<InputPhoneVibrate>();
    int shakes = 0;
    shake.OnPhoneVibrate.Add([&] { ++shakes; });
    // The steps between readings are 0.5, 1.1, 0, -2.1, 0.9 and 1.1. Two of them count, which puts
    // the distance between 0.9 and 1.1.
    for (float x : {0.f, 0.5f, 1.6f, 1.6f, -0.5f, 0.4f, 1.5f}) {
        InputDevices::SetAcceleration({x, 0, 0});
        w.Frame();
    }
    EXPECT_EQ(shakes, 2); // 0.5 → 1.6 and 0.4 → 1.5; 1.6 → −0.5 goes the other way
}

TEST(UIMobileInput, PublishesTheStickAndTheButton) {
    InputWorld w;
    auto& pad = GameObject::Create("Pad");
    auto& stick = GameObject::Create("Stick", &pad).AddComponent<OnScreenJoystick>();
    stick.transform().SetLocalPosition({-300, -600, 0});
    auto& button = GameObject::Create("Boost", &pad).AddComponent<OnScreenButton>();
    auto& input = pad.AddComponent<UIMobileInput>();
    input.joystick = &stick;
    input.accelButton = &button;
    // Set as soon as the component is added, before a frame has run.
    EXPECT_EQ(UIMobileInput::Instance, &input);

    PointerEventData e;
    e.position = {-250, -600};
    stick.OnPointerDown(e);
    // The pointer is now straight above the stick's centre at (-300, -600), so the offset is (0,
    // 300) and the direction comes out as (0, 1).
    e.position = {-300, -300}; // far beyond the radius: held to the unit disc
    stick.OnDrag(e);
    button.OnPointerDown(e);
    w.Frame();
    EXPECT_TRUE(input.IsMoving());
    EXPECT_NEAR(input.MoveDirection.x, 0, 1e-5);
    EXPECT_NEAR(input.MoveDirection.y, 1, 1e-5);
    EXPECT_TRUE(input.IsAccelerate());

    stick.OnPointerUp(e);
    button.OnPointerUp(e);
    w.Frame();
    EXPECT_FALSE(input.IsMoving());
    EXPECT_FALSE(input.IsAccelerate());
    EXPECT_NEAR(input.MoveDirection.y, 1, 1e-5); // kept until disabled
    input.SetEnabled(false);
    EXPECT_EQ(input.MoveDirection, (Vector2{0, 0}));
    Engine::DestroyImmediate(&pad);
    // Destroying the pad must clear the static pointer, or later callers would reach a dead
    // component.
    EXPECT_EQ(UIMobileInput::Instance, nullptr);
    EXPECT_FALSE(UIMobileInput::IsMobile());
}

// A camera at the origin looking along +z, and a crate 10 units ahead that takes "fruit".
struct DragScene {
    InputWorld w;
    Camera& camera = GameObject::Create("Main Camera").AddComponent<Camera>();
    GameObject& crate = GameObject::Create("Crate");
    Nox::DragRaycast::DragRaycastReceiver& receiver =
        crate.AddComponent<Nox::DragRaycast::DragRaycastReceiver>();
    Nox::DragRaycast::UIDragRaycast& item =
        GameObject::Create("Item").AddComponent<Nox::DragRaycast::UIDragRaycast>();
    int hits = 0, exits = 0;
    DragScene() {
        crate.transform().SetLocalPosition({0, 0, 10});
        crate.AddComponent<BoxCollider>().size = {4, 4, 1};
        receiver.receiveTag = "fruit";
        receiver.onRaycastHit.Add([this](RaycastHit) { ++hits; });
        receiver.onRaycastExit.Add([this] { ++exits; });
        item.transform().SetLocalPosition({400, 800, 0});
    }
    // Sends one drag event and steps one frame, so over a matching receiver a call adds one hit.
    void Drag(Vector2 at) {
        PointerEventData e;
        e.position = at;
        item.OnDrag(e);
        w.Frame();
    }
};

TEST(UIDragRaycast, AReceiverWithATagIgnoresElementsThatDoNotEmitIt) {
    DragScene s;
    PointerEventData e;
    s.item.OnBeginDrag(e);
    s.Drag({0, 0});
    s.Drag({5, 5});
    EXPECT_EQ(s.hits, 0);
    EXPECT_FALSE(s.receiver.isRaycastHit);
    // One matching tag in the list is enough, wherever it stands.
    s.item.emitTags = {"veg", "fruit"};
    s.Drag({5, 5});
    EXPECT_EQ(s.hits, 1);
    EXPECT_TRUE(s.receiver.isRaycastHit);
    s.receiver.receiveTag = "";
    s.item.emitTags.clear();
    s.Drag({5, 5});
    EXPECT_EQ(s.hits, 2); // an empty tag takes every element
}

TEST(UIDragRaycast, AReceiverUnderTheDragStaysHitAndLeavesShortlyAfterTheElementMovesOff) {
    DragScene s;
    s.item.emitTags = {"fruit"};
    PointerEventData e;
    s.item.OnBeginDrag(e);
    for (int i = 0; i < 30; ++i) s.Drag({10, 10});
    EXPECT_EQ(s.hits, 30); // every frame
    EXPECT_EQ(s.exits, 0);
    EXPECT_EQ(s.item.mIcon->transform().position(), (Vector3{10, 10, 0}));
    s.Drag({540, 900}); // off the crate
    // With the frame inside Drag, about 0.07 s have passed since the move, too soon for the exit.
    // The next 0.1 s bring it to about 0.17 s, and the exit has fired once.
    s.w.rt.Advance(0.05f);
    EXPECT_EQ(s.exits, 0);
    s.w.rt.Advance(0.1f);
    EXPECT_EQ(s.exits, 1);
    EXPECT_FALSE(s.receiver.isRaycastHit);

    // Released over the crate: one last hit, and the icon goes home.
    e.position = {-20, 0};
    s.item.OnEndDrag(e);
    // The last hit comes from inside OnEndDrag, as no frame has been stepped since.
    EXPECT_EQ(s.hits, 31);
    EXPECT_FALSE(s.item.isDragging);
    EXPECT_EQ(s.item.mIcon->transform().localPosition(), (Vector3{0, 0, 0}));
    // Half a second more adds no hit, so the release has really ended the casting.
    s.w.rt.Advance(0.5f);
    EXPECT_EQ(s.hits, 31);
}

} // namespace
