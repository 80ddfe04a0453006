// The item store: loading, selecting, buying and refusing, the alert timing, rewards,
// the start gate, reopening, quitting, and a purchase saved as one transaction.
#include <gtest/gtest.h>

#include "ads/vaccine_receivers.h"
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/progress_keys.h"
#include "platform/audio/sound_player.h"
#include "screens/store_manager_ctrl.h"
#include "screens_fixture.h"
#include "tests/storage/store_test_util.h"
#include "tests/support/case_names.h"

namespace pi::test {
namespace {

// Drives the real store scene through button taps, direct controller calls and whole frames, then
// compares what the widgets show with what the record holds. The record is filled before the scene
// opens, because the screen loads its counts during its first frame. Taps act at once, but a scene
// change stays pending until the next frame, so navigation is checked through Pending() and saving
// on the way out after one more frame. Tests of locking, transactions and failing writes swap in a
// record of their own, and shut the engine down before putting the in-memory one back.
class StoreTest : public ScreensTest {
protected:
    StoreManager_Ctrl& shop() { return Controller<StoreManager_Ctrl>(); }
    // Both values go in before the screen opens; a coin count written afterwards would not reach
    // the open store, which keeps its own and saves it over the record on leaving.
    void OpenWith(int coins, int vaccines) {
        store.SetInt(keys::COIN_COUNT, coins);
        store.SetInt(keys::VACCINE_COUNT, vaccines);
        Open("StoreScene");
    }
    // Slots count from 0 and are part of the object's name: slot 2 reads
    // "txt_Item_Count_Array[2]".
    std::string Count(int slot) { return TextOf("txt_Item_Count_Array[" + std::to_string(slot) + "]"); }
    std::vector<StoreEntry> Saved() const { return store.Entries(); }
};

TEST_F(StoreTest, StartLoadsCoinsAndEveryCountFromTheirKeys) {
    // clang-format off
    StoreInts({{keys::COIN_COUNT, 750}, {keys::VACCINE_COUNT, 2}, {keys::BIG_POOP_NEDDLE_COUNT, 1}, {keys::UMBERLLA_COUNT, 3},
               {keys::WIND_COUNT, 4}, {keys::TOILET_COUNT, 5}, {keys::MUSIC_COUNT, 6}});
    // clang-format on
    Open("StoreScene");
    EXPECT_EQ(TextOf("txt_My_Coin_Count"), "0750");  // zero-filled to four digits
    // In slot order, each count different, so two slots wired to each other's key would show up.
    const char* shown[] = {"2", "1", "3", "4", "5", "6"};
    for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(Count(slot), shown[slot]) << "slot " << slot;
}

TEST_F(StoreTest, MissingKeysCountAsZero) {
    // Opened without OpenWith, so neither the coin key nor a count key has been stored when the
    // screen loads.
    Open("StoreScene");
    EXPECT_EQ(TextOf("txt_My_Coin_Count"), "0000");
    for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(Count(slot), "0");
    EXPECT_FALSE(Shown("btn_buy_Item"));
}

TEST_F(StoreTest, SelectingShowsTitlePriceExplanationAndTheBuyButton) {
    // With no coins at all, selecting must still work: affordability matters when buying, not when
    // looking.
    OpenWith(0, 0);
    ASSERT_TRUE(Tap("ClickItemButton(5)"));
    EXPECT_EQ(shop().n_Selected_Item_Index, 5);
    EXPECT_EQ(TextOf("txt_Item_Title"), "홀릭 똥음악(Holic sound)");
    EXPECT_EQ(TextOf("txt_Item_Price"), "800");
    EXPECT_EQ(TextOf("txt_Item_Explain"),
              "추장의 엄마가 불러주던 자장가 음악입니다. 마음이 편안해지면서 잠에 빠져듭니다. 레드 썬!\r\nLullaby "
              "music sung by "
              "the chief's mother. Chief's mind will relax and fall asleep. Red Sun!");
    EXPECT_TRUE(Shown("btn_buy_Item"));
    // A second selection replaces the first one's title and price without a step in between to
    // clear it.
    ASSERT_TRUE(Tap("ClickItemButton(1)"));
    EXPECT_EQ(TextOf("txt_Item_Title"), "큰 똥침(Big hand neddle)");
    EXPECT_EQ(TextOf("txt_Item_Price"), "700");
    EXPECT_EQ(TextOf("txt_My_Coin_Count"), "0000");
}

struct Purchase {
    int coins;
    int slot;
    // Must be the key behind `slot`: the test taps by slot but reads the stored count by key.
    const char* key;
    bool bought;
};
class StoreBuy : public StoreTest, public ::testing::WithParamInterface<Purchase> {};

TEST_P(StoreBuy, BuysWhenThePriceIsAtMostTheCoinsHeld) {
    const Purchase& p = GetParam();
    OpenWith(p.coins, 1);
    // The price comes from the controller, so the table states just the coins and the expected
    // outcome.
    const int price = shop().Item_Price_Array[static_cast<std::size_t>(p.slot)];
    // The count before buying: 1 for the vaccine, which OpenWith stored, and 0 for the other
    // items. A bought vaccine must therefore end at 2, another item at 1.
    const int held = store.GetInt(p.key, 0);
    ASSERT_TRUE(Tap("ClickItemButton(" + std::to_string(p.slot) + ")"));
    ASSERT_TRUE(Tap("btn_buy_Item"));
    if (p.bought) {
        // Checked before another frame runs, while the sound just started is still playing;
        // success and refusal have separate players, and exactly one may sound.
        EXPECT_TRUE(shop().as_Get_S_Player->isPlaying());
        EXPECT_FALSE(shop().as_Get_F_Player->isPlaying());
        EXPECT_EQ(store.GetInt(keys::COIN_COUNT), p.coins - price);
        EXPECT_EQ(store.GetInt(p.key), held + 1);
        EXPECT_EQ(Count(p.slot), std::to_string(held + 1));
        EXPECT_EQ(TextOf("txt_Alert"), "");
    } else {
        EXPECT_TRUE(shop().as_Get_F_Player->isPlaying());
        EXPECT_FALSE(shop().as_Get_S_Player->isPlaying());
        EXPECT_EQ(TextOf("txt_Alert"), "선택한 아이템이 너무 비쌉니다.(The selected item is too expensive.)");
        EXPECT_EQ(store.GetInt(keys::COIN_COUNT), p.coins);
        EXPECT_EQ(store.GetInt(p.key, 0), held);
    }
}

// Slots 0 and 1 are tried on both sides of their price: 99 coins fail and 100 buy a vaccine, 699
// fail and 700 buy slot 1, leaving 0. Case names join key and coins, so that pair must stay unique
// or the test names collide.
INSTANTIATE_TEST_SUITE_P(
    Table, StoreBuy,
    ::testing::Values(Purchase{699, 1, keys::BIG_POOP_NEDDLE_COUNT, false},
                      Purchase{700, 1, keys::BIG_POOP_NEDDLE_COUNT, true}, Purchase{100, 0, keys::VACCINE_COUNT, true},
                      Purchase{99, 0, keys::VACCINE_COUNT, false}, Purchase{1000, 2, keys::UMBERLLA_COUNT, true},
                      Purchase{1199, 3, keys::WIND_COUNT, false}, Purchase{1400, 4, keys::TOILET_COUNT, true},
                      Purchase{800, 5, keys::MUSIC_COUNT, true}),
    [](const auto& c) { return CaseName(c.param.key) + "_With" + std::to_string(c.param.coins) + "Coins"; });

TEST_F(StoreTest, AVaccineForAHundredLeavesNothingForASecond) {
    OpenWith(100, 1);
    ASSERT_TRUE(Tap("ClickItemButton(0)"));
    ASSERT_TRUE(Tap("btn_buy_Item"));
    EXPECT_EQ(TextOf("txt_My_Coin_Count"), "0000");
    EXPECT_EQ(Count(0), "2");
    EXPECT_EQ(shop().n_Selected_Item_Index, 0);  // the selection stays
    // Bought again without tapping the item, since the selection survived; the price of 100 now
    // meets 0 coins and is refused.
    ASSERT_TRUE(Tap("btn_buy_Item"));
    EXPECT_EQ(TextOf("txt_Alert"), "선택한 아이템이 너무 비쌉니다.(The selected item is too expensive.)");
    EXPECT_EQ(store.GetInt(keys::VACCINE_COUNT), 2);
    EXPECT_EQ(store.GetInt(keys::COIN_COUNT), 0);
}

TEST_F(StoreTest, BuyWithNothingSelectedIsRefusedAndWritesNothing) {
    OpenWith(5000, 1);
    const auto before = Saved();
    shop().ClickBuyButton();  // the buy button is hidden until a selection; the operation still refuses
    EXPECT_TRUE(shop().as_Get_F_Player->isPlaying());
    EXPECT_EQ(TextOf("txt_Alert"), "구입할 아이템을 선택해주세요.(Please, Select any item)");
    const auto after = Saved();
    ASSERT_EQ(after.size(), before.size());
    // Entries are compared by position, which the size check above keeps in range.
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].value, before[i].value) << after[i].key;
}

TEST_F(StoreTest, AnAlertClearsAfterThreeSeconds) {
    OpenWith(0, 1);
    shop().ClickBuyButton();
    // 2.9 s and then 3.1 s bracket the three seconds, leaving room for the 1/60 s frames.
    Run(2.9);
    EXPECT_NE(TextOf("txt_Alert"), "");
    Run(0.2);
    EXPECT_EQ(TextOf("txt_Alert"), "");
}

TEST_F(StoreTest, AnEarlierAlertEndingClearsALaterMessage) {
    OpenWith(0, 1);
    shop().ClickBuyButton();  // select-an-item, at t0
    Run(1.0);
    ASSERT_TRUE(Tap("ClickItemButton(3)"));
    ASSERT_TRUE(Tap("btn_buy_Item"));  // too expensive, at t0 + 1
    EXPECT_EQ(TextOf("txt_Alert"), "선택한 아이템이 너무 비쌉니다.(The selected item is too expensive.)");
    // Now at t0 + 2.9. Counted from its own start, the second message would last until t0 + 4, but
    // the first alert's timer is not cancelled and blanks whatever text is there when it ends.
    Run(1.9);
    EXPECT_NE(TextOf("txt_Alert"), "");
    Run(0.2);  // t0 + 3.1: the first alert's time is over
    EXPECT_EQ(TextOf("txt_Alert"), "");
}

TEST_F(StoreTest, ARewardThroughClickGameVaccineShowsTheCountAndTheAlert) {
    OpenWith(0, 1);
    shop().ClickGameVaccine(5);
    EXPECT_EQ(Count(0), "6");
    EXPECT_EQ(TextOf("txt_Alert"), "백신을 획득하였습니다.(Completeted getting vaccine.)");
    EXPECT_EQ(store.GetInt(keys::VACCINE_COUNT), 6);  // on disk as soon as it shows
    Run(3.1);
    EXPECT_EQ(TextOf("txt_Alert"), "");
}

TEST_F(StoreTest, ARewardThroughSetVaccineCountShowsTheCountOnly) {
    OpenWith(0, 1);
    shop().SetVaccineCount(5);
    EXPECT_EQ(Count(0), "6");
    EXPECT_EQ(TextOf("txt_Alert"), "");
    EXPECT_EQ(store.GetInt(keys::VACCINE_COUNT), 6);
    // The helper sets the stored count to 0 first, so the 6 must come from the count the screen
    // holds.
    ExpectWrittenAgainOnLeaving(keys::VACCINE_COUNT, 6, "StartGame");
}

TEST_F(StoreTest, AWatchedRewardedAdCreditsTheStoreWithTheAlert) {
    AdSettings settings = ads().settings();
    // A reward of 2 on top of the 1 vaccine held gives the 3 expected below.
    settings.rewardAmount = 2;
    ads().Configure(settings);
    OpenWith(0, 1);
    // Waits past the load delay; tapped earlier, the button would give the no-ad message instead
    // of an ad.
    Run(settings.loadDelaySeconds + 0.1);
    ASSERT_TRUE(Tap("ShowRewardedAd"));
    // The countdown has to run out before the ad is closed, so that the reward is earned.
    Run(settings.rewardCountdownSeconds + 0.1);
    ASSERT_TRUE(ads().CloseFullScreen());
    engine.Frame(kFrame);
    EXPECT_EQ(Count(0), "3");
    EXPECT_EQ(TextOf("txt_Alert"), "백신을 획득하였습니다.(Completeted getting vaccine.)");
}

TEST_F(StoreTest, TheFreeVaccineButtonSaysSoWhenNoAdIsReadyAndAsksForOne) {
    OpenWith(0, 1);
    // Taken after the screen opened, so requests made while opening are not counted as the tap's.
    const long requests = ads().loadRequests();
    ASSERT_TRUE(Tap("ShowRewardedAd"));  // before the first ad has loaded
    EXPECT_EQ(TextOf("txt_Alert"), NO_REWARDED_AD_MESSAGE);
    EXPECT_EQ(ads().showing(), nullptr);
    EXPECT_EQ(ads().loadRequests(), requests + 1) << "the written behaviour: a new ad is requested";
    EXPECT_EQ(Count(0), "1");
}

TEST_F(StoreTest, StartWithoutAVaccineShowsTheAlertAndStays) {
    OpenWith(0, 0);
    ASSERT_TRUE(Tap("ClickStartGame"));
    EXPECT_EQ(TextOf("txt_Alert"), "게임을 시작할 백신이 없습니다..(Please, take a vaccine for game)");
    EXPECT_EQ(Pending(), "");
}

TEST_F(StoreTest, StartWithAVaccineOpensTheStageMapAndKeepsTheCount) {
    OpenWith(0, 1);
    ASSERT_TRUE(Tap("ClickStartGame"));
    EXPECT_EQ(Pending(), "SelectScene");
    engine.Frame(kFrame);
    // Read after the store has been left and has saved: entering the map costs no vaccine.
    EXPECT_EQ(store.GetInt(keys::VACCINE_COUNT), 1);
}

TEST_F(StoreTest, TheRankingButtonReopensTheStoreAfresh) {
    OpenWith(1000, 0);
    ASSERT_TRUE(Tap("ClickItemButton(1)"));
    ASSERT_TRUE(Tap("btn_buy_Item"));
    shop().SetVaccineCount(2);
    ASSERT_TRUE(Tap("ClickGameRank"));
    EXPECT_EQ(Pending(), "StoreScene");
    engine.Frame(kFrame);  // old store saved, new one built
    engine.Frame(kFrame);  // and started
    // shop() looks the controller up on each call, so this is the new store's; a reference kept
    // from before the reload would belong to the old one. -1 means nothing is selected.
    EXPECT_EQ(shop().n_Selected_Item_Index, -1);
    EXPECT_FALSE(Shown("btn_buy_Item"));
    // 1000 coins less the 700 for slot 1, carried over through the record.
    EXPECT_EQ(TextOf("txt_My_Coin_Count"), "0300");
    EXPECT_EQ(Count(1), "1");
    EXPECT_EQ(Count(0), "2");
}

struct Nav {
    const char* button;
    const char* scene;
};
class StoreNav : public StoreTest, public ::testing::WithParamInterface<Nav> {};

TEST_P(StoreNav, OpensItsScreen) {
    OpenWith(0, 0);
    ASSERT_TRUE(Tap(GetParam().button));
    EXPECT_EQ(Pending(), GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(Table, StoreNav,
                         ::testing::Values(Nav{"ClickHomeIcon", "StartGame"}, Nav{"ClickGameStory", "StoryScene"}),
                         [](const auto& c) { return CaseName(c.param.button); });

TEST_F(StoreTest, TheStoreButtonDoesNothingHere) {
    OpenWith(0, 0);
    shop().ClickGameStore();
    EXPECT_EQ(Pending(), "");
}

TEST_F(StoreTest, LeavingSavesCoinsAndAllSixCounts) {
    OpenWith(300, 0);
    shop().SetVaccineCount(4);
    store.SetInt(keys::COIN_COUNT, 0);  // what the store holds wins
    engine.scenes().LoadScene("StartGame");
    engine.Frame(kFrame);
    EXPECT_EQ(store.GetInt(keys::COIN_COUNT), 300);
    // OpenWith stored just the coin and vaccine keys, so the other five counts can be here only
    // because the store wrote them, zeros included.
    for (const char* key : StoreManager_Ctrl::SLOT_KEYS) EXPECT_TRUE(store.HasKey(key)) << key;
}

TEST_F(StoreTest, TheAndroidBackKeyAsksAndYesSavesButStaysWithoutAnExitAd) {
    // Set before the screen opens, so that it runs as on Android from its first frame.
    input().platform = Platform::Android;
    OpenWith(200, 0);
    shop().SetVaccineCount(1);
    // The key stays down for one whole frame, so the screen sees the press before the release.
    input().KeyDown("back");
    engine.Frame(kFrame);
    input().KeyUp("back");
    ASSERT_TRUE(shop().ctrl_Dialog->isShown());
    ASSERT_TRUE(Tap("ClickYesOnDialog"));
    EXPECT_EQ(store.GetInt(keys::VACCINE_COUNT), 1);
    // No exit ad is up whose closing could end the game, so Yes leaves the dialog open and No is
    // still there to tap.
    EXPECT_FALSE(engine.quitRequested());
    ASSERT_TRUE(Tap("ClickNoOnDialog"));
    // Gives the dialog time to go away after No.
    Run(0.5);
    EXPECT_FALSE(shop().ctrl_Dialog->isShown());
}

TEST_F(StoreTest, YesWithTheExitAdLoadedShowsIt) {
    OpenWith(0, 0);
    // Lets the exit ad load first; without one, Yes does not quit.
    Run(ads().settings().loadDelaySeconds + 0.1);
    shop().ClickYesOnDialog();
    ASSERT_NE(ads().showing(), nullptr);
    ASSERT_TRUE(ads().CloseFullScreen());
    // The quit request is checked after the ad was closed and a frame has run, not straight after
    // Yes.
    engine.Frame(kFrame);
    EXPECT_TRUE(engine.quitRequested());
}

// Commit records in a write-ahead log (https://www.sqlite.org/fileformat.html#the_write_ahead_log).
int WalCommits(const std::string& walPath) {
    std::ifstream in(walPath, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The log header takes 32 bytes. A missing or empty file reads as an empty string and counts
    // as no commits, and the header reads below stay in bounds.
    if (b.size() < 32) return 0;
    // Reads four bytes, highest first: 00 00 10 00 gives 4096. The cast to an unsigned byte comes
    // first because a plain char may be negative and would fill the upper bits with ones.
    const auto be32 = [&](std::size_t o) {
        return (std::uint32_t(std::uint8_t(b[o])) << 24) | (std::uint32_t(std::uint8_t(b[o + 1])) << 16) |
               (std::uint32_t(std::uint8_t(b[o + 2])) << 8) | std::uint32_t(std::uint8_t(b[o + 3]));
    };
    std::uint32_t page = be32(8);
    // A stored 1 is taken as 65536; used as it is, it would make the steps between frames 25 bytes
    // long.
    if (page == 1) page = 65536;
    // Each valid frame repeats these two salts from the header.
    const std::uint32_t salt1 = be32(16), salt2 = be32(20);
    // Counts transactions, not pages: one that changed three pages leaves three frames, and only
    // the last carries a database size.
    int commits = 0;
    // A frame is a 24-byte header followed by one page, so with 4096-byte pages frames start at
    // 32, 4152 and 8272. A last frame cut short is left out.
    for (std::size_t off = 32; off + 24 + page <= b.size(); off += 24 + page) {
        // A log restarted from the top keeps older frames behind the new ones; their salts differ,
        // and the first such frame ends the current log.
        if (be32(off + 8) != salt1 || be32(off + 12) != salt2) break;
        if (be32(off + 4) != 0) ++commits;  // the database size after a commit; 0 on other frames
    }
    return commits;
}

TEST_F(StoreTest, APurchaseWritesItsSevenKeysAsOneTransaction) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pi-store-" + std::to_string(::getpid()));
    // A process id can come round again, so a folder left by an earlier run is cleared first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string db = (dir / "progress.db").string();
    {
        KeyValueStore file(db);
        // Must come before the scene loads, so that the store reads from and saves to this file.
        SetPrefs(&file);
        file.SetInt(keys::COIN_COUNT, 1000);
        engine.LoadSceneNow("StoreScene");
        engine.Frame(kFrame);
        ASSERT_TRUE(Tap("ClickItemButton(2)"));
        // Taken after opening and selecting, so whatever those wrote is not counted as part of the
        // purchase.
        const int before = WalCommits(db + "-wal");
        ASSERT_GT(before, 0);
        ASSERT_TRUE(Tap("btn_buy_Item"));
        // Coins and six counts written one by one would add seven commits. No frame runs between
        // the two counts, so the single new commit is the purchase's.
        EXPECT_EQ(WalCommits(db + "-wal"), before + 1);
        KeyValueStore reader(db);  // what another run would read now
        EXPECT_EQ(reader.GetInt(keys::COIN_COUNT), 0);
        EXPECT_EQ(reader.GetInt(keys::UMBERLLA_COUNT), 1);
        for (const char* key : StoreManager_Ctrl::SLOT_KEYS) EXPECT_TRUE(reader.HasKey(key)) << key;
        // The screens save while shutting down, so this happens while `file` is alive and still
        // the record; the in-memory one goes back before `file` is destroyed, and the folder is
        // removed after that.
        engine.Shutdown();
        SetPrefs(&store);
    }
    std::filesystem::remove_all(dir);
}

// A purchase the record cannot take (another program holds the file's write lock) is
// refused and undone on screen, never shown as bought; the next one goes through.
TEST_F(StoreTest, APurchaseThatCannotBeSavedIsRefusedAndUndone) {
    // Declared before the stores, so it outlives their open files.
    TempDir dir;
    const std::string db = dir / "progress.db";
    KeyValueStore file(db);
    // Keeps the wait for the lock short, so the blocked purchase fails quickly instead of holding
    // up the test.
    file.SetBusyTimeout(20);
    SetPrefs(&file);
    file.SetInt(keys::COIN_COUNT, 1000);
    file.SetInt(keys::UMBERLLA_COUNT, 2);
    Open("StoreScene");
    ASSERT_TRUE(Tap("ClickItemButton(2)"));
    EXPECT_FALSE(Shown("go_Save_Warning"));
    {
        KeyValueStore other(db);
        other.Batch([&] {
            other.SetInt("OTHER_PROGRAM", 1);  // holds the write lock until the batch ends
            // Tapped inside the batch, while the other connection holds the lock. A failed ASSERT
            // here leaves just the lambda, and the checks below still run.
            ASSERT_TRUE(Tap("btn_buy_Item"));
            // Gives the warning strip a frame to appear while the write has just failed.
            engine.Frame(kFrame);
        });
    }
    EXPECT_EQ(TextOf("txt_My_Coin_Count"), "1000");
    EXPECT_EQ(Count(2), "2");
    EXPECT_EQ(TextOf("txt_Alert"), StoreManager_Ctrl::SAVE_FAILED_ALERT);
    EXPECT_TRUE(shop().as_Get_F_Player->isPlaying());
    EXPECT_FALSE(shop().as_Get_S_Player->isPlaying());
    EXPECT_TRUE(Shown("go_Save_Warning"));
    // Opened afresh to read what the file itself holds, not what the screen or `file` remembers.
    EXPECT_EQ(KeyValueStore(db).GetInt(keys::COIN_COUNT), 1000);

    ASSERT_TRUE(Tap("btn_buy_Item"));  // the lock is gone
    engine.Frame(kFrame);
    // The selection survived the refusal, so one tap buys slot 2 for 1000: coins go from 1000 to 0
    // and the count from 2 to 3. The successful write also takes the warning down.
    EXPECT_EQ(TextOf("txt_My_Coin_Count"), "0000");
    EXPECT_EQ(Count(2), "3");
    EXPECT_FALSE(Shown("go_Save_Warning"));
    KeyValueStore reader(db);
    EXPECT_EQ(reader.GetInt(keys::COIN_COUNT), 0);
    EXPECT_EQ(reader.GetInt(keys::UMBERLLA_COUNT), 3);
    // The engine is a member and outlives `file`, so its last save has to happen before this
    // function returns.
    engine.Shutdown();
    SetPrefs(&store);
}

// The menu and the store say so when progress cannot be saved (here: the record's
// place cannot be used, so it lives in memory), and say nothing otherwise.
class SaveWarningOn : public ScreensTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SaveWarningOn, ShowsExactlyWhileWritesFail) {
    Open(GetParam());
    // The same screen with a working record comes first, to show that the strip is not simply
    // always visible.
    EXPECT_FALSE(Shown("go_Save_Warning"));
    engine.Shutdown();

    TempDir dir;
    // An ordinary file stands where the path needs a folder, so the database below cannot be
    // created.
    WriteBytes(dir / "file", "not a folder");
    KeyValueStore unusable(dir / "file/progress.db");
    ASSERT_TRUE(unusable.WritesFailing());
    SetPrefs(&unusable);
    // A second engine, as the fixture's has been shut down; it starts without scenes, so the two
    // under test are registered here.
    Engine again;
    RegisterStartGameScene(again.scenes());
    RegisterStoreScene(again.scenes());
    again.LoadSceneNow(GetParam());
    again.Frame(kFrame);
    // Looked up directly because Named() searches the fixture's engine, not this one.
    GameObject* strip = again.world().FindByName("go_Save_Warning");
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->activeInHierarchy());
    EXPECT_NE(again.world()
                  .FindByName("go_Save_Warning/text")
                  ->GetComponent<Text>()
                  ->text()
                  .find("(Progress cannot be saved.)"),
              std::string::npos);
    again.Shutdown();
    SetPrefs(&store);
}

// Each value is both the scene to open and the source of the case's name.
INSTANTIATE_TEST_SUITE_P(MenuAndStore, SaveWarningOn, ::testing::Values("StartGame", "StoreScene"),
                         [](const auto& c) { return CaseName(c.param); });

}  // namespace
}  // namespace pi::test
