// The whole game stands still while paused, whatever paused it and whenever: during
// the ready sequence, in play, during a music show and after the end.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/prefs.h"
#include "core/progress_keys.h"
#include "game/buttocks_manager.h"
#include "game/game_manager_ctrl.h"
#include "game/game_pause_ctrl.h"
#include "game/game_result_over_ctrl.h"
#include "game/game_result_summary_ctrl.h"
#include "game/player_hit_feedback.h"
#include "platform/audio/sound_player.h"
#include "items/item_button_manager_ctrl.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/widgets.h"
#include "scenes/scene_registry.h"

namespace pi {
namespace {

// One simulated frame at 60 frames a second. Run() multiplies seconds by 60 on its own account, so
// a change here needs the same change there.
constexpr double kFrame = 1.0 / 60.0;

// Everything that moves or counts in a game.
struct Snapshot {
    // The entries keep the order in which the world lists its objects, so an object that appears,
    // vanishes or is hidden also makes two snapshots differ. Positions and times go in as text
    // with six decimals, so a smaller drift is not seen.
    std::vector<std::string> objects;  // name, position and animation time of every object
    float lives, gauge, chiefLife, chiefTimer, madePoops;
    int score, coins;
    GAMESTATE state;
    double clock;
    // Compares every field exactly, floats included and with no tolerance: a timer that moves by
    // one tiny step while paused is enough to fail.
    bool operator==(const Snapshot&) const = default;
};

// The pause's own widgets come and go; they are not the game.
bool PartOfThePause(const GameObject& g) {
    // Starts at the object itself and climbs through its parents, so the overlay and whatever
    // hangs below it at any depth are left out.
    for (const GameObject* o = &g; o; o = o->transform().parent())
        if (o->name == "go_PauseOverlay") return true;
    return false;
}

// Needs a loaded game scene, since the counters come from the one controller. Two calls with no
// frame between them give equal snapshots, so a difference comes from the frames run in between.
Snapshot Take(Engine& engine) {
    Snapshot s{};
    for (GameObject* g : engine.world().AllObjects()) {
        if (!g->activeInHierarchy() || PartOfThePause(*g)) continue;
        const Vec3 p = g->transform().position();
        std::string line = g->name + " " + std::to_string(p.x) + "," + std::to_string(p.y);
        if (Animator* a = g->GetComponent<Animator>())
            line += " " + a->currentState() + "@" + std::to_string(a->stateTime());
        s.objects.push_back(line);
    }
    GameManagerCtrl& gm = GameManagerCtrl::Instance();
    s.lives = gm.f_PlayerLifeCount;
    s.gauge = gm.f_LoadingBar_CurrentAmount;
    s.chiefLife = gm.f_ButtockLife;
    // With no chief on the field there is no timer to read; -1 stands in, so a chief that arrives
    // or leaves shows as a change too.
    s.chiefTimer = gm.go_ButtocksCtrl ? gm.go_ButtocksCtrl->f_currentPoopMakingTime : -1;
    s.madePoops = gm.f_MadePoop_Count;
    s.score = gm.pt_Score_Count;
    s.coins = gm.pt_Coin_Count;
    s.state = gm.m_GameState;
    s.clock = engine.time().time;
    return s;
}

class GamePauseTest : public ::testing::Test {
protected:
    // The record is filled before the scene loads, so the game starts from known amounts: later
    // checks expect 2 vaccines after a save (3 less one) and 50 coins when a game is abandoned.
    // The one music item is there for the music show.
    void SetUp() override {
        Log::SetEcho(false);
        SetPrefs(&store);
        store.SetInt(keys::VACCINE_COUNT, 3);
        store.SetInt(keys::COIN_COUNT, 50);
        store.SetInt(keys::MUSIC_COUNT, 1);
        ConfigureRuntime(engine, SceneHooks{.headless = true, .mute = true});
        RegisterScenes(engine.scenes());
        engine.LoadSceneNow("GameScene");
    }
    void TearDown() override {
        SetPrefs(nullptr);
        Log::SetEcho(true);
    }
    GamePauseCtrl& pause() { return *engine.world().FindObjectOfType<GamePauseCtrl>(); }
    // False both for a hidden object and for a name that does not exist, so a check that something
    // is not shown also passes if the object has been renamed. A hidden parent counts as hidden.
    bool Shown(const char* name) {
        GameObject* g = engine.world().FindByName(name);
        return g && g->activeInHierarchy();
    }
    /// A tap and the frame that takes it (the game carries out a control early in a frame).
    bool Tap(const char* name) {
        // The object and its Button must exist, because neither lookup is checked. The click's own
        // result is kept and returned after the frame, so callers can assert that the button took
        // the tap.
        const bool clicked = engine.world().FindByName(name)->GetComponent<Button>()->Click();
        engine.Frame(kFrame);
        return clicked;
    }
    // Adding a half rounds to the nearest frame instead of cutting off: a product that lands just
    // under a whole number, say 17.9999, still gives 18 frames.
    void Run(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5), kFrame); }

    // Declared before the engine so that it is destroyed after it.
    KeyValueStore store;
    // A fixed seed keeps the random course of a game the same from run to run, which the tests
    // with long play times lean on.
    Engine engine{EngineConfig{.seed = 5}};
};

// One game is played through all four moments, not a fresh one for each. Every moment is paused,
// watched, resumed and then left running as the start of the next.
TEST_F(GamePauseTest, NothingMovesOrCountsWhilePausedAtAnyMomentOfTheGame) {
    struct Moment {
        const char* what;
        std::function<void()> reach;
        GAMESTATE state;
    };
    // The times add up: "play" is nine seconds on top of the ready moment and of what ran after
    // its resume. Reordering the entries or changing one time shifts those that follow, and the
    // state check in the loop catches a moment that was missed.
    const std::vector<Moment> moments = {
        {"ready", [&] { Run(2.0); }, GAMESTATE::READY},
        {"play", [&] { Run(9.0); }, GAMESTATE::START},
        {"music show",
         [&] {
             // Calls the handler directly instead of tapping a button, and uses the single music
             // item that the set-up stored.
             engine.world().FindObjectOfType<ItemButtonManagerCtrl>()->Click_Music_Item();
             Run(1.5);
         },
         GAMESTATE::BONUS},
        {"end",
         [&] {
             Run(10.0);  // the show is over
             GameManagerCtrl& gm = GameManagerCtrl::Instance();
             // Ends the game at once instead of waiting for hits: the lives go to zero first, then
             // the end check and the result check run in that order.
             gm.f_PlayerLifeCount = 0;
             gm.CheckGameEndState();
             gm.CheckGameResultState();
             Run(0.3);  // the lose banner is under way
         },
         GAMESTATE::END},
    };
    // Each moment pauses a different way: the button, the window, the keyboard, the gamepad.
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"button", [&] { ASSERT_TRUE(Tap("btn_Pause")); }},
        {"focus", [&] { engine.System<Input>().SetAppFocused(false); }},
        {"P key", [&] { engine.System<Input>().KeyDown("p"); }},
        {"gamepad start", [&] { engine.System<Input>().KeyDown("start"); }},
    };
    // Moments and ways are paired by index, so a new moment needs a way of its own at the same
    // position.
    for (std::size_t i = 0; i < moments.size(); ++i) {
        SCOPED_TRACE(std::string(moments[i].what) + " paused by " + ways[i].first);
        moments[i].reach();
        ASSERT_EQ(GameManagerCtrl::Instance().m_GameState, moments[i].state);
        // An assertion inside one of these functions leaves only that function, so after a failed
        // tap the checks below still run and report as well.
        ways[i].second();
        engine.Frame(kFrame);  // the pause is taken up within this frame
        // Lets go of whichever key the way pressed, so that the key is up again before the next
        // moment.
        for (const char* key : {"p", "start"}) engine.System<Input>().KeyUp(key);
        // Taken after the frame that starts the pause, so whatever still moved in that frame
        // belongs to the starting picture.
        const Snapshot before = Take(engine);
        Run(5.0);
        EXPECT_TRUE(Shown("go_PausePanel"));
        EXPECT_TRUE(before == Take(engine)) << "something moved or counted during five paused seconds";

        // Run for all four ways, though only one of them lost the focus: getting it back must not
        // resume the game by itself.
        engine.System<Input>().SetAppFocused(true);
        Run(1.0);
        EXPECT_TRUE(pause().isPaused()) << "the game waits for the player after the window comes back";
        ASSERT_TRUE(Tap("btn_Resume"));
        // Stops about a tenth of a second short of the full countdown, late enough to show that
        // the game stands still for nearly all of it.
        Run(GamePauseCtrl::COUNTDOWN_STEP_SECONDS * GamePauseCtrl::COUNTDOWN_FROM - 0.1);
        EXPECT_TRUE(Shown("txt_Countdown"));
        EXPECT_FALSE(Shown("go_PausePanel"));
        EXPECT_TRUE(before == Take(engine)) << "the countdown still stands";
        // Covers the last tenth of the countdown and leaves roughly 0.4 seconds of play for the
        // clock to move in.
        Run(0.5);
        EXPECT_FALSE(pause().isPaused());
        EXPECT_FALSE(Shown("go_PauseOverlay"));
        // The clock is the one value expected to advance in all four states; after the end, lives
        // and score have no need to change.
        EXPECT_GT(Take(engine).clock, before.clock) << "play went on";
    }
}

TEST_F(GamePauseTest, TheCountdownReads321AndFocusLostDuringItGoesBackToTheOverlay) {
    Run(7.0);
    ASSERT_TRUE(Tap("btn_Pause"));
    ASSERT_TRUE(Tap("btn_Resume"));
    std::vector<std::string> seen;
    auto& countdown = *engine.world().FindByName("txt_Countdown")->GetComponent<Text>();
    // The cap of 300 frames, five seconds, makes a countdown that never ends fail the test instead
    // of hanging it.
    for (int i = 0; i < 300 && pause().isCountingDown(); ++i) {
        // Each number stays up for many frames, so only changes are noted. The text is read before
        // the frame runs, which catches the first number and leaves out whatever the text holds
        // once the countdown is over.
        if (seen.empty() || seen.back() != countdown.text()) seen.push_back(countdown.text());
        engine.Frame(kFrame);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1"}));

    ASSERT_TRUE(Tap("btn_Pause"));
    ASSERT_TRUE(Tap("btn_Resume"));
    Run(0.5);
    // Half a second in, the countdown is still running, so the loss of focus has to cancel it and
    // bring the panel back.
    engine.System<Input>().SetAppFocused(false);
    Run(0.1);
    EXPECT_FALSE(pause().isCountingDown());
    EXPECT_TRUE(Shown("go_PausePanel"));
}

TEST_F(GamePauseTest, EscapePausesOnADesktopButStaysTheBackKeyOnAndroid) {
    Run(7.0);
    Input& input = engine.System<Input>();
    // The platform is set by hand, so both meanings of the key are tried in one game on any
    // machine.
    input.platform = Platform::Android;
    input.KeyDown("escape");
    Run(0.2);
    input.KeyUp("escape");
    EXPECT_FALSE(pause().isPaused());
    EXPECT_EQ(store.GetInt(keys::VACCINE_COUNT), 2) << "the back key saved the game, as it always does";

    input.platform = Platform::Desktop;
    input.KeyDown("escape");
    engine.Frame(kFrame);
    // Without this release the next KeyDown would not be a fresh press.
    input.KeyUp("escape");
    EXPECT_TRUE(pause().isPaused());
    input.KeyDown("escape");  // a second press resumes, through the countdown
    engine.Frame(kFrame);
    EXPECT_TRUE(pause().isCountingDown());
}

// The pause's panel is on top: the back key closes it (Resume) first, as phones do; the
// next press is the game's own, which saves and asks for the exit ad, still paused.
TEST_F(GamePauseTest, TheBackKeyClosesThePauseFirstThenStillSavesAndAsksForTheExitAdWhilePaused) {
    Run(7.0);
    ASSERT_TRUE(Tap("btn_Pause"));
    // With the key gone, any save shows up as the key coming back. The value 2 at the end must
    // then come from the game's own count, not from what the set-up stored.
    store.DeleteKey(keys::VACCINE_COUNT);
    Input& input = engine.System<Input>();
    input.platform = Platform::Android;
    input.KeyDown("back");
    Run(0.1);
    EXPECT_TRUE(pause().isCountingDown()) << "the press closed the pause's panel: Resume";
    EXPECT_FALSE(store.HasKey(keys::VACCINE_COUNT)) << "and did nothing else, however long it was held";
    input.KeyUp("back");
    // Released and pressed again with no frame in between, and still expected to count as a second
    // press. It arrives during the countdown, while the engine is paused.
    input.KeyDown("back");
    Run(0.1);
    EXPECT_TRUE(engine.paused());
    EXPECT_EQ(store.GetInt(keys::VACCINE_COUNT), 2);
}

TEST_F(GamePauseTest, LeavingSavesTheSpentVaccineButNotThisGamesCoinsAndOpensTheMenu) {
    Run(7.0);
    // Changes the running game's coins only. Had they been kept on leaving, the record would hold
    // 80 instead of 50.
    GameManagerCtrl::Instance().UpdateCoins(30);
    ASSERT_TRUE(Tap("btn_Pause"));
    ASSERT_TRUE(Tap("btn_LeaveGame"));
    engine.Frame(kFrame);
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "StartGame");
    EXPECT_FALSE(engine.paused()) << "the menu is not paused";
    EXPECT_EQ(store.GetInt(keys::VACCINE_COUNT), 2);
    EXPECT_EQ(store.GetInt(keys::COIN_COUNT), 50) << "coins of an unfinished game are not kept";
}

TEST_F(GamePauseTest, TheResultSaysLostAndLeavesAStillField) {
    Run(20.0);  // poops are falling
    GameManagerCtrl& gm = GameManagerCtrl::Instance();
    // Puts an announcement up first, so that the later check sees it cleared by the end of the
    // game.
    gm.ShowPoopLevelText(2);
    gm.f_PlayerLifeCount = 0;
    gm.CheckGameEndState();
    gm.CheckGameResultState();
    // The lose banner, then the panel; "New best" waits for the score to count up to it.
    for (int frame = 0; frame < 60 * 6 && !Shown("go_Pn_Result"); ++frame) engine.Frame(kFrame);
    ASSERT_TRUE(Shown("go_Pn_Result"));
    const GameResultOver_Ctrl& result = *engine.world().FindObjectOfType<GameResultOver_Ctrl>();
    // The count-up must still be running here, or the loop below would check nothing.
    ASSERT_FALSE(result.countedUp());
    EXPECT_FALSE(Shown("go_NewBest")) << "not before the score has counted up";
    for (int frame = 0; frame < 60 * 3 && !result.countedUp(); ++frame) {
        engine.Frame(kFrame);
        // Asked again after the frame, because the badge may appear in the very frame that
        // finishes the count.
        if (!result.countedUp()) {
            EXPECT_FALSE(Shown("go_NewBest")) << "frame " << frame << " of the count-up";
        }
    }
    ASSERT_TRUE(result.countedUp());
    engine.Frame(kFrame);
    EXPECT_EQ(engine.world().FindByName("txt_Result_Headline")->GetComponent<Text>()->text(),
              GameResultSummaryCtrl::Headline(false));
    EXPECT_EQ(engine.world().FindByName("txt_Result_ShipParts")->GetComponent<Text>()->text(),
              "배 부품 0/9 (Ship parts 0/9)");
    EXPECT_FALSE(Shown("txt_Poop_Attack_Message")) << "the announcement is cleared";
    EXPECT_TRUE(engine.world().FindGameObjectsWithTag("Poop").empty()) << "nothing falls through the panel";
    EXPECT_TRUE(Shown("go_NewBest")) << "any score beats an empty record";
}

// Needs no engine or scene, since the functions are static. The wording is spelled out here in
// full, while the panel test compares its headline with the function's result, so a change of text
// has to be made here too.
TEST(GameResultSummaryTexts, SayWonOrLostAndWhatWasEarned) {
    EXPECT_EQ(GameResultSummaryCtrl::Headline(true), "승리! (You won!)");
    EXPECT_EQ(GameResultSummaryCtrl::Headline(false), "패배... (You lost)");
    EXPECT_EQ(GameResultSummaryCtrl::ShipPartsLine(true, 4), "배 부품 획득! 4/9 (Ship part 4/9)");
    EXPECT_EQ(GameResultSummaryCtrl::RankLine("선원(Sailor)", 14.5f), "선원(Sailor)  진급 14.5% (Rank up)");
}

TEST_F(GamePauseTest, EveryLifeAPoopTakesIsFeltAndTheEndClearsTheAnnouncement) {
    Input& input = engine.System<Input>();
    GameManagerCtrl& gm = GameManagerCtrl::Instance();
    PlayerHitFeedback& feedback = *engine.world().FindObjectOfType<PlayerHitFeedback>();
    // Read before the first frame, as the number of hits the whole game should take.
    const float lives = gm.f_PlayerLifeCount;
    bool blinkedOnEveryHit = true;
    // Gives the game up to 7200 frames, two minutes of play, to end by itself.
    for (int i = 0; i < 120 * 60 && gm.m_GameState != GAMESTATE::END; ++i) {
        const float before = gm.f_PlayerLifeCount;
        engine.Frame(kFrame);
        // Checked in the same frame in which the life went, so feedback that starts a frame late
        // counts as missing.
        if (gm.f_PlayerLifeCount < before && !feedback.isBlinking()) blinkedOnEveryHit = false;
    }
    ASSERT_EQ(gm.m_GameState, GAMESTATE::END) << "a player who never moves loses";
    EXPECT_TRUE(blinkedOnEveryHit);
    // Holds only if each hit takes exactly one life and nothing else asks for a vibration during
    // the game.
    EXPECT_EQ(input.vibrationRequests(), static_cast<int>(lives)) << "one buzz per life lost";
    EXPECT_FALSE(Shown("txt_Poop_Attack_Message"));
}

TEST_F(GamePauseTest, AHitBlinksThePlayerSoundsAndVibrates) {
    Run(7.0);
    Input& input = engine.System<Input>();
    // Compared as a difference, since the seven seconds before may already have brought a hit.
    const int before = input.vibrationRequests();
    PlayerHitFeedback& feedback = *engine.world().FindObjectOfType<PlayerHitFeedback>();
    feedback.ShowHit();
    EXPECT_TRUE(feedback.isBlinking());
    EXPECT_TRUE(feedback.as_HitSound->isPlaying());
    EXPECT_EQ(input.vibrationRequests(), before + 1);
    // Each blink lasts two spans of BLINK_SECONDS; the extra tenth of a second allows for frame
    // rounding.
    Run(2 * PlayerHitFeedback::BLINKS * PlayerHitFeedback::BLINK_SECONDS + 0.1);
    EXPECT_FALSE(feedback.isBlinking());
    EXPECT_EQ(feedback.sr_Player->color, Color::White()) << "the figure is back to its own colours";
}

}  // namespace
}  // namespace pi
