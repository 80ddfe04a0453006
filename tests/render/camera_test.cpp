/*
 * Checks the camera's conversions between world units, viewport fractions and canvas pixels in
 * both directions, each against worked numbers. A table gives the same point in all three systems,
 * and separate tests cover the visible area and a moved camera. World and viewport y grow upwards
 * while canvas y grows downwards.
 */
#include "platform/render/camera.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

namespace pi {
namespace {

struct CameraCase {
    Vec2 world;
    Vec2 viewport;
    Vec2 canvas;
};

class CameraConversions : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraConversions, WorldViewportAndCanvasAgree) {
    const Camera cam;
    const CameraCase c = GetParam();
    const Vec3 v = cam.WorldToViewportPoint({c.world.x, c.world.y, 7});
    EXPECT_NEAR(v.x, c.viewport.x, 1e-5f);
    EXPECT_NEAR(v.y, c.viewport.y, 1e-5f);
    // The depth passes through untouched, hence the exact comparison.
    EXPECT_EQ(v.z, 7);
    const Vec2 px = cam.WorldToCanvas(c.world);
    // Pixels get a wider tolerance than units: near 1920 neighbouring floats are already about
    // 0.0001 apart.
    EXPECT_NEAR(px.x, c.canvas.x, 1e-3f);
    EXPECT_NEAR(px.y, c.canvas.y, 1e-3f);
    const Vec3 back = cam.ViewportToWorldPoint({c.viewport.x, c.viewport.y, 0});
    EXPECT_NEAR(back.x, c.world.x, 1e-5f);
    EXPECT_NEAR(back.y, c.world.y, 1e-5f);
    const Vec2 fromCanvas = cam.CanvasToWorld(c.canvas);
    EXPECT_NEAR(fromCanvas.x, c.world.x, 1e-5f);
    EXPECT_NEAR(fromCanvas.y, c.world.y, 1e-5f);
}

// The view is 5.625 by 10 units on 1080 by 1920 pixels. For (-2, 3.3) that gives x = 540 - 2 * 192
// = 156 and y = 960 - 3.3 * 192 = 326.4.
INSTANTIATE_TEST_SUITE_P(Table, CameraConversions,
                         ::testing::Values(CameraCase{{0, 0}, {0.5f, 0.5f}, {540, 960}},   // centre
                                           CameraCase{{-2.8125f, -5}, {0, 0}, {0, 1920}},  // bottom-left
                                           CameraCase{{2.8125f, 5}, {1, 1}, {1080, 0}},    // top-right
                                           CameraCase{
                                               {1, 1}, {0.5f + 1 / 5.625f, 0.6f}, {732, 768}},  // one unit = 192 px
                                           CameraCase{{0, -4}, {0.5f, 0.1f}, {540, 1728}},
                                           CameraCase{{-2, 3.3f}, {0.5f - 2 / 5.625f, 0.83f}, {156, 326.4f}}),
                         [](const auto& c) {
                             // Test names may hold only letters, digits and underscores, so signs
                             // and decimal points can't go in as they are.
                             return "World_" + ::pi::test::NumberName(c.param.world.x) + "_" +
                                    ::pi::test::NumberName(c.param.world.y);
                         });

TEST(Camera, ScaleAndVisibleArea) {
    const Camera cam;
    // 1920 pixels / 10 units = 192, and half of 1080 / 192 is 2.8125.
    EXPECT_FLOAT_EQ(cam.PixelsPerUnit(), 192.0f);
    EXPECT_FLOAT_EQ(cam.HalfWidth(), 2.8125f);
    EXPECT_FLOAT_EQ(cam.Left(), -2.8125f);
    EXPECT_FLOAT_EQ(cam.Top(), 5.0f);
}

TEST(Camera, MovedCameraShiftsEverything) {
    Camera cam;
    cam.position = {1, -2};
    EXPECT_NEAR(cam.WorldToViewportPoint({1, -2, 0}).x, 0.5f, 1e-6f);
    EXPECT_NEAR(cam.WorldToViewportPoint({1, -2, 0}).y, 0.5f, 1e-6f);
    // The point lies one unit above the camera, so it lands 192 pixels above the canvas centre.
    const Vec2 px = cam.WorldToCanvas({1, -1});
    EXPECT_NEAR(px.x, 540, 1e-3f);
    EXPECT_NEAR(px.y, 960 - 192, 1e-3f);
}

}  // namespace
}  // namespace pi
