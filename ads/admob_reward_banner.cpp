#include "ads/admob_reward_banner.h"

#include "ads/placement_support.h"

namespace pi {

void AdmobRewardBanner::Awake() { UseDefaultUnitId(adRewardUnitID, CurrentAdClient().settings().rewardedUnitId); }

void AdmobRewardBanner::Start() { RequestRewardedAd(); }

void AdmobRewardBanner::RequestRewardedAd() { rewardedAd = CreateRewardedFor(*this, adRewardUnitID); }

void AdmobRewardBanner::ShowRewardedAd() {
    if (!ShowIfLoaded(rewardedAd)) RequestRewardedAd();
}

void AdmobRewardBanner::UserChoseToWatchAd() { ShowIfLoaded(rewardedAd); }

void AdmobRewardBanner::HandleRewardedAdLoaded() { LogRewardedAdLoaded(); }

void AdmobRewardBanner::HandleRewardedAdFailedToLoad(const std::string& message) {
    LogRewardedAdFailedToLoad(message);
}

void AdmobRewardBanner::HandleRewardedAdOpening() { LogRewardedAdOpening(); }

void AdmobRewardBanner::HandleRewardedAdFailedToShow(const std::string& message) {
    LogRewardedAdFailedToShow(message);
}

void AdmobRewardBanner::HandleRewardedAdClosed() {
    LogRewardedAdClosed();
    RequestRewardedAd();
}

void AdmobRewardBanner::HandleUserEarnedReward(const Reward& reward) {
    const int vaccines = LogRewardAndCount(reward);
    if (VaccineRewardReceiver* menu = ctrl_StartGameManager.get()) menu->RewardGetVaccine(vaccines);
}

}  // namespace pi
