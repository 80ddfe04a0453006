#pragma once
// What the five ad placements share: their log lines, the default ad unit ids, and
// creating, subscribing and loading their ads the same way on every screen.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ad_client.h"

namespace pi {

/// "HandleRewardedAdLoaded event received"
void LogRewardedAdLoaded();
/// "HandleRewardedAdFailedToLoad event received with message: " + message
void LogRewardedAdFailedToLoad(const std::string& message);
/// "HandleRewardedAdOpening event received"
void LogRewardedAdOpening();
/// "HandleRewardedAdFailedToShow event received with message: " + message
void LogRewardedAdFailedToShow(const std::string& message);
/// "HandleRewardedAdClosed event received"
void LogRewardedAdClosed();
/// Logs "HandleRewardedAdRewarded event received for <amount> <type>" and returns the
/// amount as a whole number of vaccines, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int LogRewardAndCount(const Reward& reward);

/// Fills an ad unit id the scene left empty from the client's settings.
void UseDefaultUnitId(std::string& field, const std::string& setting);

/// Creates the screen's smart banner at `position`, loads it, logs the active scene's
/// name, and hides it on "GameScene" (shows it elsewhere).
std::shared_ptr<BannerView> CreateScreenBanner(const std::string& adUnitId, AdPosition position);

/// Creates an interstitial with `onClosed` subscribed to its closed event and loads it.
std::shared_ptr<InterstitialAd> CreateExitInterstitial(const std::string& adUnitId, std::function<void()> onClosed);

/// Creates a rewarded ad with the placement's six handlers subscribed in this order:
/// loaded, failed to load, opening, failed to show, user earned reward, closed; then loads it.
template <class Placement>
std::shared_ptr<RewardedAd> CreateRewardedFor(Placement& p, const std::string& adUnitId) {
    AdClient& client = CurrentAdClient();
    std::shared_ptr<RewardedAd> ad = client.CreateRewarded(adUnitId);
    ad->onLoaded.Subscribe([&p] { p.HandleRewardedAdLoaded(); });
    ad->onFailedToLoad.Subscribe([&p](const std::string& m) { p.HandleRewardedAdFailedToLoad(m); });
    ad->onOpening.Subscribe([&p] { p.HandleRewardedAdOpening(); });
    ad->onFailedToShow.Subscribe([&p](const std::string& m) { p.HandleRewardedAdFailedToShow(m); });
    ad->onUserEarnedReward.Subscribe([&p](const Reward& r) { p.HandleUserEarnedReward(r); });
    ad->onClosed.Subscribe([&p] { p.HandleRewardedAdClosed(); });
    client.Load(*ad, AdRequest{});
    return ad;
}

/// Shows the rewarded ad when it is loaded; false (nothing shown) otherwise.
bool ShowIfLoaded(const std::shared_ptr<RewardedAd>& ad);

}  // namespace pi
