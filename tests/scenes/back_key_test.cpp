// The phone's back key closes the panel on top before it does what the screen under it
// does with it: on the menu the settings panel closes and only the next press asks to
// quit; in a game the settings panel (opened from the pause) closes, then the pause
// itself resumes. A press closes one panel however many frames it is held.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/prefs.h"
#include "game/game_pause_ctrl.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/widgets.h"
#include "scenes/scene_registry.h"
#include "screens/start_game_manage_ctrl.h"

namespace pi {
namespace {

class BackKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetPrefs(&store);
        ConfigureRuntime(engine, SceneHooks{.headless = true, .mute = true});
        RegisterScenes(engine.scenes());
        input.platform = Platform::Android;
    }
    void TearDown() override { SetPrefs(nullptr); }

    bool Tap(const char* name) {
        GameObject* g = engine.world().FindByName(name);
        return g && g->GetComponent<Button>()->Click();
    }
    bool Shown(const char* name) {
        GameObject* g = engine.world().FindByName(name);
        return g && g->activeInHierarchy();
    }
    // A press of the back key held for `frames` frames, as a slow gesture does, then let go.
    void Back(int frames = 6) {
        input.KeyDown("back");
        engine.RunFrames(frames, 1.0 / 60);
        input.KeyUp("back");
        engine.RunFrames(2, 1.0 / 60);
    }
    bool QuitAsked() {
        auto* menu = engine.world().FindObjectOfType<StartGame_Manage_Ctrl>();
        return menu && menu->ctrl_Dialog && menu->ctrl_Dialog->isShown();
    }
    bool Resuming() {
        auto* pause = engine.world().FindObjectOfType<GamePauseCtrl>();
        return pause && pause->isCountingDown();
    }

    KeyValueStore store;
    Engine engine;
    Input& input = engine.System<Input>();
};

TEST_F(BackKeyTest, ItClosesThePanelOnTopFirstThenDoesWhatTheScreenDoes) {
    struct Case {
        const char* scene;
        std::vector<const char*> opens;            // buttons tapped, in order
        std::vector<std::function<bool()>> after;  // what shows after each press, top first
    };
    const std::vector<Case> cases = {
        {"StartGame",
         {"btn_Settings"},
         {
             [&] { return !Shown("go_SettingsPanel") && !QuitAsked(); },
             [&] { return QuitAsked(); },
         }},
        {"GameScene",
         {"btn_Pause", "btn_PauseSettings"},
         {
             [&] { return !Shown("go_SettingsPanel") && Shown("go_PausePanel") && engine.paused() && !Resuming(); },
             [&] { return Resuming(); },
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        engine.LoadSceneNow(c.scene);
        engine.RunFrames(420, 1.0 / 60);  // a game is in play by then
        for (const char* button : c.opens) {
            ASSERT_TRUE(Tap(button)) << button;
            engine.Frame(1.0 / 60);  // a game takes a tap's request (the pause) in its next frame
        }
        engine.RunFrames(2, 1.0 / 60);
        ASSERT_TRUE(Shown("go_SettingsPanel"));
        for (std::size_t i = 0; i < c.after.size(); ++i) {
            Back();
            EXPECT_TRUE(c.after[i]()) << "after press " << i + 1;
        }
    }
}

TEST_F(BackKeyTest, OnADesktopTheBackKeyIsNoKeyAndClosesNothing) {
    input.platform = Platform::Desktop;
    engine.LoadSceneNow("StartGame");
    engine.RunFrames(30, 1.0 / 60);
    ASSERT_TRUE(Tap("btn_Settings"));
    Back();
    EXPECT_TRUE(Shown("go_SettingsPanel"));
    EXPECT_FALSE(QuitAsked());
}

TEST_F(BackKeyTest, ATakenBackKeyReadsAsUpUntilLetGo) {
    input.KeyDown("escape");
    EXPECT_TRUE(input.IsBackKeyPressed());
    input.TakeBackKey();
    EXPECT_FALSE(input.IsBackKeyDown());
    EXPECT_FALSE(input.IsBackKeyPressed());
    input.KeyDown("back");  // the other of the two keys, still under the same press
    input.KeyUp("escape");
    EXPECT_FALSE(input.IsBackKeyDown()) << "one of them is still held";
    input.KeyUp("back");
    input.KeyDown("back");
    EXPECT_TRUE(input.IsBackKeyDown()) << "a new press is the screen's again";
}

}  // namespace
}  // namespace pi
