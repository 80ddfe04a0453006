/*
 * Drives the ad client through an engine in fixed frame steps: a test creates an ad, subscribes to
 * its events, loads or shows it, runs some frames and then checks the order of events, the ad's
 * state and the objects on the canvas. The fixture builds a new engine for each test and takes the
 * client from it. A recurring rule is that events arrive in a later frame phase, not inside the
 * call that caused them. Overlays are looked up by object name, so renaming one in the client
 * breaks these tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/ad_client.h"
#include "platform/ads/ad_creatives.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/render/render_types.h"
#include "platform/ui/widgets.h"

namespace pi {
namespace {

// About 0.0167 s, so the margins of 0.05 and 0.1 s used below span roughly 3 and 6 frames.
constexpr double kFrame = 1.0 / 60;

// The network serves only the advertisers it is given: two plain ones for these tests.
class TestAdvertisers : public ::testing::Environment {
public:
    void SetUp() override {
        AddAdCreative({"Test Brand", "A line", "🧪", Hex(0xffffff), Hex(0x2f80c8)});
        AddAdCreative({"Other Brand", "Another line", "🧰", Hex(0xeeeeee), Hex(0xd9480f)});
    }
};
// Registered while statics are initialised, ahead of RUN_ALL_TESTS. GoogleTest takes ownership of
// the environment, so nothing here may delete it; the variable only gives the call a place to run.
[[maybe_unused]] ::testing::Environment* const kAdvertisers = ::testing::AddGlobalTestEnvironment(new TestAdvertisers);

// Gives the first active match, or null. An object that exists but is inactive counts as absent,
// so a hidden banner and a destroyed one look the same to the tests.
GameObject* FindActive(World& world, const std::string& name) {
    for (GameObject* g : world.AllObjects())
        if (g->name == name && g->activeInHierarchy()) return g;
    return nullptr;
}

// Records the frame of its last Update, to see where in the frame events arrive.
struct FrameWatcher : Behaviour {
    long lastUpdateFrame = -1;
    void Update() override { lastUpdateFrame = CurrentTime().frameCount; }
};

class AdClientTest : public ::testing::Test {
protected:
    void SetUp() override { Configure({}); }
    void Configure(AdSettings s) {
        // Overwrites whatever delay the caller put into `s`. A test that wants another one sets
        // the fixture's `delay` and then calls Configure.
        s.loadDelaySeconds = delay;
        client.Configure(s);
    }
    void Run(double seconds) { engine.RunFor(seconds, kFrame); }
    // Press and release get a frame each, so a tap moves the engine on by two frames.
    void Tap(Vec2 at) {
        CurrentInput().Pointer({PointerEvent::Kind::Down, 0, at});
        engine.Frame(kFrame);
        CurrentInput().Pointer({PointerEvent::Kind::Up, 0, at});
        engine.Frame(kFrame);
    }

    double delay = 0.5;
    Engine engine;
    // Has to stay below `engine`: members are initialised in the order of their declaration, and
    // this reference is fetched from it.
    AdClient& client = engine.System<AdClient>();
};

TEST_F(AdClientTest, LoadedArrivesAfterTheDelayFromTheFramePhaseOnTheMainThread) {
    FrameWatcher& watcher = engine.world().CreateObject("watcher").AddComponent<FrameWatcher>();
    std::shared_ptr<RewardedAd> ad = client.CreateRewarded("unit");
    // True only while Load is on the stack. Each arrival copies it, which shows whether the event
    // was raised from within the call.
    bool insideCall = false;
    struct Arrival {
        bool insideCall;
        std::thread::id thread;
        double time;
        long frame, lastUpdateFrame;
    };
    std::vector<Arrival> arrivals;
    ad->onLoaded.Subscribe([&] {
        arrivals.push_back({insideCall, std::this_thread::get_id(), CurrentTime().time, CurrentTime().frameCount,
                            watcher.lastUpdateFrame});
    });

    engine.Frame(kFrame);
    const double requestedAt = engine.time().time;
    insideCall = true;
    client.Load(*ad, AdRequest{});
    insideCall = false;
    EXPECT_TRUE(arrivals.empty());
    EXPECT_EQ(ad->state(), AdState::Loading);
    EXPECT_FALSE(client.IsLoaded(*ad));

    // With a delay of 0.5 s this stops near 0.45 s and the next run near 0.55 s. The event has to
    // fall in between, and rounding to whole frames cannot decide the result.
    Run(delay - 0.05);
    EXPECT_TRUE(arrivals.empty()) << "loaded before the delay";
    Run(0.1);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_FALSE(arrivals[0].insideCall);
    EXPECT_EQ(arrivals[0].thread, std::this_thread::get_id());
    // The tiny slack absorbs floating-point error in the summed frame times.
    EXPECT_GE(arrivals[0].time, requestedAt + delay - 1e-9);
    // Equal only if the watcher's Update had already run in the frame that delivered the event;
    // before it, the watcher would still hold an earlier frame's number.
    EXPECT_EQ(arrivals[0].lastUpdateFrame, arrivals[0].frame) << "delivered after that frame's Update";
    EXPECT_TRUE(client.IsLoaded(*ad));
    Run(1);
    EXPECT_EQ(arrivals.size(), 1u) << "delivered once";
}

TEST_F(AdClientTest, WithNoDelayEventsStillWaitForTheFramePhaseAndHandlersQueueForTheNextFrame) {
    delay = 0;
    // SetUp has already configured the client with 0.5 s, so the new delay takes effect only
    // through this second call.
    Configure({});
    std::shared_ptr<RewardedAd> first = client.CreateRewarded("unit");
    std::shared_ptr<RewardedAd> second = client.CreateRewarded("unit");
    std::vector<std::pair<std::string, long>> arrivals;
    first->onLoaded.Subscribe([&] {
        arrivals.push_back({"first", CurrentTime().frameCount});
        client.Load(*second, AdRequest{});  // asked from a handler
    });
    second->onLoaded.Subscribe([&] { arrivals.push_back({"second", CurrentTime().frameCount}); });
    client.Load(*first, AdRequest{});
    EXPECT_TRUE(arrivals.empty());
    engine.Frame(kFrame);
    ASSERT_EQ(arrivals.size(), 1u);
    engine.Frame(kFrame);
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_EQ(arrivals[1].first, "second");
    // Exactly one frame later: a load requested by a handler is not served by the phase that is
    // running the handler. Otherwise handlers that keep reloading could hold a single frame
    // forever.
    EXPECT_EQ(arrivals[1].second, arrivals[0].second + 1);
}

TEST_F(AdClientTest, FailureAndFillRatesDecideTheOutcome) {
    struct Case {
        double fail, fill;
        const char* expectedMessage;  // null: loaded
    };
    // Rates of 0 and 1 take chance out of the outcome. The last row would fail on both counts and
    // pins the precedence: the network error is reported, not the missing fill.
    const Case cases[] = {
        {0, 1, nullptr},
        {1, 1, kAdNetworkErrorMessage},
        {0, 0, kAdNoFillMessage},
        {1, 0, kAdNetworkErrorMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("fail " + std::to_string(c.fail) + " fill " + std::to_string(c.fill));
        AdSettings s;
        s.failureRate = c.fail;
        s.fillRate = c.fill;
        Configure(s);
        // A new ad for each case, so that neither state nor handlers carry over from the one
        // before.
        std::shared_ptr<InterstitialAd> ad = client.CreateInterstitial("unit");
        int loaded = 0;
        std::vector<std::string> failures;
        ad->onLoaded.Subscribe([&] { ++loaded; });
        ad->onFailedToLoad.Subscribe([&](const std::string& m) { failures.push_back(m); });
        client.Load(*ad, AdRequest{});
        Run(delay + 0.1);
        if (c.expectedMessage) {
            EXPECT_EQ(loaded, 0);
            EXPECT_EQ(failures, std::vector<std::string>{c.expectedMessage});
            EXPECT_EQ(ad->state(), AdState::FailedToLoad);
        } else {
            EXPECT_EQ(loaded, 1);
            EXPECT_TRUE(failures.empty());
            EXPECT_TRUE(client.IsLoaded(*ad));
        }
    }
}

// The outcomes of many loads, in order: 'L' loaded, 'E' network error, 'N' no fill.
std::string Outcomes(std::uint64_t seed, int loads) {
    // An engine of its own for each call: the sequence then depends on the seed alone, not on what
    // an earlier call has drawn.
    Engine e;
    AdClient& c = e.System<AdClient>();
    AdSettings s;
    s.loadDelaySeconds = 0;
    s.failureRate = 0.25;
    s.fillRate = 0.8;
    s.seed = seed;
    c.Configure(s);
    std::string out;
    // Holds the handles until the frame below has run. A dropped handle gets no events, and its
    // letter would be missing.
    std::vector<std::shared_ptr<RewardedAd>> ads;
    for (int i = 0; i < loads; ++i) {
        ads.push_back(c.CreateRewarded("unit"));
        ads.back()->onLoaded.Subscribe([&out] { out += 'L'; });
        ads.back()->onFailedToLoad.Subscribe(
            [&out](const std::string& m) { out += m == kAdNoFillMessage ? 'N' : 'E'; });
        c.Load(*ads.back(), AdRequest{});
    }
    // With no delay, this one frame delivers all the loads requested above, a letter for each.
    e.Frame(kFrame);
    return out;
}

TEST(AdClientRates, RatesAreSharesOfRequestsAndTheSeedRepeatsThem) {
    const std::string a = Outcomes(7, 400);
    ASSERT_EQ(a.size(), 400u);
    const auto errors = std::count(a.begin(), a.end(), 'E');
    const auto noFill = std::count(a.begin(), a.end(), 'N');
    // The bounds leave room for chance: 400 draws at 0.25 have a standard deviation of about 8.7,
    // so 70 and 130 lie more than three deviations from 100. The seed is fixed, so the counts do
    // not vary from run to run.
    EXPECT_GT(errors, 70);  // 25% of 400 = 100
    EXPECT_LT(errors, 130);
    EXPECT_GT(noFill, 35);  // 20% of the remaining 300 = 60
    EXPECT_LT(noFill, 90);
    EXPECT_EQ(Outcomes(7, 400), a);
    EXPECT_NE(Outcomes(8, 400), a);
}

TEST_F(AdClientTest, ShowingAnAdThatIsNotLoadedFailsToShowOnTheNextPhase) {
    std::shared_ptr<RewardedAd> ad = client.CreateRewarded("unit");
    std::vector<std::string> failures;
    int opened = 0;
    ad->onFailedToShow.Subscribe([&](const std::string& m) { failures.push_back(m); });
    ad->onOpening.Subscribe([&] { ++opened; });
    // Nothing was loaded, so the ad is not ready. The refusal travels as an event like the others,
    // and no overlay may appear on the way.
    client.Show(*ad);
    EXPECT_TRUE(failures.empty()) << "never inside the call";
    engine.Frame(kFrame);
    EXPECT_EQ(failures, std::vector<std::string>{kAdNotReadyMessage});
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(client.showing(), nullptr);
    EXPECT_EQ(FindActive(engine.world(), "AdRewarded"), nullptr);
}

TEST_F(AdClientTest, RewardedAdCountsDownThenRewardsThenCloses) {
    AdSettings s;
    s.rewardCountdownSeconds = 3;
    // Unusual values, so that the check on `got` shows the reward comes from the settings; the
    // fraction would be lost if the amount were rounded.
    s.rewardAmount = 2.5;
    s.rewardType = "pearl";
    Configure(s);
    std::shared_ptr<RewardedAd> ad = client.CreateRewarded("unit");
    std::vector<std::string> events;
    Reward got;
    ad->onOpening.Subscribe([&] { events.push_back("opening"); });
    ad->onUserEarnedReward.Subscribe([&](const Reward& r) {
        events.push_back("reward");
        got = r;
    });
    ad->onClosed.Subscribe([&] { events.push_back("closed"); });
    client.Load(*ad, AdRequest{});
    Run(delay + 0.1);

    client.Show(*ad);
    ASSERT_NE(FindActive(engine.world(), "AdRewarded"), nullptr) << "the overlay is up at once";
    GameObject* close = FindActive(engine.world(), "AdClose");
    ASSERT_NE(close, nullptr);
    Button* closeButton = close->GetComponent<Button>();
    ASSERT_NE(closeButton, nullptr);
    EXPECT_FALSE(closeButton->interactable);
    EXPECT_EQ(ad->state(), AdState::Showing);

    // The countdown is 3 s: 1 s is well inside it, and the 2.1 s that follow bring the total to
    // 3.1 s, just past its end.
    Run(1);
    EXPECT_EQ(events, std::vector<std::string>{"opening"});
    EXPECT_FALSE(closeButton->Click()) << "the countdown still runs";
    // The client's own way to close obeys the countdown too, not just the button.
    EXPECT_FALSE(client.CloseFullScreen());
    Run(2.1);
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "reward"}));
    EXPECT_DOUBLE_EQ(got.amount, 2.5);
    EXPECT_EQ(got.type, "pearl");
    EXPECT_TRUE(closeButton->interactable);

    // The overlay goes with this click, so the checks after it look at the ad and the client and
    // no longer at closeButton.
    EXPECT_TRUE(closeButton->Click());
    EXPECT_EQ(FindActive(engine.world(), "AdRewarded"), nullptr) << "the overlay leaves at once";
    EXPECT_EQ(events.size(), 2u) << "closed is not raised inside the click";
    engine.Frame(kFrame);
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "reward", "closed"}));
    EXPECT_EQ(ad->state(), AdState::Closed);
    EXPECT_FALSE(client.IsLoaded(*ad)) << "an ad shows once";
    EXPECT_EQ(client.showing(), nullptr);
}

TEST_F(AdClientTest, FullScreenAdTakesEveryTapUntilItsCloseButtonIsTapped) {
    GameObject& under = engine.world().CreateObject("UnderButton");
    under.transform().SetPosition({540, 960, 0});
    Button& button = under.AddComponent<Button>();
    // Centred on (540, 960), this size covers the whole 1080 by 1920 screen, so a tap anywhere
    // that the ad let through would be counted.
    button.size = {1080, 1920};
    int clicks = 0;
    button.onClick = [&] { ++clicks; };

    std::shared_ptr<InterstitialAd> ad = client.CreateInterstitial("unit");
    int closed = 0;
    ad->onClosed.Subscribe([&] { ++closed; });
    client.Load(*ad, AdRequest{});
    Run(delay + 0.1);
    client.Show(*ad);

    Tap({540, 960});
    EXPECT_EQ(clicks, 0) << "the ad covers the screen";
    GameObject* close = FindActive(engine.world(), "AdClose");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->GetComponent<Button>()->interactable) << "an interstitial closes at once";
    // Copied before the tap, since the tap takes the button away.
    const RectF r = close->GetComponent<Button>()->rect();
    Tap(r.Centre());
    // Tap ends with a frame, which is why the closed event has been delivered by now without
    // another one.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(client.showing(), nullptr);

    Tap({540, 960});
    EXPECT_EQ(clicks, 1) << "the screen takes taps again";
}

TEST_F(AdClientTest, ASecondFullScreenAdFailsToShowWhileOneIsUp) {
    std::shared_ptr<InterstitialAd> first = client.CreateInterstitial("unit");
    std::shared_ptr<RewardedAd> second = client.CreateRewarded("unit");
    std::vector<std::string> failures;
    second->onFailedToShow.Subscribe([&](const std::string& m) { failures.push_back(m); });
    client.Load(*first, AdRequest{});
    client.Load(*second, AdRequest{});
    Run(delay + 0.1);
    client.Show(*first);
    // No frame runs between the two calls, so the refusal has to rest on the first ad being up
    // already, not on its opening event having been delivered.
    client.Show(*second);
    engine.Frame(kFrame);
    EXPECT_EQ(failures, std::vector<std::string>{kAdAlreadyShowingMessage});
    EXPECT_EQ(client.showing(), first.get());
    EXPECT_TRUE(client.IsLoaded(*second)) << "still ready for later";
}

TEST_F(AdClientTest, BannerIsAMarkedStripThatShowsHidesAndIsDestroyed) {
    std::shared_ptr<BannerView> banner = client.CreateBanner("unit", AdSize::SmartBanner, AdPosition::Bottom);
    int loaded = 0;
    banner->onLoaded.Subscribe([&] { ++loaded; });
    client.Load(*banner, AdRequest{});
    engine.Frame(kFrame);
    EXPECT_EQ(FindActive(engine.world(), "AdBanner"), nullptr) << "nothing before it has loaded";
    Run(delay + 0.1);
    EXPECT_EQ(loaded, 1);
    GameObject* strip = FindActive(engine.world(), "AdBanner");
    ASSERT_NE(strip, nullptr);
    const RectF r = strip->GetComponent<UiImage>()->rect();
    // Full width and flush with the lower edge of the 1080 by 1920 canvas, as asked for with
    // SmartBanner and Bottom.
    EXPECT_FLOAT_EQ(r.w, 1080);
    EXPECT_FLOAT_EQ(r.Bottom(), 1920);
    EXPECT_EQ(strip->GetComponent<UiImage>()->renderLayer, RenderLayer::Overlay);
    bool marked = false;
    // The mark may be on any Text below the strip, and the `||` keeps an earlier hit when later
    // texts differ.
    for (Text* t : strip->GetComponentsInChildren<Text>()) marked = marked || t->text() == "AD · 광고";
    EXPECT_TRUE(marked) << "the strip says it is an advertisement";

    client.HideBanner(*banner);
    engine.Frame(kFrame);
    EXPECT_EQ(FindActive(engine.world(), "AdBanner"), nullptr);
    client.ShowBanner(*banner);
    engine.Frame(kFrame);
    EXPECT_NE(FindActive(engine.world(), "AdBanner"), nullptr);

    client.DestroyBanner(*banner);
    EXPECT_EQ(FindActive(engine.world(), "AdBanner"), nullptr) << "released at once";
    // Read after the banner is destroyed, so that an unchanged count below shows the late Load was
    // ignored altogether, not made and then dropped.
    const long requests = client.loadRequests();
    client.ShowBanner(*banner);
    client.Load(*banner, AdRequest{});
    Run(delay + 0.1);
    EXPECT_EQ(FindActive(engine.world(), "AdBanner"), nullptr);
    EXPECT_EQ(client.loadRequests(), requests);
    EXPECT_EQ(banner->state(), AdState::Destroyed);
}

TEST_F(AdClientTest, TopBannerSitsAtTheTopEdge) {
    std::shared_ptr<BannerView> banner = client.CreateBanner("unit", AdSize::SmartBanner, AdPosition::Top);
    client.Load(*banner, AdRequest{});
    Run(delay + 0.1);
    GameObject* strip = FindActive(engine.world(), "AdBanner");
    ASSERT_NE(strip, nullptr);
    // y grows downwards, so 0 is the upper edge, just as a Bottom() of 1920 is the lower one.
    EXPECT_FLOAT_EQ(strip->GetComponent<UiImage>()->rect().y, 0);
}

TEST_F(AdClientTest, AdsStayOnTheCanvasAcrossASceneLoad) {
    // Both scenes build nothing, so the ad objects found after the switch cannot have come from
    // scene B.
    engine.scenes().Register("A", [](World&) {});
    engine.scenes().Register("B", [](World&) {});
    engine.LoadSceneNow("A");
    std::shared_ptr<BannerView> banner = client.CreateBanner("unit", AdSize::SmartBanner, AdPosition::Bottom);
    std::shared_ptr<InterstitialAd> ad = client.CreateInterstitial("unit");
    client.Load(*banner, AdRequest{});
    client.Load(*ad, AdRequest{});
    Run(delay + 0.1);
    client.Show(*ad);
    engine.scenes().LoadScene("B");
    engine.Frame(kFrame);
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "B");
    EXPECT_NE(FindActive(engine.world(), "AdBanner"), nullptr);
    EXPECT_NE(FindActive(engine.world(), "AdInterstitial"), nullptr);
    EXPECT_NE(FindActive(engine.world(), "AdClose"), nullptr);
    // Being drawn is not enough: the client must also still regard the ad as showing, or it would
    // have nothing to close.
    EXPECT_TRUE(client.CloseFullScreen());
}

TEST_F(AdClientTest, ADroppedHandleGetsNoEventsAndLeavesTheCanvas) {
    // Shared and captured by value, so the counter stays valid for the handlers however long they
    // live, even after the handle is gone.
    auto calls = std::make_shared<int>(0);
    std::shared_ptr<RewardedAd> rewarded = client.CreateRewarded("unit");
    rewarded->onLoaded.Subscribe([calls] { ++*calls; });
    rewarded->onFailedToLoad.Subscribe([calls](const std::string&) { ++*calls; });
    client.Load(*rewarded, AdRequest{});
    std::shared_ptr<BannerView> banner = client.CreateBanner("unit", AdSize::SmartBanner, AdPosition::Bottom);
    client.Load(*banner, AdRequest{});
    Run(delay + 0.1);
    ASSERT_NE(FindActive(engine.world(), "AdBanner"), nullptr);
    // The baseline: one load delivered. The same count at the end shows that the reload reached no
    // handler.
    ASSERT_EQ(*calls, 1);

    client.Load(*rewarded, AdRequest{});  // a reload in flight when the handle goes
    client.Show(*rewarded);               // and a failed-to-show waiting
    rewarded.reset();
    banner.reset();
    Run(delay + 0.1);
    EXPECT_EQ(*calls, 1);
    // No handler here listens for failed-to-show, so the count of calls cannot reveal that event;
    // the empty queue shows that it no longer waits.
    EXPECT_EQ(client.pendingEvents(), 0u);
    EXPECT_EQ(FindActive(engine.world(), "AdBanner"), nullptr);
}

TEST_F(AdClientTest, ShownAdDroppedByItsOwnerLeavesTheCanvas) {
    std::shared_ptr<InterstitialAd> ad = client.CreateInterstitial("unit");
    client.Load(*ad, AdRequest{});
    Run(delay + 0.1);
    client.Show(*ad);
    // Drops the handle while the ad is on screen and without closing it. One frame must be enough
    // for the client to let go of the ad and remove its overlay.
    ad.reset();
    engine.Frame(kFrame);
    EXPECT_EQ(client.showing(), nullptr);
    EXPECT_EQ(FindActive(engine.world(), "AdInterstitial"), nullptr);
}

}  // namespace
}  // namespace pi
