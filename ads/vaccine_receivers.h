#pragma once
// What the ad placements need from the screens that receive rewarded vaccines. The
// main menu and the store implement these, so the screens depend on the placements
// and never the other way round. A scene plugs a screen in with
//   placement.ctrl_StartGameManager = InterfaceRef<VaccineRewardReceiver>(menu);
// and a placement with no receiver (or one already destroyed) simply skips the reward.
#include "platform/engine/interface_ref.h"

namespace pi {

/// What a vaccine button says when no rewarded ad can be shown yet.
inline constexpr const char* NO_REWARDED_AD_MESSAGE =
    "광고가 아직 없어요. 잠시 후 다시 눌러 주세요.\r\n(No ad is ready yet. Try again in a moment.)";

/// The main menu (StartGame_Manage_Ctrl) as the receiver of rewarded vaccines.
class VaccineRewardReceiver {
public:
    virtual ~VaccineRewardReceiver() = default;
    /// Adds `_count` to the menu's vaccine count and shows the new count.
    virtual void RewardGetVaccine(int _count) = 0;
};

/// The item store (StoreManager_Ctrl) as the receiver of rewarded vaccines.
class StoreVaccineReceiver {
public:
    virtual ~StoreVaccineReceiver() = default;
    /// Adds `vaccine_count` to the store's vaccine count, then shows the obtained-vaccine alert.
    virtual void ClickGameVaccine(int vaccine_count) = 0;
    /// Adds `_value` to the store's vaccine count and shows it, with no message.
    virtual void SetVaccineCount(int _value) = 0;
};

}  // namespace pi
