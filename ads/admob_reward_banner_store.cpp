#include "ads/admob_reward_banner_store.h"

#include "ads/placement_support.h"

namespace pi {

void AdmobRewardBanner_Store::Awake() { UseDefaultUnitId(adUnitID, CurrentAdClient().settings().rewardedUnitId); }

void AdmobRewardBanner_Store::Start() { RequestRewardedAd(); }

void AdmobRewardBanner_Store::RequestRewardedAd() { rewardedAd = CreateRewardedFor(*this, adUnitID); }

void AdmobRewardBanner_Store::ShowRewardedAd() {
    if (!ShowIfLoaded(rewardedAd)) RequestRewardedAd();
}

void AdmobRewardBanner_Store::HandleRewardedAdLoaded() { LogRewardedAdLoaded(); }

void AdmobRewardBanner_Store::HandleRewardedAdFailedToLoad(const std::string& message) {
    LogRewardedAdFailedToLoad(message);
}

void AdmobRewardBanner_Store::HandleRewardedAdOpening() { LogRewardedAdOpening(); }

void AdmobRewardBanner_Store::HandleRewardedAdFailedToShow(const std::string& message) {
    LogRewardedAdFailedToShow(message);
}

void AdmobRewardBanner_Store::HandleRewardedAdClosed() {
    LogRewardedAdClosed();
    RequestRewardedAd();
}

void AdmobRewardBanner_Store::HandleUserEarnedReward(const Reward& reward) {
    const int vaccines = LogRewardAndCount(reward);
    if (StoreVaccineReceiver* store = ctrl_StoreManager.get()) store->SetVaccineCount(vaccines);
}

}  // namespace pi
