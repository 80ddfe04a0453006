#include "ads/admob_banner_start.h"

#include "ads/placement_support.h"

namespace pi {

void AdmobBanner_Start::Awake() {
    const AdSettings& s = CurrentAdClient().settings();
    UseDefaultUnitId(adUnitID, s.bannerUnitId);
    UseDefaultUnitId(adFullUnitID, s.interstitialUnitId);
    UseDefaultUnitId(adRewardUnitID, s.rewardedUnitId);
}

void AdmobBanner_Start::Start() {
    if (Button* b = btnGetVaccine.get()) b->interactable = false;
    CurrentAdClient().Initialize(adUnitID);
    ShowAdMobBanner();
    RequestInterstitial();
    RequestRewardedAd();
}

void AdmobBanner_Start::OnDestroy() { DesroyAdMob(); }

void AdmobBanner_Start::ShowAdMobBanner() { banner_view = CreateScreenBanner(adUnitID, ad_position); }

void AdmobBanner_Start::RequestInterstitial() {
    interstitial = CreateExitInterstitial(adFullUnitID, [this] { HandleOnAdClosed(); });
}

void AdmobBanner_Start::RequestRewardedAd() { rewardedAd = CreateRewardedFor(*this, adRewardUnitID); }

void AdmobBanner_Start::ShowFullAdmobScreen() {
    AdClient& client = CurrentAdClient();
    if (interstitial && client.IsLoaded(*interstitial)) client.Show(*interstitial);
    else Engine::Current().Quit();  // the player confirmed quitting: no ad is no reason to stay
}

void AdmobBanner_Start::HandleOnAdClosed() { Engine::Current().Quit(); }

void AdmobBanner_Start::ShowRewardedAd() {
    if (!ShowIfLoaded(rewardedAd)) RequestRewardedAd();
}

void AdmobBanner_Start::UserChoseToWatchAd() { ShowIfLoaded(rewardedAd); }

void AdmobBanner_Start::HandleRewardedAdLoaded() {
    if (Button* b = btnGetVaccine.get()) b->interactable = true;
    LogRewardedAdLoaded();
}

void AdmobBanner_Start::HandleRewardedAdFailedToLoad(const std::string& message) {
    LogRewardedAdFailedToLoad(message);
}

void AdmobBanner_Start::HandleRewardedAdOpening() { LogRewardedAdOpening(); }

void AdmobBanner_Start::HandleRewardedAdFailedToShow(const std::string& message) {
    LogRewardedAdFailedToShow(message);
}

void AdmobBanner_Start::HandleRewardedAdClosed() {
    LogRewardedAdClosed();
    RequestRewardedAd();
}

void AdmobBanner_Start::HandleUserEarnedReward(const Reward& reward) {
    const int vaccines = LogRewardAndCount(reward);
    if (VaccineRewardReceiver* menu = ctrl_StartGameManager.get()) menu->RewardGetVaccine(vaccines);
}

void AdmobBanner_Start::ToggleAd(bool active) {
    if (!banner_view) return;
    if (active) CurrentAdClient().ShowBanner(*banner_view);
    else CurrentAdClient().HideBanner(*banner_view);
}

void AdmobBanner_Start::DesroyAdMob() {
    if (!banner_view) return;
    CurrentAdClient().DestroyBanner(*banner_view);
    banner_view.reset();
}

}  // namespace pi
