#pragma once
// The game scene's ad placement: only the exit interstitial, shown when the player
// leaves with the back key; closing it ends the application.
#include <memory>
#include <string>

#include "ads/ad_slots.h"
#include "core/controller_seams.h"
#include "platform/ads/ad_client.h"
#include "platform/engine/component.h"

namespace pi {

class AdmobFullScreen_Ctrl : public Behaviour, public FullScreenAdSource {
    ExitAdSlot exitAd_;  // declared first: `interstitial` refers into it

public:
    /// Scene setting; empty takes the client's setting.
    std::string adFullUnitID;
    std::shared_ptr<InterstitialAd>& interstitial = exitAd_.ad;

    /// Fills the ad unit id if the scene left it empty.
    void Awake() override;
    /// Screen start: requests the interstitial.
    void Start() override;

    /// Shows the interstitial if it is loaded; nothing otherwise.
    void ShowFullAdmobScreen() override;
    /// Ends the application.
    void HandleOnAdClosed();

private:
    void RequestInterstitial();
};

}  // namespace pi
