#pragma once
// A rewarded-only ad placement for the store: its vaccines are added to the store's
// count without a message.
#include <memory>
#include <string>

#include "ads/ad_slots.h"
#include "ads/vaccine_receivers.h"
#include "platform/ads/ad_client.h"
#include "platform/engine/component.h"

namespace pi {

class AdmobRewardBanner_Store : public Behaviour {
    // The ads this placement holds; declared first, as the handle fields below refer into them.
    RewardedSlot rewarded_;

public:
    AdmobRewardBanner_Store();

    InterfaceRef<StoreVaccineReceiver> ctrl_StoreManager;
    /// The rewarded ad unit id (scene setting; empty takes the client's setting).
    std::string adUnitID;
    std::shared_ptr<RewardedAd>& rewardedAd = rewarded_.ad;

    /// Fills the ad unit ids the scene left empty from the client's settings.
    void Awake() override;
    /// Screen start: requests the rewarded ad.
    void Start() override;

    /// Plays the rewarded ad if it is loaded; otherwise requests a new one. The vaccine button's action.
    void ShowRewardedAd();

    /// Logs that the rewarded ad has loaded.
    void HandleRewardedAdLoaded();
    /// Logs the load failure with its message.
    void HandleRewardedAdFailedToLoad(const std::string& message);
    /// Logs that the rewarded ad is playing.
    void HandleRewardedAdOpening();
    /// Logs the show failure with its message.
    void HandleRewardedAdFailedToShow(const std::string& message);
    /// Requests a fresh rewarded ad after each showing.
    void HandleRewardedAdClosed();
    /// Gives the rounded amount to the store through SetVaccineCount.
    void HandleUserEarnedReward(const Reward& reward);

private:
    void RequestRewardedAd();
};

}  // namespace pi
