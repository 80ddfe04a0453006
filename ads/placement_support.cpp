/*
 * Writes the log lines for rewarded ad events, turns a reward into a whole vaccine count, and
 * fills in unit ids left empty.
 */
#include "ads/placement_support.h"

#include "platform/engine/log.h"
#include "platform/text/number_format.h"

namespace pi {

void LogRewardedAdLoaded() { Log::Write("HandleRewardedAdLoaded event received"); }

void LogRewardedAdFailedToLoad(const std::string& message) {
    Log::Write("HandleRewardedAdFailedToLoad event received with message: " + message);
}

void LogRewardedAdOpening() { Log::Write("HandleRewardedAdOpening event received"); }

void LogRewardedAdFailedToShow(const std::string& message) {
    Log::Write("HandleRewardedAdFailedToShow event received with message: " + message);
}

void LogRewardedAdClosed() { Log::Write("HandleRewardedAdClosed event received"); }

int LogRewardAndCount(const Reward& reward) {
    // The log takes the amount before rounding, so it can differ from the count credited: 0.5 is
    // paid as 0 and 1.5 as 2.
    Log::Write("HandleRewardedAdRewarded event received for " + FormatDouble(reward.amount) + " " + reward.type);
    return RoundHalfToEven(reward.amount);
}

void UseDefaultUnitId(std::string& field, const std::string& setting) {
    // An id set in the scene wins over the client's setting.
    if (field.empty()) field = setting;
}

}  // namespace pi
