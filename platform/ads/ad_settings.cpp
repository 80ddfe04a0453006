/*
 * Turns ad flags from a command line into AdSettings members, driven by one table whose rows tie a
 * flag's spelling and help to the member it writes. ParseAdFlag recognises a flag and picks up the
 * argument after it, SetAdFlag checks the value by its kind and stores it, and the usage text is
 * made from the same rows. The game's reward wording is shared state: an AdSettings copies the
 * type when it is made and the help reads it when built, so SetAdReward has to run before both.
 */
#include "platform/ads/ad_settings.h"

#include <cerrno>
#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace pi {
namespace {

// strtod must consume the whole text: "2.5" passes, "2.5x" stops short. An overflowing value sets
// errno, and "inf" or "nan" parse but fail isfinite. On failure `out` keeps its value.
bool ReadNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

enum class Kind { Amount, Rate, Seconds, Word };

struct Flag {
    const char* name;
    const char* argument;
    const char* help;
    Kind kind;
    // A Word row sets `word` and the other kinds set `number`; SetAdFlag follows the pointer its
    // kind selects without a null check.
    double AdSettings::*number;
    std::string AdSettings::*word;
};

constexpr Flag kFlags[] = {
    {"--ad-reward", "N", "{rewards} a rewarded ad grants (default 1; 2.5 rounds to 2)", Kind::Amount,
     &AdSettings::rewardAmount, nullptr},
    {"--ad-reward-type", "T", "reward type the rewarded ad reports (default {reward})", Kind::Word, nullptr,
     &AdSettings::rewardType},
    {"--ad-fill", "R", "share 0..1 of ad requests that get an ad (default 1)", Kind::Rate, &AdSettings::fillRate,
     nullptr},
    {"--ad-fail", "R", "share 0..1 of ad requests that fail (default 0)", Kind::Rate, &AdSettings::failureRate,
     nullptr},
    {"--ad-delay", "S", "seconds an ad takes to load (default 1)", Kind::Seconds, &AdSettings::loadDelaySeconds,
     nullptr},
    {"--ad-countdown", "S", "seconds a rewarded ad plays before it can close (default 5)", Kind::Seconds,
     &AdSettings::rewardCountdownSeconds, nullptr},
    {"--ad-banner-id", "ID", "banner ad unit id (also initialises the ad client)", Kind::Word, nullptr,
     &AdSettings::bannerUnitId},
    {"--ad-interstitial-id", "ID", "full-screen ad unit id", Kind::Word, nullptr, &AdSettings::interstitialUnitId},
    {"--ad-rewarded-id", "ID", "rewarded ad unit id", Kind::Word, nullptr, &AdSettings::rewardedUnitId},
};

const char* WhatItTakes(Kind kind) {
    switch (kind) {
        case Kind::Amount: return "a number";
        case Kind::Rate: return "a number from 0 to 1";
        case Kind::Seconds: return "a number of seconds, 0 or more";
        case Kind::Word: return "a non-empty value";
    }
    return "a value";
}

AdReward& Reward() {
    // Built on the first call, so an AdSettings made during static initialisation still finds a
    // valid reward type.
    static AdReward reward;
    return reward;
}

// A flag's help with the game's reward in place of {reward} and {rewards}.
std::string Worded(std::string_view help) {
    std::string text;
    for (std::size_t i = 0; i < help.size();) {
        // The closing brace is part of each match, so neither placeholder can be mistaken for the
        // other.
        if (help.substr(i, 9) == "{rewards}") {
            text += Reward().plural;
            i += 9;
        } else if (help.substr(i, 8) == "{reward}") {
            text += Reward().type;
            i += 8;
        } else {
            text += help[i++];
        }
    }
    return text;
}

}  // namespace

void SetAdReward(AdReward reward) { Reward() = std::move(reward); }

const AdReward& CurrentAdReward() { return Reward(); }

std::vector<AdFlagInfo> AdFlagList() {
    std::vector<AdFlagInfo> list;
    for (const Flag& f : kFlags) list.push_back({f.name, f.argument, Worded(f.help)});
    return list;
}

bool SetAdFlag(std::string_view name, const std::string& value, AdSettings& settings, std::string& error) {
    for (const Flag& f : kFlags) {
        if (name != f.name) continue;
        bool ok;
        if (f.kind == Kind::Word) {
            ok = !value.empty();
            if (ok) settings.*f.word = value;
        } else {
            double v = 0;
            ok = ReadNumber(value, v) && (f.kind != Kind::Rate || (v >= 0 && v <= 1)) &&
                 (f.kind != Kind::Seconds || v >= 0);
            // Stored only after every check, so a refused value leaves the earlier setting in
            // place.
            if (ok) settings.*f.number = v;
        }
        if (!ok) error = std::string(name) + " takes " + WhatItTakes(f.kind);
        return ok;
    }
    error = "unknown ad flag " + std::string(name);
    return false;
}

AdFlagResult ParseAdFlag(const std::vector<std::string>& args, std::size_t& i, AdSettings& settings,
                         std::string& error) {
    if (i >= args.size()) return AdFlagResult::NotAdFlag;
    const std::string& name = args[i];
    bool known = false;
    // SetAdFlag reports an unknown name as an error, so names are looked up first and other
    // arguments come back as NotAdFlag.
    for (const Flag& f : kFlags) known = known || name == f.name;
    if (!known) return AdFlagResult::NotAdFlag;
    if (i + 1 >= args.size()) {
        error = name + " needs a value";
        return AdFlagResult::Error;
    }
    if (!SetAdFlag(name, args[i + 1], settings, error)) return AdFlagResult::Error;
    // Leaves i on the value, for the caller's own loop step to pass: a flag at 3 ends with i at 4.
    ++i;
    return AdFlagResult::Parsed;
}

std::string AdFlagsUsage() {
    std::string text;
    for (const AdFlagInfo& f : AdFlagList()) {
        std::string left = std::string("  ") + f.name + " " + f.argument;
        // Help starts at column 24, or one space after a longer left part: the 25 characters of
        // "--ad-interstitial-id ID" with its indent are padded to 26.
        left.resize(std::max<std::size_t>(left.size() + 1, 24), ' ');
        text += left + f.help + "\n";
    }
    return text;
}

}  // namespace pi
