/*
 * Wires a banner, an exit interstitial and a rewarded ad to one screen, forwarding each call to
 * the slot that holds the ad. Awake has to settle the unit ids before Start, whose three requests
 * pass those fields on. An earned reward comes back through the lambda given at construction,
 * which hands the vaccines to the store.
 */
#include "ads/admob_banner_ctrl.h"

#include "ads/placement_support.h"

namespace pi {

AdmobBanner_Ctrl::AdmobBanner_Ctrl()
    : rewarded_([this](int vaccines) {
          // The store is looked up when the reward arrives, so one plugged in after construction
          // is still found; with none, the vaccines are dropped.
          if (StoreVaccineReceiver* store = ctrl_StoreGameManager.get()) store->ClickGameVaccine(vaccines);
      }) {}

void AdmobBanner_Ctrl::Awake() {
    const AdSettings& s = CurrentAdClient().settings();
    UseDefaultUnitId(adUnitID, s.bannerUnitId);
    UseDefaultUnitId(adFullUnitID, s.interstitialUnitId);
    UseDefaultUnitId(adRewardUnitID, s.rewardedUnitId);
}

void AdmobBanner_Ctrl::Start() {
    ShowAdMobBanner();
    RequestInterstitial();
    RequestRewardedAd();
}

void AdmobBanner_Ctrl::OnDestroy() { DesroyAdMob(); }

void AdmobBanner_Ctrl::ShowAdMobBanner() { banner_.Create(adUnitID, ad_position); }
void AdmobBanner_Ctrl::RequestInterstitial() {
    exitAd_.Request(adFullUnitID, [this] { HandleOnAdClosed(); });
}
void AdmobBanner_Ctrl::RequestRewardedAd() { rewarded_.Request(adRewardUnitID); }

// The result is ignored: without a loaded interstitial nothing is shown and the application keeps
// running.
void AdmobBanner_Ctrl::ShowFullAdmobScreen() { exitAd_.ShowIfLoaded(); }
void AdmobBanner_Ctrl::HandleOnAdClosed() { Engine::Current().Quit(); }
void AdmobBanner_Ctrl::ShowRewardedAd() { rewarded_.ShowOrRequest(adRewardUnitID); }
bool AdmobBanner_Ctrl::IsRewardedAdReady() const { return rewarded_.IsLoaded(); }
void AdmobBanner_Ctrl::UserChoseToWatchAd() { rewarded_.ShowIfLoaded(); }

void AdmobBanner_Ctrl::HandleRewardedAdLoaded() { rewarded_.Loaded(); }
void AdmobBanner_Ctrl::HandleRewardedAdFailedToLoad(const std::string& message) { rewarded_.FailedToLoad(message); }
void AdmobBanner_Ctrl::HandleRewardedAdOpening() { rewarded_.Opening(); }
void AdmobBanner_Ctrl::HandleRewardedAdFailedToShow(const std::string& message) { rewarded_.FailedToShow(message); }
void AdmobBanner_Ctrl::HandleRewardedAdClosed() { rewarded_.Closed(); }
void AdmobBanner_Ctrl::HandleUserEarnedReward(const Reward& reward) { rewarded_.EarnedReward(reward); }

void AdmobBanner_Ctrl::ToggleAd(bool active) { banner_.Toggle(active); }
void AdmobBanner_Ctrl::DesroyAdMob() { banner_.Destroy(); }

}  // namespace pi
