/*
 * Requests an interstitial at scene start, with the unit id Awake has settled, and ends the
 * application once that ad is closed.
 */
#include "ads/admob_full_screen_ctrl.h"

#include "ads/placement_support.h"

namespace pi {

void AdmobFullScreen_Ctrl::Awake() { UseDefaultUnitId(adFullUnitID, CurrentAdClient().settings().interstitialUnitId); }
void AdmobFullScreen_Ctrl::Start() { RequestInterstitial(); }
void AdmobFullScreen_Ctrl::RequestInterstitial() {
    exitAd_.Request(adFullUnitID, [this] { HandleOnAdClosed(); });
}
void AdmobFullScreen_Ctrl::ShowFullAdmobScreen() { exitAd_.ShowIfLoaded(); }
void AdmobFullScreen_Ctrl::HandleOnAdClosed() { Engine::Current().Quit(); }

}  // namespace pi
