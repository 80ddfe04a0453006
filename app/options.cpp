#include "app/options.h"

#include <cstdlib>

namespace pi {
namespace {

bool ToNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0';
}

bool ToCount(const std::string& s, long long& out, long long min) {
    char* end = nullptr;
    out = std::strtoll(s.c_str(), &end, 10);
    return !s.empty() && end && *end == '\0' && out >= min;
}

}  // namespace

const char* UsageText() {
    return "usage: poopisland [options]\n"
           "       poopisland [--store PATH] prefs list | get KEY | set KEY int|float|string VALUE | delete KEY\n"
           "       poopisland balance [--games N] [--stage S] [--seed N]\n"
           "options:\n"
           "  --headless            no window or audio device; fixed 1/60 s frames\n"
           "  --script FILE         run the timed commands of FILE (see README)\n"
           "  --scene NAME          start in scene NAME\n"
           "  --seed N              seed of the random generator\n"
           "  --store PATH          the saved progress record to use\n"
           "  --platform android|desktop\n"
           "  --mute                no sound\n"
           "  --bot                 the autoplayer plays the game scene\n"
           "  --window WxH          window size (default 540x960)\n"
           "  --fullscreen\n"
           "  --seconds S           headless run length without a script (default 30)\n"
           "  --ad-reward N, --ad-reward-type T, --ad-fill R, --ad-fail R, --ad-delay S, --ad-countdown S,\n"
           "  --ad-banner-id ID, --ad-interstitial-id ID, --ad-rewarded-id ID\n"
           "                        settings of the simulated advertising network\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (o.command == Options::Command::Prefs) {
            o.prefsArgs.push_back(a);
            continue;
        }
        if (a == "prefs" && o.command == Options::Command::Play) {
            o.command = Options::Command::Prefs;
        } else if (a == "balance" && o.command == Options::Command::Play) {
            o.command = Options::Command::Balance;
        } else if (a == "--help" || a == "-h") {
            o.command = Options::Command::Help;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--bot") {
            o.bot = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--store") {
            if (!value(o.storePath)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.scriptPath)) return std::nullopt;
        } else if (a == "--platform") {
            if (!value(v)) return std::nullopt;
            if (v != "android" && v != "desktop") {
                error = "--platform takes android or desktop";
                return std::nullopt;
            }
            o.androidPlatform = v == "android";
        } else if (a == "--seed") {
            long long n;
            if (!value(v) || !ToCount(v, n, 0)) {
                error = "--seed takes a whole number";
                return std::nullopt;
            }
            o.seed = static_cast<unsigned long long>(n);
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            const auto x = v.find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !ToCount(v.substr(0, x), w, 100) || !ToCount(v.substr(x + 1), h, 100) ||
                w > 8192 || h > 8192) {
                error = "--window takes WIDTHxHEIGHT, e.g. 540x960";
                return std::nullopt;
            }
            o.windowWidth = static_cast<int>(w);
            o.windowHeight = static_cast<int>(h);
        } else if (a == "--seconds") {
            double s;
            if (!value(v) || !ToNumber(v, s) || s <= 0) {
                error = "--seconds takes a positive number";
                return std::nullopt;
            }
            o.seconds = s;
        } else if (a == "--games" || a == "--stage") {
            long long n;
            if (!value(v) || !ToCount(v, n, a == "--games" ? 1 : 1) || n > 100000) {
                error = a + " takes a positive whole number";
                return std::nullopt;
            }
            (a == "--games" ? o.games : o.stage) = static_cast<int>(n);
        } else {
            switch (ParseAdFlag(args, i, o.ads, error)) {
                case AdFlagResult::Parsed: break;
                case AdFlagResult::Error: return std::nullopt;
                case AdFlagResult::NotAdFlag:
                    error = "unknown argument: " + a;
                    return std::nullopt;
            }
        }
    }
    if (o.command == Options::Command::Prefs && o.prefsArgs.empty()) {
        error = "prefs needs a command";
        return std::nullopt;
    }
    return o;
}

}  // namespace pi
