#pragma once
// The command line of the poopisland binary.
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_settings.h"

namespace pi {

struct Options {
    enum class Command { Play, Prefs, Balance, Help };
    Command command = Command::Play;
    bool headless = false;
    bool mute = false;
    bool bot = false;
    bool fullscreen = false;
    bool androidPlatform = false;
    int windowWidth = 540, windowHeight = 960;
    std::optional<unsigned long long> seed;
    std::string scene;       // first scene ("" = the game's own first scene)
    std::string storePath;   // "" = the user's data folder
    std::string scriptPath;
    double seconds = -1;     // headless run length without a script (-1: default)
    int games = 20;          // balance: games per stage
    int stage = 0;           // balance: 0 = every stage
    std::vector<std::string> prefsArgs;
    AdSettings ads;          // the simulated advertising network (--ad-... flags)
};

/// Parses argv; on a bad command line returns nullopt and writes why to `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
/// The usage text.
const char* UsageText();

}  // namespace pi
