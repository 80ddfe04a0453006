// A new player's help in the game scene: the first game's hints (and never again), item
// buttons that carry their names, say what they do the first time and name themselves
// on a long press.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/prefs.h"
#include "core/progress_keys.h"
#include "game/game_manager_ctrl.h"
#include "game/player_ctrl.h"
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
    // Which of the four hints shows now (-1 for none); fails when more than one shows.
    static int HintShown(Engine& engine) {
        int shown = -1;
        for (int i = 0; i < 4; ++i) {
            GameObject* g = engine.world().FindByName("go_Hint[" + std::to_string(i) + "]");
            EXPECT_NE(g, nullptr) << i;
            if (!g || !g->activeInHierarchy()) continue;
            EXPECT_EQ(shown, -1) << "two hints at once";
            shown = i;
        }
        return shown;
    }
    static std::string HintText(Engine& engine, int i) {
        return engine.world().FindByName("go_Hint[" + std::to_string(i) + "]/text")->GetComponent<Text>()->text();
    }
    KeyValueStore store;
};

// Each hint stays at least four seconds; the move and shoot hints until the player has
// done it, however long that takes; the lives hint says what a poop costs.
TEST_F(FirstGameTest, TheHintsStayUntilReadAndDoneOnTheFirstGameOnly) {
    {
        Engine engine;
        OpenGame(engine);
        Input& input = engine.System<Input>();
        engine.Frame(kFrame);
        GameManagerCtrl::Instance().f_PlayerLifeCount = 1000;  // standing still that long, the game must not end
        const auto at = [&](double t, int hint) {
            engine.RunFor(t - engine.time().time, kFrame);
            EXPECT_EQ(HintShown(engine), hint) << "at " << t << " s";
        };
        at(0.5, 0);
        EXPECT_NE(HintText(engine, 0).find("하트"), std::string::npos);
        EXPECT_NE(HintText(engine, 0).find("A poop costs one of the hearts at the top"), std::string::npos);
        at(3.9, 0);
        at(4.2, 1);
        at(8.5, 1);   // four seconds gone, in play since 6 s: still nobody has moved
        at(15.0, 1);  // however long it takes
        input.scriptedJoystick = 0.6f;
        at(15.2, 2);  // moved: the shoot hint
        input.scriptedJoystick = 0;
        at(21.0, 2);  // not shot yet
        GameManagerCtrl& gm = GameManagerCtrl::Instance();
        ASSERT_TRUE(gm.b_IsShoot_HandCop);
        engine.world().FindObjectOfType<PlayerCtrl>()->ShootHandCop();
        at(21.2, 3);
        at(25.0, 3);
        at(25.4, -1);
        EXPECT_TRUE(store.HasKey(keys::FIRST_GAME_HINTS));
    }
    Engine engine;  // the second game
    OpenGame(engine);
    for (double at : {0.1, 1.0, 2.5, 4.5, 9.0}) {
        engine.RunFor(at - engine.time().time, kFrame);
        EXPECT_EQ(HintShown(engine), -1) << "second game, at " << at << " s";
    }
}

// A hint that asks for what the player already did goes after its four seconds; the
// end of the game takes every hint away.
TEST_F(FirstGameTest, ADoneHintGoesAfterItsTimeAndTheEndTakesTheHintsAway) {
    Engine engine;
    OpenGame(engine);
    engine.System<Input>().scriptedJoystick = -0.4f;  // moving from the first moment of play
    engine.RunFor(8.1, kFrame);
    EXPECT_EQ(HintShown(engine), 2) << "moved at 6 s: the move hint's four seconds ended at 8 s";
    GameManagerCtrl& gm = GameManagerCtrl::Instance();
    gm.f_PlayerLifeCount = 0;
    gm.CheckGameEndState();
    engine.Frame(kFrame);
    EXPECT_EQ(HintShown(engine), -1);
}

// The first game that starts with an item in hand: its button says what it is and what
// it does, once per item and record, after the first game's hints.
TEST_F(FirstGameTest, AnItemsButtonSaysWhatItDoesTheFirstTimeItHoldsOne) {
    store.SetInt(keys::FIRST_GAME_HINTS, 1);
    store.SetInt(keys::UMBERLLA_COUNT, 1);
    store.SetInt(keys::WIND_COUNT, 2);
    const auto callout = [](Engine& engine) -> std::string {
        GameObject* g = engine.world().FindByName("go_ItemIntro");
        if (!g || !g->activeInHierarchy()) return "";
        return engine.world().FindByName("go_ItemIntro/text")->GetComponent<Text>()->text();
    };
    {
        Engine engine;
        OpenGame(engine);
        engine.RunFor(5.5, kFrame);
        EXPECT_EQ(callout(engine), "") << "not before play";
        engine.RunFor(1.0, kFrame);
        EXPECT_EQ(callout(engine), "똥우산: 똥 하나를 막아 줘요\r\nUmbrella: stops one poop");
        engine.RunFor(4.0, kFrame);
        EXPECT_EQ(callout(engine), "똥바람: 바람이 똥을 쓸어가요\r\nWind: blows the poops away");
        engine.RunFor(4.0, kFrame);
        EXPECT_EQ(callout(engine), "");
        EXPECT_EQ(store.GetInt(keys::ITEMS_INTRODUCED), (1 << 2) | (1 << 3));
    }
    store.SetInt(keys::TOILET_COUNT, 1);  // bought since
    Engine engine;
    OpenGame(engine);
    engine.RunFor(6.5, kFrame);
    EXPECT_EQ(callout(engine), "변기: 가운데로 오는 똥을 내려요\r\nToilet: flushes the poops in the middle")
        << "only the item not introduced yet";
    engine.RunFor(4.0, kFrame);
    EXPECT_EQ(callout(engine), "");
}

// Every item button carries its short name in both languages, and the top bar the stage.
TEST_F(FirstGameTest, EveryItemButtonIsLabelledInBothLanguages) {
    store.SetInt(keys::FIRST_GAME_HINTS, 1);
    store.SetInt(keys::POOPOO_GAMELEVEL, 3);
    Engine engine;
    OpenGame(engine);
    engine.Frame(kFrame);
    const std::array<std::pair<const char*, const char*>, 5> labels = {{
        // clang-format off
        {"btn_big_hand", "큰 똥침\r\nBig needle"}, {"btn_music", "똥음악\r\nLullaby"}, {"btn_unberlla", "똥우산\r\nUmbrella"},
        {"btn_wind", "똥바람\r\nWind"}, {"btn_potty", "변기\r\nToilet"},
        // clang-format on
    }};
    for (const auto& [button, label] : labels) {
        GameObject* g = engine.world().FindByName(std::string(button) + "/label");
        ASSERT_NE(g, nullptr) << button;
        EXPECT_TRUE(g->activeInHierarchy()) << button;
        EXPECT_EQ(g->GetComponent<Text>()->text(), label);
        const RectF buttonRect = engine.world().FindByName(button)->GetComponent<Button>()->rect();
        EXPECT_NEAR(g->GetComponent<Text>()->rect().Centre().x, buttonRect.Centre().x, 1)
            << button << ": under its button";
    }
    EXPECT_EQ(engine.world().FindByName("txt_GameLevel")->GetComponent<Text>()->text(), "Game Level : 3");
    EXPECT_EQ(engine.world().FindByName("txt_GameLevelKorean")->GetComponent<Text>()->text(), "3단계");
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
