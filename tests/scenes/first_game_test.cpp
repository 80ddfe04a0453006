// A new player's help in the game scene: the first game's hints during the ready
// sequence (and never again), and item buttons that name themselves on a long press.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/prefs.h"
#include "core/progress_keys.h"
#include "game/game_manager_ctrl.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/widgets.h"
#include "scenes/scene_registry.h"

namespace pi {
namespace {

constexpr double kFrame = 1.0 / 60;

class FirstGameTest : public ::testing::Test {
protected:
    FirstGameTest() {
        SetPrefs(&store);
        Log::SetEcho(false);
    }
    ~FirstGameTest() override {
        SetPrefs(nullptr);
        Log::SetEcho(true);
    }
    static void OpenGame(Engine& engine) {
        ConfigureRuntime(engine, SceneHooks{.headless = true, .mute = true});
        RegisterScenes(engine.scenes());
        engine.LoadSceneNow("GameScene");
    }
    // Which of the three hints shows now (-1 for none); fails when more than one shows.
    static int HintShown(Engine& engine) {
        int shown = -1;
        for (int i = 0; i < 3; ++i) {
            GameObject* g = engine.world().FindByName("go_Hint[" + std::to_string(i) + "]");
            EXPECT_NE(g, nullptr) << i;
            if (!g || !g->activeInHierarchy()) continue;
            EXPECT_EQ(shown, -1) << "two hints at once";
            shown = i;
        }
        return shown;
    }
    KeyValueStore store;
};

TEST_F(FirstGameTest, TheHintsTakeTurnsDuringReadyOnTheFirstGameOnly) {
    {
        Engine engine;
        OpenGame(engine);
        const struct {
            double at;  // seconds since the scene opened
            int hint;
        } timeline[] = {{0.5, 0}, {1.7, 0}, {2.3, 1}, {4.1, 2}, {5.3, 2}, {6.3, -1}, {9.0, -1}};
        double now = 0;
        for (const auto& t : timeline) {
            engine.RunFor(t.at - now, kFrame);
            now = t.at;
            EXPECT_EQ(HintShown(engine), t.hint) << "at " << t.at << " s";
        }
        EXPECT_EQ(GameManagerCtrl::Instance().m_GameState, GAMESTATE::START);
        EXPECT_TRUE(store.HasKey(keys::FIRST_GAME_HINTS));
    }
    Engine engine;  // the second game
    OpenGame(engine);
    for (double at : {0.1, 1.0, 2.5, 4.5}) {
        engine.RunFor(at - engine.time().time, kFrame);
        EXPECT_EQ(HintShown(engine), -1) << "second game, at " << at << " s";
    }
}

// A long press names the item and uses nothing; a tap still uses it.
TEST_F(FirstGameTest, ALongPressOnAnItemNamesItAndATapUsesIt) {
    store.SetInt(keys::FIRST_GAME_HINTS, 1);
    store.SetInt(keys::UMBERLLA_COUNT, 2);
    Engine engine;
    OpenGame(engine);
    engine.RunFor(6.5, kFrame);  // START
    Input& input = engine.System<Input>();
    GameObject& button = *engine.world().FindByName("btn_unberlla");
    const Vec2 at = button.GetComponent<Button>()->rect().Centre();
    const auto count = [&] { return engine.world().FindByName("btn_unberlla/count")->GetComponent<Text>()->text(); };
    const auto message = [&] { return engine.world().FindByName("MessageBox/Text")->GetComponent<Text>()->text(); };

    input.Pointer({PointerEvent::Kind::Down, 1, at});
    engine.RunFor(0.7, kFrame);
    input.Pointer({PointerEvent::Kind::Up, 1, at});
    engine.Frame(kFrame);
    EXPECT_EQ(message(), "똥우산\r\nUmbrella");
    EXPECT_TRUE(engine.world().FindByName("MessageBox")->activeInHierarchy());
    EXPECT_EQ(count(), "2");
    EXPECT_FALSE(GameManagerCtrl::Instance().b_Have_Umberlla_Item);

    input.Pointer({PointerEvent::Kind::Down, 1, at});
    engine.Frame(kFrame);
    input.Pointer({PointerEvent::Kind::Up, 1, at});
    engine.Frame(kFrame);
    EXPECT_EQ(count(), "1");
    EXPECT_TRUE(GameManagerCtrl::Instance().b_Have_Umberlla_Item);
}

}  // namespace
}  // namespace pi
