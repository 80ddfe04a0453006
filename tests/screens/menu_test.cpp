// The main menu: first run, corrections, what it shows, the vaccine gate, alerts,
// tips, rewards, the music toggle and the ways of quitting.
#include <gtest/gtest.h>

#include "ads/vaccine_receivers.h"

#include "platform/audio/audio_system.h"

#include <limits>
#include <set>
#include <string>

#include "core/progress_keys.h"
#include "platform/audio/sound_player.h"
#include "screens/ship_model_ctrl.h"
#include "screens/start_game_manage_ctrl.h"
#include "screens_fixture.h"
#include "tests/support/case_names.h"

namespace pi::test {
namespace {

// Drives the main menu through a running engine: a test writes the progress keys it needs, opens
// StartGame, taps buttons or lets time pass, then reads the widgets, the store and the pending
// scene. The order matters, because the menu takes its values from the store as it opens and saves
// when it is left, so a value stored while an earlier menu is still up can be overwritten. Storing
// FIRST_GAME_RUN as 1 beforehand keeps the first run's gift of two vaccines out of the numbers.
class MenuTest : public ScreensTest {
protected:
    StartGame_Manage_Ctrl& menu() { return Controller<StartGame_Manage_Ctrl>(); }
    std::set<std::string> StoredKeys() const {
        std::set<std::string> keysHeld;
        for (const StoreEntry& e : store.Entries()) keysHeld.insert(e.key);
        return keysHeld;
    }
    // Adds 1 for each part that is set and switched on; an empty slot adds 0. activeSelf looks at
    // the part's own flag, so a hidden parent does not lower the count.
    int ShownPartsOf(const Ship_Model_Ctrl& ship) const {
        int n = 0;
        for (const auto& part : ship.go_Ship_Parts_Array) n += part && part->activeSelf();
        return n;
    }
};

TEST_F(MenuTest, FirstRunWritesTheGiftAloneAndShowsAFreshStanding) {
    Open("StartGame");
    // Comparing the whole set also catches extra keys: the level, coins and percent shown below
    // are defaults that opening the menu must not write.
    EXPECT_EQ(StoredKeys(), (std::set<std::string>{keys::FIRST_GAME_RUN, keys::POOPOO_GAMELEVEL, keys::VACCINE_COUNT}));
    EXPECT_EQ(store.GetInt(keys::FIRST_GAME_RUN), 1);
    EXPECT_EQ(store.GetInt(keys::VACCINE_COUNT), 2);
    EXPECT_EQ(store.GetInt(keys::POOPOO_GAMELEVEL), 1);

    EXPECT_EQ(TextOf("txt_MyBestScore"), "000,000");
    EXPECT_EQ(TextOf("txt_MyCoinCount"), "0,000");
    EXPECT_EQ(TextOf("txt_PlayerLevel"), "선원(Sailor)");
    EXPECT_EQ(TextOf("txt_PlayerUpgradePercent"), "1%");
    EXPECT_FLOAT_EQ(menu().sd_Upgrade->value, 1.0f);
    EXPECT_EQ(TextOf("txt_VaccineCount"), "2");
    EXPECT_EQ(TextOf("txt_ShipPartsCount"), "완성도:0/9\r\nComplete");
    EXPECT_EQ(TextOf("txt_NickName"), "MY Nickname(닉네임)");
    EXPECT_EQ(ShownPartsOf(*menu().ctrl_Ship_Model), 0);
}

TEST_F(MenuTest, ASecondStartGivesNoVaccinesAgain) {
    store.SetInt(keys::FIRST_GAME_RUN, 1);
    store.SetInt(keys::VACCINE_COUNT, 0);
    Open("StartGame");
    EXPECT_EQ(TextOf("txt_VaccineCount"), "0");
    EXPECT_EQ(store.GetInt(keys::VACCINE_COUNT), 0);
    // The starting stage is written together with the gift, so a record already marked as started
    // does not get the key.
    EXPECT_FALSE(store.HasKey(keys::POOPOO_GAMELEVEL));
}

// One row: `stored` is put under `key`, the menu must replace it with `repaired`, and `widget`
// must then read `shown`. A row with equal numbers checks that a valid value is left alone.
struct Correction {
    const char* key;
    int stored;
    int repaired;
    const char* widget;
    const char* shown;
};
class MenuCorrection : public MenuTest, public ::testing::WithParamInterface<Correction> {};

TEST_P(MenuCorrection, RepairsTheStoredValueAndShowsTheRepair) {
    const Correction& c = GetParam();
    store.SetInt(keys::FIRST_GAME_RUN, 1);
    store.SetInt(c.key, c.stored);
    Open("StartGame");
    EXPECT_EQ(store.GetInt(c.key), c.repaired);
    EXPECT_EQ(TextOf(c.widget), c.shown);
}

// Two rows look at txt_PlayerLevel, so the widget alone would give duplicate case names; the index
// keeps them apart. Both -2 and 0 become level 1, while level 3 stays 3.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuCorrection,
    ::testing::Values(Correction{keys::PLAYER_LEVEL, -2, 1, "txt_PlayerLevel", "선원(Sailor)"},
                      Correction{keys::PLAYER_LEVEL, 0, 1, "txt_PoopNeddlePower",
                                 "* 똥침파워(Power of poop neddle) X 100%"},
                      Correction{keys::POOPOO_GAMELEVEL, 0, 1, "txt_ScoreRate", "* 점수획득비율(Scoring rate) X 110%"},
                      Correction{keys::VACCINE_COUNT, -1, 0, "txt_VaccineCount", "0"},
                      Correction{keys::PLAYER_LEVEL, 3, 3, "txt_PlayerLevel", "갑판장(Boat Swain)"}),
    [](const auto& c) { return Numbered(c.index, CaseName(c.param.widget)); });

// One row: `value` is stored under `key` and `widget` must show exactly `text`, padding and
// separators included.
struct Display {
    const char* key;
    int value;
    const char* widget;
    const char* text;
};
class MenuDisplay : public MenuTest, public ::testing::WithParamInterface<Display> {};

TEST_P(MenuDisplay, FormatsTheStoredValue) {
    const Display& s = GetParam();
    store.SetInt(keys::FIRST_GAME_RUN, 1);
    store.SetInt(s.key, s.value);
    Open("StartGame");
    EXPECT_EQ(TextOf(s.widget), s.text);
}

// Scores are padded to six digits and coins to four: 1234 shows as 001,234 and 100 as 0,100, while
// longer numbers simply grow. The case name joins widget and value, so a widget may repeat only
// with another value, and a negative one would put a minus sign into the name, which GoogleTest
// does not accept.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuDisplay,
    ::testing::Values(Display{keys::BEST_SCORE, 1234, "txt_MyBestScore", "001,234"},
                      Display{keys::BEST_SCORE, 1234567, "txt_MyBestScore", "1,234,567"},
                      Display{keys::COIN_COUNT, 100, "txt_MyCoinCount", "0,100"},
                      Display{keys::COIN_COUNT, 12345, "txt_MyCoinCount", "12,345"},
                      Display{keys::PARTS_COUNT, 3, "txt_ShipPartsCount", "완성도:3/9\r\nComplete"},
                      Display{keys::PLAYER_LEVEL, 2, "txt_PoopNeddlePower", "* 똥침파워(Power of poop neddle) X 120%"},
                      // The rate line follows the stage reached, whose rate the next game pays.
                      Display{keys::POOPOO_GAMELEVEL, 8, "txt_ScoreRate", "* 점수획득비율(Scoring rate) X 300%"},
                      Display{keys::POOPOO_GAMELEVEL, 9, "txt_ScoreRate", "* 점수획득비율(Scoring rate) X 100%"}),
    [](const auto& c) { return CaseName(c.param.widget) + "_" + std::to_string(c.param.value); });

// A record edited by another program: each screen shows what its format can show, and the
// stored values stay as they are.
TEST_F(MenuTest, OutOfRangeStoredValuesShowWithinWhatTheirFormatShows) {
    // Unlike the corrections above, these values are limited for display only: 99 parts read 9/9
    // and a percent of -50 reads 0%, yet the record keeps 99 and -50.
    const struct {
        const char* scene;
        const char* key;
        StoreValue stored;
        const char* widget;
        const char* shown;
    } cases[] = {
        {"StartGame", keys::COIN_COUNT, std::int32_t{-1}, "txt_MyCoinCount", "0,000"},
        {"StartGame", keys::BEST_SCORE, std::int32_t{-2147483647 - 1}, "txt_MyBestScore", "000,000"},
        {"StartGame", keys::PARTS_COUNT, std::int32_t{99}, "txt_ShipPartsCount", "완성도:9/9\r\nComplete"},
        {"StartGame", keys::PARTS_COUNT, std::int32_t{-3}, "txt_ShipPartsCount", "완성도:0/9\r\nComplete"},
        {"StartGame", keys::PLAYER_UPGRADE_PERCENT, 3.4e38f, "txt_PlayerUpgradePercent", "999%"},
        {"StartGame", keys::PLAYER_UPGRADE_PERCENT, -50.0f, "txt_PlayerUpgradePercent", "0%"},
        {"StoreScene", keys::COIN_COUNT, std::int32_t{-12}, "txt_My_Coin_Count", "0000"},
        {"StoreScene", keys::TOILET_COUNT, std::int32_t{-4}, "txt_Item_Count_Array[4]", "0"},
        {"GameRank", keys::BEST_SCORE, std::int32_t{-1}, "txt_BestScore", "000,000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.widget);
        Open("GameGuide");  // the screen before saves on its way out: it goes before the value is stored
        store.SetInt(keys::FIRST_GAME_RUN, 1);
        // The alternative held by the variant picks the setter, so each value is stored with its
        // own type.
        if (const auto* i = std::get_if<std::int32_t>(&c.stored)) store.SetInt(c.key, *i);
        else store.SetFloat(c.key, std::get<float>(c.stored));
        Open(c.scene);
        EXPECT_EQ(TextOf(c.widget), c.shown);
        // Variants are equal only if type and value both match, so rewriting the number as another
        // type would fail too.
        EXPECT_EQ(store.Find(c.key), std::optional<StoreValue>(c.stored));
        store.DeleteKey(c.key);
    }
}

TEST_F(MenuTest, ShowsUpgradeNicknameAndTheCollectedPartsAndLogsThePercent) {
    store.SetInt(keys::FIRST_GAME_RUN, 1);
    store.SetFloat(keys::PLAYER_UPGRADE_PERCENT, 14.5f);
    store.SetString(keys::NICK_NAME, "똥침왕");
    store.SetInt(keys::PARTS_COUNT, 3);
    // Capture has to start before the scene opens, because the line is logged while it opens.
    Log::BeginCapture();
    Open("StartGame");
    EXPECT_TRUE(Log::CapturedContains("STARTGAME f_Player_Upgrade_Percent=14.5"));
    Log::EndCapture();
    EXPECT_EQ(TextOf("txt_PlayerUpgradePercent"), "14.5%");
    EXPECT_FLOAT_EQ(menu().sd_Upgrade->value, 14.5f);
    EXPECT_EQ(TextOf("txt_NickName"), "똥침왕");
    const Ship_Model_Ctrl& mine = *menu().ctrl_Ship_Model;
    // Parts appear in array order: with 3 stored, indexes 0 to 2 are on and 3 to 8 are off.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(mine.go_Ship_Parts_Array[i]->activeSelf(), i < 3) << "part " << i;
    EXPECT_FALSE(mine.b_ShowAllShips);
    // The menu holds two ship models: one follows the collected parts, the other is set to show
    // all ships.
    EXPECT_TRUE(menu().ctrl_ShowShip_Model->b_ShowAllShips);
}

// A damaged percent (NaN or infinite) would show as "nan%" and never turn into a rank:
// it reads as absent, 1 percent.
TEST_F(MenuTest, ANonFiniteStoredPercentShowsAsAnAbsentOne) {
    for (const float stored : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(stored);
        store.SetInt(keys::FIRST_GAME_RUN, 1);
        store.SetFloat(keys::PLAYER_UPGRADE_PERCENT, stored);
        Open("StartGame");
        EXPECT_EQ(TextOf("txt_PlayerUpgradePercent"), "1%");
        EXPECT_FLOAT_EQ(menu().sd_Upgrade->value, 1.0f);
        // Leaves the menu before the next round, so that its save on leaving cannot overwrite the
        // damaged percent stored there.
        engine.scenes().LoadScene("GameRank");
        engine.Frame(kFrame);
    }
}

TEST_F(MenuTest, NineCollectedPartsShowTheWholeShip) {
    store.SetInt(keys::FIRST_GAME_RUN, 1);
    store.SetInt(keys::PARTS_COUNT, 9);
    Open("StartGame");
    EXPECT_EQ(ShownPartsOf(*menu().ctrl_Ship_Model), 9);
}

TEST_F(MenuTest, WithoutAVaccineStartShowsTheAlertForTwoSecondsAndStays) {
    store.SetInt(keys::FIRST_GAME_RUN, 1);
    // The menu repairs -1 to 0 on opening, so this start is refused with a count of zero.
    store.SetInt(keys::VACCINE_COUNT, -1);
    Open("StartGame");
    ASSERT_TRUE(Tap("ClickStartGame"));
    EXPECT_TRUE(Shown("go_Alert_Message"));
    EXPECT_EQ(TextOf("txt_Alert_Message"),
              "마을에 들어가려면 백신이 필요합니다. 백신을 구입하거나 백신 얻기 버튼을 이용하세요.\r\n"
              "You need a vaccine to get into the town. Buy a vaccine in the store or use the Vaccine button.");
    // The two checks bracket the two seconds: the panel is still up after 1.95 and gone after
    // 2.05.
    Run(1.95);
    EXPECT_TRUE(Shown("go_Alert_Message"));
    Run(0.1);
    EXPECT_FALSE(Shown("go_Alert_Message"));
    EXPECT_EQ(Pending(), "");
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "StartGame");
}

TEST_F(MenuTest, WithAVaccineStartOpensTheStageMapAndKeepsTheCount) {
    store.SetInt(keys::FIRST_GAME_RUN, 1);
    store.SetInt(keys::VACCINE_COUNT, 1);
    Open("StartGame");
    ASSERT_TRUE(Tap("ClickStartGame"));
    EXPECT_EQ(Pending(), "SelectScene");
    engine.Frame(kFrame);  // the menu is left: it saves
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "SelectScene");
    // Opening the map does not spend the vaccine; the save on leaving the menu writes the same 1
    // back.
    EXPECT_EQ(store.GetInt(keys::VACCINE_COUNT), 1);
}

// The second call replaces the text but does not extend the time. The panel opens at 0 s, the
// second message comes at 1 s, the panel is still up at 1.95 s and hidden by 2.05 s, so the second
// message gets about one second.
TEST_F(MenuTest, AnEarlierAlertHidesThePanelOverALaterMessage) {
    Open("StartGame");
    menu().ShowAlertMessage("first");
    Run(1.0);
    menu().ShowAlertMessage("second");
    EXPECT_EQ(TextOf("txt_Alert_Message"), "second");
    Run(0.95);
    EXPECT_TRUE(Shown("go_Alert_Message"));
    Run(0.1);  // two seconds after the first call
    EXPECT_FALSE(Shown("go_Alert_Message"));
    EXPECT_EQ(TextOf("txt_Alert_Message"), "second");
}

TEST_F(MenuTest, TipsTurnEveryFiveSecondsAndWrapAround) {
    Open("StartGame");
    StartGame_Manage_Ctrl& m = menu();
    EXPECT_EQ(TextOf("txt_KorTips"), m.str_Tips_Content_Kor[0]);  // at once
    Run(2.5);                                                     // then half way through each pair
    // The samples fall at 2.5 s, 7.5 s and so on up to 27.5 s, midway between changes, so a frame
    // of rounding cannot pick the neighbouring tip. With four tips, turn 4 is back at tip 0 and
    // turn 5 at tip 1.
    for (int turn = 0; turn < 6; ++turn) {
        const int i = turn % 4;
        EXPECT_EQ(TextOf("txt_KorTips"), m.str_Tips_Content_Kor[i]) << "turn " << turn;
        EXPECT_EQ(TextOf("txt_EngTips"), m.str_Tips_Content_Eng[i]) << "turn " << turn;
        Run(5.0);
    }
    EXPECT_EQ(m.str_Tips_Content_Kor[0], "백신이 있어야 똥마을로 들어갈 수 있다.");
    EXPECT_EQ(m.str_Tips_Content_Eng[3], "Collect fragmented ship parts to escape the dangerous island ...");
}

TEST_F(MenuTest, ARewardAddsVaccinesStoredAtOnceAndAgainOnLeaving) {
    Open("StartGame");  // first run: 2 vaccines
    menu().RewardGetVaccine(3);
    EXPECT_EQ(TextOf("txt_VaccineCount"), "5");
    EXPECT_EQ(store.GetInt(keys::VACCINE_COUNT), 5);  // a process killed now keeps them
    ExpectWrittenAgainOnLeaving(keys::VACCINE_COUNT, 5, "GameRank");
}

TEST_F(MenuTest, AWatchedRewardedAdCreditsTheMenu) {
    AdSettings settings = ads().settings();
    settings.rewardAmount = 3;
    // The reward is set before the menu opens. The first run's 2 vaccines plus a reward of 3 give
    // the 5 expected at the end.
    ads().Configure(settings);
    Open("StartGame");
    EXPECT_FALSE(Tap("btnGetVaccine"));  // disabled until the first ad has loaded
    Run(settings.loadDelaySeconds + 0.1);
    ASSERT_TRUE(Tap("btnGetVaccine"));
    // The countdown has to run out before the ad is closed; the credit is then looked for one
    // frame after the close.
    Run(settings.rewardCountdownSeconds + 0.1);
    ASSERT_TRUE(ads().CloseFullScreen());
    engine.Frame(kFrame);
    EXPECT_EQ(TextOf("txt_VaccineCount"), "5");
    EXPECT_EQ(menu().n_Vaccine_Count, 5);
}

TEST_F(MenuTest, TheVaccineButtonSaysSoWhenNoAdIsReady) {
    AdSettings settings = ads().settings();
    settings.fillRate = 0;  // the network never has an ad
    ads().Configure(settings);
    Open("StartGame");
    EXPECT_FALSE(Tap("btnGetVaccine")) << "still disabled before any ad has loaded";
    // The refused tap still brings up the message, even though Tap reports false for the disabled
    // button.
    EXPECT_TRUE(Named("go_Alert_Message").activeInHierarchy());
    EXPECT_EQ(TextOf("txt_Alert_Message"), NO_REWARDED_AD_MESSAGE);
    // Longer than the two seconds an alert stays up.
    Run(2.5);
    EXPECT_FALSE(Named("go_Alert_Message").activeInHierarchy()) << "a short message";
    // Once an ad has loaded the button stays enabled; between two ads it says so too.
    ads().Configure(ads().settings());
    // Enabled by hand, since with a fill rate of 0 no ad will load and enable it; this reproduces
    // the state between two ads.
    Named("btnGetVaccine").GetComponent<Button>()->interactable = true;
    ASSERT_TRUE(Tap("btnGetVaccine"));
    EXPECT_EQ(TextOf("txt_Alert_Message"), NO_REWARDED_AD_MESSAGE);
    EXPECT_EQ(ads().showing(), nullptr);
}

// The toggle changes four things together: the menu's player, the icon, the stored choice and the
// music volume of the audio system. Two taps lead from silence to music and back, so both
// directions are checked.
TEST_F(MenuTest, StoredSilenceStartsPausedAndTheToggleRemembersItsChoice) {
    store.SetInt(keys::FIRST_GAME_RUN, 1);
    store.SetInt(keys::PLAY_SOUND, 0);
    Open("StartGame");
    SoundPlayer& music = *menu().as_Bg_Player;
    UiImage& icon = *Named("btn_Bg_Player").GetComponent<UiImage>();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(icon.sprite, "sound_off");
    ASSERT_TRUE(Tap("btn_Bg_Player"));
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(icon.sprite, "sound_on");
    EXPECT_EQ(store.GetInt(keys::PLAY_SOUND), 1);
    EXPECT_FLOAT_EQ(engine.System<AudioSystem>().musicVolume(), 1.0f) << "music is heard again everywhere";
    ASSERT_TRUE(Tap("btn_Bg_Player"));
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(icon.sprite, "sound_off");
    EXPECT_EQ(store.GetInt(keys::PLAY_SOUND), 0);
    EXPECT_FLOAT_EQ(engine.System<AudioSystem>().musicVolume(), 0.0f) << "and silenced everywhere";
}

TEST_F(MenuTest, MusicPlaysWhenNothingIsStored) {
    Open("StartGame");
    EXPECT_TRUE(menu().as_Bg_Player->isPlaying());
    EXPECT_EQ(Named("btn_Bg_Player").GetComponent<UiImage>()->sprite, "sound_on");
}

TEST_F(MenuTest, QuitWithNoExitAdLoadedSavesAndEndsAtOnce) {
    Open("StartGame");  // the exit ad is still loading
    // The gift of 2 plus 4 makes the 6 that must be in the store after quitting.
    menu().RewardGetVaccine(4);
    ASSERT_TRUE(Tap("ClickCloseButton"));
    EXPECT_TRUE(menu().ctrl_Dialog->isShown());
    ASSERT_TRUE(Tap("ClickYesOnDialog"));
    EXPECT_EQ(store.GetInt(keys::VACCINE_COUNT), 6);
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(MenuTest, QuitWithTheExitAdLoadedEndsWhenTheAdIsClosed) {
    Open("StartGame");
    Run(ads().settings().loadDelaySeconds + 0.1);
    ASSERT_TRUE(Tap("ClickCloseButton"));
    ASSERT_TRUE(Tap("ClickYesOnDialog"));
    // Yes alone does not end the application while the ad is up: the quit request comes after the
    // ad has been closed and one more frame has run.
    EXPECT_FALSE(engine.quitRequested());
    ASSERT_NE(ads().showing(), nullptr);
    EXPECT_FALSE(ads().showing()->rewarded());
    ASSERT_TRUE(ads().CloseFullScreen());
    engine.Frame(kFrame);
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(MenuTest, NoClosesTheDialogAndTheMenuStays) {
    Open("StartGame");
    DialogWindow& dialog = *menu().ctrl_Dialog;
    int closes = 0;
    dialog.closeListeners.push_back([&] { ++closes; });
    ASSERT_TRUE(Tap("ClickCloseButton"));
    ASSERT_TRUE(Tap("ClickNoOnDialog"));
    // The close listener has been called once by the time the tap returns; the dialog itself is
    // checked as hidden half a second later.
    EXPECT_EQ(closes, 1);
    Run(0.5);
    EXPECT_FALSE(dialog.isShown());
    EXPECT_FALSE(engine.quitRequested());
    EXPECT_EQ(Pending(), "");
}

// The key is read as held, not as newly pressed: three frames with it down give three shows, and
// three frames after its release add none.
TEST_F(MenuTest, HoldingTheAndroidBackKeyShowsTheDialogEveryFrame) {
    input().platform = Platform::Android;
    Open("StartGame");
    DialogWindow& dialog = *menu().ctrl_Dialog;
    int shows = 0;
    dialog.showListeners.push_back([&] { ++shows; });
    input().KeyDown("back");
    engine.RunFrames(3, kFrame);
    EXPECT_EQ(shows, 3);
    EXPECT_TRUE(dialog.isShown());
    input().KeyUp("back");
    engine.RunFrames(3, kFrame);
    EXPECT_EQ(shows, 3);
}

TEST_F(MenuTest, TheBackKeyDoesNothingOnTheDesktop) {
    Open("StartGame");
    input().KeyDown("escape");
    engine.RunFrames(3, kFrame);
    EXPECT_FALSE(menu().ctrl_Dialog->isShown());
}

// One row: tapping `button` must leave `scene` pending. The scene is not loaded here, as no frame
// runs after the tap.
struct Link {
    const char* button;
    const char* scene;
};
class MenuLink : public MenuTest, public ::testing::WithParamInterface<Link> {};

TEST_P(MenuLink, OpensItsScreen) {
    Open("StartGame");
    ASSERT_TRUE(Tap(GetParam().button));
    EXPECT_EQ(Pending(), GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(Table, MenuLink,
                         ::testing::Values(Link{"ClickGameStore", "StoreScene"}, Link{"ClickGameRank", "GameRank"},
                                           Link{"ClickGameStory", "StoryScene"}, Link{"ClickGameGuide", "GameGuide"}),
                         [](const auto& c) { return CaseName(c.param.button); });

}  // namespace
}  // namespace pi::test
