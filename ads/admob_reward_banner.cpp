/*
 * Keeps a rewarded ad ready and credits its vaccines to the menu. Awake settles the unit id that
 * Start requests; after each closing the slot requests the next ad itself.
 */
#include "ads/admob_reward_banner.h"

#include "ads/placement_support.h"

namespace pi {

AdmobRewardBanner::AdmobRewardBanner()
    : rewarded_([this](int vaccines) {
          // The receiver is fetched at reward time; without one the reward is logged but credited
          // nowhere.
          if (VaccineRewardReceiver* menu = ctrl_StartGameManager.get()) menu->RewardGetVaccine(vaccines);
      }) {}

void AdmobRewardBanner::Awake() { UseDefaultUnitId(adRewardUnitID, CurrentAdClient().settings().rewardedUnitId); }
void AdmobRewardBanner::Start() { RequestRewardedAd(); }
void AdmobRewardBanner::RequestRewardedAd() { rewarded_.Request(adRewardUnitID); }

void AdmobRewardBanner::ShowRewardedAd() { rewarded_.ShowOrRequest(adRewardUnitID); }
// Unlike ShowRewardedAd, this requests nothing when no ad is loaded.
void AdmobRewardBanner::UserChoseToWatchAd() { rewarded_.ShowIfLoaded(); }

void AdmobRewardBanner::HandleRewardedAdLoaded() { rewarded_.Loaded(); }
void AdmobRewardBanner::HandleRewardedAdFailedToLoad(const std::string& message) { rewarded_.FailedToLoad(message); }
void AdmobRewardBanner::HandleRewardedAdOpening() { rewarded_.Opening(); }
void AdmobRewardBanner::HandleRewardedAdFailedToShow(const std::string& message) { rewarded_.FailedToShow(message); }
void AdmobRewardBanner::HandleRewardedAdClosed() { rewarded_.Closed(); }
void AdmobRewardBanner::HandleUserEarnedReward(const Reward& reward) { rewarded_.EarnedReward(reward); }

}  // namespace pi
