/*
 * Checks how a finished game's coins and score turn into rewards, how the panel counts them up and
 * what reaches the record. The fixture builds the panel first; Controller() then makes a game
 * controller wired to it. Some tests go through the controller, which works out the gains and
 * bonuses and hands them to the panel, while others give the panel its numbers directly to look at
 * the count-up or the save alone. The record is shared by both sides, so starting values are
 * stored before the controller is built.
 */
#include <string>
#include <vector>

#include "core/progress_keys.h"
#include "game/game_result_event_handler.h"
#include "game/game_result_over_ctrl.h"
#include "game_fixture.h"

namespace pi {
namespace {

// A controller with its result panel; the panel's eight numbers are text widgets.
class GameResultTest : public test::GameFixture {
protected:
    void SetUp() override {
        engine.world().Build([&](World& w) {
            GameObject& p = w.CreateObject("result panel");
            panel = &p.AddComponent<GameResultOver_Ctrl>();
            // Pointers to the panel's own references, so that one loop can give each of them a
            // widget. All the widgets carry the same name, so tests reach them through the panel
            // and not by name.
            Ref<Text>* fields[] = {&panel->txt_Origin_Coin, &panel->txt_Get_Coin,     &panel->txt_Bonus_Coin,
                                   &panel->txt_Total_Coin,  &panel->txt_Origin_Score, &panel->txt_Get_Score,
                                   &panel->txt_Bonus_Score, &panel->txt_Total_Score};
            for (Ref<Text>* f : fields) *f = MakeText("value");
        });
    }
    // Needs the panel from SetUp, and links it before the controller wakes. Each call makes
    // another controller on the same panel, so a test that loops destroys the old one first.
    GameManagerCtrl& Controller() {
        return MakeController([&](GameManagerCtrl& g) {
            g.ctrl_GameResult = *panel;
            g.go_Pn_Result = panel->gameObject();
        });
    }
    // The world owns the component; this pointer only borrows it.
    GameResultOver_Ctrl* panel = nullptr;
};

// The total is the origin plus the gain times the rate, rounded up, and the bonus is the part
// above the gain. With 100 coins at the start, 10 gained and rate 1.4, the product is 14, so the
// bonus is 4 and the total 114.
TEST_F(GameResultTest, RewardsAreTheGainsTimesTheRateOfTheDropLevelRoundedUp) {
    const struct {
        int originCoins, gainedCoins;
        float level;
        int bonus, total;
    } cases[] = {
        {0, 10, 1, 1, 11},     // 1.1f x 10 is exactly 11 in single precision
        {0, 100, 2, 21, 121},  // 1.2f x 100 is 120.00000763: up to 121
        {0, 5, 1, 1, 6},       // 5.5 up to 6
        {100, 10, 3, 4, 114},  // rate 1.4
        {20, 50, 0, 0, 70},    // level 0: rate 1.0
        {20, 0, 3, 0, 20},     // nothing gained
        {0, 7, 8, 14, 21},     // rate 3.0
        {0, 9, 9, 0, 9},       // a level outside 1..8: rate 1.0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gainedCoins << " gained at level " << c.level);
        record().SetInt(keys::COIN_COUNT, c.originCoins);
        GameManagerCtrl& gm = Controller();
        // Coins and score gain the same amount, so they share one expected bonus. The score has no
        // origin, which is why its expected total is the coin total less the origin: 14 for the
        // case that ends at 114 coins.
        gm.UpdateCoins(c.gainedCoins);
        gm.UpdateScore(c.gainedCoins);
        gm.f_MakingPoop_Level = c.level;
        gm.ShowGameResultOverPanel();
        EXPECT_EQ(panel->n_Origin_Coin, c.originCoins);
        EXPECT_EQ(panel->n_Get_Coin, c.gainedCoins);
        EXPECT_EQ(panel->n_Bonus_Coin, c.bonus);
        EXPECT_EQ(panel->n_Total_Coin, c.total);
        EXPECT_EQ(panel->n_Origin_Score, 0);
        EXPECT_EQ(panel->n_Bonus_Score, c.bonus);
        EXPECT_EQ(panel->n_Total_Score, c.total - c.originCoins);
        // The controller's counts take over the totals with the bonus, while the text on screen
        // keeps the plain sum, 110 against 114 in the same case.
        EXPECT_EQ(gm.pt_Coin_Count, c.total);
        EXPECT_EQ(gm.pt_Score_Count, c.total - c.originCoins);
        EXPECT_EQ(gm.txt_Coin_Count->text(), std::to_string(c.originCoins + c.gainedCoins));  // counters untouched
        // Removes this case's controller and runs a frame before the next case builds its own.
        Destroy(gm.gameObject());
        engine.Frame(0.01);
    }
}

TEST_F(GameResultTest, TheGainIsReadBackFromTheCounterText) {
    GameManagerCtrl& gm = Controller();
    // Only the text is changed and no coins are added. With an empty record the origin is 0 and
    // level 0 has rate 1.0, so the gain must come out as the 30 in the text.
    gm.txt_Coin_Count->SetText("30");  // what the player sees is what counts
    gm.f_MakingPoop_Level = 0;
    gm.ShowGameResultOverPanel();
    EXPECT_EQ(panel->n_Get_Coin, 30);
}

TEST_F(GameResultTest, OpeningThePanelHidesTheBannersAndShowsThePanelStartingAtTheOrigin) {
    GameObject& win = engine.world().CreateObject("win");
    GameObject& lose = engine.world().CreateObject("lose");
    record().SetInt(keys::COIN_COUNT, 12);
    GameManagerCtrl& gm = MakeController([&](GameManagerCtrl& g) {
        g.ctrl_GameResult = *panel;
        g.go_Pn_Result = panel->gameObject();
        g.go_Win = win;
        g.go_Lose = lose;
    });
    EXPECT_FALSE(panel->gameObject().activeSelf());  // hidden by the game's set-up
    gm.UpdateCoins(20);
    GameObject& handlerObject = engine.world().CreateObject("banner");
    auto& handler = handlerObject.AddComponent<GameResultEventHandler>();
    // The handler reaches the banners and the panel through this controller, so it has to be set
    // before the call.
    handler.ctrl_GameManager = gm;
    handler.ShowGameResultPanel();
    EXPECT_FALSE(win.activeSelf());
    EXPECT_FALSE(lose.activeSelf());
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(panel->txt_Origin_Coin->text(), "12");
    EXPECT_EQ(panel->txt_Get_Coin->text(), "0");    // the count-up's first step: 20 / 30 x 1
    EXPECT_EQ(panel->txt_Total_Coin->text(), "1");  // 32 / 30 x 1
}

// Each step shows the amount divided by 30 in whole numbers, times the step number, and the exact
// amount comes last. For 95 that is 3 a step up to 90, then 95; for 20 it is 0 all the way, then
// 20.
TEST_F(GameResultTest, CountUpDividesFirstSoSmallNumbersJumpAtTheEnd) {
    panel->SetCoinResult(5, 20, 0, 25);
    panel->SetScoreResult(0, 95, 0, 95);
    panel->ShowGameResultOver();
    const Text& getCoin = *panel->txt_Get_Coin.get();
    const Text& getScore = *panel->txt_Get_Score.get();
    std::vector<std::string> coinSteps{getCoin.text()};
    std::vector<std::string> scoreSteps{getScore.text()};
    // Two seconds, enough for 30 coin steps, the half-second wait and 30 score steps at one step a
    // frame.
    for (int frame = 0; frame < 120; ++frame) {
        engine.Frame(1.0 / 60);
        // Only changes are noted, so the repeated zeros of the coin count collapse into one entry.
        if (getCoin.text() != coinSteps.back()) coinSteps.push_back(getCoin.text());
        if (getScore.text() != scoreSteps.back()) scoreSteps.push_back(getScore.text());
    }
    EXPECT_EQ(coinSteps, (std::vector<std::string>{"0", "20"}));
    std::vector<std::string> expected{"0"};
    for (int k = 1; k <= 30; ++k) expected.push_back(std::to_string(3 * k));
    expected.push_back("95");
    EXPECT_EQ(scoreSteps, expected);
    EXPECT_EQ(panel->txt_Total_Coin->text(), "25");
}

TEST_F(GameResultTest, TheScoreCountWaitsHalfASecondAfterTheCoins) {
    // 60 divides evenly by 30, so each step adds exactly 2 and the first score step can be told
    // from the 0 before it.
    panel->SetCoinResult(0, 60, 0, 60);
    panel->SetScoreResult(0, 60, 0, 60);
    panel->ShowGameResultOver();
    engine.RunFrames(30, 1.0 / 60);  // 30 steps of at least 0.01 s: one a frame
    EXPECT_EQ(panel->txt_Get_Coin->text(), "60");
    EXPECT_EQ(panel->txt_Get_Score->text(), "0");
    // The pause counts from the last coin step's deadline, held to one frame back: the
    // count-up ran one step a frame, behind its 0.01 s steps.
    engine.RunFrames(28, 1.0 / 60);
    EXPECT_EQ(panel->txt_Get_Score->text(), "0");
    // The 29th frame after the coins ended: half a second is 30 frames, less the one frame held
    // back.
    engine.RunFrames(1, 1.0 / 60);  // 0.5 s less a frame after the coins ended
    EXPECT_EQ(panel->txt_Get_Score->text(), "2");
}

TEST_F(GameResultTest, PanelSaveWritesABeatenBestScoreTheCoinsAndTheControllersSave) {
    const struct {
        // Tells a record with no best score from one that holds a number. The cases cover no best,
        // a higher one that stays, an equal one and a lower one that is replaced.
        bool storedBest;
        int best, total, kept;
    } cases[] = {{false, 0, 90, 90}, {true, 100, 90, 100}, {true, 90, 90, 90}, {true, 80, 90, 90}};
    for (const auto& c : cases) {
        // The record outlives each case, so the best score and the vaccines are set afresh before
        // the controller is built.
        record().DeleteKey(keys::BEST_SCORE);
        if (c.storedBest) record().SetInt(keys::BEST_SCORE, c.best);
        record().SetInt(keys::VACCINE_COUNT, 2);
        GameManagerCtrl& gm = Controller();
        // Goes past the reward calculation: the panel is handed finished numbers, 3 + 10 + 1 = 14
        // coins, and the save must write that total as it stands.
        panel->SetCoinResult(3, 10, 1, 14);
        panel->SetScoreResult(0, c.total, 0, c.total);
        Log::BeginCapture();
        panel->ClickHomeButton();
        EXPECT_EQ(record().GetInt(keys::BEST_SCORE), c.kept) << c.best;
        EXPECT_EQ(record().HasKey(keys::BEST_SCORE), c.storedBest || c.total > 0);
        EXPECT_EQ(record().GetInt(keys::COIN_COUNT), 14);
        EXPECT_EQ(record().GetInt(keys::VACCINE_COUNT), 1);
        EXPECT_TRUE(Log::CapturedContains("GAMESECME SAVE"));
        Destroy(gm.gameObject());
        engine.Frame(0.01);
    }
}

// The reward is on disk as soon as it is computed: a process killed while the panel
// counts up (before Home or Rank) keeps the coins and the best score.
TEST_F(GameResultTest, TheRewardIsStoredWhenThePanelOpens) {
    record().SetInt(keys::COIN_COUNT, 100);
    record().SetInt(keys::BEST_SCORE, 5);
    GameManagerCtrl& gm = Controller();
    gm.UpdateCoins(10);
    gm.UpdateScore(40);
    gm.f_MakingPoop_Level = 3;  // rate 1.4
    // No frame runs between this call and the checks, so the values must be written within the
    // call itself. 10 coins become 14 on top of 100, and 40 points become 56, which beats the
    // stored 5.
    gm.ShowGameResultOverPanel();
    EXPECT_EQ(record().GetInt(keys::COIN_COUNT), 114);
    EXPECT_EQ(record().GetInt(keys::BEST_SCORE), 56);
    EXPECT_TRUE(record().HasKey(keys::POOPOO_GAMELEVEL));  // with the controller's save
    // Wipes the stored coins to show that Home writes the finished total again; adding the reward
    // to the record would give 14 instead of 114.
    record().SetInt(keys::COIN_COUNT, 0);
    panel->ClickHomeButton();  // Home writes the same values again
    EXPECT_EQ(record().GetInt(keys::COIN_COUNT), 114);
    EXPECT_EQ(record().GetInt(keys::BEST_SCORE), 56);
}

TEST_F(GameResultTest, HomeAndRankLeaveForTheirScenesAfterSaving) {
    int homes = 0, ranks = 0;
    engine.scenes().Register("StartGame", [&](World&) { ++homes; });
    engine.scenes().Register("GameRank", [&](World&) { ++ranks; });
    Controller();
    // The click only marks the scene as pending; the next frame opens it.
    panel->ClickRankButton();
    EXPECT_EQ(engine.scenes().PendingSceneName(), "GameRank");
    engine.Frame(0.01);
    EXPECT_EQ(ranks, 1);
    // The record began empty, so the key shows that the coins were saved on the way out.
    EXPECT_TRUE(record().HasKey(keys::COIN_COUNT));
}

}  // namespace
}  // namespace pi
