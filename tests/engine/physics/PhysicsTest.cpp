/*
 * Casts rays against colliders placed in a scene, then turns screen points into rays and back
 * through a camera. Each test makes its own Runtime first and adds GameObjects after it, so no
 * test leans on another's scene. Expected distances come from plain geometry along z, and
 * ExpectNear compares vectors part by part within 0.001.
 */
#include "engine/physics/Physics.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3) << what;
}

TEST(Physics, ARayHitsTheNearestEnabledColliderOnItsWay) {
    Runtime rt;
    auto& near = GameObject::Create("Near");
    near.transform().SetLocalPosition({0, 0, 5});
    near.AddComponent<BoxCollider>().size = {2, 2, 2};
    auto& far = GameObject::Create("Far");
    far.transform().SetLocalPosition({0, 0, 10});
    far.AddComponent<SphereCollider>().radius = 1;
    auto& aside = GameObject::Create("Aside");
    aside.transform().SetLocalPosition({5, 0, 2});
    aside.AddComponent<SphereCollider>();

    // The box is centred at z = 5 and is 2 deep, so its front face lies at 4, with the normal
    // pointing back at the ray. The sphere behind it starts at 10 - 1 = 9.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.gameObject(), &near);
    EXPECT_NEAR(hit.distance, 4, 1e-4);
    ExpectNear(hit.normal, {0, 0, -1}, "box face");

    near.SetActive(false);
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.gameObject(), &far);
    EXPECT_NEAR(hit.distance, 9, 1e-4);
    // The sphere's surface at 9 lies past the limit of 8.5, so the ray must end before it.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 8.5f));
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, -1}), hit));
    EXPECT_FALSE(Physics::Raycast(Ray({0, 3, 0}, {0, 0, 1}), hit));
}

TEST(Physics, BoxesTurnAndScaleWithTheirObject) {
    Runtime rt;
    auto& box = GameObject::Create("Box");
    box.transform().SetLocalPosition({0, 0, 10});
    box.transform().SetLocalEulerAngles({0, 45, 0});
    box.transform().SetLocalScale({2, 2, 2});
    box.AddComponent<BoxCollider>(); // a unit cube, 2 × 2 × 2 in the world, turned 45° about y
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 10 - std::sqrt(2.f), 1e-3); // the corner points at the ray
    // Turned 45°, the box reaches √2 ≈ 1.414 to each side: 1.3 hits and 1.5 misses. Unturned it
    // would reach only 1, and 1.3 would miss.
    ASSERT_TRUE(Physics::Raycast(Ray({1.3f, 0, 0}, {0, 0, 1}), hit));
    EXPECT_FALSE(Physics::Raycast(Ray({1.5f, 0, 0}, {0, 0, 1}), hit));
}

TEST(Camera, RaysThroughTheScreenAndBack) {
    Runtime rt;
    auto& eye = GameObject::Create("Eye");
    eye.transform().SetLocalPosition({0, 1, -10});
    Camera& cam = eye.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &cam);

    Ray centre = cam.ScreenPointToRay({0, 0});
    ExpectNear(centre.direction, {0, 0, 1}, "centre");
    // The top edge of the screen is half the field of view up.
    Ray top = cam.ScreenPointToRay({0, 960});
    EXPECT_NEAR(std::atan2(top.direction.y, top.direction.z) * 180 / 3.14159265f, 30, 1e-3);
    Vector3 p = cam.WorldToScreenPoint({2, 3, 5});
    Ray back = cam.ScreenPointToRay({p.x, p.y});
    // Going along the ray by the point's own distance lands on the point only if the ray really
    // passes through it.
    ExpectNear(back.GetPoint(Vector3::Distance(back.origin, {2, 3, 5})), {2, 3, 5}, "round trip");

    cam.orthographic = true;
    Ray flat = cam.ScreenPointToRay({540, 0});
    ExpectNear(flat.direction, {0, 0, 1}, "orthographic direction");
    // Without perspective a sideways screen point moves the ray's origin and leaves its direction
    // alone.
    EXPECT_NEAR(flat.origin.x, 5 * Camera::aspect(), 1e-4);

    // Turned to look along +x.
    eye.transform().SetLocalEulerAngles({0, 90, 0});
    ExpectNear(cam.ScreenPointToRay({0, 0}).direction, {1, 0, 0}, "turned");
    cam.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

} // namespace
