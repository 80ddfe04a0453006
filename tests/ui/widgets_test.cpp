/*
 * Drives buttons, joystick, dialog and text through a real Engine: the tests post pointer and key
 * events to its Input system, step frames and then read counters, rectangles or widget state.
 * Pointer events are followed by a frame before their effect is checked, whereas key state is read
 * back at once. The text tests add an offscreen renderer and count text cache misses to show what
 * was baked ahead of drawing. GoogleTest builds a fresh fixture for each test, so objects and
 * input state do not carry over between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/widgets.h"

namespace pi {
namespace {

class WidgetsTest : public ::testing::Test {
protected:
    // Builds a button whose centre is relative to `parent` when one is given. The callback keeps
    // the `clicks` pointer, so the counter must outlive every tap on the button.
    Button& MakeButton(const std::string& name, Vec2 centre, Vec2 size, int* clicks, GameObject* parent = nullptr) {
        GameObject& g = engine.world().CreateObject(name, parent);
        g.transform().SetLocalPosition({centre.x, centre.y, 0});
        Button& b = g.AddComponent<Button>();
        b.size = size;
        b.onClick = [clicks] { ++*clicks; };
        return b;
    }
    // Press and release each get their own frame, so the widgets see them one after the other. The
    // hold is thus a single frame, far too short for a long press.
    void Tap(Vec2 down, Vec2 up) {
        input().Pointer({PointerEvent::Kind::Down, 1, down});
        engine.Frame(1.0 / 60);
        input().Pointer({PointerEvent::Kind::Up, 1, up});
        engine.Frame(1.0 / 60);
    }
    Input& input() { return engine.System<Input>(); }
    Engine engine;
};

// The button spans x 440 to 640 and y 910 to 1010, so (560, 970) is inside and (900, 960) is
// outside.
TEST_F(WidgetsTest, AButtonClicksOnReleaseInsideOnlyWhileInteractableAndShown) {
    int clicks = 0;
    Button& b = MakeButton("ClickStartGame", {540, 960}, {200, 100}, &clicks);
    const struct {
        Vec2 down, up;
        bool interactable, shown;
        int clicks;
    } cases[] = {
        {{540, 960}, {560, 970}, true, true, 1},   // press and release inside
        {{540, 960}, {900, 960}, true, true, 0},   // dragged off before release
        {{900, 960}, {540, 960}, true, true, 0},   // pressed elsewhere
        {{540, 960}, {540, 960}, false, true, 0},  // greyed out
        {{540, 960}, {540, 960}, true, false, 0},  // hidden
    };
    for (const auto& c : cases) {
        // One button and one counter serve every row, so the count starts again here.
        clicks = 0;
        b.interactable = c.interactable;
        b.gameObject().SetActive(c.shown);
        Tap(c.down, c.up);
        EXPECT_EQ(clicks, c.clicks) << c.down.x << "->" << c.up.x << " interactable " << c.interactable;
    }
    // The last row left the object hidden, so both flags are put back before Click() is called
    // directly. Its result tells whether the button accepted the click.
    b.interactable = true;
    b.gameObject().SetActive(true);
    EXPECT_TRUE(b.Click());
    b.interactable = false;
    EXPECT_FALSE(b.Click());
}

// The lower button spans x 340 to 740 and the upper one 440 to 640: a tap at 540 hits both, and
// one at 700 hits the lower alone.
TEST_F(WidgetsTest, TheTopmostWidgetTakesThePressAndOverlaysBlockWhatIsUnder) {
    int under = 0, over = 0;
    MakeButton("under", {540, 960}, {400, 400}, &under);
    Button& top = MakeButton("over", {540, 960}, {200, 200}, &over);
    top.sortingOrder = 5;
    Tap({540, 960}, {540, 960});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    Tap({700, 960}, {700, 960});  // outside the top one, inside the lower one
    EXPECT_EQ(under, 1);
    // The backdrop covers x 0 to 1080 and y 0 to 1920, hence both tap points. Both counters
    // staying at 1 shows that it swallows presses even over the button with sorting order 5.
    GameObject& backdrop = engine.world().CreateObject("dialog_backdrop");
    backdrop.transform().SetLocalPosition({540, 960, 0});
    UiImage& shade = backdrop.AddComponent<UiImage>();
    shade.size = {1080, 1920};
    shade.blocksInput = true;
    shade.renderLayer = RenderLayer::Overlay;
    Tap({700, 960}, {700, 960});
    Tap({540, 960}, {540, 960});
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 1);
}

// The child's centre is (500 + 100, 1000 - 50) = (600, 950), which puts its corner at (550, 900).
// At twice the size the offset doubles too: the centre moves to (700, 900), the size to 200, the
// corner to (600, 800).
TEST_F(WidgetsTest, ChildrenFollowTheirParentAndItsAnimation) {
    int clicks = 0;
    GameObject& panel = engine.world().CreateObject("panel");
    panel.transform().SetLocalPosition({500, 1000, 0});
    Button& b = MakeButton("child", {100, -50}, {100, 100}, &clicks, &panel);
    EXPECT_EQ(b.rect(), (RectF{550, 900, 100, 100}));
    panel.transform().animScale = {2, 2, 1};  // a pop-in at twice the size
    EXPECT_EQ(b.rect(), (RectF{600, 800, 200, 200}));
}

TEST_F(WidgetsTest, TheJoystickFollowsADragAndKeysAndReturnsToRest) {
    GameObject& g = engine.world().CreateObject("btn_Joystick");
    g.transform().SetLocalPosition({200, 1700, 0});
    Joystick& stick = g.AddComponent<Joystick>();
    stick.size = {300, 300};
    EXPECT_EQ(stick.Horizontal(), 0.0f);
    // A press at the exact centre is no deflection, so the stick still reads 0.
    input().Pointer({PointerEvent::Kind::Down, 7, {200, 1700}});
    engine.Frame(1.0 / 60);
    EXPECT_EQ(stick.Horizontal(), 0.0f);
    input().Pointer({PointerEvent::Kind::Move, 7, {200 + 105 * 0.5f, 1700}});  // half way to the rim
    engine.Frame(1.0 / 60);
    EXPECT_NEAR(stick.Horizontal(), 0.5f, 1e-4f);
    // The pointer is 600 left of the centre with the rim at 105, so the raw ratio of about -5.7 is
    // clamped to -1. The drag also goes on well outside the stick's own box.
    input().Pointer({PointerEvent::Kind::Move, 7, {-400, 1700}});  // far past the rim
    engine.Frame(1.0 / 60);
    EXPECT_EQ(stick.Horizontal(), -1.0f);
    input().Pointer({PointerEvent::Kind::Up, 7, {-400, 1700}});
    engine.Frame(1.0 / 60);
    EXPECT_EQ(stick.Horizontal(), 0.0f);
    // No frame is stepped from here on: the stick reads keys, gamepad and script at the moment it
    // is asked.
    input().KeyDown("right");
    EXPECT_EQ(stick.Horizontal(), 1.0f);
    input().KeyDown("a");
    EXPECT_EQ(stick.Horizontal(), 0.0f);  // both ways at once cancel
    input().KeyUp("right");
    EXPECT_EQ(stick.Horizontal(), -1.0f);
    input().KeyUp("a");
    // Both keys are up by now, so the reading comes from the gamepad alone.
    input().gamepadX = 0.4f;
    EXPECT_FLOAT_EQ(stick.Horizontal(), 0.4f);
    input().scriptedJoystick = -0.25f;  // a script or the autoplayer wins over the rest
    // gamepadX is still 0.4, so -0.25 shows that the script replaces the other inputs; a sum would
    // give 0.15.
    EXPECT_FLOAT_EQ(stick.Horizontal(), -0.25f);
}

TEST_F(WidgetsTest, ADialogTellsItsListenersAndHidesAfterItsClosingAnimation) {
    GameObject& g = engine.world().CreateObject("ctrl_Dialog");
    DialogWindow& dialog = g.AddComponent<DialogWindow>();
    std::vector<std::string> heard;
    dialog.showListeners.push_back([&] { heard.push_back("show"); });
    dialog.closeListeners.push_back([&] { heard.push_back("close"); });
    // The dialog starts out hidden, so Show() has to bring it up from an inactive object.
    g.SetActive(false);
    dialog.Show();
    EXPECT_TRUE(dialog.isShown());
    engine.RunFor(0.5);
    dialog.Show();  // shown again while up (a held back key): told, not restarted
    // Read before another frame runs: a restarted opening animation would not yet be back at full
    // scale.
    EXPECT_EQ(g.transform().animScale.x, 1.0f);
    dialog.Close();
    // Closing and shown are both true during the closing animation, so code that needs a dialog
    // fully up must check both.
    EXPECT_TRUE(dialog.isClosing());
    EXPECT_TRUE(dialog.isShown());  // still animating out
    engine.RunFor(0.5);
    EXPECT_FALSE(dialog.isShown());
    EXPECT_EQ(heard, (std::vector<std::string>{"show", "show", "close"}));
}

// A text prepared with its scene and then shown as the game shows it: what it draws is
// already baked, so the frames that show it bake nothing.
class PreparedTextTest : public WidgetsTest {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so the tests may use `renderer`
    // and `text` without checking them. The caption is a child of the banner, so scaling the
    // banner scales the text.
    void SetUp() override {
        renderer = Renderer::CreateOffscreen();
        ASSERT_TRUE(renderer);
        GameObject& banner = engine.world().CreateObject("go_Ready");
        banner.transform().SetLocalPosition({540, 880, 0});
        text = &engine.world().CreateObject("caption", &banner).AddComponent<Text>("준비!\r\nREADY!");
        text->size = {900, 300};
        text->style.size = 84;
        text->style.outline = 5;
    }
    // The cache's miss counter keeps running, so the difference around one complete frame gives
    // the bakes that this draw caused.
    std::uint64_t MissesDrawing() {
        const std::uint64_t before = renderer->textCache().misses();
        renderer->BeginFrame();
        text->Draw(*renderer, Camera::Main());
        renderer->EndFrame();
        return renderer->textCache().misses() - before;
    }
    std::unique_ptr<Renderer> renderer;
    // Points at a component made in the engine's world; the fixture does not own it.
    Text* text = nullptr;
};

TEST_F(PreparedTextTest, ABannerScaledUpFromSmallDrawsEverySizeFromTheScenesBaking) {
    text->bakeEverySize = true;
    text->Prepare(renderer.get());
    // The baked text must still be in the cache after 300 frames in which nothing draws it.
    for (int frame = 0; frame < 300; ++frame) renderer->textCache().EndFrame();  // the game before it
    Transform& banner = text->gameObject().transform().parent()->transform();
    std::uint64_t misses = 0;
    // Records a size only when it differs from the one before, so a size met on the way up and
    // again on the way down counts twice.
    std::vector<int> sizes;
    // Scaled from a third of its size past its own and back, as the banner pops in.
    for (int frame = 0; frame < 400; ++frame) {
        // Frames 0 to 89 grow from 0.3 to 1.19, frames 90 to 104 shrink from 1.2 to about 1.01,
        // and the rest stay at 1.
        const float scale = frame < 90 ? 0.3f + frame * 0.01f : frame < 105 ? 1.2f - (frame - 90) * 0.0133f : 1.0f;
        banner.SetLocalScale({scale, scale, 1});
        misses += MissesDrawing();
        if (sizes.empty() || sizes.back() != text->DrawnStyle().size) sizes.push_back(text->DrawnStyle().size);
    }
    // Without this check, zero misses would prove little, since an animation stuck at one size
    // would pass as well.
    EXPECT_GE(sizes.size(), 8u) << "the animation shows many sizes";
    EXPECT_EQ(sizes.back(), 84);
    EXPECT_EQ(misses, 0u);
}

TEST_F(PreparedTextTest, AMessagesLaterTextsAreBakedWithTheScene) {
    // The list has to be filled before Prepare(), which bakes the texts it finds there.
    text->laterTexts = {"나와라! 황금 똥\r\nCome on, a golden poop", "커져라! 자이언트 똥\r\nGet bigger! Giant poop!"};
    text->Prepare(renderer.get());
    for (int frame = 0; frame < 300; ++frame) renderer->textCache().EndFrame();
    for (const std::string& later : text->laterTexts) {
        text->SetText(later);
        EXPECT_EQ(MissesDrawing(), 0u) << later;
    }
    // The counterpart to the loop above: one miss proves that the counter does notice an
    // unprepared text.
    text->SetText("행진하라! 까 똥들이여");
    EXPECT_EQ(MissesDrawing(), 1u) << "a text it was not told of is baked when it shows";
}

TEST_F(PreparedTextTest, ATextTooWideForItsBoxStillBreaksIntoLines) {
    text->SetText("Come on, a golden poop");
    text->size = {300, 300};
    // The same drawn style with wrapping switched off measures the text as one line. Bounds more
    // than 1.5 times that height therefore mean at least a second line.
    TextStyle whole = text->DrawnStyle();
    whole.wrapWidth = 0;
    EXPECT_GT(text->DrawnStyle().wrapWidth, 0);
    EXPECT_GT(text->DrawnBounds().h, MeasureText(text->text(), whole).y * 1.5f);
}

// The held state lasts until KeyUp, while the down and up edges are gone after the next frame.
TEST(InputTest, EdgesLastOneFrameAndTheBackKeyIsAndroidOnly) {
    Engine engine;
    Input& in = engine.System<Input>();
    in.KeyDown("space");
    EXPECT_TRUE(in.GetKey("space"));
    EXPECT_TRUE(in.GetKeyDown("space"));
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(in.GetKey("space"));
    EXPECT_FALSE(in.GetKeyDown("space"));
    in.KeyUp("space");
    EXPECT_TRUE(in.GetKeyUp("space"));
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(in.GetKeyUp("space"));
    in.KeyDown("escape");
    EXPECT_FALSE(in.IsBackKeyDown());  // a desktop has no back key
    // Escape is still held from before, so the answer changes with the platform alone and is
    // worked out on each call.
    in.platform = Platform::Android;
    EXPECT_TRUE(in.IsBackKeyDown());
    in.KeyUp("escape");
    in.KeyDown("back");
    EXPECT_TRUE(in.IsBackKeyDown());
}

// A held button runs its long press once and that press clicks nothing; a short press clicks.
TEST_F(WidgetsTest, AHeldButtonRunsItsLongPressInsteadOfItsClick) {
    int clicks = 0, longPresses = 0;
    Button& b = MakeButton("btn_wind", {540, 960}, {200, 100}, &clicks);
    b.onLongPress = [&] { ++longPresses; };
    // Half a second is 30 frames: 20 frames (0.33 s) still click, 40 (0.67 s) run the long press.
    // The 120 frame row checks that a longer hold does not run it again.
    const struct {
        int heldFrames;  // at 60 frames a second; the long press takes 0.5 s
        int clicks, longPresses;
    } cases[] = {{1, 1, 0}, {20, 1, 0}, {40, 0, 1}, {120, 0, 1}};
    for (const auto& c : cases) {
        clicks = longPresses = 0;
        // Tap() is not used here because its hold is fixed at one frame.
        input().Pointer({PointerEvent::Kind::Down, 1, {540, 960}});
        for (int i = 0; i < c.heldFrames; ++i) engine.Frame(1.0 / 60);
        input().Pointer({PointerEvent::Kind::Up, 1, {540, 960}});
        engine.Frame(1.0 / 60);
        EXPECT_EQ(clicks, c.clicks) << c.heldFrames << " frames";
        EXPECT_EQ(longPresses, c.longPresses) << c.heldFrames << " frames";
    }
    // Without a long press a held button still clicks on release.
    b.onLongPress = nullptr;
    clicks = 0;
    input().Pointer({PointerEvent::Kind::Down, 1, {540, 960}});
    // The same two second hold gave no click in the table above, when a long press was set.
    for (int i = 0; i < 120; ++i) engine.Frame(1.0 / 60);
    input().Pointer({PointerEvent::Kind::Up, 1, {540, 960}});
    engine.Frame(1.0 / 60);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace pi
