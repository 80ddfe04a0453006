#pragma once
// The advertising client: a stand-in for a mobile ad SDK over a simulated network
// (nothing is sent anywhere). Every operation returns at once; what it leads to
// comes back as events of the ad, queued and delivered on the main thread from the
// client's frame phase (after Update), never from inside the call that caused them.
// A load completes after the configured delay, or fails by the failure and fill
// rates, drawn from the client's own seeded generator (the game's draws stay as they are).
// Ads are drawn as widgets in the Overlay layer: banners as a strip at the top or
// bottom, full-screen ads as an overlay that takes every tap, with a close button
// "AdClose" (on a rewarded ad it works once the countdown is over).
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/ads/ad_objects.h"
#include "platform/ads/ad_settings.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/ad_views.h"
#include "platform/engine/engine.h"

namespace pi {

/// Messages of the failed-to-load and failed-to-show events.
inline constexpr const char* kAdNetworkErrorMessage = "Network error.";
inline constexpr const char* kAdNoFillMessage = "No fill.";
inline constexpr const char* kAdNotReadyMessage = "The ad is not ready to be shown.";
inline constexpr const char* kAdAlreadyShowingMessage = "Another full-screen ad is already showing.";

class AdClient : public EngineSystem {
public:
    explicit AdClient(Engine& engine);
    ~AdClient() override;

    /// After behaviours and sequences, so an event raised by a frame's Update arrives at the end of that frame.
    int Priority() const override { return 100; }
    /// Delivers the events that are due, runs the rewarded countdown, keeps the ads on the canvas.
    void AfterUpdate(double dt) override;
    /// Ads are not the game: a full-screen ad opened from a paused game can still be closed.
    bool RunsWhilePaused() const override { return true; }
    /// Puts the ads back on the canvas after a scene load cleared it.
    void EndFrame() override;

    /// Replaces the settings (later loads and showings use them) and reseeds the generator.
    void Configure(const AdSettings& settings);
    /// The settings in use.
    const AdSettings& settings() const { return settings_; }

    /// Prepares the client with an id (loads also work before it, as the real SDK allows).
    void Initialize(const std::string& appId);
    /// True once Initialize has been called.
    bool initialized() const { return initialized_; }
    /// The id given to Initialize ("" before).
    const std::string& appId() const { return appId_; }

    /// A banner, not yet loaded, shown once loaded unless hidden.
    std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position);
    /// An interstitial, not yet loaded.
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId);
    /// A rewarded ad, not yet loaded.
    std::shared_ptr<RewardedAd> CreateRewarded(const std::string& adUnitId);

    /// Starts loading: loaded or failed to load after the delay. Ignored while loading or
    /// showing, for a destroyed banner, or for an ad this client did not make.
    void Load(AdBase& ad, const AdRequest& request);
    /// The banner is on the canvas whenever it is loaded.
    void ShowBanner(BannerView& banner);
    /// The banner leaves the canvas (it keeps loading if it was).
    void HideBanner(BannerView& banner);
    /// Releases the banner: it leaves the canvas and ignores every later call.
    void DestroyBanner(BannerView& banner);

    /// True when the full-screen ad can be shown now.
    bool IsLoaded(const FullScreenAd& ad) const;
    /// Shows a loaded full-screen ad (opening follows); otherwise failed to show follows.
    void Show(FullScreenAd& ad);

    /// The full-screen ad on the canvas, or null.
    FullScreenAd* showing() const;
    /// Closes the shown ad as its close button does: false when none is shown or the
    /// rewarded countdown still runs. Closed follows (after the reward, for a rewarded ad).
    bool CloseFullScreen();
    /// Seconds before the shown rewarded ad can be closed (0 when none or over).
    double countdownLeft() const;

    /// Load requests accepted so far.
    long loadRequests() const { return loadRequests_; }
    /// Events waiting to be delivered.
    std::size_t pendingEvents() const { return pending_.size(); }

private:
    enum class EventKind { LoadDone, Opening, FailedToShow, EarnedReward, Closed };
    struct Pending {
        double at;
        std::weak_ptr<AdBase> ad;
        EventKind kind;
        std::uint32_t serial;
        std::string message;
    };
    struct BannerSlot {
        std::weak_ptr<BannerView> banner;
        Ref<GameObject> view;
    };

    double Now() const;
    double Draw01();
    void Queue(AdBase& ad, EventKind kind, double delay, std::string message = {});
    void Deliver(const Pending& event);
    void CompleteLoad(AdBase& ad);
    void RunCountdown();
    void SyncViews();
    void RemoveFullScreenView();

    Engine& engine_;
    AdSettings settings_;
    std::mt19937_64 random_;
    bool initialized_ = false;
    std::string appId_;
    long loadRequests_ = 0;

    std::vector<Pending> pending_;
    std::vector<Pending> due_;  // reused each frame
    std::vector<BannerSlot> banners_;

    std::weak_ptr<FullScreenAd> showing_;
    FullScreenView showingView_;
    double closableAt_ = 0;      // clock time at which the rewarded countdown is over
    bool rewardQueued_ = false;  // the reward of this showing has been sent
};

/// The current engine's ad client (created on first use).
inline AdClient& CurrentAdClient() { return Engine::Current().System<AdClient>(); }

}  // namespace pi
