#pragma once
// Settings of the simulated advertising network, filled by the app from its command
// line. The ad unit ids are plain settings (test ids by default), never secrets.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pi {

/// What a game's rewarded ads grant: the type an ad reports, and for the help texts what
/// the player gets, in the plural. The game gives its own at start, before settings are
/// made or the help is written; the defaults name no game.
struct AdReward {
    std::string type = "reward";
    std::string plural = "rewards";
};
/// Makes `reward` the default of every AdSettings made after it; main thread only.
void SetAdReward(AdReward reward);
const AdReward& CurrentAdReward();

struct AdSettings {
    /// Ad unit ids of the three placements' formats; the banner id also initialises the client.
    std::string bannerUnitId = "ca-app-pub-0000000000000000/1000000001";
    std::string interstitialUnitId = "ca-app-pub-0000000000000000/1000000002";
    std::string rewardedUnitId = "ca-app-pub-0000000000000000/1000000003";
    /// What the rewarded ad unit grants: how many per ad, and of what (the game's reward by default).
    double rewardAmount = 1;
    std::string rewardType = CurrentAdReward().type;
    /// Seconds from a load request to its loaded or failed event.
    double loadDelaySeconds = 1.0;
    /// Share (0..1) of requests that fail with a network error.
    double failureRate = 0.0;
    /// Share (0..1) of the remaining requests that get an ad; the others fail with no fill.
    double fillRate = 1.0;
    /// Seconds a rewarded ad plays before its close button works and the reward is earned.
    double rewardCountdownSeconds = 5.0;
    /// Seed of the network's own random draws (outcomes and advertisers), apart from the game's.
    std::uint64_t seed = 1;
};

/// One ad flag as help texts show it: "--ad-fill", "R", what it sets.
struct AdFlagInfo {
    const char* name;
    const char* argument;
    std::string help;  ///< names the game's reward (CurrentAdReward)
};
/// Every ad flag, in help order.
std::vector<AdFlagInfo> AdFlagList();
/// Sets the ad flag `name` from `value`; false (with `error` set) for a bad value or a name that is no ad flag.
bool SetAdFlag(std::string_view name, const std::string& value, AdSettings& settings, std::string& error);

enum class AdFlagResult { NotAdFlag, Parsed, Error };

/// If args[i] is an ad flag, reads it and its value into `settings` and moves i onto
/// the value; Error (with `error` set) for a missing or bad value; NotAdFlag leaves all as is.
AdFlagResult ParseAdFlag(const std::vector<std::string>& args, std::size_t& i, AdSettings& settings,
                         std::string& error);

/// Usage lines of the ad flags, for the app's help text.
std::string AdFlagsUsage();

}  // namespace pi
