#pragma once
// The command line of the poopisland binary: a verb (play when none) and options,
// which may come anywhere; "--" ends the options. Every option is one row of the
// table in options.cpp, which also writes the help text.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/ad_settings.h"

namespace pi {

struct Options {
    enum class Command { Play, Prefs, Balance, Icons, Completion, Help, Version, Replays, Online };
    Command command = Command::Play;
    bool headless = false;
    bool mute = false;
    bool bot = false;
    bool fullscreen = false;
    bool androidPlatform = false;
    bool verbose = false;  // diagnostics on the console too, not only in the log file
    bool force = false;    // prefs set: store a key the game does not read without a warning
    int windowWidth = 540, windowHeight = 960;
    std::optional<unsigned long long> seed;
    std::string scene;        // first scene ("" = the game's own first scene)
    std::string storePath;    // "" = the user's data folder
    bool storeGiven = false;  // --store was given (even as "")
    std::string scriptPath;
    std::string replayPath;               // --replay: the recorded game to play
    bool check = false;                   // --check: compare the replay's end with the file's
    std::string pictureCache;             // where baked pictures are kept ("" = beside the record, "off" = nowhere)
    std::string renderer = "auto";        // how a window gets its pixels: auto, software or gpu
    double seconds = -1;                  // headless run length without a script (-1: default)
    int games = 20;                       // balance: games per stage
    int stage = 0;                        // balance: 0 = every stage; online top: the stage
    std::string onlineServer;             // --online-server: the world table's server ("" = the build's)
    std::string server;                   // online: --server URL
    int limit = 0;                        // online top: rows (0 = the server's default)
    std::vector<std::string> onlineArgs;  // the words after "online"
    int items = 0;                        // balance: stock of each item at the start (the bot uses them)
    bool fairness = false;                // balance: check every hit for one no movement could avoid
    std::vector<std::string> prefsArgs;   // the words after "prefs"
    bool yes = false;                     // online restore: no question asked (--yes)
    std::string helpTopic;                // "help scripts": "scripts"; "" for everything
    std::string iconsDir;                 // "icons DIR": where the icons go
    AdSettings ads;                       // the simulated advertising network (--ad-... flags)
};

/// Parses argv; on a bad command line returns nullopt and writes why to `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
/// The usage lines and every option with what it does (from the table).
std::string OptionsHelp();
/// Every option name.
std::vector<std::string> OptionNames();
/// The options that take a value, and what the value is ("PATH", "N", "android|desktop").
std::vector<std::pair<std::string, std::string>> OptionValues();
/// Every command word ("prefs", "balance", ...).
std::vector<std::string> VerbNames();

}  // namespace pi
