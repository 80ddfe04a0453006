#include "platform/ads/ad_settings.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace pi {
namespace {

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
    Kind kind;
    double AdSettings::*number;
    std::string AdSettings::*word;
};

constexpr Flag kFlags[] = {
    {"--ad-reward", Kind::Amount, &AdSettings::rewardAmount, nullptr},
    {"--ad-reward-type", Kind::Word, nullptr, &AdSettings::rewardType},
    {"--ad-fill", Kind::Rate, &AdSettings::fillRate, nullptr},
    {"--ad-fail", Kind::Rate, &AdSettings::failureRate, nullptr},
    {"--ad-delay", Kind::Seconds, &AdSettings::loadDelaySeconds, nullptr},
    {"--ad-countdown", Kind::Seconds, &AdSettings::rewardCountdownSeconds, nullptr},
    {"--ad-banner-id", Kind::Word, nullptr, &AdSettings::bannerUnitId},
    {"--ad-interstitial-id", Kind::Word, nullptr, &AdSettings::interstitialUnitId},
    {"--ad-rewarded-id", Kind::Word, nullptr, &AdSettings::rewardedUnitId},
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

}  // namespace

AdFlagResult ParseAdFlag(const std::vector<std::string>& args, std::size_t& i, AdSettings& settings,
                         std::string& error) {
    if (i >= args.size()) return AdFlagResult::NotAdFlag;
    const std::string& name = args[i];
    for (const Flag& f : kFlags) {
        if (name != f.name) continue;
        const std::string* value = i + 1 < args.size() ? &args[i + 1] : nullptr;
        bool ok = value != nullptr;
        if (ok && f.kind == Kind::Word) {
            ok = !value->empty();
            if (ok) settings.*f.word = *value;
        } else if (ok) {
            double v = 0;
            ok = ReadNumber(*value, v) && (f.kind != Kind::Rate || (v >= 0 && v <= 1)) &&
                 (f.kind != Kind::Seconds || v >= 0);
            if (ok) settings.*f.number = v;
        }
        if (!ok) {
            error = name + " takes " + WhatItTakes(f.kind);
            return AdFlagResult::Error;
        }
        ++i;
        return AdFlagResult::Parsed;
    }
    return AdFlagResult::NotAdFlag;
}

const char* AdFlagsUsage() {
    return "  --ad-reward N          vaccines a rewarded ad grants (default 1; 2.5 rounds to 2)\n"
           "  --ad-reward-type T     reward type the rewarded ad reports (default vaccine)\n"
           "  --ad-fill R            share 0..1 of ad requests that get an ad (default 1)\n"
           "  --ad-fail R            share 0..1 of ad requests that fail (default 0)\n"
           "  --ad-delay S           seconds an ad takes to load (default 1)\n"
           "  --ad-countdown S       seconds a rewarded ad plays before it can close (default 5)\n"
           "  --ad-banner-id ID      banner ad unit id (also initialises the ad client)\n"
           "  --ad-interstitial-id ID  full-screen ad unit id\n"
           "  --ad-rewarded-id ID    rewarded ad unit id\n";
}

}  // namespace pi
