#include <gtest/gtest.h>

#include "core/prefs.h"
#include "core/progress_keys.h"
#include "game/buttocks_manager.h"
#include "game/game_bot.h"
#include "game/game_manager_ctrl.h"
#include "game/game_result_over_ctrl.h"
#include "platform/engine/engine.h"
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

TEST_F(GameSceneTest, TheBotWinsStageOneAndTheRecordHoldsTheWin) {
    store.SetInt(keys::VACCINE_COUNT, 3);
    store.SetInt(keys::POOPOO_GAMELEVEL, 1);
    GameBot::enabled = true;
    Engine engine(EngineConfig{.seed = kWinningSeed});
    RegisterGameScene(engine.scenes());
    engine.LoadSceneNow("GameScene");
    GameManagerCtrl& gm = GameManagerCtrl::Instance();
    while (engine.time().time < 600 && gm.m_GameState != GAMESTATE::END) engine.Frame(1.0 / 60);
    ASSERT_EQ(gm.m_GameResult, GAMERESULT::PLAYERWIN) << "lives left " << gm.f_PlayerLifeCount << ", chief "
                                                      << gm.f_ButtockLife;
    EXPECT_FALSE(store.HasKey(keys::BEST_SCORE));  // nothing saved before the result panel
    engine.RunFor(12.0);  // the banner, the count-up, then the bot presses Home
    EXPECT_EQ(store.GetInt(keys::POOPOO_GAMELEVEL), 2);
    EXPECT_EQ(store.GetInt(keys::PARTS_COUNT), 1);
    EXPECT_FLOAT_EQ(store.GetFloat(keys::PLAYER_UPGRADE_PERCENT), 15);  // 5 for the first game, 10 for the win
    EXPECT_EQ(store.GetInt(keys::VACCINE_COUNT), 2);
    EXPECT_EQ(store.GetInt(keys::BEST_SCORE), gm.pt_Score_Count);
    EXPECT_GT(gm.pt_Score_Count, 0);
    EXPECT_EQ(store.GetInt(keys::COIN_COUNT), gm.pt_Coin_Count);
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
