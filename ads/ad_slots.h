#pragma once
// The ads a placement holds, one value each: it owns the ad's handle, subscribes its
// events and takes only what differs between placements. A placement's written
// operations forward to them in one line.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ad_client.h"

namespace pi {

/// A rewarded ad. Every event is logged; a fresh ad is requested after each showing.
class RewardedSlot {
public:
    /// `receive` gets the reward as a whole number of vaccines (halves to even);
    /// `onLoaded` runs on every load before its log line (both may be empty).
    explicit RewardedSlot(std::function<void(int)> receive, std::function<void()> onLoaded = {})
        : receive_(std::move(receive)), onLoaded_(std::move(onLoaded)) {}
    RewardedSlot(const RewardedSlot&) = delete;
    RewardedSlot& operator=(const RewardedSlot&) = delete;

    std::shared_ptr<RewardedAd> ad;  ///< the current ad; replaced by each Request

    /// Creates a rewarded ad of `adUnitId`, subscribes loaded, failed to load, opening,
    /// failed to show, user earned reward and closed in that order, and loads it.
    void Request(const std::string& adUnitId);
    /// Shows the ad when it is loaded; false (nothing shown) otherwise.
    bool ShowIfLoaded();
    /// The vaccine button's action: shows the loaded ad, or requests one of `adUnitId`.
    void ShowOrRequest(const std::string& adUnitId);
    /// True when the current ad can be shown now.
    bool IsLoaded() const;

    void Loaded();
    void FailedToLoad(const std::string& message);
    void Opening();
    void FailedToShow(const std::string& message);
    /// Logs and requests a fresh ad of the last request's unit.
    void Closed();
    void EarnedReward(const Reward& reward);

private:
    std::function<void(int)> receive_;
    std::function<void()> onLoaded_;
    std::string unitId_;  // of the last request
};

/// The screen's smart banner.
class BannerSlot {
public:
    std::shared_ptr<BannerView> view;  ///< null before Create and after Destroy

    /// Creates the banner at `position`, loads it, logs the active scene's name, and
    /// hides it on "GameScene" (shows it elsewhere).
    void Create(const std::string& adUnitId, AdPosition position);
    /// Shows the banner when true, hides it when false; nothing without a banner.
    void Toggle(bool active);
    /// Destroys the banner if there is one.
    void Destroy();
};

/// The exit interstitial: closing it ends the application.
class ExitAdSlot {
public:
    std::shared_ptr<InterstitialAd> ad;

    /// Creates the interstitial with `onClosed` on its closed event and loads it.
    void Request(const std::string& adUnitId, std::function<void()> onClosed);
    /// Shows it when it is loaded; false (nothing shown) otherwise.
    bool ShowIfLoaded();
};

}  // namespace pi
