#include "ads/admob_banner_ctrl.h"

#include "ads/placement_support.h"

namespace pi {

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

void AdmobBanner_Ctrl::ShowAdMobBanner() { banner_view = CreateScreenBanner(adUnitID, ad_position); }

void AdmobBanner_Ctrl::RequestInterstitial() {
    interstitial = CreateExitInterstitial(adFullUnitID, [this] { HandleOnAdClosed(); });
}

void AdmobBanner_Ctrl::RequestRewardedAd() { rewardedAd = CreateRewardedFor(*this, adRewardUnitID); }

void AdmobBanner_Ctrl::ShowFullAdmobScreen() {
    AdClient& client = CurrentAdClient();
    if (interstitial && client.IsLoaded(*interstitial)) client.Show(*interstitial);
}

void AdmobBanner_Ctrl::HandleOnAdClosed() { Engine::Current().Quit(); }

void AdmobBanner_Ctrl::ShowRewardedAd() {
    if (!ShowIfLoaded(rewardedAd)) RequestRewardedAd();
}

void AdmobBanner_Ctrl::UserChoseToWatchAd() { ShowIfLoaded(rewardedAd); }

void AdmobBanner_Ctrl::HandleRewardedAdLoaded() { LogRewardedAdLoaded(); }

void AdmobBanner_Ctrl::HandleRewardedAdFailedToLoad(const std::string& message) {
    LogRewardedAdFailedToLoad(message);
}

void AdmobBanner_Ctrl::HandleRewardedAdOpening() { LogRewardedAdOpening(); }

void AdmobBanner_Ctrl::HandleRewardedAdFailedToShow(const std::string& message) {
    LogRewardedAdFailedToShow(message);
}

void AdmobBanner_Ctrl::HandleRewardedAdClosed() {
    LogRewardedAdClosed();
    RequestRewardedAd();
}

void AdmobBanner_Ctrl::HandleUserEarnedReward(const Reward& reward) {
    const int vaccines = LogRewardAndCount(reward);
    if (StoreVaccineReceiver* store = ctrl_StoreGameManager.get()) store->ClickGameVaccine(vaccines);
}

void AdmobBanner_Ctrl::ToggleAd(bool active) {
    if (!banner_view) return;
    if (active) CurrentAdClient().ShowBanner(*banner_view);
    else CurrentAdClient().HideBanner(*banner_view);
}

void AdmobBanner_Ctrl::DesroyAdMob() {
    if (!banner_view) return;
    CurrentAdClient().DestroyBanner(*banner_view);
    banner_view.reset();
}

}  // namespace pi
