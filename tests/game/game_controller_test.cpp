/*
 * Plays whole games against a stored record and checks what the controller reads on entry, how it
 * decides and presents the end, and what it writes back. A typical test fills the record, creates
 * the controller with MakeController, whose callback sets scene references before the game starts,
 * then calls methods or runs frames and compares fields, texts and record. The record outlives a
 * controller, and a destroyed controller saves once more during the next frame. Tests that loop
 * over cases therefore destroy the controller, run a frame, and only then set up the record again.
 */
#include <limits>
#include <memory>
#include <string>

#include "core/progress_keys.h"
#include "game/buttocks_manager.h"
#include "game/player_ctrl.h"
#include "game/player_life_view.h"
#include "game_fixture.h"
#include "platform/audio/sound_player.h"
#include "platform/input/input.h"
#include "platform/render/image.h"
#include "platform/render/sprite_renderer.h"
#include "presentation/background_ctrl.h"
#include "platform/text/number_format.h"
#include "presentation/sound_effect_manager_ctrl.h"

namespace pi {
namespace {

using test::GameFixture;

struct FakeItems : Behaviour, ItemCountSource {
    // A different count for each slot shows that none are mixed up; slot 4, for example, gives 14.
    int GetCurrentHaveItesm(int _index) override { return 10 + _index; }
};
struct FakeBonus : Behaviour, BonusGenerator {
    // Counts the calls, so that a test can tell one start from several.
    int starts = 0;
    void StartGenerateItems() override { ++starts; }
};
struct FakeAd : Behaviour, FullScreenAdSource {
    int shows = 0;
    void ShowFullAdmobScreen() override { ++shows; }
};

// Counts lines, not occurrences: a line holding the text twice adds one.
int CountLines(const std::string& text) {
    int n = 0;
    for (const std::string& line : Log::Captured()) n += line.find(text) != std::string::npos;
    return n;
}

class GameControllerTest : public GameFixture {};

// ---------------- game start: the promotion ----------------

TEST_F(GameControllerTest, GameStartPromotionTurnsEveryHundredPercentIntoARank) {
    // A stored percent gains 4 at game start, an absent one becomes 5. Two steps then each turn a
    // full 100 into a rank: 96 at rank 3 becomes 100, then rank 4 with 0 left. 196 becomes 200,
    // shows "100%" after the first step, and ends two ranks up with 1 left. At rank 7 the hundred
    // is still taken off but the rank stays. In these rows the other damage is 4 plus 0.8 for each
    // rank above the first, and the centre damage five times that.
    const struct {
        bool hasPercent;
        float stored;
        int rank;
        float percent;  // after both steps
        int newRank;
        const char* shown;  // text and bar show the value between the two steps
        float otherDamage, centerDamage;
    } cases[] = {
        {true, 96, 3, 0, 4, "0%", 6.4f, 32},
        {true, 98, 7, 2, 7, "2%", 8.8f, 44},
        {false, 0, 1, 5, 1, "5%", 4, 20},
        {true, 50, 1, 54, 1, "54%", 4, 20},
        {true, 196, 2, 1, 4, "100%", 6.4f, 32},  // still 100 after the first step: one more rank
        {true, 99.5f, 7, 3.5f, 7, "3.5%", 8.8f, 44},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << " at rank " << c.rank);
        // The previous case's controller saved a percent as it went, so the key must be removed
        // for an absent one to be tested.
        record().DeleteKey(keys::PLAYER_UPGRADE_PERCENT);
        if (c.hasPercent) record().SetFloat(keys::PLAYER_UPGRADE_PERCENT, c.stored);
        record().SetInt(keys::PLAYER_LEVEL, c.rank);
        Log::BeginCapture();
        GameManagerCtrl& gm = MakeController();
        EXPECT_FLOAT_EQ(gm.f_Player_Upgrade_Percent, c.percent);
        EXPECT_EQ(gm.n_Player_Level, c.newRank);
        EXPECT_EQ(gm.txt_Upgrade_Rate->text(), c.shown);
        EXPECT_FLOAT_EQ(gm.f_HitOtherButtock_Damage, c.otherDamage);
        EXPECT_FLOAT_EQ(gm.f_HitCenterButtock_Damage, c.centerDamage);
        EXPECT_TRUE(Log::CapturedContains("GAMESECME f_Player_Upgrade_Percent=" + FormatFloat(c.percent)));
        Destroy(gm.gameObject());
        // Destruction takes effect in this frame, and the save that comes with it must be over
        // before the next case fills the record.
        engine.Frame(0.01);
    }
}

TEST_F(GameControllerTest, AbsentRankStartsAtOneAndTheBarShowsThePercent) {
    record().SetFloat(keys::PLAYER_UPGRADE_PERCENT, 30);
    GameManagerCtrl& gm = MakeController();
    EXPECT_EQ(gm.n_Player_Level, 1);
    // 30 stored plus 4 for starting a game. This bar holds the percent itself, not a fraction of 1
    // as the chief's life bar does.
    EXPECT_FLOAT_EQ(gm.sd_Upgrade_Rate->value, 34);
}

// ---------------- game start: vaccines, counters, stage ----------------

TEST_F(GameControllerTest, OneVaccineIsTheGamesPrice) {
    // The price is taken without a lower bound: a stored 0 and an absent count both give -1.
    const struct {
        bool stored;
        int count, left;
    } cases[] = {{true, 5, 4}, {true, 1, 0}, {true, 0, -1}, {false, 0, -1}};
    for (const auto& c : cases) {
        record().DeleteKey(keys::VACCINE_COUNT);
        if (c.stored) record().SetInt(keys::VACCINE_COUNT, c.count);
        GameManagerCtrl& gm = MakeController();
        EXPECT_EQ(gm.n_Vaccine_Count, c.left) << "stored " << c.count;
        EXPECT_EQ(record().GetInt(keys::VACCINE_COUNT), c.left);  // paid on entry, before any save
        // A value the controller never had: finding the lowered count again after the teardown
        // proves that the save writes the controller's own number.
        record().SetInt(keys::VACCINE_COUNT, 99);
        Destroy(gm.gameObject());
        engine.Frame(0.01);  // the save writes the lowered count back
        EXPECT_EQ(record().GetInt(keys::VACCINE_COUNT), c.left);
    }
}

// A stored percent that is not a number (a damaged record) would stay NaN for ever:
// every comparison with it is false, so no rank would ever come. It reads as absent.
TEST_F(GameControllerTest, ANonFiniteStoredPercentStartsTheGameAsAnAbsentOneWould) {
    for (const float stored : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(stored);
        record().SetFloat(keys::PLAYER_UPGRADE_PERCENT, stored);
        record().SetInt(keys::PLAYER_LEVEL, 2);
        GameManagerCtrl& gm = MakeController();
        // Exactly the 5 of a first game, without the 4 that a stored percent gains. The rank
        // beside it is still read as stored.
        EXPECT_FLOAT_EQ(gm.f_Player_Upgrade_Percent, 5.0f);
        EXPECT_EQ(gm.n_Player_Level, 2);
        gm.SaveGameItemState();
        // The save replaces the damaged value, so the next game finds a finite one.
        EXPECT_FLOAT_EQ(record().GetFloat(keys::PLAYER_UPGRADE_PERCENT), 5.0f);
        Destroy(gm.gameObject());
        engine.Frame(0.01);
    }
}

// Values near the int limits (a record edited by hand, a very long run) stop at the
// limit instead of overflowing into undefined behaviour.
TEST_F(GameControllerTest, CountsNearTheIntLimitsSaturate) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    record().SetInt(keys::POOPOO_GAMELEVEL, kMax);
    record().SetInt(keys::PARTS_COUNT, kMax);
    // Already at the lower limit, so paying the one vaccine must leave it there.
    record().SetInt(keys::VACCINE_COUNT, kMin);
    record().SetInt(keys::COIN_COUNT, kMax - 5);
    GameManagerCtrl& gm = MakeController();
    EXPECT_EQ(gm.n_Vaccine_Count, kMin);
    // The count starts 5 below the limit, so adding 10 would pass it by 5.
    gm.UpdateCoins(10);
    EXPECT_EQ(gm.pt_Coin_Count, kMax);
    EXPECT_EQ(gm.txt_Coin_Count->text(), std::to_string(kMax));
    gm.UpdateScore(kMax);
    gm.UpdateScore(kMax);
    EXPECT_EQ(gm.pt_Score_Count, kMax);
    // The first of these two calls brings the score from kMax to -1, and the second would pass the
    // lower limit.
    gm.UpdateScore(kMin);
    gm.UpdateScore(kMin);
    EXPECT_EQ(gm.pt_Score_Count, kMin);
    gm.UpdateScore(kMax);  // back to -1
    // A win raises stage and parts by one, and both are already at their maximum.
    gm.f_ButtockLife = 0;
    gm.CheckGameEndState();
    EXPECT_EQ(gm.n_Game_Level, kMax);
    EXPECT_EQ(gm.n_Parts_Count, kMax);
    EXPECT_EQ(record().GetInt(keys::PARTS_COUNT), kMax);
    gm.f_MakingPoop_Level = 8;  // rate 3: the bonus alone would pass the limit
    // Runs after the win is decided. The coins stay at the limit while the score of -1 is still
    // multiplied.
    gm.ShowGameResultOverPanel();
    EXPECT_EQ(gm.pt_Coin_Count, kMax);
    EXPECT_EQ(gm.pt_Score_Count, -3);  // 3 x -1 gained
}

TEST_F(GameControllerTest, CountersStartFromTheRecordAsPlainNumbers) {
    record().SetInt(keys::COIN_COUNT, 120);
    record().SetInt(keys::PARTS_COUNT, 3);
    GameManagerCtrl& gm = MakeController();
    EXPECT_EQ(gm.pt_Coin_Count, 120);
    // The origin keeps the count the game began with and does not follow UpdateCoins, so what was
    // gained can be told from the difference: 127 - 120 = 7.
    EXPECT_EQ(gm.origin_pt_Coin_Count, 120);
    EXPECT_EQ(gm.txt_Coin_Count->text(), "120");
    EXPECT_EQ(gm.pt_Score_Count, 0);
    EXPECT_EQ(gm.txt_Score_Count->text(), "0");
    EXPECT_EQ(gm.n_Parts_Count, 3);
    gm.UpdateCoins(7);
    gm.UpdateScore(55);
    EXPECT_EQ(gm.txt_Coin_Count->text(), "127");
    EXPECT_EQ(gm.txt_Score_Count->text(), "55");
    EXPECT_EQ(gm.origin_pt_Coin_Count, 120);
}

TEST_F(GameControllerTest, TheStageChoosesDropParametersAndBackground) {
    // An absent stage, 0 and a negative one are all played as stage 1. The picture's index is one
    // below the played stage, so stage 5 shows "pic4". Stage 9 has a picture but no drop
    // parameters.
    const struct {
        bool stored;
        int stage;
        int played;
        float period, limit, count, mass, gravity;
        const char* picture;
    } cases[] = {
        {false, 0, 1, 1.0f, 20, 3, 0.2f, 0.25f, "pic0"}, {true, 0, 1, 1.0f, 20, 3, 0.2f, 0.25f, "pic0"},
        {true, -4, 1, 1.0f, 20, 3, 0.2f, 0.25f, "pic0"}, {true, 2, 2, 0.95f, 15, 4, 0.25f, 0.3f, "pic1"},
        {true, 5, 5, 0.8f, 8, 7, 0.4f, 0.45f, "pic4"},   {true, 8, 8, 0.65f, 5, 10, 0.65f, 0.7f, "pic7"},
        {true, 9, 9, 0.5f, 4, 12, 0.9f, 0.95f, "pic8"},  // no row: the scene's values stay
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored stage " << c.stage);
        record().DeleteKey(keys::POOPOO_GAMELEVEL);
        if (c.stored) record().SetInt(keys::POOPOO_GAMELEVEL, c.stage);
        GameObject& bgObject = engine.world().CreateObject("background");
        auto& renderer = bgObject.AddComponent<SpriteRenderer>();
        auto& bg = bgObject.AddComponent<BackgroundCtrl>();
        for (int i = 0; i < 9; ++i)
            bg.sp_Bg_Images.push_back(Sprite::FromImage(Image(2, 2), "pic" + std::to_string(i)));
        GameManagerCtrl& gm = MakeController([&](GameManagerCtrl& g) {
            g.bt_ManageCtrl = bg;
            // These five values differ from those of every other row, so finding them again at
            // stage 9 shows that nothing was written over them.
            g.f_PoopMakingTime = 0.5f;
            g.f_MakingPoop_Limit_Time = 4;
            g.f_MakingPoop_Timing_Continue_Count = 12;
            g.f_MakingPoop_Mass = 0.9f;
            g.f_MakingPoop_Gravity = 0.95f;
        });
        EXPECT_EQ(gm.n_Game_Level, c.played);
        EXPECT_EQ(gm.txt_GameLevel->text(), "Game Level : " + std::to_string(c.played));
        EXPECT_EQ(gm.f_PoopMakingTime, c.period);
        EXPECT_EQ(gm.f_MakingPoop_Limit_Time, c.limit);
        EXPECT_EQ(gm.f_MakingPoop_Timing_Continue_Count, c.count);
        EXPECT_EQ(gm.f_MakingPoop_Mass, c.mass);
        EXPECT_EQ(gm.f_MakingPoop_Gravity, c.gravity);
        // The controller is given only the background component; the picture arrives at the
        // renderer on the same object.
        EXPECT_EQ(renderer.sprite.name, c.picture);
        Destroy(gm.gameObject());
        // Each case makes its own background, so the old one goes together with its controller.
        Destroy(bgObject);
        engine.Frame(0.01);
    }
}

TEST_F(GameControllerTest, ReadySequenceShowsTheBannerAtThreeSecondsAndStartsAtSix) {
    GameObject& banner = engine.world().CreateObject("ready");
    // The animator sits on a child of the hidden banner, so the trigger has to reach below the
    // object that is switched on.
    GameObject& art = engine.world().CreateObject("ready art", &banner);
    Animator& anim = art.AddComponent<Animator>(test::TriggerStates({"tri_Start"}));
    banner.SetActive(false);
    FakeBonus& bonus = engine.world().CreateObject("bonus").AddComponent<FakeBonus>();
    GameManagerCtrl& gm = MakeController([&](GameManagerCtrl& g) {
        g.go_Ready = banner;
        g.the_BounsItem_Generator = bonus;
    });
    // The checks lie close around the two moments: 2.95 and 3.05 s for the banner, 5.9 and 6.0 s
    // for the start.
    engine.RunFor(2.95);
    EXPECT_FALSE(banner.activeSelf());
    engine.RunFor(0.1);
    EXPECT_TRUE(banner.activeSelf());
    // The frames run since the trigger was set have used it up, so the state it leads to is
    // checked instead of the trigger.
    EXPECT_EQ(anim.currentState(), "after tri_Start");
    engine.RunFor(2.85);
    EXPECT_EQ(gm.m_GameState, GAMESTATE::READY);
    EXPECT_EQ(bonus.starts, 0);
    engine.RunFor(0.1);
    EXPECT_EQ(gm.m_GameState, GAMESTATE::START);
    // Exactly one start: the bonus generator is called when the game changes to START and not
    // while it is READY.
    EXPECT_EQ(bonus.starts, 1);
    EXPECT_TRUE(banner.activeSelf());  // the banner's animation hides it, never the controller
}

TEST_F(GameControllerTest, TheGameWorksWithNoItemsBonusesOrAdvertisement) {
    GameManagerCtrl& gm = MakeController();
    // Long enough to pass the start at six seconds, where a bonus generator would be called if
    // there were one.
    engine.RunFor(6.1);
    EXPECT_EQ(gm.m_GameState, GAMESTATE::START);
    gm.SaveGameItemState();
    // Without item buttons the keys are left out of the save, not written as 0, so counts stored
    // earlier would not be lost.
    for (const char* key : keys::ITEM_COUNT_KEYS) EXPECT_FALSE(record().HasKey(key)) << key;
    EXPECT_TRUE(record().HasKey(keys::POOPOO_GAMELEVEL));
}

// ---------------- the end test and the presentation ----------------

TEST_F(GameControllerTest, EndTestDecidesTheWinnerFromTheLivesAtZero) {
    // The chief's life is tested first, then the player's. With both at 0 the win already raises
    // stage, parts and percent, and the loss then replaces only the result. The comparison is with
    // exactly 0, so -1 lives let the game go on.
    const struct {
        float chiefLife, lives;
        GAMESTATE state;
        GAMERESULT result;
        int stageUp;
    } cases[] = {
        {0, 3, GAMESTATE::END, GAMERESULT::PLAYERWIN, 1},
        {40, 0, GAMESTATE::END, GAMERESULT::ENEMYWIN, 0},
        {0, 0, GAMESTATE::END, GAMERESULT::ENEMYWIN, 1},  // both steps run: the loss is written last
        {0.5f, 1, GAMESTATE::START, GAMERESULT::UNKNOWN, 0},
        {100, -1, GAMESTATE::START, GAMERESULT::UNKNOWN, 0},  // only exactly 0 ends a game
    };
    record().SetInt(keys::POOPOO_GAMELEVEL, 3);
    record().SetInt(keys::PARTS_COUNT, 2);
    record().SetFloat(keys::PLAYER_UPGRADE_PERCENT, 20);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "chief " << c.chiefLife << ", lives " << c.lives);
        GameManagerCtrl& gm = MakeController();
        // Set by hand to skip the six seconds of the ready sequence.
        gm.m_GameState = GAMESTATE::START;
        gm.f_ButtockLife = c.chiefLife;
        gm.f_PlayerLifeCount = c.lives;
        gm.CheckGameEndState();
        EXPECT_EQ(gm.m_GameState, c.state);
        EXPECT_EQ(gm.m_GameResult, c.result);
        EXPECT_EQ(gm.n_Game_Level, 3 + c.stageUp);
        EXPECT_EQ(gm.n_Parts_Count, 2 + c.stageUp);
        // 20 stored plus 4 on entry makes 24, and a win adds 10 more.
        EXPECT_FLOAT_EQ(gm.f_Player_Upgrade_Percent, 24.0f + 10.0f * static_cast<float>(c.stageUp));
        gm.m_GameState = GAMESTATE::START;  // leave the record as it was for the next case
        engine.world().Destroy(gm.gameObject());
        engine.Frame(0.01);
        // Must follow the frame above: the controller saves as it is destroyed and would overwrite
        // values set any earlier.
        record().SetInt(keys::POOPOO_GAMELEVEL, 3);
        record().SetInt(keys::PARTS_COUNT, 2);
        record().SetFloat(keys::PLAYER_UPGRADE_PERCENT, 20);
    }
}

// The outcome is on disk the moment it is decided, so a game won and then killed before
// the result panel's buttons keeps its stage, part and percent; and it counts once.
TEST_F(GameControllerTest, TheOutcomeIsSavedWhenDecidedAndCountsOnce) {
    FakeItems& items = engine.world().CreateObject("items").AddComponent<FakeItems>();
    record().SetInt(keys::POOPOO_GAMELEVEL, 9);
    record().SetInt(keys::PARTS_COUNT, 8);
    record().SetFloat(keys::PLAYER_UPGRADE_PERCENT, 20);
    GameManagerCtrl& gm = MakeController([&](GameManagerCtrl& g) { g.ctrl_ItemButtonManager = items; });
    gm.m_GameState = GAMESTATE::BONUS;  // a music show runs
    gm.f_ButtockLife = 0;
    gm.CheckGameEndState();
    // Read before any explicit save or teardown, so only the end test can have written these
    // values.
    EXPECT_EQ(record().GetInt(keys::POOPOO_GAMELEVEL), 10);
    EXPECT_EQ(record().GetInt(keys::PARTS_COUNT), 9);
    EXPECT_FLOAT_EQ(record().GetFloat(keys::PLAYER_UPGRADE_PERCENT), 34);
    // The item counts are saved along with the outcome; this key belongs to slot 4, which the fake
    // answers with 14.
    EXPECT_EQ(record().GetInt(keys::TOILET_COUNT), 14);

    // The show ends, a contact still runs the end test: nothing moves any more.
    gm.SetGameReStart();
    // Once the game is at END, a restart, a pause and a bonus leave the state alone. Otherwise a
    // late call could open the game again and let it be decided twice.
    gm.SetGamePause();
    gm.SetGameBonusTime();
    EXPECT_EQ(gm.m_GameState, GAMESTATE::END);
    // In a running game this would be a loss, so the unchanged result shows that a second end test
    // does nothing.
    gm.f_PlayerLifeCount = 0;
    gm.CheckGameEndState();
    EXPECT_EQ(gm.m_GameResult, GAMERESULT::PLAYERWIN);
    EXPECT_EQ(gm.n_Game_Level, 10);
    EXPECT_EQ(gm.n_Parts_Count, 9);
    EXPECT_FLOAT_EQ(gm.f_Player_Upgrade_Percent, 34);
}

// Builds a chief, a player and two banners with real animators, joined to a controller already at
// START. The tests set a life, then call CheckGameEndState to decide and CheckGameResultState to
// present, and read the triggers before a frame can use them up.
class EndPresentationTest : public GameFixture {
protected:
    void SetUp() override {
        engine.world().Build([&](World& w) {
            GameObject& chiefObject = w.CreateObject("chief");
            chiefAnim =
                &chiefObject.AddComponent<Animator>(test::TriggerStates({"tri_ButtockWin", "tri_ButtockDestroy"}));
            chief = &chiefObject.AddComponent<ButtocksManager>();
            chief->at_MyAnimator = *chiefAnim;
            chief->go_Fixed_Y_Position = 0;
            GameObject& playerObject = w.CreateObject("player");
            playerAnim = &playerObject.AddComponent<Animator>(test::TriggerStates({"tri_Win", "tri_Die"}));
            playerBody = &playerObject.AddComponent<Rigidbody2D>(Rigidbody2D::Def{.gravityScale = 0});
            player = &playerObject.AddComponent<PlayerCtrl>();
            player->at_MyAnimator = *playerAnim;
            player->rb_MyRigidBody = *playerBody;
            // The trigger's name also names the banner object. As in the ready banner, the
            // animator is on a child and the banner starts hidden.
            for (auto [banner, trigger] : {std::pair{&win, "tri_Win"}, std::pair{&lose, "tri_Lose"}}) {
                *banner = &w.CreateObject(trigger);
                GameObject& art = w.CreateObject("art", *banner);
                art.AddComponent<Animator>(test::TriggerStates({trigger}));
                (*banner)->SetActive(false);
            }
        });
        gm = &MakeController([&](GameManagerCtrl& g) {
            g.go_PlyaerCtrl = *player;
            g.go_Win = *win;
            g.go_Lose = *lose;
        });
        // Assigned after MakeController has returned, so the controller presents the end on this
        // chief, the one with the animator.
        gm->go_ButtocksCtrl = *chief;
        gm->m_GameState = GAMESTATE::START;
    }
    static bool Fired(GameObject* banner, const char* trigger) {
        // The animator is used without a null check, so the banner must have one at or below it.
        return banner->GetComponentInChildren<Animator>()->IsTriggerSet(trigger);
    }

    // All of these point to objects owned by the engine's world and are valid only as long as
    // those objects live.
    GameManagerCtrl* gm = nullptr;
    ButtocksManager* chief = nullptr;
    Animator* chiefAnim = nullptr;
    PlayerCtrl* player = nullptr;
    Animator* playerAnim = nullptr;
    Rigidbody2D* playerBody = nullptr;
    GameObject* win = nullptr;
    GameObject* lose = nullptr;
};

TEST_F(EndPresentationTest, ALossPlaysTheChiefsWinThePlayersDeathAndTheLoseBanner) {
    gm->f_PlayerLifeCount = 0;
    gm->CheckGameEndState();
    // Presenting is separate from deciding: this call acts on the result that the line before has
    // stored.
    gm->CheckGameResultState();
    EXPECT_TRUE(chiefAnim->IsTriggerSet("tri_ButtockWin"));
    EXPECT_TRUE(playerAnim->IsTriggerSet("tri_Die"));
    // A kinematic body is no longer moved by gravity or contacts, so the dead player stays where
    // it is.
    EXPECT_TRUE(playerBody->isKinematic());
    EXPECT_TRUE(lose->activeSelf());
    EXPECT_TRUE(Fired(lose, "tri_Lose"));
    EXPECT_FALSE(win->activeSelf());
}

TEST_F(EndPresentationTest, AWinPlaysTheChiefsDestructionThePlayersWinAndTheWinBanner) {
    gm->f_ButtockLife = 0;
    gm->CheckGameEndState();
    gm->CheckGameResultState();
    // The sides mirror each other: the chief's destruction goes with the player's win, and only
    // the matching banner is shown.
    EXPECT_TRUE(chiefAnim->IsTriggerSet("tri_ButtockDestroy"));
    EXPECT_TRUE(playerAnim->IsTriggerSet("tri_Win"));
    EXPECT_TRUE(win->activeSelf());
    EXPECT_TRUE(Fired(win, "tri_Win"));
    EXPECT_FALSE(lose->activeSelf());
}

TEST_F(EndPresentationTest, NothingIsPresentedBeforeTheEnd) {
    // Neither life is at 0, so the state stays at START and the presentation call finds nothing to
    // show.
    gm->f_PlayerLifeCount = 2;
    gm->CheckGameEndState();
    gm->CheckGameResultState();
    EXPECT_FALSE(chiefAnim->IsTriggerSet("tri_ButtockWin"));
    EXPECT_FALSE(win->activeSelf());
    EXPECT_FALSE(lose->activeSelf());
}

// ---------------- saving ----------------

TEST_F(GameControllerTest, SaveWritesProgressAndTheItemCountsButNeverCoinsOrScore) {
    record().SetInt(keys::VACCINE_COUNT, 5);
    record().SetInt(keys::POOPOO_GAMELEVEL, 8);
    record().SetInt(keys::PARTS_COUNT, 7);
    record().SetInt(keys::PLAYER_LEVEL, 6);
    record().SetInt(keys::COIN_COUNT, 40);
    FakeItems& items = engine.world().CreateObject("items").AddComponent<FakeItems>();
    GameManagerCtrl& gm = MakeController([&](GameManagerCtrl& g) { g.ctrl_ItemButtonManager = items; });
    // The game now counts 50 coins, yet the record must still hold 40 after the save.
    gm.UpdateCoins(10);
    gm.UpdateScore(10);
    gm.f_ButtockLife = 0;
    gm.CheckGameEndState();  // a win at stage 8
    gm.SaveGameItemState();
    EXPECT_EQ(record().GetInt(keys::POOPOO_GAMELEVEL), 9);
    EXPECT_EQ(record().GetInt(keys::PARTS_COUNT), 8);
    EXPECT_EQ(record().GetInt(keys::VACCINE_COUNT), 4);
    EXPECT_EQ(record().GetInt(keys::PLAYER_LEVEL), 6);
    EXPECT_FLOAT_EQ(record().GetFloat(keys::PLAYER_UPGRADE_PERCENT), 15);  // 5 for a first game, 10 for the win
    EXPECT_FLOAT_EQ(record().GetFloat(keys::POOP_NEDDLE_POWER), 2.0f);
    EXPECT_FLOAT_EQ(record().GetFloat(keys::SCORING_RATE), 2.2f);  // looked up with the rank
    // The fake's distinct counts show that each slot is stored under its own key.
    for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(record().GetInt(keys::ITEM_COUNT_KEYS[slot]), 10 + slot);
    EXPECT_EQ(record().GetInt(keys::COIN_COUNT), 40);
    // The score was changed to 10 above, and still the save creates no key for it.
    EXPECT_FALSE(record().HasKey(keys::SCORE_POINT));
    EXPECT_TRUE(Log::CapturedContains("GAMESECME SAVE f_Player_Upgrade_Percent=15"));
}

TEST_F(GameControllerTest, LeavingTheSceneSavesOnceMoreEvenWhenTheItemButtonsGoFirst) {
    record().SetInt(keys::VACCINE_COUNT, 3);
    FakeItems& items = engine.world().CreateObject("items").AddComponent<FakeItems>();
    MakeController([&](GameManagerCtrl& g) { g.ctrl_ItemButtonManager = items; });
    // The controller is gone after this, so the checks can only read the record.
    engine.Shutdown();  // every object goes in one teardown
    EXPECT_EQ(record().GetInt(keys::VACCINE_COUNT), 2);
    // Item counts reach the record only through a save, so this value shows that the fake could
    // still be asked during the teardown.
    EXPECT_EQ(record().GetInt(keys::TOILET_COUNT), 14);
}

TEST_F(GameControllerTest, HoldingTheBackKeyOnAndroidSavesAndAsksForTheAdEveryFrame) {
    FakeAd& ad = engine.world().CreateObject("ad").AddComponent<FakeAd>();
    MakeController([&](GameManagerCtrl& g) { g.ctrl_AdmobFullScreen = ad; });
    Input& input = CurrentInput();
    // The key stays down across the change of platform, so the platform alone makes the difference
    // between the two runs.
    input.KeyDown("escape");
    engine.RunFrames(3, 1.0 / 60);
    EXPECT_EQ(CountLines("GAMESECME SAVE"), 0);  // not on the desktop
    input.platform = Platform::Android;
    engine.RunFrames(3, 1.0 / 60);
    // One save for each frame the key is held, not one for each press: three frames give three
    // saves and three requests for the advertisement.
    EXPECT_EQ(CountLines("GAMESECME SAVE"), 3);
    EXPECT_EQ(ad.shows, 3);
    input.KeyUp("escape");
    engine.RunFrames(2, 1.0 / 60);
    EXPECT_EQ(ad.shows, 3);
}

TEST_F(GameControllerTest, BackKeyWithoutAnAdvertisementJustSaves) {
    record().SetInt(keys::VACCINE_COUNT, 5);
    MakeController();
    CurrentInput().platform = Platform::Android;
    // "back" is accepted as well as the "escape" used above. No advertisement source is set, and
    // the frame must get by without one.
    CurrentInput().KeyDown("back");
    engine.Frame(1.0 / 60);
    EXPECT_EQ(record().GetInt(keys::VACCINE_COUNT), 4);
}

// ---------------- small operations ----------------

TEST_F(GameControllerTest, AnnouncementIndexAtOrPastTheEndShowsTheLastMessage) {
    GameManagerCtrl& gm = MakeController();
    // A plain reference stays usable while the object is hidden, which the checks below rely on.
    Text& text = *gm.txt_Poop_Attack_Message.get();
    // Hidden first, so that the first case shows the call switching the text on.
    text.gameObject().SetActive(false);
    // There are seven messages, 0 to 6, so 7 and 100 both fall back to 6.
    const struct {
        int index;
        std::size_t shown;
    } cases[] = {{0, 0}, {3, 3}, {6, 6}, {7, 6}, {100, 6}};
    for (const auto& c : cases) {
        gm.ShowPoopLevelText(c.index);
        EXPECT_TRUE(text.gameObject().activeSelf());
        EXPECT_EQ(text.text(), gm.str_Poop_Message[c.shown]) << c.index;
        gm.HidePoopLevelText();
        EXPECT_FALSE(text.gameObject().activeSelf());
    }
    // Compares the whole text, including its line break and the space at its end.
    EXPECT_EQ(gm.str_Poop_Message[1], "보여주리라! 뿌직 똥\r\nShow you! Pimply poop! ");
}

TEST_F(GameControllerTest, LifeChangesAreBoundedOnlyForTheChief) {
    GameManagerCtrl& gm = MakeController();
    gm.f_ButtockLife = 100;
    // 100 - 150 stops at 0 for the chief, whereas 3 - 5 is kept as -2 for the player.
    gm.SetButtockLifeManage(-150);
    EXPECT_EQ(gm.f_ButtockLife, 0.0f);
    gm.SetButtockLifeManage(30);
    EXPECT_EQ(gm.f_ButtockLife, 30.0f);
    gm.f_PlayerLifeCount = 3;
    gm.SetPlayerLifeManage(-5);
    EXPECT_EQ(gm.f_PlayerLifeCount, -2.0f);
}

TEST_F(GameControllerTest, TheUmbrellaFlagShowsTheUmbrellaWithASound) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "other";
    // The clip must have a length for the player to be still playing when it is checked.
    clip->length = 1;
    GameObject& fx = engine.world().CreateObject("effects");
    auto& effects = fx.AddComponent<SoundEffectManagerCtrl>();
    effects.as_EffectSound_Array = {{"OTHER_SOUND", clip}};
    SoundPlayer& pool = fx.AddComponent<SoundPlayer>();
    // With a single player in the pool, the sound can only come out of this one.
    effects.as_Effect_Player = {pool};
    GameObject& playerObject = engine.world().CreateObject("player");
    PlayerCtrl& player = playerObject.AddComponent<PlayerCtrl>();
    // A child of the player, hidden at first; the controller reaches it through the player's
    // reference, not one of its own.
    GameObject& umbrella = engine.world().CreateObject("umbrella", &playerObject);
    umbrella.SetActive(false);
    player.go_Player_Umberlla = umbrella;
    GameManagerCtrl& gm = MakeController([&](GameManagerCtrl& g) { g.go_PlyaerCtrl = player; });
    gm.SetPlayer_Umberlla_Item(true);
    EXPECT_TRUE(gm.b_Have_Umberlla_Item);
    EXPECT_TRUE(umbrella.activeSelf());
    EXPECT_TRUE(pool.isPlaying());
    gm.SetPlayer_Umberlla_Item(false);
    EXPECT_FALSE(gm.b_Have_Umberlla_Item);
    EXPECT_FALSE(umbrella.activeSelf());
}

TEST_F(GameControllerTest, HeartsShowTheLivesLeft) {
    // The view is never handed this controller: it finds the lives by itself once a frame runs.
    GameManagerCtrl& gm = MakeController([](GameManagerCtrl& g) { g.f_PlayerLifeCount = 3; });
    PlayerLifeView& view = engine.world().CreateObject("lives").AddComponent<PlayerLifeView>();
    for (int i = 0; i < 3; ++i) view.img_Hearts.push_back(engine.world().CreateObject("heart").AddComponent<UiImage>());
    auto shown = [&] {
        std::string s;
        // Anything but the full heart's sprite counts as empty, so the string gives the hearts
        // from first to last: 1 life reads "Fee".
        for (const Ref<UiImage>& h : view.img_Hearts) s += h->sprite == view.spr_FullHeart ? 'F' : 'e';
        return s;
    };
    engine.Frame(0.01);
    EXPECT_EQ(shown(), "FFF");
    gm.f_PlayerLifeCount = 1;
    engine.Frame(0.01);
    EXPECT_EQ(shown(), "Fee");
    gm.SetPlayerLifeManage(-1);
    // The hearts are redrawn by the frame, so the change to 0 lives shows only after it.
    engine.Frame(0.01);
    EXPECT_EQ(shown(), "eee");
}

}  // namespace
}  // namespace pi
