#pragma once
// The ad placement of the store, guide, story and ending screens: a banner, the exit
// interstitial (closing it ends the application) and a rewarded ad whose vaccines go
// to the store screen.
#include <memory>
#include <string>

#include "ads/ad_slots.h"
#include "ads/vaccine_receivers.h"
#include "platform/ads/ad_client.h"
#include "platform/engine/component.h"

namespace pi {

class AdmobBanner_Ctrl : public Behaviour {
    // The ads this placement holds; declared first, as the handle fields below refer into them.
    BannerSlot banner_;
    ExitAdSlot exitAd_;
    RewardedSlot rewarded_;

public:
    AdmobBanner_Ctrl();

    // Scene settings; an empty id takes the client's setting.
    std::string adUnitID;
    std::string adFullUnitID;
    std::string adRewardUnitID;
    std::shared_ptr<BannerView>& banner_view = banner_.view;
    std::shared_ptr<InterstitialAd>& interstitial = exitAd_.ad;
    std::shared_ptr<RewardedAd>& rewardedAd = rewarded_.ad;
    AdPosition ad_position = AdPosition::Bottom;
    InterfaceRef<StoreVaccineReceiver> ctrl_StoreGameManager;

    /// Fills the ad unit ids the scene left empty from the client's settings.
    void Awake() override;
    /// Screen start: the banner, then the interstitial, then the rewarded ad.
    void Start() override;
    /// Destroys the banner if there is one.
    void OnDestroy() override;

    /// Shows the interstitial if it is loaded; nothing otherwise.
    void ShowFullAdmobScreen();
    /// Ends the application (every shown interstitial ends it when closed).
    void HandleOnAdClosed();
    /// Plays the rewarded ad if it is loaded; otherwise requests a new one. The vaccine button's action.
    void ShowRewardedAd();
    /// True when a rewarded ad can be shown now (the vaccine buttons say so when not).
    bool IsRewardedAdReady() const;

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
    /// Gives the rounded amount to the store through ClickGameVaccine.
    void HandleUserEarnedReward(const Reward& reward);

    /// Shows the banner when true, hides it when false.
    void ToggleAd(bool active);
    /// Destroys the banner if there is one.
    void DesroyAdMob();

private:
    void ShowAdMobBanner();
    void RequestInterstitial();
    void RequestRewardedAd();
    // Shows the rewarded ad if it is loaded; nothing otherwise.
    void UserChoseToWatchAd();
};

}  // namespace pi
