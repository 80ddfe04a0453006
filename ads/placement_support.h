#pragma once
// What the five ad placements share besides their ad slots (ad_slots.h): the log
// lines of the rewarded ad's events and the default ad unit ids.
#include <string>

#include "platform/ads/ad_client.h"

namespace pi {

/// "HandleRewardedAdLoaded event received"
void LogRewardedAdLoaded();
/// "HandleRewardedAdFailedToLoad event received with message: " + message
void LogRewardedAdFailedToLoad(const std::string& message);
/// "HandleRewardedAdOpening event received"
void LogRewardedAdOpening();
/// "HandleRewardedAdFailedToShow event received with message: " + message
void LogRewardedAdFailedToShow(const std::string& message);
/// "HandleRewardedAdClosed event received"
void LogRewardedAdClosed();
/// Logs "HandleRewardedAdRewarded event received for <amount> <type>" and returns the
/// amount as a whole number of vaccines, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int LogRewardAndCount(const Reward& reward);

/// Fills an ad unit id the scene left empty from the client's settings.
void UseDefaultUnitId(std::string& field, const std::string& setting);

}  // namespace pi
