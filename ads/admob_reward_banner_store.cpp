/*
 * Keeps one rewarded ad for the store, using the single unit id that Awake settles before Start
 * makes the first request. Later requests come from the slot after a showing, or from
 * ShowRewardedAd when no ad is loaded.
 */
#include "ads/admob_reward_banner_store.h"

#include "ads/placement_support.h"

namespace pi {

AdmobRewardBanner_Store::AdmobRewardBanner_Store()
    : rewarded_([this](int vaccines) {
          // Uses SetVaccineCount, which despite its name adds to the count, so a reward of 2 on a
          // count of 3 gives 5.
          if (StoreVaccineReceiver* store = ctrl_StoreManager.get()) store->SetVaccineCount(vaccines);
      }) {}

void AdmobRewardBanner_Store::Awake() { UseDefaultUnitId(adUnitID, CurrentAdClient().settings().rewardedUnitId); }
void AdmobRewardBanner_Store::Start() { RequestRewardedAd(); }
void AdmobRewardBanner_Store::RequestRewardedAd() { rewarded_.Request(adUnitID); }

void AdmobRewardBanner_Store::ShowRewardedAd() { rewarded_.ShowOrRequest(adUnitID); }

void AdmobRewardBanner_Store::HandleRewardedAdLoaded() { rewarded_.Loaded(); }
void AdmobRewardBanner_Store::HandleRewardedAdFailedToLoad(const std::string& message) {
    rewarded_.FailedToLoad(message);
}
void AdmobRewardBanner_Store::HandleRewardedAdOpening() { rewarded_.Opening(); }
void AdmobRewardBanner_Store::HandleRewardedAdFailedToShow(const std::string& message) {
    rewarded_.FailedToShow(message);
}
void AdmobRewardBanner_Store::HandleRewardedAdClosed() { rewarded_.Closed(); }
void AdmobRewardBanner_Store::HandleUserEarnedReward(const Reward& reward) { rewarded_.EarnedReward(reward); }

}  // namespace pi
