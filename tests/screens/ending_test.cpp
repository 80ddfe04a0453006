// The ending: the home button resets the run; the back key leaves with the progress untouched.
#include <gtest/gtest.h>

#include "core/progress_keys.h"
#include "screens/game_finish_manager_ctrl.h"
#include "screens_fixture.h"

namespace pi::test {
namespace {

// Opens the ending on a nearly complete record and checks what each way of leaving does to the
// store, the pending scene and the quit flag. The constructor fills the store before a test opens
// a scene, with values that differ from those of a fresh run, so a reset shows up as a change.
// Home rewrites part of the record and asks for the menu, while the back key on Android ends the
// application and leaves the record alone.
class EndingTest : public ScreensTest {
protected:
    EndingTest() {
        StoreInts({{keys::FIRST_GAME_RUN, 1},
                   {keys::COIN_COUNT, 1234},
                   {keys::PLAYER_LEVEL, 5},
                   {keys::POOPOO_GAMELEVEL, 10}});
        store.SetFloat(keys::PLAYER_UPGRADE_PERCENT, 57.0f);
        // clang-format off
        StoreInts({{keys::PARTS_COUNT, 9}, {keys::VACCINE_COUNT, 0}, {keys::BEST_SCORE, 98765}, {keys::TOILET_COUNT, 2},
                   // clang-format on
                   {keys::MUSIC_COUNT, 4}});
        store.SetString(keys::NICK_NAME, "선장님");
        store.SetInt(keys::PLAY_SOUND, 0);
    }
};

TEST_F(EndingTest, HomeResetsTheRunKeepsTheRestAndOpensTheMenu) {
    Open("GameFinish");
    ASSERT_TRUE(Tap("ClickHomeButton"));
    // The fallback of -1 tells a stored 0 from a missing key: a home button that merely deleted
    // the coins would fail here.
    EXPECT_EQ(store.GetInt(keys::COIN_COUNT, -1), 0);
    EXPECT_EQ(store.GetInt(keys::PLAYER_LEVEL), 1);
    EXPECT_EQ(store.GetInt(keys::POOPOO_GAMELEVEL), 1);
    ASSERT_TRUE(store.Find(keys::PLAYER_UPGRADE_PERCENT));
    // The type is checked apart from the number, so a reset that stored the percent as an integer
    // 1 fails.
    EXPECT_EQ(TypeOf(*store.Find(keys::PLAYER_UPGRADE_PERCENT)), StoreType::Float);
    EXPECT_FLOAT_EQ(store.GetFloat(keys::PLAYER_UPGRADE_PERCENT), 1.0f);
    EXPECT_EQ(store.GetInt(keys::PARTS_COUNT, -1), 0);
    EXPECT_EQ(store.GetInt(keys::VACCINE_COUNT), 1);
    EXPECT_EQ(store.GetInt(keys::BEST_SCORE), 98765);
    EXPECT_EQ(store.GetInt(keys::TOILET_COUNT), 2);
    EXPECT_EQ(store.GetInt(keys::MUSIC_COUNT), 4);
    EXPECT_EQ(store.GetString(keys::NICK_NAME), "선장님");
    EXPECT_EQ(store.GetInt(keys::PLAY_SOUND), 0);
    EXPECT_EQ(Pending(), "StartGame");
    engine.RunFrames(2, kFrame);                 // the menu is built, then started
    EXPECT_EQ(TextOf("txt_VaccineCount"), "1");  // the menu shows the run from its beginning
    EXPECT_EQ(TextOf("txt_PlayerLevel"), "선원(Sailor)");
}

TEST_F(EndingTest, TheAndroidBackKeyEndsTheApplicationWithTheProgressUntouched) {
    input().platform = Platform::Android;
    Open("GameFinish");
    const auto before = store.Entries();
    input().KeyDown("back");
    engine.Frame(kFrame);
    EXPECT_TRUE(engine.quitRequested());
    const auto after = store.Entries();
    // Equal sizes must be asserted first, because the loop indexes both lists with the same i.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].key, before[i].key);
        EXPECT_EQ(after[i].value, before[i].value) << after[i].key;
    }
}

TEST_F(EndingTest, TheBackKeyShowsALoadedExitAdAndStillEndsAtOnce) {
    input().platform = Platform::Android;
    Open("GameFinish");
    Run(ads().settings().loadDelaySeconds + 0.1);
    input().KeyDown("back");
    engine.Frame(kFrame);
    EXPECT_NE(ads().showing(), nullptr);
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(EndingTest, OnTheDesktopTheBackKeyDoesNothing) {
    Open("GameFinish");
    input().KeyDown("escape");
    engine.RunFrames(3, kFrame);
    EXPECT_FALSE(engine.quitRequested());
    EXPECT_EQ(store.GetInt(keys::POOPOO_GAMELEVEL), 10);
}

TEST_F(EndingTest, UntilHomeIsPressedTheMapKeepsOpeningTheEnding) {
    Open("GameFinish");
    // The stored stage is still 10, so the map, once loaded, asks for the ending by itself.
    engine.scenes().LoadScene("SelectScene");
    engine.Frame(kFrame);
    EXPECT_EQ(Pending(), "GameFinish");
}

}  // namespace
}  // namespace pi::test
