/*
 * Runs the ad placements against a real Engine and its simulated AdClient, with scenes built in
 * code and time stepped by hand. PlacementFixture configures the client first, then Open builds a
 * scene, wires the receivers and runs the first frame, which starts the loads. A test then runs
 * past the load delay, shows an ad, closes it and reads the outcome from captured log lines,
 * recording receivers, the client's state and the quit flag. Typed suites repeat the same
 * expectations for each placement class that offers a rewarded ad or an interstitial.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/admob_banner_ctrl.h"
#include "ads/admob_banner_start.h"
#include "ads/admob_full_screen_ctrl.h"
#include "ads/admob_reward_banner.h"
#include "ads/admob_reward_banner_store.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace pi {
namespace {

constexpr double kFrame = 1.0 / 60;
// Tests step to just before or just after this: kDelay + 0.1 is 0.6 s, by which time a load has
// reported, while the single frame run by Open (1/60 s) leaves it pending.
constexpr double kDelay = 0.5;      // load delay, seconds
constexpr double kCountdown = 1.0;  // rewarded countdown, seconds

// Records each credited count in order, so a test can tell no call, one call and repeated calls
// apart.
struct MenuReceiver : Behaviour, VaccineRewardReceiver {
    std::vector<int> rewards;
    void RewardGetVaccine(int _count) override { rewards.push_back(_count); }
};

// Keeps the two store operations in separate lists, because the placements differ in which one
// they call.
struct StoreReceiver : Behaviour, StoreVaccineReceiver {
    std::vector<int> clicked, set;
    void ClickGameVaccine(int vaccine_count) override { clicked.push_back(vaccine_count); }
    void SetVaccineCount(int _value) override { set.push_back(_value); }
};

// Skips inactive objects, including those under an inactive parent, so a hidden ad counts as
// absent. Returns null when none matches.
GameObject* FindActive(World& world, const std::string& name) {
    for (GameObject* g : world.AllObjects())
        if (g->name == name && g->activeInHierarchy()) return g;
    return nullptr;
}

// The handler log lines captured so far.
std::vector<std::string> HandlerLines() {
    std::vector<std::string> out;
    for (const std::string& l : Log::Captured())
        if (l.starts_with("Handle")) out.push_back(l);
    return out;
}

// One screen: the placement of type P, a menu and a store receiver and a vaccine button.
class PlacementFixture {
public:
    // Overwrites the delay and countdown in whatever settings a test passes in, so the waits below
    // hold for every test. Configure comes before a scene is opened because placements request
    // their ads when the scene starts.
    explicit PlacementFixture(AdSettings s = {}) {
        s.loadDelaySeconds = kDelay;
        s.rewardCountdownSeconds = kCountdown;
        engine.System<AdClient>().Configure(s);
        // Capture runs for the fixture's lifetime and the destructor turns echo back on, so later
        // tests log as usual.
        Log::SetEcho(false);
        Log::BeginCapture();
    }
    ~PlacementFixture() {
        Log::EndCapture();
        Log::SetEcho(true);
    }

    // Loads a scene named `scene` holding the placement (receivers wired unless `wire` is false)
    // and runs its first frame (Start).
    template <class P>
    P& Open(const std::string& scene, bool wire = true) {
        // The builder writes to this local through a reference, so it has to run before Open
        // returns.
        P* placement = nullptr;
        engine.scenes().Register(scene, [&, wire](World& w) {
            menu = &w.CreateObject("Menu").AddComponent<MenuReceiver>();
            store = &w.CreateObject("Store").AddComponent<StoreReceiver>();
            GameObject& b = w.CreateObject("BtnGetVaccine");
            vaccineButton = &b.AddComponent<Button>();
            placement = &w.CreateObject("Admob").AddComponent<P>();
            // Wired while the scene is being built, so the receivers are already in place when
            // Start runs in the first frame.
            if (wire) Wire(*placement);
        });
        engine.LoadSceneNow(scene);
        engine.Frame(kFrame);
        return *placement;
    }

    // Overloads on the placement's type let Open stay generic. Each one fills just the reference
    // its class has, and the exit placement, which rewards nobody, gets an empty one.
    void Wire(AdmobBanner_Ctrl& p) { p.ctrl_StoreGameManager = InterfaceRef<StoreVaccineReceiver>(*store); }
    void Wire(AdmobBanner_Start& p) {
        p.ctrl_StartGameManager = InterfaceRef<VaccineRewardReceiver>(*menu);
        p.btnGetVaccine = Ref<Button>(*vaccineButton);
        // Holds the placement by reference, so the button must not be clicked once the placement
        // is gone; both live in the same scene.
        vaccineButton->onClick = [&p] { p.ShowRewardedAd(); };
    }
    void Wire(AdmobRewardBanner& p) { p.ctrl_StartGameManager = InterfaceRef<VaccineRewardReceiver>(*menu); }
    void Wire(AdmobRewardBanner_Store& p) { p.ctrl_StoreManager = InterfaceRef<StoreVaccineReceiver>(*store); }
    void Wire(AdmobFullScreen_Ctrl&) {}

    void Run(double seconds) { engine.RunFor(seconds, kFrame); }
    // Waits out the countdown and taps the close button as a script would.
    void WatchAndClose() {
        // The margin takes the run past the countdown, 1.1 s against 1 s, after which the close
        // button is expected to accept a click.
        Run(kCountdown + 0.1);
        GameObject* close = FindActive(engine.world(), "AdClose");
        // A failed ASSERT leaves this helper only; the calling test carries on with its next line.
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(close->GetComponent<Button>()->Click());
        engine.Frame(kFrame);
    }
    AdClient& client() { return engine.System<AdClient>(); }

    Engine engine;
    // Set by the builder inside Open and owned by the world, so these point into the scene opened
    // last and stay null if a test registers its own scene.
    MenuReceiver* menu = nullptr;
    StoreReceiver* store = nullptr;
    Button* vaccineButton = nullptr;
};

// ---- the four placements with a rewarded ad ----

// What each rewarded placement credits: the receiver operation it calls.
std::vector<int> Credited(PlacementFixture& f, const AdmobBanner_Ctrl&) { return f.store->clicked; }
// The second parameter is used only for its type: it picks the list that this placement's receiver
// operation writes to.
std::vector<int> Credited(PlacementFixture& f, const AdmobBanner_Start&) { return f.menu->rewards; }
std::vector<int> Credited(PlacementFixture& f, const AdmobRewardBanner&) { return f.menu->rewards; }
std::vector<int> Credited(PlacementFixture& f, const AdmobRewardBanner_Store&) { return f.store->set; }
// Every credit any receiver got, to see that only one operation is called.
std::size_t AllCredits(PlacementFixture& f) {
    return f.menu->rewards.size() + f.store->clicked.size() + f.store->set.size();
}

// Instantiated once for each listed type. The tests reach the fixture through this-> because the
// base class depends on the type parameter.
template <class P>
class RewardedPlacementTest : public ::testing::Test {
protected:
    PlacementFixture fixture;
};
using RewardedPlacements =
    ::testing::Types<AdmobBanner_Ctrl, AdmobBanner_Start, AdmobRewardBanner, AdmobRewardBanner_Store>;
TYPED_TEST_SUITE(RewardedPlacementTest, RewardedPlacements);

TYPED_TEST(RewardedPlacementTest, AWatchedAdLogsEveryStepCreditsItsReceiverAndLoadsAFreshOne) {
    PlacementFixture& f = this->fixture;
    TypeParam& p = f.Open<TypeParam>("StoreScene");
    ASSERT_TRUE(p.rewardedAd);
    EXPECT_TRUE(HandlerLines().empty()) << "nothing before the delay";
    f.Run(kDelay + 0.1);
    EXPECT_EQ(HandlerLines(), std::vector<std::string>{"HandleRewardedAdLoaded event received"});

    // Kept for identity only and never dereferenced, since the placement replaces the ad on
    // closing.
    const RewardedAd* first = p.rewardedAd.get();
    p.ShowRewardedAd();
    EXPECT_EQ(f.client().showing(), first);
    f.WatchAndClose();
    EXPECT_NE(p.rewardedAd.get(), first) << "a new rewarded ad replaces the shown one";
    // The replacement is requested by the close itself, so it is already loading before the test
    // runs any further time.
    EXPECT_EQ(p.rewardedAd->state(), AdState::Loading);
    f.Run(kDelay + 0.1);
    EXPECT_TRUE(f.client().IsLoaded(*p.rewardedAd));
    // The order matters: the reward is reported before the close, and the second loaded line
    // belongs to the replacement ad.
    EXPECT_EQ(HandlerLines(), (std::vector<std::string>{
                                  "HandleRewardedAdLoaded event received",
                                  "HandleRewardedAdOpening event received",
                                  "HandleRewardedAdRewarded event received for 1 vaccine",
                                  "HandleRewardedAdClosed event received",
                                  "HandleRewardedAdLoaded event received",
                              }));
    // The default reward amount is 1, so one credit of 1 is due; the total in the next check shows
    // no other receiver operation was called too.
    EXPECT_EQ(Credited(f, p), std::vector<int>{1});
    EXPECT_EQ(AllCredits(f), 1u);
}

TYPED_TEST(RewardedPlacementTest, PressingRightAfterAClosePlaysNothingAndRequestsAnother) {
    PlacementFixture& f = this->fixture;
    TypeParam& p = f.Open<TypeParam>("StartGame");
    f.Run(kDelay + 0.1);
    p.ShowRewardedAd();
    f.WatchAndClose();  // the next one is loading now
    const RewardedAd* loading = p.rewardedAd.get();
    // Counted after the close has made its own request, so the rise of exactly one comes from the
    // second press.
    const long requests = f.client().loadRequests();
    p.ShowRewardedAd();
    EXPECT_EQ(f.client().showing(), nullptr);
    EXPECT_EQ(FindActive(f.engine.world(), "AdRewarded"), nullptr);
    EXPECT_EQ(f.client().loadRequests(), requests + 1);
    EXPECT_NE(p.rewardedAd.get(), loading);
    f.Run(kDelay + 0.1);
    const std::vector<std::string> lines = HandlerLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "HandleRewardedAdOpening event received"), 1);
    EXPECT_EQ(lines.back(), "HandleRewardedAdLoaded event received");
    // One loaded line is from the ad that was watched and one from the last request. A third would
    // mean the ad dropped while loading had still reported.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "HandleRewardedAdLoaded event received"), 2)
        << "the dropped ad's load never reports";
}

TYPED_TEST(RewardedPlacementTest, WithNoReceiverARewardIsOnlyLogged) {
    PlacementFixture& f = this->fixture;
    TypeParam& p = f.Open<TypeParam>("StoreScene", /*wire=*/false);
    f.Run(kDelay + 0.1);
    p.ShowRewardedAd();
    f.WatchAndClose();
    EXPECT_TRUE(Log::CapturedContains("HandleRewardedAdRewarded event received for 1 vaccine"));
    EXPECT_EQ(AllCredits(f), 0u);
}

TYPED_TEST(RewardedPlacementTest, AReceiverDestroyedMeanwhileIsSkipped) {
    PlacementFixture& f = this->fixture;
    TypeParam& p = f.Open<TypeParam>("StoreScene");
    f.Run(kDelay + 0.1);
    // Destroyed before the ad is shown, so the receivers are gone when the reward arrives and the
    // placement must notice that through its references. Their lists go with them, which is why
    // only the log is checked.
    Destroy(f.menu->gameObject());
    Destroy(f.store->gameObject());
    p.ShowRewardedAd();
    f.WatchAndClose();
    EXPECT_TRUE(Log::CapturedContains("HandleRewardedAdRewarded event received for 1 vaccine"));
    EXPECT_TRUE(Log::CapturedContains("HandleRewardedAdClosed event received"));
}

TYPED_TEST(RewardedPlacementTest, FailuresAreLoggedWithTheirMessage) {
    AdSettings s;
    s.failureRate = 1;
    // The failure rate has to be in the settings before a scene opens, so this test builds a
    // fixture of its own. The single expected line also shows that a failed load is not tried
    // again within the 0.6 s.
    PlacementFixture f(s);
    f.Open<TypeParam>("StoreScene");
    f.Run(kDelay + 0.1);
    EXPECT_EQ(HandlerLines(),
              std::vector<std::string>{std::string("HandleRewardedAdFailedToLoad event received with message: ") +
                                       kAdNetworkErrorMessage});
}

TYPED_TEST(RewardedPlacementTest, AFailedShowIsLoggedWithItsMessage) {
    PlacementFixture& f = this->fixture;
    TypeParam& p = f.Open<TypeParam>("StoreScene");
    // Another full-screen ad already covers the screen.
    std::shared_ptr<InterstitialAd> other = f.client().CreateInterstitial("other");
    f.client().Load(*other, AdRequest{});
    f.Run(kDelay + 0.1);
    f.client().Show(*other);
    p.ShowRewardedAd();
    f.engine.Frame(kFrame);
    EXPECT_TRUE(Log::CapturedContains(std::string("HandleRewardedAdFailedToShow event received with message: ") +
                                      kAdAlreadyShowingMessage));
    // A show that failed must not be reported as opened.
    EXPECT_FALSE(Log::CapturedContains("HandleRewardedAdOpening"));
}

TEST(RewardRounding, HalvesGoToTheEvenNeighbourAndTheLogKeepsTheAmount) {
    struct Case {
        double amount;
        const char* line;
        int vaccines;
    };
    // The two halves tell the rounding rule apart from plain rounding up: 2.5 gives 2 but 3.5
    // gives 4, while 2.75 goes to the nearer 3. The log line keeps the unrounded amount.
    const Case cases[] = {
        {2.5, "HandleRewardedAdRewarded event received for 2.5 vaccine", 2},
        {3.5, "HandleRewardedAdRewarded event received for 3.5 vaccine", 4},
        {1, "HandleRewardedAdRewarded event received for 1 vaccine", 1},
        {2.75, "HandleRewardedAdRewarded event received for 2.75 vaccine", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        AdSettings s;
        s.rewardAmount = c.amount;
        PlacementFixture f(s);
        AdmobBanner_Start& p = f.Open<AdmobBanner_Start>("StartGame");
        f.Run(kDelay + 0.1);
        p.ShowRewardedAd();
        f.WatchAndClose();
        EXPECT_TRUE(Log::CapturedContains(c.line));
        EXPECT_EQ(f.menu->rewards, std::vector<int>{c.vaccines});
    }
}

TEST(RewardType, TheLoggedTypeIsTheConfiguredOne) {
    AdSettings s;
    s.rewardType = "coin";
    PlacementFixture f(s);
    AdmobRewardBanner_Store& p = f.Open<AdmobRewardBanner_Store>("StoreScene");
    f.Run(kDelay + 0.1);
    p.ShowRewardedAd();
    f.WatchAndClose();
    EXPECT_TRUE(Log::CapturedContains("HandleRewardedAdRewarded event received for 1 coin"));
}

// ---- the main menu's placement ----

TEST(MenuPlacement, TheVaccineButtonWorksOnlyOnceTheFirstAdHasLoadedAndStaysUsable) {
    PlacementFixture f;
    AdmobBanner_Start& p = f.Open<AdmobBanner_Start>("StartGame");
    Button& button = *f.vaccineButton;
    EXPECT_FALSE(button.interactable);
    EXPECT_FALSE(button.Click());
    // Stops at about 0.42 s counting the frame Open ran, still short of the 0.5 s delay; the next
    // 0.2 s crosses it.
    f.Run(kDelay - 0.1);
    EXPECT_FALSE(button.interactable);
    f.Run(0.2);
    EXPECT_TRUE(button.interactable);

    EXPECT_TRUE(button.Click());  // bound to ShowRewardedAd
    EXPECT_EQ(f.client().showing(), p.rewardedAd.get());
    f.WatchAndClose();
    EXPECT_EQ(p.rewardedAd->state(), AdState::Loading);
    // Enabling is one-way: the button stays clickable while the replacement loads, and a press in
    // that time shows nothing and requests another ad.
    EXPECT_TRUE(button.interactable) << "never disabled again while the next ad loads";
}

TEST(MenuPlacement, TheButtonStaysDisabledWhileNoAdLoads) {
    AdSettings s;
    // A fill rate of 0 means no request is ever filled. Three delays, 1.5 s, give a late load
    // every chance to enable the button by mistake.
    s.fillRate = 0;
    PlacementFixture f(s);
    f.Open<AdmobBanner_Start>("StartGame");
    f.Run(kDelay * 3);
    EXPECT_FALSE(f.vaccineButton->interactable);
}

TEST(MenuPlacement, OnlyTheMenuPlacementInitialisesTheClientWithItsBannerId) {
    {
        PlacementFixture f;
        f.Open<AdmobBanner_Ctrl>("StoreScene");
        f.Open<AdmobRewardBanner>("StartGame");
        f.Open<AdmobFullScreen_Ctrl>("GameScene");
        EXPECT_FALSE(f.client().initialized());
        // The count adds up over the three scenes: banner, interstitial and rewarded ad for the
        // general placement, then one rewarded ad and one interstitial.
        EXPECT_EQ(f.client().loadRequests(), 3 + 1 + 1) << "the others load without it";
    }
    {
        PlacementFixture f;
        f.engine.scenes().Register("StartGame", [](World& w) {
            // The id is set while the scene is built, before Start hands it to the client in the
            // first frame.
            w.CreateObject("Admob").AddComponent<AdmobBanner_Start>().adUnitID = "menu-banner-unit";
        });
        f.engine.LoadSceneNow("StartGame");
        f.engine.Frame(kFrame);
        EXPECT_TRUE(f.client().initialized());
        EXPECT_EQ(f.client().appId(), "menu-banner-unit");
    }
}

// ---- the exit interstitial ----

template <class P>
class InterstitialPlacementTest : public ::testing::Test {
protected:
    PlacementFixture fixture;
};
using InterstitialPlacements = ::testing::Types<AdmobBanner_Ctrl, AdmobBanner_Start, AdmobFullScreen_Ctrl>;
TYPED_TEST_SUITE(InterstitialPlacementTest, InterstitialPlacements);

TYPED_TEST(InterstitialPlacementTest, ClosingTheShownInterstitialEndsTheApplication) {
    PlacementFixture& f = this->fixture;
    TypeParam& p = f.Open<TypeParam>("StoreScene");
    f.Run(kDelay + 0.1);
    p.ShowFullAdmobScreen();
    EXPECT_NE(FindActive(f.engine.world(), "AdInterstitial"), nullptr);
    // A whole second with the ad up rules out both quitting on show and closing by itself.
    f.Run(1);
    EXPECT_FALSE(f.engine.quitRequested()) << "the ad is up until the player closes it";
    GameObject* close = FindActive(f.engine.world(), "AdClose");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->GetComponent<Button>()->Click());
    f.engine.Frame(kFrame);
    EXPECT_TRUE(f.engine.quitRequested());
}

// The placements differ when no interstitial is ready: the menu quits within the call, while the
// other two do nothing, so their callers cannot count on the application ending.
TEST(ExitWithoutAnAd, OnlyTheMenuPlacementEndsTheApplicationAtOnce) {
    struct Case {
        const char* name;
        void (*open)(PlacementFixture&);
        bool quits;
    };
    const Case cases[] = {
        {"AdmobBanner_Start", [](PlacementFixture& f) { f.Open<AdmobBanner_Start>("StartGame").ShowFullAdmobScreen(); },
         true},
        {"AdmobBanner_Ctrl", [](PlacementFixture& f) { f.Open<AdmobBanner_Ctrl>("StoreScene").ShowFullAdmobScreen(); },
         false},
        {"AdmobFullScreen_Ctrl",
         [](PlacementFixture& f) { f.Open<AdmobFullScreen_Ctrl>("GameScene").ShowFullAdmobScreen(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlacementFixture f;
        c.open(f);  // right after the screen starts: the interstitial is still loading
        EXPECT_EQ(f.engine.quitRequested(), c.quits) << "decided inside the call";
        EXPECT_EQ(f.client().showing(), nullptr);
        // By now the interstitial has finished loading. An earlier request to show it must not be
        // remembered and acted on.
        f.Run(kDelay + 0.1);
        EXPECT_EQ(f.engine.quitRequested(), c.quits) << "and nothing shows up later";
    }
}

// Here the load has already ended without an ad instead of being still under way; the menu's
// answer is the same.
TEST(ExitWithoutAnAd, TheMenuQuitsAtOnceWhenNoInterstitialCouldLoad) {
    AdSettings s;
    s.fillRate = 0;
    PlacementFixture f(s);
    AdmobBanner_Start& p = f.Open<AdmobBanner_Start>("StartGame");
    f.Run(kDelay + 0.1);
    p.ShowFullAdmobScreen();
    EXPECT_TRUE(f.engine.quitRequested());
}

TEST(GameScenePlacement, TheGameControllerReachesItThroughTheSeam) {
    PlacementFixture f;
    AdmobFullScreen_Ctrl& p = f.Open<AdmobFullScreen_Ctrl>("GameScene");
    // Calls through the interface alone, so the controller needs no knowledge of the concrete
    // placement class.
    InterfaceRef<FullScreenAdSource> source(p);
    f.Run(kDelay + 0.1);
    source->ShowFullAdmobScreen();
    EXPECT_EQ(f.client().showing(), p.interstitial.get());
    // Closes through the client rather than the button; the quit must follow from the close event
    // either way.
    ASSERT_TRUE(f.client().CloseFullScreen());
    f.engine.Frame(kFrame);
    EXPECT_TRUE(f.engine.quitRequested());
}

// ---- banners ----

TEST(BannerPlacement, TheBannerIsHiddenOnTheGameSceneAndShownElsewhere) {
    struct Case {
        const char* scene;
        bool shown;
    };
    for (const Case c : {Case{"GameScene", false}, Case{"StoreScene", true}, Case{"StartGame", true}}) {
        for (bool menu : {false, true}) {
            SCOPED_TRACE(std::string(c.scene) + (menu ? " menu placement" : " general placement"));
            PlacementFixture f;
            // A shared copy taken from the placement, because the two classes have no common type
            // to hold here.
            std::shared_ptr<BannerView> banner =
                menu ? f.Open<AdmobBanner_Start>(c.scene).banner_view : f.Open<AdmobBanner_Ctrl>(c.scene).banner_view;
            ASSERT_TRUE(banner);
            f.Run(kDelay + 0.1);
            // Hiding is separate from loading: on GameScene the banner is still requested and
            // reaches Loaded, and only its visibility differs.
            EXPECT_EQ(banner->state(), AdState::Loaded) << "loaded in either case";
            EXPECT_EQ(banner->isVisible(), c.shown);
            EXPECT_EQ(FindActive(f.engine.world(), "AdBanner") != nullptr, c.shown);
            const std::vector<std::string>& lines = Log::Captured();
            // Compares whole lines, so the scene's name must be logged alone and not merely appear
            // inside another message.
            EXPECT_NE(std::find(lines.begin(), lines.end(), c.scene), lines.end()) << "the scene's name is logged";
        }
    }
}

TEST(BannerPlacement, ToggleDestroyAndLeavingTheScreen) {
    PlacementFixture f;
    AdmobBanner_Ctrl& p = f.Open<AdmobBanner_Ctrl>("StoreScene");
    EXPECT_EQ(p.banner_view->position(), AdPosition::Bottom);
    EXPECT_EQ(p.banner_view->size(), AdSize::SmartBanner);
    f.Run(kDelay + 0.1);
    p.ToggleAd(false);
    f.engine.Frame(kFrame);
    EXPECT_EQ(FindActive(f.engine.world(), "AdBanner"), nullptr);
    p.ToggleAd(true);
    f.engine.Frame(kFrame);
    EXPECT_NE(FindActive(f.engine.world(), "AdBanner"), nullptr);

    // Weak, so the test does not keep the banner alive itself; expiry shows the placement let go
    // of the last owner.
    std::weak_ptr<BannerView> banner = p.banner_view;
    p.DesroyAdMob();
    // No frame is run in between: the banner must leave the screen within the call.
    EXPECT_EQ(FindActive(f.engine.world(), "AdBanner"), nullptr);
    EXPECT_TRUE(banner.expired());
    // Both operations have to accept an empty banner_view, since a screen may toggle or destroy
    // its ads after they are gone.
    p.ToggleAd(true);  // no banner any more: nothing happens
    p.DesroyAdMob();
    f.engine.Frame(kFrame);
    EXPECT_EQ(FindActive(f.engine.world(), "AdBanner"), nullptr);

    // A fresh screen's banner goes with its screen.
    f.engine.scenes().Register("Other", [](World&) {});
    f.Open<AdmobBanner_Start>("StartGame");
    f.Run(kDelay + 0.1);
    EXPECT_NE(FindActive(f.engine.world(), "AdBanner"), nullptr);
    f.engine.scenes().LoadScene("Other");
    // The scene change is only requested above; frames have to run before the old screen and its
    // banner are gone.
    f.engine.Frame(kFrame);
    f.engine.Frame(kFrame);
    EXPECT_EQ(FindActive(f.engine.world(), "AdBanner"), nullptr);
}

TEST(UnitIds, SceneIdsAreUsedAndEmptyOnesTakeTheSettings) {
    AdSettings s;
    s.bannerUnitId = "settings-banner";
    s.interstitialUnitId = "settings-full";
    s.rewardedUnitId = "settings-reward";
    PlacementFixture f(s);
    AdmobBanner_Ctrl* general = nullptr;
    AdmobRewardBanner_Store* store = nullptr;
    f.engine.scenes().Register("StoreScene", [&](World& w) {
        general = &w.CreateObject("Admob").AddComponent<AdmobBanner_Ctrl>();
        // Only the full-screen id is given by the scene. The ids left empty are filled from the
        // settings when the placement starts, so the overridden id and the fallback are seen side
        // by side.
        general->adFullUnitID = "scene-full";
        store = &w.CreateObject("AdmobStore").AddComponent<AdmobRewardBanner_Store>();
    });
    f.engine.LoadSceneNow("StoreScene");
    f.engine.Frame(kFrame);
    EXPECT_EQ(general->banner_view->adUnitId(), "settings-banner");
    EXPECT_EQ(general->interstitial->adUnitId(), "scene-full");
    EXPECT_EQ(general->rewardedAd->adUnitId(), "settings-reward");
    EXPECT_EQ(store->adUnitID, "settings-reward") << "the store's adUnitID holds the rewarded id";
    EXPECT_EQ(store->rewardedAd->adUnitId(), "settings-reward");
}

TEST(NoReceiver, EveryOperationOfAnUnwiredPlacementIsSafe) {
    PlacementFixture f;
    AdmobBanner_Start& p = f.Open<AdmobBanner_Start>("StartGame", /*wire=*/false);
    p.ShowRewardedAd();  // not loaded yet: requests another
    p.ToggleAd(false);
    f.Run(kDelay + 0.1);
    p.ShowRewardedAd();
    f.WatchAndClose();
    p.DesroyAdMob();
    p.ShowFullAdmobScreen();
    // The interstitial loaded independently and survives DesroyAdMob, which removes the banner.
    // With an ad to show, the menu does not quit at once.
    EXPECT_NE(FindActive(f.engine.world(), "AdInterstitial"), nullptr);
    EXPECT_FALSE(f.engine.quitRequested());
}

}  // namespace
}  // namespace pi
