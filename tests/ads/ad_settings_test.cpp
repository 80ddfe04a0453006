/*
 * Checks how command-line ad flags become AdSettings and how the game's reward feeds the defaults
 * and the help text. Most tests hand a small argument list to ParseAdFlag and then look at four
 * things together: the result, the index, the settings and the error text. The index is part of
 * the contract, since a caller's loop relies on it to step over a flag's value. The last test
 * changes the current reward, which is shared by the whole process, so it puts the old one back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/ad_settings.h"

namespace pi {
namespace {

// Starts the index at 0 on each call, so what the caller reads in i afterwards is purely the
// parser's movement: 1 after a flag and its value, 0 for an argument it does not own.
AdFlagResult Parse(std::vector<std::string> args, AdSettings& s, std::size_t& i, std::string& error) {
    i = 0;
    return ParseAdFlag(args, i, s, error);
}

TEST(AdSettingsFlags, EachFlagSetsItsSetting) {
    struct Case {
        std::vector<std::string> args;
        // A plain function pointer is enough because the lambdas capture nothing. Comparing
        // doubles with == works here since 0.3 in text and 0.3 in code give the same nearest
        // double.
        bool (*check)(const AdSettings&);
    };
    const Case cases[] = {
        {{"--ad-reward", "2.5"}, [](const AdSettings& s) { return s.rewardAmount == 2.5; }},
        {{"--ad-reward-type", "coin"}, [](const AdSettings& s) { return s.rewardType == "coin"; }},
        {{"--ad-fill", "0.3"}, [](const AdSettings& s) { return s.fillRate == 0.3; }},
        {{"--ad-fail", "1"}, [](const AdSettings& s) { return s.failureRate == 1.0; }},
        {{"--ad-delay", "0"}, [](const AdSettings& s) { return s.loadDelaySeconds == 0.0; }},
        {{"--ad-countdown", "2"}, [](const AdSettings& s) { return s.rewardCountdownSeconds == 2.0; }},
        {{"--ad-banner-id", "b-1"}, [](const AdSettings& s) { return s.bannerUnitId == "b-1"; }},
        {{"--ad-interstitial-id", "i-1"}, [](const AdSettings& s) { return s.interstitialUnitId == "i-1"; }},
        {{"--ad-rewarded-id", "r-1"}, [](const AdSettings& s) { return s.rewardedUnitId == "r-1"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        AdSettings s;
        std::size_t i = 0;
        std::string error;
        EXPECT_FALSE(c.check(s)) << "the default already matches: the case proves nothing";
        EXPECT_EQ(Parse(c.args, s, i, error), AdFlagResult::Parsed);
        EXPECT_EQ(i, 1u) << "left on the value";
        EXPECT_TRUE(c.check(s));
        EXPECT_TRUE(error.empty());
    }
}

TEST(AdSettingsFlags, BadOrMissingValuesAreErrorsThatChangeNothing) {
    // Covers a flag at the end of the line with no value, text that is no number, infinity, rates
    // outside 0 to 1, negative seconds, a number with trailing text (2s) and empty values.
    const std::vector<std::vector<std::string>> cases = {
        {"--ad-reward"},        {"--ad-reward", "lots"}, {"--ad-reward", "inf"}, {"--ad-fill", "1.5"},
        {"--ad-fail", "-0.1"},  {"--ad-delay", "-1"},    {"--ad-delay", "2s"},   {"--ad-countdown", ""},
        {"--ad-banner-id", ""}, {"--ad-rewarded-id"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        AdSettings s;
        std::size_t i = 0;
        std::string error;
        EXPECT_EQ(Parse(args, s, i, error), AdFlagResult::Error);
        // The message has to name the flag, so that a user with several flags knows which one to
        // correct.
        EXPECT_NE(error.find(args[0]), std::string::npos) << error;
        const AdSettings defaults;
        EXPECT_EQ(s.rewardAmount, defaults.rewardAmount);
        EXPECT_EQ(s.fillRate, defaults.fillRate);
        EXPECT_EQ(s.failureRate, defaults.failureRate);
        EXPECT_EQ(s.loadDelaySeconds, defaults.loadDelaySeconds);
        EXPECT_EQ(s.bannerUnitId, defaults.bannerUnitId);
    }
}

TEST(AdSettingsFlags, OtherArgumentsAreLeftToTheApp) {
    AdSettings s;
    std::size_t i = 0;
    std::string error;
    EXPECT_EQ(Parse({"--seed", "3"}, s, i, error), AdFlagResult::NotAdFlag);
    EXPECT_EQ(i, 0u);
    const std::vector<std::string> line = {"--headless", "--ad-reward", "3", "--ad-fill", "0.5"};
    int parsed = 0;
    // The loop's own ++i works with the parser's: --headless at 0 is passed by, --ad-reward at 1
    // leaves i on its value at 2, --ad-fill at 3 leaves it at 4, and the loop ends with two flags
    // parsed.
    for (i = 0; i < line.size(); ++i)
        if (ParseAdFlag(line, i, s, error) == AdFlagResult::Parsed) ++parsed;
    EXPECT_EQ(parsed, 2);
    EXPECT_EQ(s.rewardAmount, 3.0);
    EXPECT_EQ(s.fillRate, 0.5);
}

// The reward is the game's: settings made after it is given take its type, and the help
// names it; before, they name no game's.
TEST(AdSettingsFlags, DefaultsAreTestIdsAndOneOfTheGamesReward) {
    // Kept to be restored at the end, because SetAdReward changes state that other tests in the
    // same process read.
    const AdReward before = CurrentAdReward();
    EXPECT_EQ(AdSettings{}.rewardType, before.type);
    EXPECT_NE(AdFlagsUsage().find(before.plural + " a rewarded ad grants"), std::string::npos) << AdFlagsUsage();
    SetAdReward(AdReward{.type = "pearl", .plural = "pearls"});
    // Must be made after SetAdReward: the reward type is taken when the settings are constructed.
    const AdSettings s;
    EXPECT_EQ(s.rewardAmount, 1.0);
    EXPECT_EQ(s.rewardType, "pearl");
    EXPECT_NE(s.bannerUnitId, s.interstitialUnitId);
    EXPECT_NE(s.interstitialUnitId, s.rewardedUnitId);
    const std::string usage = AdFlagsUsage();
    for (const auto* flag : {"--ad-reward", "--ad-fill", "--ad-fail", "--ad-delay"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    EXPECT_NE(usage.find("pearls a rewarded ad grants (default 1;"), std::string::npos) << usage;
    EXPECT_NE(usage.find("reports (default pearl)"), std::string::npos) << usage;
    EXPECT_EQ(usage.find('{'), std::string::npos) << "a placeholder left in: " << usage;
    std::string listed;
    // The flag list carries its own help strings, so the reward's plural is checked there as well
    // as in the joined usage text.
    for (const AdFlagInfo& f : AdFlagList()) listed += f.help + "\n";
    EXPECT_NE(listed.find("pearls a rewarded ad grants"), std::string::npos) << listed;
    SetAdReward(before);
}

}  // namespace
}  // namespace pi
