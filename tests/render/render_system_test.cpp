/*
 * Checks what the render system puts on the canvas by building objects in a fresh Engine, drawing,
 * and reading pixels back. Squares of known colour and size stand at world positions, and the
 * fixture's probe draws anew before it samples a point, so a change made to an object between two
 * probes shows in the second. One world unit spans 192 canvas pixels, the world origin falls on
 * (540, 960), and world y runs up while canvas y runs down. Drawable counts and the renderer's
 * frame index show whether anything was drawn at all.
 */
#include "platform/render/render_system.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/render/sprite_renderer.h"
#include "tests/render/test_util.h"

namespace pi {
namespace {

// A canvas-space drawable like the UI's widgets: fills a rectangle.
class CanvasBox : public DrawableComponent {
public:
    RectF rect;
    Color color;
    // The camera goes unused because rect is already in canvas pixels.
    void Draw(Renderer& r, const Camera&) override { r.FillRect(rect, color); }
};

class RenderSystemTest : public ::testing::Test {
protected:
    RenderSystem& rs() { return engine.System<RenderSystem>(); }
    SpriteRenderer& Square(const char* name, Color c, Vec3 pos, int order = 0) {
        GameObject& g = engine.world().CreateObject(name);
        g.transform().SetLocalPosition(pos);
        auto& sr = g.AddComponent<SpriteRenderer>(test::Solid(c, 96, 96));  // half a unit
        sr.sortingOrder = order;
        return sr;
    }
    // RenderNow must come first: it gives the system a renderer if none was set, and brings the
    // canvas up to date. The pixel position is cut to whole numbers, so world (0, 0.1) lands at y
    // 940.8 and reads row 940.
    Color At(Vec2 world) {
        rs().RenderNow();
        const Vec2 px = Camera::Main().WorldToCanvas(world);
        return rs().renderer()->ReadCanvas().Pixel(int(px.x), int(px.y));
    }
    Engine engine;
};

TEST_F(RenderSystemTest, HigherSortingOrderDrawsOverLower) {
    Square("high", {1, 0, 0, 1}, {0, 0, 0}, 5);
    Square("low", {0, 0, 1, 1}, {0, 0, 0}, 1);  // created later, still underneath
    EXPECT_TRUE(test::Near(At({0, 0}), {1, 0, 0, 1}));
}

TEST_F(RenderSystemTest, EqualOrderDrawsInCreationOrder) {
    // Both squares keep order 0 and cover the same pixels, so the colour seen tells which was
    // drawn last.
    Square("first", {1, 0, 0, 1}, {0, 0, 0});
    Square("second", {0, 1, 0, 1}, {0, 0, 0});
    EXPECT_TRUE(test::Near(At({0, 0}), {0, 1, 0, 1}));
}

TEST_F(RenderSystemTest, LayersComeBeforeOrder) {
    auto& world = Square("world", {1, 0, 0, 1}, {0, 0, 0}, 1000);
    // The orders run against the layers on purpose: 2000 for the background, 1000 for the world,
    // -100 for the canvas. Sorting by order alone would put the green box at the bottom.
    auto& bg = Square("background", {0, 0, 1, 1}, {1, 0, 0}, 2000);
    bg.renderLayer = RenderLayer::Background;
    GameObject& ui = engine.world().CreateObject("ui");
    auto& box = ui.AddComponent<CanvasBox>();
    box.renderLayer = RenderLayer::Canvas;
    box.sortingOrder = -100;
    box.rect = {540, 960, 10, 10};  // the canvas centre, over the world sprite
    box.color = {0, 1, 0, 1};
    // This point is pixel (543, 963), inside the 10 pixel box. The next, at x 578, is past the box
    // but still on the red square, which ends at 588.
    EXPECT_TRUE(test::Near(At({0.02f, -0.02f}), {0, 1, 0, 1}));
    EXPECT_TRUE(test::Near(At({0.2f, 0}), {1, 0, 0, 1}));
    EXPECT_TRUE(test::Near(At({1, 0}), {0, 0, 1, 1}));
    (void)world;
}

TEST_F(RenderSystemTest, SpritesSitOnTheirWorldPosition) {
    Square("s", {1, 1, 0, 1}, {-2, 3, 0});
    EXPECT_TRUE(test::Near(At({-2, 3}), {1, 1, 0, 1}));
    // The square reaches 0.25 units from its centre: 0.2 away is inside, 0.3 away is outside.
    EXPECT_TRUE(test::Near(At({-2.2f, 3.2f}), {1, 1, 0, 1}));
    EXPECT_FALSE(test::Near(At({-2.3f, 3}), {1, 1, 0, 1})) << "a 96 px square is half a unit wide";
}

TEST_F(RenderSystemTest, ScaleAnimationOffsetAndRotationApply) {
    SpriteRenderer& sr = Square("s", {1, 1, 0, 1}, {0, 0, 0});
    sr.transform().SetLocalScale({2, 2, 1});
    // Scale 2 makes the square 192 pixels wide, reaching 0.5 units each way, so 0.45 is now
    // covered.
    EXPECT_TRUE(test::Near(At({0.45f, 0}), {1, 1, 0, 1}));
    // The offset moves the drawn square to 0.5..1.5 in x, which uncovers the origin.
    sr.transform().animOffset = {1, 0, 0};
    EXPECT_TRUE(test::Near(At({1.45f, 0}), {1, 1, 0, 1}));
    EXPECT_FALSE(test::Near(At({0, 0}), {1, 1, 0, 1}));
    sr.transform().animOffset = {};
    // The animation scale multiplies the local one: 2 x 0.5 = 1, so the width is 96 pixels again.
    sr.transform().animScale = {0.5f, 0.5f, 1};
    EXPECT_FALSE(test::Near(At({0.45f, 0}), {1, 1, 0, 1}));
    const RectF box = sr.CanvasRect(Camera::Main());
    EXPECT_FLOAT_EQ(box.w, 96);
}

TEST_F(RenderSystemTest, ChildrenFollowTheirParentsAnimation) {
    GameObject& parent = engine.world().CreateObject("parent");
    parent.transform().SetLocalPosition({1, 1, 0});
    GameObject& child = engine.world().CreateObject("child", &parent);
    child.transform().SetLocalPosition({0.5f, 0, 0});
    auto& sr = child.AddComponent<SpriteRenderer>(test::Solid({0, 1, 1, 1}, 40, 40));
    // Only the parent is animated. The child's pose adds up to x 1 + 0.5 and y 1 + 0 - 2, which
    // gives (1.5, -1).
    parent.transform().animOffset = {0, -2, 0};
    const VisualPose pose = VisualPoseOf(child.transform());
    EXPECT_FLOAT_EQ(pose.position.x, 1.5f);
    EXPECT_FLOAT_EQ(pose.position.y, -1.0f);
    EXPECT_TRUE(test::Near(At({1.5f, -1}), {0, 1, 1, 1}));
    (void)sr;
}

TEST_F(RenderSystemTest, HiddenInactiveAndDestroyedDrawNothing) {
    SpriteRenderer& top = Square("top", {1, 0, 0, 1}, {0, 0, 0}, 2);
    Square("under", {0, 0, 1, 1}, {0, 0, 0}, 1);
    top.visible = false;
    EXPECT_TRUE(test::Near(At({0, 0}), {0, 0, 1, 1}));
    top.visible = true;
    top.gameObject().SetActive(false);
    EXPECT_TRUE(test::Near(At({0, 0}), {0, 0, 1, 1}));
    // An inactive object's sprite is left out of the drawn count, so only the lower square
    // remains.
    EXPECT_EQ(rs().lastDrawnCount(), 1);
    top.gameObject().SetActive(true);
    EXPECT_EQ(rs().drawableCount(), 2u);
    Destroy(top.gameObject());
    // A frame runs after Destroy so that the removal is complete before the drawables are counted.
    engine.Frame(1.0 / 60);
    EXPECT_EQ(rs().drawableCount(), 1u);
    EXPECT_TRUE(test::Near(At({0, 0}), {0, 0, 1, 1}));
}

TEST_F(RenderSystemTest, FlipXMirrorsAndTintMultiplies) {
    Image img(2, 1);
    img.at(0, 0) = 0xFFFF0000u;
    img.at(1, 0) = 0xFF0000FFu;
    GameObject& g = engine.world().CreateObject("lr");
    // Two pixels at 2 per unit make the picture 192 canvas pixels wide; x -0.25 is then the middle
    // of its left half, away from the blend between the colours.
    auto& sr = g.AddComponent<SpriteRenderer>(Sprite::FromImage(std::move(img), "lr", 2.0f));  // one unit wide
    EXPECT_GT(At({-0.25f, 0}).r, 0.9f);
    sr.flipX = true;
    EXPECT_GT(At({-0.25f, 0}).b, 0.9f);
    sr.color = {0.5f, 0.5f, 0.5f, 1};
    EXPECT_NEAR(At({-0.25f, 0}).b, 0.5f, 0.03f);
}

TEST_F(RenderSystemTest, BackgroundTintOfTheGameDrawsOpaque) {
    GameObject& g = engine.world().CreateObject("bg");
    g.transform().SetLocalScale({4, 4, 4});
    // At 768 pixels per unit the picture is 1.40625 x 2.5 units; scale 4 brings it to 5.625 x 10,
    // exactly the 1080 x 1920 canvas.
    auto& sr = g.AddComponent<SpriteRenderer>(test::Solid({0.2f, 0.4f, 0.6f, 1}, 1080, 1920, 768));
    sr.renderLayer = RenderLayer::Background;
    // Channels above one draw as one, so this tint leaves the picture's colours alone and its
    // alpha full.
    sr.color = {255, 255, 255, 125};
    // Red behind the background would show through any gap or transparency.
    rs().clearColor = {1, 0, 0, 1};
    EXPECT_TRUE(test::Near(At({0, 0}), {0.2f, 0.4f, 0.6f, 1}));
    EXPECT_TRUE(test::Near(At({-2.8f, 4.98f}), {0.2f, 0.4f, 0.6f, 1})) << "covers the whole screen";
    EXPECT_TRUE(test::Near(At({2.8f, -4.98f}), {0.2f, 0.4f, 0.6f, 1}));
}

TEST_F(RenderSystemTest, HeadlessFramesDrawNothingUntilAsked) {
    Square("s", {1, 0, 0, 1}, {0, 0, 0});
    // One explicit draw makes sure there is a renderer whose frame index can be compared.
    rs().RenderNow();
    Renderer* r = rs().renderer();
    ASSERT_NE(r, nullptr);
    const std::uint64_t before = r->frameIndex();
    engine.RunFrames(5, 1.0 / 60);
    EXPECT_EQ(r->frameIndex(), before) << "an offscreen renderer draws only for screenshots";
    rs().renderEveryFrame = true;
    engine.RunFrames(3, 1.0 / 60);
    EXPECT_EQ(r->frameIndex(), before + 3);
}

TEST_F(RenderSystemTest, ScreenshotWorksWithoutAnyRendererSetUp) {
    Square("s", {0, 1, 0, 1}, {0, 0, 0});
    const std::string path = ::testing::TempDir() + "render_system_shot.png";
    // Nothing has drawn yet, so saving has to obtain a renderer and render the scene itself.
    ASSERT_TRUE(rs().SaveScreenshot(path));
    EXPECT_TRUE(test::Near(rs().renderer()->ReadCanvas().Pixel(540, 960), {0, 1, 0, 1}));
    std::remove(path.c_str());
}

TEST_F(RenderSystemTest, AnExternalRendererIsUsedAndNotOwned) {
    auto mine = Renderer::CreateOffscreen();
    rs().SetRenderer(mine.get());
    Square("s", {0, 1, 0, 1}, {0, 0, 0});
    rs().RenderNow();
    EXPECT_TRUE(test::Near(mine->ReadCanvas().Pixel(540, 960), {0, 1, 0, 1}));
    // The engine belongs to the fixture and outlives this local renderer, so the pointer is
    // cleared before the renderer is destroyed.
    rs().SetRenderer(nullptr);
}

// A play field's clip keeps world sprites inside it, and only them; gone with its object.
TEST_F(RenderSystemTest, AWorldClipAreaKeepsWorldSpritesWithinItWhileItLives) {
    Square("background", {0, 0, 1, 1}, {0, 0, 0}).renderLayer = RenderLayer::Background;
    Square("poop", {1, 0, 0, 1}, {0, 0, 0});  // 96 px around the canvas centre (540, 960)
    GameObject& ui = engine.world().CreateObject("bar");
    auto& bar = ui.AddComponent<CanvasBox>();
    bar.renderLayer = RenderLayer::Canvas;
    // The bar ends at row 940, just short of the row probed at world y 0.1, so its green cannot
    // tint that reading.
    bar.rect = {0, 0, 1080, 940};
    bar.color = {0, 1, 0, 0.5f};
    GameObject& field = engine.world().CreateObject("PlayField");
    field.AddComponent<WorldClipArea>().rect = {0, 960, 1080, 960};  // the lower half
    ASSERT_TRUE(rs().WorldClip().has_value());
    EXPECT_TRUE(test::Near(At({0, -0.1f}), {1, 0, 0, 1})) << "inside the field";
    EXPECT_TRUE(test::Near(At({0, 0.1f}), {0, 0, 1, 1})) << "clipped: the background shows";
    // World y 0.3 is row 902: above the clip area, inside the bar and beyond both squares, which
    // end at 0.25.
    EXPECT_GT(At({0, 0.3f}).g, 0.4f) << "canvas widgets are not clipped";
    engine.world().Destroy(field);
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(rs().WorldClip().has_value());
    EXPECT_TRUE(test::Near(At({0, 0.1f}), {1, 0, 0, 1}));
}

// A grown sprite is drawn from its larger picture, at the same place and size.
TEST_F(RenderSystemTest, AGrownSpriteDrawsItsLargePictureOverTheSameRectangle) {
    SpriteRenderer& sr = Square("poop", {1, 0, 0, 1}, {0, 0, 0});
    Sprite large = test::Solid({0, 1, 0, 1}, 384, 384);  // four times the pixels...
    large.pixelsPerUnit *= 4;                            // ...over the same half unit
    sr.largeSprite = large;
    sr.largeFromScale = 1.5f;
    const struct {
        float scale;
        Color seen;
    } cases[] = {{1.0f, {1, 0, 0, 1}}, {1.4f, {1, 0, 0, 1}}, {1.5f, {0, 1, 0, 1}}, {3.0f, {0, 1, 0, 1}}};
    // The switch includes the threshold itself: 1.4 still shows the red picture, 1.5 the green.
    // The width follows the scale alone, for example 96 x 3 = 288, whichever picture is used.
    for (const auto& c : cases) {
        sr.transform().SetLocalScale({c.scale, c.scale, 1});
        const RectF drawn = sr.CanvasRect(Camera::Main());
        EXPECT_FLOAT_EQ(drawn.w, 96 * c.scale) << c.scale;
        EXPECT_TRUE(test::Near(At({0, 0}), c.seen)) << c.scale;
        // The edge lies at 0.25 x scale, so 0.3 x scale stays just outside at each size.
        EXPECT_FALSE(test::Near(At({0.3f * c.scale, 0}), c.seen)) << "nothing drawn past the rectangle at " << c.scale;
    }
}

}  // namespace
}  // namespace pi
