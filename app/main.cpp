// poopisland: the game, its headless and scripted modes, and the prefs command.
#include <SDL.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/balance.h"
#include "app/completion.h"
#include "app/help_text.h"
#include "app/online_command.h"
#include "app/online_saves_command.h"
#include "app/options.h"
#include "app/prefs_command.h"
#include "app/replay_files.h"
#include "app/replay_mode.h"
#include "content/game_identity.h"
#include "content/icon.h"
#include "platform/engine/data_files.h"
#include "platform/storage/key_value_store.h"

// Parses the command line and hands it to one command, whose result becomes the exit code; a line
// that cannot be parsed ends with 2. Each case of the switch returns except Play, which leaves it
// for the replay or the game below.
int main(int argc, char** argv) {
    pi::content::UseGameIdentity();  // before anything names a folder, a window or a reward
    // A relocated install (PREFIX/bin/poopisland) may ship its fonts in PREFIX/share.
    if (char* base = SDL_GetBasePath()) {
        // SDL's base path ends in a separator, so the relative part is appended directly. The
        // string belongs to the caller and is released with SDL_free once copied.
        pi::AddDataSearchDir(std::string(base) + "../share");
        SDL_free(base);
    }
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = pi::ParseOptions(args, error);
    if (!options) {
        std::cerr << "poopisland: " << error << "\n(poopisland --help lists the commands and options)\n";
        return 2;
    }
    switch (options->command) {
        case pi::Options::Command::Help: std::cout << pi::HelpText(options->helpTopic); return 0;
        case pi::Options::Command::Version: std::cout << "poopisland " << PI_VERSION << "\n"; return 0;
        case pi::Options::Command::Prefs: {
            // The default path is looked up only when --store was not given, so a given path is
            // the one used.
            const std::string path = options->storeGiven ? options->storePath : pi::DefaultStorePath();
            return pi::RunPrefsCommand(options->prefsArgs, path, std::cout, std::cerr, options->force);
        }
        case pi::Options::Command::Balance: return pi::RunBalance(*options, std::cout);
        case pi::Options::Command::Completion: std::cout << pi::BashCompletion(); return 0;
        case pi::Options::Command::Icons: {
            const auto written = pi::content::WriteIcons(options->iconsDir, error);
            // An empty list means failure, with the reason in error; otherwise the paths go to
            // standard output one per line, for scripts to read.
            if (written.empty()) {
                std::cerr << "poopisland: " << error << "\n";
                return 1;
            }
            for (const std::string& path : written) std::cout << path << "\n";
            return 0;
        }
        case pi::Options::Command::Replays: {
            const std::string path = options->storeGiven ? options->storePath : pi::DefaultStorePath();
            return pi::ListReplays(pi::ReplayFolder(path), std::cout, std::cerr);
        }
        case pi::Options::Command::Online: {
            // Backup and restore work on the record and need its path. Submit and top only talk to
            // the server, so they return before a path is chosen.
            if (!pi::IsOnlineSavesCommand(options->onlineArgs))
                return pi::RunOnlineCommand(*options, std::cout, std::cerr);
            const std::string path = options->storeGiven ? options->storePath : pi::DefaultStorePath();
            return pi::RunCloudCopyCommand(*options, path);
        }
        case pi::Options::Command::Play: break;
    }
    // Only playing gets this far, and ParseOptions has already refused a replay combined with a
    // script, a scene or the bot.
    if (!options->replayPath.empty()) return pi::RunReplay(*options);
    return pi::RunGame(*options);
}
