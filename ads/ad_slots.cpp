/*
 * Runs each ad through the current AdClient: create it, subscribe to its events, load it, and show
 * it on demand once loaded. A rewarded ad's events come back to the slot's handlers, which log
 * them, pass loads and rewards to the callbacks given at construction, and on closing request the
 * next ad of the same unit. The banner and the exit interstitial do not renew themselves.
 */
#include "ads/ad_slots.h"

#include "ads/placement_support.h"
#include "platform/engine/log.h"

namespace pi {
namespace {

template <class Ad>
bool ShowWhenLoaded(const std::shared_ptr<Ad>& ad) {
    AdClient& client = CurrentAdClient();
    // The null test comes first because IsLoaded takes the ad by reference; a slot that was never
    // requested answers false here.
    if (!ad || !client.IsLoaded(*ad)) return false;
    client.Show(*ad);
    return true;
}

}  // namespace

void RewardedSlot::Request(const std::string& adUnitId) {
    AdClient& client = CurrentAdClient();
    // Kept for Closed, which passes unitId_ itself back in; the assignment then changes nothing.
    unitId_ = adUnitId;
    ad = client.CreateRewarded(adUnitId);
    // Subscribed before Load, so no event of the load is missed. The handlers hold a bare `this`,
    // so the slot must stay in place while the ad can still raise events.
    ad->onLoaded.Subscribe([this] { Loaded(); });
    ad->onFailedToLoad.Subscribe([this](const std::string& m) { FailedToLoad(m); });
    ad->onOpening.Subscribe([this] { Opening(); });
    ad->onFailedToShow.Subscribe([this](const std::string& m) { FailedToShow(m); });
    ad->onUserEarnedReward.Subscribe([this](const Reward& r) { EarnedReward(r); });
    ad->onClosed.Subscribe([this] { Closed(); });
    client.Load(*ad, AdRequest{});
}

bool RewardedSlot::ShowIfLoaded() { return ShowWhenLoaded(ad); }

bool RewardedSlot::IsLoaded() const { return ad && CurrentAdClient().IsLoaded(*ad); }

void RewardedSlot::ShowOrRequest(const std::string& adUnitId) {
    if (!ShowIfLoaded()) Request(adUnitId);
}

void RewardedSlot::Loaded() {
    if (onLoaded_) onLoaded_();
    LogRewardedAdLoaded();
}

void RewardedSlot::FailedToLoad(const std::string& message) { LogRewardedAdFailedToLoad(message); }

void RewardedSlot::Opening() { LogRewardedAdOpening(); }

void RewardedSlot::FailedToShow(const std::string& message) { LogRewardedAdFailedToShow(message); }

void RewardedSlot::Closed() {
    LogRewardedAdClosed();
    Request(unitId_);
}

void RewardedSlot::EarnedReward(const Reward& reward) {
    // The reward is logged even when there is no receiver to take it.
    const int vaccines = LogRewardAndCount(reward);
    if (receive_) receive_(vaccines);
}

void BannerSlot::Create(const std::string& adUnitId, AdPosition position) {
    AdClient& client = CurrentAdClient();
    view = client.CreateBanner(adUnitId, AdSize::SmartBanner, position);
    client.Load(*view, AdRequest{});
    const std::string& scene = Engine::Current().scenes().ActiveSceneName();
    Log::Write(scene);
    // The game scene keeps its screen to the game.
    if (scene == "GameScene") client.HideBanner(*view);
    else client.ShowBanner(*view);
}

void BannerSlot::Toggle(bool active) {
    if (!view) return;
    if (active) CurrentAdClient().ShowBanner(*view);
    else CurrentAdClient().HideBanner(*view);
}

void BannerSlot::Destroy() {
    if (!view) return;
    CurrentAdClient().DestroyBanner(*view);
    // With the handle gone, a later Toggle or second Destroy does nothing.
    view.reset();
}

void ExitAdSlot::Request(const std::string& adUnitId, std::function<void()> onClosed) {
    AdClient& client = CurrentAdClient();
    ad = client.CreateInterstitial(adUnitId);
    ad->onClosed.Subscribe(std::move(onClosed));
    client.Load(*ad, AdRequest{});
}

bool ExitAdSlot::ShowIfLoaded() { return ShowWhenLoaded(ad); }

}  // namespace pi
