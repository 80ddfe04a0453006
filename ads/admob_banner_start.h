#pragma once
// The ad placement of the main menu: it initialises the advertising client, keeps the
// menu's vaccine button disabled until the first rewarded ad has loaded, credits
// rewards to the menu, and makes quitting end the application even with no exit ad.
#include <memory>
#include <string>

#include "ads/ad_slots.h"
#include "ads/vaccine_receivers.h"
#include "platform/ads/ad_client.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/widgets.h"

namespace pi {

class AdmobBanner_Start : public Behaviour {
    // The ads this placement holds; declared first, as the handle fields below refer into them.
    BannerSlot banner_;
    ExitAdSlot exitAd_;
    RewardedSlot rewarded_;

public:
    AdmobBanner_Start();

    // Scene settings; an empty id takes the client's setting.
    std::string adUnitID;
    std::string adFullUnitID;
    std::string adRewardUnitID;
    std::shared_ptr<BannerView>& banner_view = banner_.view;
    std::shared_ptr<InterstitialAd>& interstitial = exitAd_.ad;
    std::shared_ptr<RewardedAd>& rewardedAd = rewarded_.ad;
    AdPosition ad_position = AdPosition::Bottom;
    InterfaceRef<VaccineRewardReceiver> ctrl_StartGameManager;
    /// The menu's get-vaccine button (its click is bound to ShowRewardedAd).
    Ref<Button> btnGetVaccine;

    /// Fills the ad unit ids the scene left empty from the client's settings.
    void Awake() override;
    /// Screen start: vaccine button off, client initialised with adUnitID, then banner, interstitial, rewarded ad.
    void Start() override;
    /// Destroys the banner if there is one.
    void OnDestroy() override;

    /// Shows the interstitial if it is loaded (closing it ends the application); otherwise ends the application at once.
    void ShowFullAdmobScreen();
    /// Ends the application.
    void HandleOnAdClosed();
    /// Plays the rewarded ad if it is loaded; otherwise requests a new one. The vaccine button's action.
    void ShowRewardedAd();
    /// True when a rewarded ad can be shown now (the vaccine buttons say so when not).
    bool IsRewardedAdReady() const;

    /// Makes the vaccine button usable (for good), then logs.
    void HandleRewardedAdLoaded();
    /// Logs the load failure with its message.
    void HandleRewardedAdFailedToLoad(const std::string& message);
    /// Logs that the rewarded ad is playing.
    void HandleRewardedAdOpening();
    /// Logs the show failure with its message.
    void HandleRewardedAdFailedToShow(const std::string& message);
    /// Requests a fresh rewarded ad after each showing.
    void HandleRewardedAdClosed();
    /// Gives the rounded amount to the menu through RewardGetVaccine.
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
