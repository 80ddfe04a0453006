#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/prefs.h"
#include "core/progress_keys.h"
#include "game/buttocks_manager.h"
#include "game/game_bot.h"
#include "game/game_manager_ctrl.h"
#include "game/game_result_over_ctrl.h"
#include "game/hand_cop_ctrl.h"
#include "items/bouns_manager_item_ctrl.h"
#include "items/item_button_manager_ctrl.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/storage/key_value_store.h"
#include "scenes/game_scene.h"

namespace pi {
namespace {

// Seed for which the autoplayer wins the first stage (it wins most seeds; this one is pinned).
constexpr std::uint64_t kWinningSeed = 7;

class GameSceneTest : public ::testing::Test {
protected:
    GameSceneTest() {
        SetPrefs(&store);
        Log::SetEcho(false);
    }
    ~GameSceneTest() override {
        GameBot::enabled = false;
        Log::SetEcho(true);
        SetPrefs(nullptr);
    }
    KeyValueStore store;
};

TEST_F(GameSceneTest, TheGameSetsItselfUpAndStartsAfterTheReadySequence) {
    store.SetInt(keys::VACCINE_COUNT, 2);
    Engine engine(EngineConfig{.seed = 3});
    RegisterGameScene(engine.scenes());
    engine.LoadSceneNow("GameScene");
    ASSERT_TRUE(GameManagerCtrl::HasInstance());
    GameManagerCtrl& gm = GameManagerCtrl::Instance();
    EXPECT_EQ(gm.m_GameState, GAMESTATE::READY);
    EXPECT_EQ(gm.n_Vaccine_Count, 1);
    EXPECT_NE(engine.world().FindWithTag("Ground"), nullptr);
    EXPECT_NE(engine.world().FindWithTag("Player"), nullptr);
    engine.RunFor(6.05);
    EXPECT_EQ(gm.m_GameState, GAMESTATE::START);
    ButtocksManager* chief = gm.go_ButtocksCtrl.get();
    ASSERT_NE(chief, nullptr);
    EXPECT_NEAR(chief->transform().position().y, chief->go_Fixed_Y_Position, 0.02f);  // glided in during the wait
    engine.RunFor(20.0);
    EXPECT_GT(gm.f_MadePoop_Count, 10);
}

TEST_F(GameSceneTest, EveryJumpOfTheChiefReadsAsAHopWithAPuffAtBothPlaces) {
    store.SetInt(keys::VACCINE_COUNT, 2);
    Engine engine(EngineConfig{.seed = 3});
    RegisterGameScene(engine.scenes());
    engine.LoadSceneNow("GameScene");
    engine.RunFor(7.5);  // the first tick announces the pattern; the jumps start with the next
    ButtocksManager& chief = *GameManagerCtrl::Instance().go_ButtocksCtrl;
    const Vec3 from = chief.transform().position();
    chief.MoveRandomXPosition();
    EXPECT_NE(chief.transform().position().x, from.x) << "the jump itself stays instant";
    engine.Frame(1.0 / 60);
    std::vector<float> puffs;
    for (GameObject* g : engine.world().AllObjects())
        if (g->name == "HopPuff") puffs.push_back(g->transform().position().x);
    ASSERT_EQ(puffs.size(), 2u);
    EXPECT_FLOAT_EQ(puffs[0], from.x);
    EXPECT_FLOAT_EQ(puffs[1], chief.transform().position().x);
    EXPECT_EQ(chief.at_MyAnimator->currentState(), "Hop");
    engine.RunFor(0.4);  // the next tick (and jump) is not due before 8 s
    EXPECT_EQ(chief.at_MyAnimator->currentState(), "Idle");
    for (GameObject* g : engine.world().AllObjects()) EXPECT_NE(g->name, "HopPuff") << "puffs are gone soon";
}

TEST_F(GameSceneTest, TheBotWinsStageOneAndTheRecordHoldsTheWin) {
    store.SetInt(keys::VACCINE_COUNT, 3);
    store.SetInt(keys::POOPOO_GAMELEVEL, 1);
    GameBot::enabled = true;
    Engine engine(EngineConfig{.seed = kWinningSeed});
    RegisterGameScene(engine.scenes());
    engine.LoadSceneNow("GameScene");
    GameManagerCtrl& gm = GameManagerCtrl::Instance();
    while (engine.time().time < 600 && gm.m_GameState != GAMESTATE::END) engine.Frame(1.0 / 60);
    ASSERT_EQ(gm.m_GameResult, GAMERESULT::PLAYERWIN)
        << "lives left " << gm.f_PlayerLifeCount << ", chief " << gm.f_ButtockLife;
    EXPECT_FALSE(store.HasKey(keys::BEST_SCORE));  // nothing saved before the result panel
    engine.RunFor(12.0);                           // the banner, the count-up, then the bot presses Home
    EXPECT_EQ(store.GetInt(keys::POOPOO_GAMELEVEL), 2);
    EXPECT_EQ(store.GetInt(keys::PARTS_COUNT), 1);
    EXPECT_FLOAT_EQ(store.GetFloat(keys::PLAYER_UPGRADE_PERCENT), 15);  // 5 for the first game, 10 for the win
    EXPECT_EQ(store.GetInt(keys::VACCINE_COUNT), 2);
    EXPECT_EQ(store.GetInt(keys::BEST_SCORE), gm.pt_Score_Count);
    EXPECT_GT(gm.pt_Score_Count, 0);
    EXPECT_EQ(store.GetInt(keys::COIN_COUNT), gm.pt_Coin_Count);
}

// The race that used to count a win twice: the bot's needle is in flight when the
// music item starts a show, and it empties the chief's life during the show. The show's
// end 16 s later must leave the game over: one stage, one part, one +10% and one result.
TEST_F(GameSceneTest, AWinDuringAMusicShowCountsOnce) {
    store.SetInt(keys::VACCINE_COUNT, 3);
    store.SetInt(keys::POOPOO_GAMELEVEL, 8);
    store.SetInt(keys::PARTS_COUNT, 7);
    store.SetFloat(keys::PLAYER_UPGRADE_PERCENT, 20);
    store.SetInt(keys::MUSIC_COUNT, 1);
    GameBot::enabled = true;
    Engine engine(EngineConfig{.seed = kWinningSeed});
    RegisterGameScene(engine.scenes());
    engine.LoadSceneNow("GameScene");
    GameManagerCtrl& gm = GameManagerCtrl::Instance();
    auto* items = engine.world().FindObjectOfType<ItemButtonManagerCtrl>();
    auto* generator = engine.world().FindObjectOfType<BounsManagerItem_Ctrl>();
    ASSERT_NE(items, nullptr);
    ASSERT_NE(generator, nullptr);
    engine.world().FindObjectOfType<GameBot>()->b_PressHomeOnResult = false;  // stay and watch
    engine.RunFor(6.1);
    ASSERT_EQ(gm.m_GameState, GAMESTATE::START);
    gm.f_ButtockLife = 1;  // the next hit ends the game

    auto needleInFlight = [&] {
        for (GameObject* g : engine.world().FindGameObjectsWithTag("Hand_Cop"))
            if (!g->GetComponent<HandCopCtrl>()->b_IsHit) return true;
        return false;
    };
    while (!needleInFlight() && engine.time().time < 60) engine.Frame(1.0 / 60);
    ASSERT_TRUE(needleInFlight());
    items->Click_Music_Item();
    ASSERT_EQ(gm.m_GameState, GAMESTATE::BONUS);
    ASSERT_TRUE(generator->b_Start_Music_Item);
    while (gm.m_GameState != GAMESTATE::END && engine.time().time < 90) engine.Frame(1.0 / 60);
    ASSERT_EQ(gm.m_GameResult, GAMERESULT::PLAYERWIN);
    ASSERT_TRUE(generator->b_Start_Music_Item) << "the chief fell after the show";
    EXPECT_EQ(store.GetInt(keys::POOPOO_GAMELEVEL), 9);  // saved at the win, before any button
    const int resultScore = gm.pt_Score_Count;

    engine.RunFor(40.0);  // the show ends; the bot would shoot again if it could
    EXPECT_FALSE(generator->b_Start_Music_Item);
    EXPECT_EQ(gm.m_GameState, GAMESTATE::END);
    EXPECT_EQ(gm.n_Game_Level, 9);
    EXPECT_EQ(gm.n_Parts_Count, 8);
    EXPECT_FLOAT_EQ(gm.f_Player_Upgrade_Percent, 34);  // 20, +4 for the game, +10 for the win
    EXPECT_EQ(gm.pt_Score_Count, resultScore);         // the result was worked out once
    EXPECT_EQ(store.GetInt(keys::POOPOO_GAMELEVEL), 9);
    EXPECT_EQ(store.GetInt(keys::PARTS_COUNT), 8);
    EXPECT_FLOAT_EQ(store.GetFloat(keys::PLAYER_UPGRADE_PERCENT), 34);
    EXPECT_EQ(store.GetInt(keys::MUSIC_COUNT), 0);
}

TEST_F(GameSceneTest, AGameWhoseProgressCannotBeSavedSaysSo) {
    Engine engine(EngineConfig{.seed = 3});
    RegisterGameScene(engine.scenes());
    engine.LoadSceneNow("GameScene");
    engine.Frame(1.0 / 60);
    GameObject* strip = engine.world().FindByName("go_Save_Warning");
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->activeInHierarchy());

    const std::string dir = ::testing::TempDir() + "pi-game-warning-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/file") << "not a folder";
    KeyValueStore unusable(dir + "/file/progress.db");  // lives in memory: nothing reaches the disk
    SetPrefs(&unusable);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(strip->activeInHierarchy());
    engine.Shutdown();
    SetPrefs(&store);
    std::filesystem::remove_all(dir);
}

TEST_F(GameSceneTest, TheBotCanBeSwitchedOnAndOffDuringAGame) {
    Engine engine(EngineConfig{.seed = 5});
    RegisterGameScene(engine.scenes());
    engine.scenes().Register("Elsewhere", [](World&) {});
    engine.LoadSceneNow("GameScene");
    EXPECT_EQ(engine.world().FindObjectOfType<GameBot>(), nullptr);
    GameBot::SetEnabled(true);
    ASSERT_NE(engine.world().FindObjectOfType<GameBot>(), nullptr);
    engine.RunFor(8.0);
    EXPECT_EQ(GameManagerCtrl::Instance().m_GameState, GAMESTATE::START);
    EXPECT_TRUE(CurrentInput().HasScriptedJoystick());  // it steers through the scripted value
    GameBot::SetEnabled(false);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(engine.world().FindObjectOfType<GameBot>(), nullptr);
    EXPECT_FALSE(CurrentInput().HasScriptedJoystick());  // the joystick is the player's again
    GameBot::SetEnabled(true);
    engine.LoadSceneNow("Elsewhere");
    GameBot::SetEnabled(true);  // outside the game scene nothing is added
    EXPECT_EQ(engine.world().FindObjectOfType<GameBot>(), nullptr);
}

}  // namespace
}  // namespace pi
