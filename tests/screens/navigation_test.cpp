// The Android back key on every meta screen, the small screens (story, guide,
// ranking) and the generic scene switcher.
#include <gtest/gtest.h>

#include <string>

#include "core/progress_keys.h"
#include "platform/audio/sound_player.h"
#include "presentation/game_guide_manager_ctrl.h"
#include "presentation/go_any_scene.h"
#include "presentation/rank_board_view.h"
#include "presentation/story_scene_manager_ctrl.h"
#include "screens_fixture.h"

namespace pi::test {
namespace {

// Checks how the player moves between screens: the back key, the home buttons, the guide's tabs
// and the switcher that opens a scene by name. Each row of this table describes one screen, and
// both parameterised tests run over all rows, first on Android, where the flags say what must
// happen, then on the desktop, where nothing may. The smaller tests cover the story, guide and
// ranking screens. A requested scene is seen as pending first and becomes active when the next
// frame runs.
struct BackKey {
    const char* scene;
    bool asksToQuit;   // the quit dialog shows
    bool showsExitAd;  // with an exit ad loaded, it shows
    bool endsAtOnce;   // the application ends in that frame
};

class BackKeyTable : public ScreensTest, public ::testing::WithParamInterface<BackKey> {
protected:
    // A scene without an object named ctrl_Dialog counts as not showing one, so the same check
    // works for every row.
    bool DialogShown() {
        GameObject* g = engine.world().FindByName("ctrl_Dialog");
        return g && g->activeInHierarchy();
    }
    // The key stays down for all the frames and is released after the last, so what the test reads
    // next is the result of the whole hold.
    void HoldBack(int frames) {
        input().KeyDown("back");
        engine.RunFrames(frames, kFrame);
        input().KeyUp("back");
    }
};

TEST_P(BackKeyTable, OnAndroidDoesWhatItsScreenSays) {
    const BackKey& c = GetParam();
    input().platform = Platform::Android;
    store.SetInt(keys::FIRST_GAME_RUN, 1);
    store.SetInt(keys::POOPOO_GAMELEVEL, 9);  // the map stays open at level 9
    Open(c.scene);
    Run(ads().settings().loadDelaySeconds + 0.1);  // exit ads have loaded where there are any
    HoldBack(3);
    EXPECT_EQ(DialogShown(), c.asksToQuit);
    EXPECT_EQ(ads().showing() != nullptr, c.showsExitAd);
    EXPECT_EQ(engine.quitRequested(), c.endsAtOnce);
    // Whatever the key did, the screen must still be the active one with no other scene requested:
    // back does not navigate in any row.
    EXPECT_EQ(engine.scenes().ActiveSceneName(), c.scene);
    EXPECT_EQ(Pending(), "");
}

TEST_P(BackKeyTable, OnTheDesktopDoesNothing) {
    const BackKey& c = GetParam();
    store.SetInt(keys::FIRST_GAME_RUN, 1);
    store.SetInt(keys::POOPOO_GAMELEVEL, 9);
    Open(c.scene);
    Run(ads().settings().loadDelaySeconds + 0.1);
    input().KeyDown("escape");
    // Both key names are pressed, so neither may act while the platform is not Android.
    input().KeyDown("back");
    engine.RunFrames(3, kFrame);
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(ads().showing(), nullptr);
    EXPECT_FALSE(engine.quitRequested());
}

// The map and the ranking ignore the key. The ending is the one row that shows the ad and ends at
// once; the story and the guide show the ad and keep running.
INSTANTIATE_TEST_SUITE_P(
    Screens, BackKeyTable,
    ::testing::Values(BackKey{"StartGame", true, false, false}, BackKey{"SelectScene", false, false, false},
                      BackKey{"StoreScene", true, false, false}, BackKey{"StoryScene", false, true, false},
                      BackKey{"GameGuide", false, true, false}, BackKey{"GameRank", false, false, false},
                      BackKey{"GameFinish", false, true, true}),
    [](const auto& c) { return std::string(c.param.scene); });

class SmallScreensTest : public ScreensTest {};

TEST_F(SmallScreensTest, StoryAndGuideBackKeyDoNothingWhileNoExitAdHasLoaded) {
    input().platform = Platform::Android;
    for (const char* scene : {"StoryScene", "GameGuide"}) {
        Open(scene);  // the exit ad is still loading
        input().KeyDown("back");
        engine.RunFrames(2, kFrame);
        // Released before the next scene opens, so the guide does not start with the key already
        // held.
        input().KeyUp("back");
        EXPECT_EQ(ads().showing(), nullptr) << scene;
        EXPECT_FALSE(engine.quitRequested()) << scene;
    }
}

TEST_F(SmallScreensTest, StoryMusicStartsAndTheSpeakerAlternatesWithItsPicture) {
    Open("StoryScene");
    StoryScene_ManagerCtrl& story = Controller<StoryScene_ManagerCtrl>();
    SoundPlayer& music = *story.the_BG_Player;
    UiImage& picture = *Named("the_Speak_Button").GetComponent<UiImage>();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.clip()->name, "bgm_story");
    for (int press = 0; press < 4; ++press) {
        ASSERT_TRUE(Tap("the_Speak_Button"));
        // Music plays on opening, so press 0 silences it and press 1 brings it back: odd presses
        // leave it playing.
        const bool playing = press % 2 == 1;
        EXPECT_EQ(music.isPlaying(), playing) << "press " << press;
        EXPECT_EQ(picture.sprite, playing ? "sound_on" : "sound_off") << "press " << press;
    }
}

TEST_F(SmallScreensTest, StoryHomeOpensTheMenu) {
    Open("StoryScene");
    ASSERT_TRUE(Tap("GoStartScene"));
    EXPECT_EQ(Pending(), "StartGame");
}

TEST_F(SmallScreensTest, GuideTabsSwapThePanelsAndHomeOpensTheMenu) {
    Open("GameGuide");
    EXPECT_TRUE(Shown("go_HowToPlay"));
    EXPECT_FALSE(Shown("go_LevelUp"));
    ASSERT_TRUE(Tap("ClickLevelUpPlayer"));
    EXPECT_FALSE(Shown("go_HowToPlay"));
    EXPECT_TRUE(Shown("go_LevelUp"));
    ASSERT_TRUE(Tap("ClickHowtoPlay"));
    EXPECT_TRUE(Shown("go_HowToPlay"));
    EXPECT_FALSE(Shown("go_LevelUp"));
    ASSERT_TRUE(Tap("ClickHomeButton"));
    EXPECT_EQ(Pending(), "StartGame");
}

TEST_F(SmallScreensTest, RankingShowsTheBestScoreAndMarksThePlayersRank) {
    store.SetInt(keys::BEST_SCORE, 45678);
    store.SetInt(keys::PLAYER_LEVEL, 4);
    Open("GameRank");
    EXPECT_EQ(TextOf("txt_BestScore"), "045,678");
    RankBoardView& board = Controller<RankBoardView>();
    EXPECT_EQ(board.markedRank(), 4);
    // Ranks count from 1 and rows from 0, so rank 4 colours row 3 and the other six keep the plain
    // colour.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(board.img_Rank_Rows[static_cast<std::size_t>(i)]->color, i == 3 ? board.myRowColor : board.rowColor)
            << i;
    ASSERT_TRUE(Tap("GoSelectedScene(StartGame)"));
    EXPECT_EQ(Pending(), "StartGame");
}

TEST_F(SmallScreensTest, RankingOnAFreshRecordShowsZeroAndTheFirstRank) {
    Open("GameRank");
    EXPECT_EQ(TextOf("txt_BestScore"), "000,000");
    // With no level stored, the board marks rank 1 instead of leaving every row unmarked.
    EXPECT_EQ(Controller<RankBoardView>().markedRank(), 1);
}

TEST_F(SmallScreensTest, GoAnySceneOpensTheNamedSceneAndIgnoresAnUnknownName) {
    Open("GameRank");
    GoAnyScene& go = Controller<GoAnyScene>();
    go.GoSelectedScene("NoSuchScene");
    // An unknown name leaves nothing pending, and the same object can still open a valid scene
    // afterwards.
    EXPECT_EQ(Pending(), "");
    go.GoSelectedScene("StoreScene");
    EXPECT_EQ(Pending(), "StoreScene");
    engine.Frame(kFrame);
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "StoreScene");
}

}  // namespace
}  // namespace pi::test
