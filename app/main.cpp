// poopisland: the game, its headless and scripted modes, and the prefs command.
#include <iostream>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/balance.h"
#include "app/options.h"
#include "app/prefs_command.h"
#include "platform/storage/key_value_store.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = pi::ParseOptions(args, error);
    if (!options) {
        std::cerr << "poopisland: " << error << "\n" << pi::UsageText();
        return 2;
    }
    switch (options->command) {
        case pi::Options::Command::Help:
            std::cout << pi::UsageText();
            return 0;
        case pi::Options::Command::Prefs: {
            const std::string path = options->storePath.empty() ? pi::DefaultStorePath() : options->storePath;
            return pi::RunPrefsCommand(options->prefsArgs, path, std::cout, std::cerr);
        }
        case pi::Options::Command::Balance: return pi::RunBalance(*options, std::cout);
        case pi::Options::Command::Play: break;
    }
    return pi::RunGame(*options);
}
