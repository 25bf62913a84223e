/*
 * Pins down how a camera turns world points into pixels and back, using fixed expected values for
 * simple poses. An unturned camera looks down +z with x to the right, pixels count from the bottom
 * left, and the third screen value is the signed distance along the camera's forward axis.
 * WorldToScreenPoint is held to known numbers and then serves as the reference for the matrices
 * and for ScreenPointToRay, so these routes have to change together. Other tests cover the choice
 * of the main camera and the wider vertical field on narrow screens.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using engine::Camera;

class CameraTest : public rendertest::RenderFixture {
protected:
    // Adds another object to the fixture's context on each call, so a loop leaves its earlier
    // cameras in place; tests question the returned camera directly. Angles and field of view are
    // in degrees.
    Camera& MakeCamera(const glm::vec3& position, const glm::vec3& euler, float fov) {
        auto& o = Object("camera", position);
        o.transform().SetEulerAngles(euler);
        auto& camera = o.AddComponent<Camera>();
        camera.SetFieldOfView(fov);
        return camera;
    }
};

TEST_F(CameraTest, WorldToScreenPointOfKnownPoints) {
    struct Case {
        const char* label;
        glm::vec3 cameraPosition;
        glm::vec3 cameraEuler;
        float fov;
        glm::vec2 viewport;
        glm::vec3 world;
        glm::vec3 screen;
    };
    const glm::vec2 portrait(1080.f, 1920.f);
    // Half the visible height at depth d is d * tan(fov / 2), and half the width is that times the
    // aspect. At 60 degrees and depth 10 this gives 5.7735 up and, with 1080 / 1920 = 0.5625,
    // 3.2476 across: the two edge cases. Off axis at depth 5, y is 2 / 2.88675 * 960 + 960 =
    // 1625.107. Behind the camera the depth keeps its sign in the division, 1 / -5.7735 * 960 +
    // 960 = 793.72, so a point above lands below the centre.
    const Case cases[] = {
        {"centre", {0, 0, 0}, {0, 0, 0}, 60.f, portrait, {0, 0, 10}, {540.f, 960.f, 10.f}},
        {"top edge", {0, 0, 0}, {0, 0, 0}, 60.f, portrait, {0, 5.7735027f, 10}, {540.f, 1920.f, 10.f}},
        {"right edge, narrower than high", {0, 0, 0}, {0, 0, 0}, 60.f, portrait, {3.2475953f, 0, 10}, {1080.f, 960.f, 10.f}},
        {"off axis", {0, 0, 0}, {0, 0, 0}, 60.f, portrait, {1, 2, 5}, {872.5537f, 1625.1074f, 5.f}},
        {"behind the camera, mirrored", {0, 0, 0}, {0, 0, 0}, 60.f, portrait, {0, 1, -10}, {540.f, 793.7231f, -10.f}},
        {"wide lens", {0, 0, 0}, {0, 0, 0}, 90.f, portrait, {0, 5, 5}, {540.f, 1920.f, 5.f}},
        {"landscape", {0, 0, 0}, {0, 0, 0}, 90.f, {1920.f, 1080.f}, {-8.8888889f, 0, 5}, {0.f, 540.f, 5.f}},
        {"moved and looking down", {0, 10, -10}, {45, 0, 0}, 60.f, portrait, {0, 0, 0}, {540.f, 960.f, 14.142136f}},
        {"turned right", {0, 0, 0}, {0, 90, 0}, 60.f, portrait, {10, 0, 0}, {540.f, 960.f, 10.f}},
        {"turned right, point to its left", {0, 0, 0}, {0, 90, 0}, 60.f, portrait, {10, 0, 1}, {373.7209f, 960.f, 10.f}},
    };
    for (const Case& c : cases) {
        const Camera& camera = MakeCamera(c.cameraPosition, c.cameraEuler, c.fov);
        const glm::vec3 screen = camera.WorldToScreenPoint(c.world, c.viewport.x, c.viewport.y);
        rendertest::ExpectNear(screen, c.screen, 2e-2f, c.label);
    }
}

TEST_F(CameraTest, APointInTheCameraPlaneStaysFinite) {
    const Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0}, 60.f);
    // The depth is exactly 0 here, so a plain perspective division would give infinity. The result
    // must stay finite and far off to the right, while the depth handed back is still 0.
    const glm::vec3 screen = camera.WorldToScreenPoint({1, 0, 0}, 1080.f, 1920.f);
    EXPECT_TRUE(std::isfinite(screen.x));
    EXPECT_TRUE(std::isfinite(screen.y));
    EXPECT_EQ(screen.z, 0.f);
    EXPECT_GT(screen.x, 1080.f);
}

TEST_F(CameraTest, MatricesProjectWhereWorldToScreenPointDoes) {
    // Turned about all three axes, so a wrong rotation order or sign in either route shows up as a
    // mismatch.
    const Camera& camera = MakeCamera({3, 7, -12}, {30, -20, 5}, 55.f);
    const float w = 1080.f, h = 1920.f;
    const glm::mat4 viewProjection = camera.ProjectionMatrix(w / h) * camera.ViewMatrix();
    for (const glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(2, 1, 3), glm::vec3(-4, 0, 6), glm::vec3(1, 5, -2)}) {
        const glm::vec3 expected = camera.WorldToScreenPoint(world, w, h);
        // The depth checks on ndc.z below hold only for points beyond the near plane, so a point
        // that breaks this ends the test.
        ASSERT_GT(expected.z, camera.NearClipPlane());
        const glm::vec4 clip = viewProjection * glm::vec4(world, 1.f);
        const glm::vec3 ndc = glm::vec3(clip) / clip.w;
        // Takes -1..1 to 0..w; y needs no flip because both count upwards.
        EXPECT_NEAR((ndc.x + 1.f) * .5f * w, expected.x, 1e-2f);
        EXPECT_NEAR((ndc.y + 1.f) * .5f * h, expected.y, 1e-2f);
        EXPECT_NEAR(clip.w, expected.z, 1e-4f) << "clip w is the distance along forward";
        EXPECT_GT(ndc.z, -1.f);
        EXPECT_LT(ndc.z, 1.f);
        // GL eye space looks down -z.
        EXPECT_NEAR((camera.ViewMatrix() * glm::vec4(world, 1.f)).z, -expected.z, 1e-4f);
    }
}

TEST_F(CameraTest, ScreenPointToRayGoesBackThroughTheProjectedPoint) {
    const Camera& camera = MakeCamera({3, 7, -12}, {30, -20, 5}, 55.f);
    for (const glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(2, 1, 3), glm::vec3(-4, 0, 6)}) {
        const glm::vec3 screen = camera.WorldToScreenPoint(world, 1080.f, 1920.f);
        const Camera::Ray ray = camera.ScreenPointToRay({screen.x, screen.y}, 1080.f, 1920.f);
        EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
        // The ray starts on the near plane, not at the camera, but that start lies on the line
        // from the camera through the point, so the direction is the same from either.
        const glm::vec3 toPoint = world - ray.origin;
        rendertest::ExpectNear(glm::normalize(toPoint), ray.direction, 1e-4f, "through the point");
        EXPECT_NEAR(glm::dot(ray.origin - camera.transform().Position(), camera.transform().Forward()),
                    camera.NearClipPlane(), 1e-4f);
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraMarkedMain) {
    auto& plain = Object("plain").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(context), nullptr);
    auto& first = Object("first").AddComponent<Camera>();
    auto& second = Object("second").AddComponent<Camera>();
    first.SetMain(true);
    second.SetMain(true);
    EXPECT_EQ(Camera::Main(context), &first);
    // Switching off the whole object and, further down, only the component both take a camera out
    // of the choice.
    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(context), &second);
    second.SetEnabled(false);
    EXPECT_EQ(Camera::Main(context), nullptr);
    EXPECT_FALSE(plain.IsMain());
}

// A camera told to keep the width of a 9:16 screen shows a point at the right
// edge of that screen at the right edge of any narrower one, and keeps its
// field of view on wider screens; the projection and the ray agree with it.
TEST_F(CameraTest, KeepingTheWidthWidensTheVerticalFieldOnNarrowerScreensOnly) {
    struct Case {
        const char* label;
        glm::vec2 viewport;
        float verticalFov;
    };
    const float tanHalf = std::tan(glm::radians(30.f));
    // The half-angle tangent grows by 0.5625 / aspect. For 20:9 that is 0.57735 * 0.5625 / 0.45 =
    // 0.7217, a field of about 71.6 degrees.
    const auto widened = [&](float aspect) { return glm::degrees(2.f * std::atan(tanHalf * 0.5625f / aspect)); };
    const Case cases[] = {
        {"9:16, the aspect it is made for", {1080.f, 1920.f}, 60.f},
        {"20:9 phone", {1080.f, 2400.f}, widened(0.45f)},
        {"21:9 phone", {1080.f, 2520.f}, widened(1080.f / 2520.f)},
        {"3:4 tablet, wider", {1536.f, 2048.f}, 60.f},
        {"landscape", {1920.f, 1080.f}, 60.f},
    };
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0}, 60.f);
    camera.SetKeepWidthAspect(0.5625f);
    // Depth 10 times the horizontal half-angle tangent: x = 3.2476, the right edge of a 9:16 view.
    const glm::vec3 rightEdgeAt916{10.f * tanHalf * 0.5625f, 0.f, 10.f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const float aspect = c.viewport.x / c.viewport.y;
        EXPECT_NEAR(camera.VerticalFieldOfView(aspect), c.verticalFov, 1e-3f);
        const glm::vec3 screen = camera.WorldToScreenPoint(rightEdgeAt916, c.viewport.x, c.viewport.y);
        // The 9:16 case takes the other branch, since its aspect equals the limit. On wider
        // screens the point moves inwards: at 3:4 it lands at x = 1344 of 1536.
        if (aspect < 0.5625f) EXPECT_NEAR(screen.x, c.viewport.x, 0.05f) << "the same width stays in view";
        else EXPECT_LE(screen.x, c.viewport.x + 0.05f);
        const glm::vec4 clip = camera.ProjectionMatrix(aspect) * camera.ViewMatrix() * glm::vec4(rightEdgeAt916, 1.f);
        EXPECT_NEAR((clip.x / clip.w + 1.f) * .5f * c.viewport.x, screen.x, 0.05f);
        const Camera::Ray ray = camera.ScreenPointToRay({screen.x, screen.y}, c.viewport.x, c.viewport.y);
        rendertest::ExpectNear(ray.direction, glm::normalize(rightEdgeAt916), 1e-4f, "the ray agrees");
    }
}

TEST_F(CameraTest, KeepingTheWidthOnAScreenAFewPixelsWideStaysBelowAHalfTurn) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0}, 60.f);
    camera.SetKeepWidthAspect(0.5625f);
    // The widening formula gives a tangent of about 1624 here, or 179.93 degrees; at 180 the
    // projection would break down.
    EXPECT_LT(camera.VerticalFieldOfView(1.f / 5000.f), 180.f);
    EXPECT_TRUE(std::isfinite(camera.WorldToScreenPoint({1, 1, 10}, 1.f, 5000.f).x));
    // With the rule still on, an aspect of 0.3 would widen the field to about 94.5 degrees.
    camera.SetKeepWidthAspect(-1.f);
    EXPECT_EQ(camera.VerticalFieldOfView(0.3f), 60.f) << "a negative aspect turns the rule off";
}

}  // namespace
