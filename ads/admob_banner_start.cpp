/*
 * Runs the menu's ads through three slots and ties the vaccine button to the rewarded one. Start
 * turns the button off, initialises the client and then makes the requests, in that order; the
 * slot's load callback turns the button on again. Quitting goes through the interstitial when one
 * is loaded and straight to the engine when not.
 */
#include "ads/admob_banner_start.h"

#include "ads/placement_support.h"

namespace pi {

AdmobBanner_Start::AdmobBanner_Start()
    : rewarded_(
          [this](int vaccines) {
              if (VaccineRewardReceiver* menu = ctrl_StartGameManager.get()) menu->RewardGetVaccine(vaccines);
          },
          // A loaded rewarded ad makes the vaccine button usable, for good.
          [this] {
              // Runs on every load, including the fresh ad requested after a showing; setting the
              // flag again changes nothing.
              if (Button* b = btnGetVaccine.get()) b->interactable = true;
          }) {}

void AdmobBanner_Start::Awake() {
    const AdSettings& s = CurrentAdClient().settings();
    UseDefaultUnitId(adUnitID, s.bannerUnitId);
    UseDefaultUnitId(adFullUnitID, s.interstitialUnitId);
    UseDefaultUnitId(adRewardUnitID, s.rewardedUnitId);
}

void AdmobBanner_Start::Start() {
    // Comes before the rewarded request, because a load reported during that request would enable
    // the button and a later disable would undo it.
    if (Button* b = btnGetVaccine.get()) b->interactable = false;
    // Awake has already filled adUnitID here, and the client is initialised before a slot requests
    // an ad.
    CurrentAdClient().Initialize(adUnitID);
    ShowAdMobBanner();
    RequestInterstitial();
    RequestRewardedAd();
}

void AdmobBanner_Start::OnDestroy() { DesroyAdMob(); }

void AdmobBanner_Start::ShowAdMobBanner() { banner_.Create(adUnitID, ad_position); }
void AdmobBanner_Start::RequestInterstitial() {
    exitAd_.Request(adFullUnitID, [this] { HandleOnAdClosed(); });
}
void AdmobBanner_Start::RequestRewardedAd() { rewarded_.Request(adRewardUnitID); }

// When the ad is shown, quitting waits for its closed event, which reaches HandleOnAdClosed; when
// it is not, no such event will come.
void AdmobBanner_Start::ShowFullAdmobScreen() {
    // The player confirmed quitting: no ad is no reason to stay.
    if (!exitAd_.ShowIfLoaded()) Engine::Current().Quit();
}
void AdmobBanner_Start::HandleOnAdClosed() { Engine::Current().Quit(); }
void AdmobBanner_Start::ShowRewardedAd() { rewarded_.ShowOrRequest(adRewardUnitID); }
bool AdmobBanner_Start::IsRewardedAdReady() const { return rewarded_.IsLoaded(); }
void AdmobBanner_Start::UserChoseToWatchAd() { rewarded_.ShowIfLoaded(); }

void AdmobBanner_Start::HandleRewardedAdLoaded() { rewarded_.Loaded(); }
void AdmobBanner_Start::HandleRewardedAdFailedToLoad(const std::string& message) { rewarded_.FailedToLoad(message); }
void AdmobBanner_Start::HandleRewardedAdOpening() { rewarded_.Opening(); }
void AdmobBanner_Start::HandleRewardedAdFailedToShow(const std::string& message) { rewarded_.FailedToShow(message); }
void AdmobBanner_Start::HandleRewardedAdClosed() { rewarded_.Closed(); }
void AdmobBanner_Start::HandleUserEarnedReward(const Reward& reward) { rewarded_.EarnedReward(reward); }

void AdmobBanner_Start::ToggleAd(bool active) { banner_.Toggle(active); }
void AdmobBanner_Start::DesroyAdMob() { banner_.Destroy(); }

}  // namespace pi
