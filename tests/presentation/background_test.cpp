/*
 * Checks how a background index is turned into a picture, tint and scale on the SpriteRenderer of
 * the same object. The fixture captures the log around each test, so the tests can tell an index
 * that is quietly accepted from one that is reported.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/image.h"
#include "platform/render/sprite_renderer.h"
#include "presentation/background_ctrl.h"

namespace pi {
namespace {

Sprite Picture(const std::string& name, int width) { return Sprite::FromImage(Image(width, 4), name); }

class BackgroundTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::BeginCapture();
        GameObject& g = engine.world().CreateObject("Background");
        renderer = &g.AddComponent<SpriteRenderer>();
        background = &g.AddComponent<BackgroundCtrl>();
        background->sp_Bg_Images = {Picture("stage1", 10), Picture("stage2", 20), Picture("stage3", 30)};
    }
    void TearDown() override { Log::EndCapture(); }

    Engine engine;
    SpriteRenderer* renderer = nullptr;
    BackgroundCtrl* background = nullptr;
};

TEST_F(BackgroundTest, ShowsThePictureOfTheIndexNegativeOnesShowTheFirst) {
    const struct {
        int index;
        const char* shown;
    } cases[] = {{0, "stage1"}, {2, "stage3"}, {-1, "stage1"}, {-40, "stage1"}, {1, "stage2"}};
    for (const auto& c : cases) {
        background->SetBackGroundImage(c.index);
        EXPECT_EQ(renderer->sprite.name, c.shown) << "index " << c.index;
    }
    // Negative indexes fall back to the first picture without a log line, unlike those past the
    // end.
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(BackgroundTest, TintAndScaleAreSetOnTheEngineColourScale) {
    background->SetBackGroundImage(1);
    EXPECT_EQ(renderer->color, (Color{255, 255, 255, 125}));
    EXPECT_EQ(background->transform().localScale(), (Vec3{4, 4, 4}));
}

TEST_F(BackgroundTest, AnIndexPastTheEndShowsTheLastPictureAndLogsIt) {
    // Three pictures make 0 to 2 valid, so 3 is the first index past the end.
    background->SetBackGroundImage(3);
    EXPECT_EQ(renderer->sprite.name, "stage3");
    EXPECT_EQ(Log::Captured().size(), 1u);
    background->sp_Bg_Images.clear();
    // The empty list adds one more line to the log, taking the count from 1 to 2.
    background->SetBackGroundImage(8);  // nothing to show at all: still no crash
    EXPECT_EQ(Log::Captured().size(), 2u);
}

}  // namespace
}  // namespace pi
