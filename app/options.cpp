/*
 * Turns the command line into an Options value, and writes the help and completion lists from the
 * same tables. ParseOptions works in passes: it splits the arguments into options and plain words,
 * finds the command from the first word, applies the options in the order given, and then checks
 * combinations. Options wait until the command is known because each row carries a scope of the
 * commands it belongs to. The settings of the advertising network come from a list of their own
 * and are handled beside the table. The first problem found ends parsing with a message in error.
 */
#include "app/options.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "content/online_server.h"

namespace pi {
namespace {

// Where an option means something: a bit per command.
enum Scope : unsigned {
    // Each command has a bit of its own, so a row can name several with | and a single & tests
    // whether it belongs to the current one.
    PLAY = 1,
    PREFS = 2,
    BALANCE = 4,
    ICONS = 8,
    COMPLETION = 16,
    REPLAYS = 32,
    ONLINE = 64,
    // The seven bits above add up to 127, so this mask also covers one more command at 128; a
    // command after that needs a wider mask.
    EVERY = 0xff
};

// The help and the error message of --seconds spell this number out, so they have to change along
// with it.
constexpr double kMaxSeconds = 86400;  // a day of game time; more is a typo, not a test run

// Accepts a string only if the whole of it is one finite number. The finite check matters to
// callers that test a range: nan is neither <= 0 nor > 86400, so it would slip through both
// comparisons in --seconds.
bool ToNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    // strtod sets errno on overflow but does not clear it on success, so an old error would make a
    // good number fail.
    errno = 0;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return errno == 0 && end == s.c_str() + s.size() && std::isfinite(out);
}

// Reads a whole decimal number between min and max, both included. The output is written even when
// the result is false, so callers use it only after true.
bool ToCount(const std::string& s, long long& out, long long min, long long max) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtoll(s.c_str(), &end, 10);
    // The end pointer catches trailing text, as "12a" stops at the a. The range test is also what
    // makes the callers' casts to int lossless.
    return errno == 0 && end == s.c_str() + s.size() && out >= min && out <= max;
}

// Decimal digits only: strtoull alone would take "-1" as the largest seed.
bool ToSeed(const std::string& s, unsigned long long& out) {
    // This also turns away "+5" and " 5", which strtoull would accept.
    if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    errno = 0;
    out = std::strtoull(s.c_str(), nullptr, 10);
    // With digits alone there is no trailing text to look for; what is left is overflow, so
    // 18446744073709551616, one above the largest seed, fails here.
    return errno == 0;
}

bool IsHttpUrl(const std::string& v) {
    return (v.starts_with("http://") && v.size() > 7) || (v.starts_with("https://") && v.size() > 8);
}

// Returns false so that an option's function can set its message and report failure in one return
// statement.
bool Fail(std::string& error, std::string why) {
    error = std::move(why);
    return false;
}

// One row describes an option for the parser, the help and the completion script, so adding an
// option means adding a row here.
struct OptionRow {
    const char* name;
    // Not just help text: BashCompletion offers file names for the exact words PATH and FILE.
    const char* argument;  // nullptr: a flag without a value
    unsigned scope;
    const char* help;
    // A plain function pointer, so the lambdas in the table cannot capture anything. Flags get an
    // empty value; false stops the parsing and must come with a message in error.
    bool (*apply)(Options& o, const std::string& value, std::string& error);
};

// The help lists the options in the order of these rows.
const OptionRow kOptions[] = {
    {"--help", nullptr, EVERY, "this text (also: poopisland help [scripts|prefs])",
     [](Options& o, const std::string&, std::string&) {
         // Options apply after the verb is known: "prefs --help" asks for the prefs help.
         if (o.command == Options::Command::Prefs) o.helpTopic = "prefs";
         // Replacing the command also skips the later checks for that command, so "online --help"
         // shows the help and does not ask for a server. The scope was fixed earlier, so the
         // command's own options are still accepted beside it.
         o.command = Options::Command::Help;
         return true;
     }},
    {"--version", nullptr, EVERY, "the version",
     [](Options& o, const std::string&, std::string&) {
         // Of --help and --version on one line, the later one decides.
         o.command = Options::Command::Version;
         return true;
     }},
    {"--verbose", nullptr, EVERY, "diagnostics on the console too (they always go to the log file)",
     [](Options& o, const std::string&, std::string&) { return o.verbose = true; }},
    {"--store", "PATH", PLAY | PREFS | REPLAYS | ONLINE,
     "the saved progress record to use (default: the user's data folder)",
     [](Options& o, const std::string& v, std::string& e) {
         if (v.empty()) return Fail(e, "--store needs a path (an empty one would mean the real record)");
         o.storePath = v;
         // The assignment has the value true, so this line sets the flag and reports success at
         // once, as several flags in this table do.
         return o.storeGiven = true;
     }},
    {"--replay", "FILE", PLAY, "plays the recorded game FILE (in a window, or --headless) on a record of its own",
     [](Options& o, const std::string& v, std::string& e) {
         if (v.empty()) return Fail(e, "--replay needs a file");
         o.replayPath = v;
         return true;
     }},
    {"--check", nullptr, PLAY,
     "with --replay: prints the outcome and digest; exit 0 when they match the file's, 1 when not",
     [](Options& o, const std::string&, std::string&) { return o.check = true; }},
    {"--force", nullptr, PREFS, "prefs set: store a key the game does not read without a warning",
     [](Options& o, const std::string&, std::string&) { return o.force = true; }},
    {"--headless", nullptr, PLAY, "no window or audio device; fixed 1/60 s frames",
     [](Options& o, const std::string&, std::string&) { return o.headless = true; }},
    {"--script", "FILE", PLAY, "run the timed commands of FILE (see the script commands below)",
     [](Options& o, const std::string& v, std::string& e) {
         if (v.empty()) return Fail(e, "--script needs a file");
         o.scriptPath = v;
         return true;
     }},
    {"--scene", "NAME", PLAY, "start in scene NAME (see the scenes below)",
     [](Options& o, const std::string& v, std::string&) {
         // The name is stored without being compared with the registered scenes, so a wrong one is
         // not noticed during parsing.
         o.scene = v;
         return true;
     }},
    {"--seed", "N", PLAY | BALANCE, "seed of the random generator (0 to 18446744073709551615)",
     [](Options& o, const std::string& v, std::string& e) {
         unsigned long long n = 0;
         if (!ToSeed(v, n)) return Fail(e, "--seed takes a whole number from 0 to 18446744073709551615");
         // The seed is optional in Options, so a given 0 stays different from no seed at all;
         // RunBalance falls back to 1 only in the second case.
         o.seed = n;
         return true;
     }},
    {"--platform", "android|desktop", PLAY, "run as Android (Escape is the back key) or as the desktop",
     [](Options& o, const std::string& v, std::string& e) {
         if (v != "android" && v != "desktop") return Fail(e, "--platform takes android or desktop");
         o.androidPlatform = v == "android";
         return true;
     }},
    {"--mute", nullptr, PLAY, "no sound", [](Options& o, const std::string&, std::string&) { return o.mute = true; }},
    {"--bot", nullptr, PLAY, "the autoplayer plays the game scene",
     [](Options& o, const std::string&, std::string&) { return o.bot = true; }},
    {"--window", "WxH", PLAY, "window size (default 540x960)",
     [](Options& o, const std::string& v, std::string& e) {
         // Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" leaves "960x2"
         // for the height, which ToCount refuses.
         const auto x = v.find('x');
         long long w = 0, h = 0;
         if (x == std::string::npos || !ToCount(v.substr(0, x), w, 100, 8192) ||
             !ToCount(v.substr(x + 1), h, 100, 8192))
             return Fail(e, "--window takes WIDTHxHEIGHT from 100 to 8192, e.g. 540x960");
         o.windowWidth = static_cast<int>(w);
         o.windowHeight = static_cast<int>(h);
         return true;
     }},
    {"--renderer", "auto|software|gpu", PLAY,
     "how the window draws: on the CPU, on the GPU, or auto (the GPU unless it is a software GL)",
     [](Options& o, const std::string& v, std::string& e) {
         if (v != "auto" && v != "software" && v != "gpu") return Fail(e, "--renderer takes auto, software or gpu");
         o.renderer = v;
         return true;
     }},
    {"--picture-cache", "DIR|off", PLAY,
     "where baked pictures are kept between runs (default: beside the record; off: bake every run)",
     [](Options& o, const std::string& v, std::string& e) {
         if (v.empty()) return Fail(e, "--picture-cache needs a folder, or off");
         // The word off is stored in the same field as a folder name; the code that reads the
         // field has to tell them apart.
         o.pictureCache = v;
         return true;
     }},
    {"--online-server", "URL", PLAY,
     "the online server: the world score table (\"Online scores\") and the progress backup (\"Back up progress\")",
     [](Options& o, const std::string& v, std::string& e) {
         if (!IsHttpUrl(v)) return Fail(e, "--online-server takes an http:// or https:// address");
         o.onlineServer = v;
         return true;
     }},
    {"--server", "URL", ONLINE, "online: the server to ask",
     [](Options& o, const std::string& v, std::string& e) {
         if (!IsHttpUrl(v)) return Fail(e, "--server takes an http:// or https:// address");
         o.server = v;
         return true;
     }},
    {"--limit", "M", ONLINE, "online top: at most M rows (1 to 100; default 20)",
     [](Options& o, const std::string& v, std::string& e) {
         long long n = 0;
         // Starting at 1 keeps 0 free to mean not given, which the checks for the online commands
         // and the default in Top rely on.
         if (!ToCount(v, n, 1, 100)) return Fail(e, "--limit takes a whole number from 1 to 100");
         o.limit = static_cast<int>(n);
         return true;
     }},
    {"--fullscreen", nullptr, PLAY, "a full-screen window",
     [](Options& o, const std::string&, std::string&) { return o.fullscreen = true; }},
    {"--seconds", "S", PLAY, "headless run length without a script (default 30, at most 86400)",
     [](Options& o, const std::string& v, std::string& e) {
         double s = 0;
         if (!ToNumber(v, s) || s <= 0 || s > kMaxSeconds)
             return Fail(e, "--seconds takes a number of seconds above 0 and at most 86400");
         o.seconds = s;
         return true;
     }},
    {"--games", "N", BALANCE, "games per stage (default 20)",
     [](Options& o, const std::string& v, std::string& e) {
         long long n = 0;
         // The lower bound of 1 keeps the balance table from dividing by zero games.
         if (!ToCount(v, n, 1, 100000)) return Fail(e, "--games takes a whole number from 1 to 100000");
         o.games = static_cast<int>(n);
         return true;
     }},
    {"--stage", "S", BALANCE | ONLINE, "balance: only stage S (1 to 9; default every stage); online top: the stage",
     [](Options& o, const std::string& v, std::string& e) {
         long long n = 0;
         // Stage 0 cannot be typed, so 0 means no stage was given: balance then plays stages 1 to
         // 9, and online top asks for one.
         if (!ToCount(v, n, 1, 9)) return Fail(e, "--stage takes a stage from 1 to 9");
         o.stage = static_cast<int>(n);
         return true;
     }},
    {"--items", "N", BALANCE, "start every game with N of each item; the autoplayer uses them (default 0)",
     [](Options& o, const std::string& v, std::string& e) {
         long long n = 0;
         // Zero is allowed here and does the same as leaving the option out: the table then has no
         // column for used items.
         if (!ToCount(v, n, 0, 100000)) return Fail(e, "--items takes a whole number from 0 to 100000");
         o.items = static_cast<int>(n);
         return true;
     }},
    {"--yes", nullptr, ONLINE, "online restore: replace the record without asking",
     [](Options& o, const std::string&, std::string&) {
         o.yes = true;
         return true;
     }},
    {"--fairness", nullptr, BALANCE, "check every hit for one that no movement could have avoided",
     [](Options& o, const std::string&, std::string&) {
         o.fairness = true;
         return true;
     }},
};

// A command word and what belongs to it. The scope is matched against the scope of each option
// given on the line.
struct VerbSpec {
    const char* name;
    Options::Command command;
    unsigned scope;
    const char* usage;  // the usage line after "poopisland"
    const char* help;
};

// Playing has no row, because it is what happens when no command word is given. The order is also
// that of the help, the completion list and the message for an unknown command.
const VerbSpec kVerbs[] = {
    {"prefs", Options::Command::Prefs, PREFS, "prefs list|keys|get KEY|set KEY TYPE VALUE|delete KEY [--store PATH]",
     "reads and edits the saved progress record (poopisland help prefs)"},
    {"balance", Options::Command::Balance, BALANCE,
     "balance [--games N] [--stage S] [--seed N] [--items N] [--fairness]",
     "plays headless games with the autoplayer and prints each stage's win rate"},
    {"replays", Options::Command::Replays, REPLAYS, "replays [--store PATH]",
     "lists the kept replays of the record: when, stage, result, score, length"},
    {"online", Options::Command::Online, ONLINE,
     "online submit FILE | top --stage N [--limit M] | backup | restore CODE [--yes] --server URL [--store PATH]",
     "the online server: sends a replay to the world score table, prints a stage's best scores, backs the "
     "record up (prints its recovery code) or restores a backup"},
    {"icons", Options::Command::Icons, ICONS, "icons DIR", "writes the game's icon in several sizes (PNG) into DIR"},
    {"completion", Options::Command::Completion, COMPLETION, "completion", "prints the bash completion script"},
    {"help", Options::Command::Help, EVERY, "help [scripts|prefs]", "this text, or only the scripts' or prefs' part"},
};

// Matches exact combinations, and any other one comes out as "playing". A row with a new
// combination of commands needs a line here, or its error message and its help will name the wrong
// ones.
const char* ScopeName(unsigned scope) {
    if (scope == BALANCE) return "balance";
    if (scope == PREFS) return "prefs";
    if (scope == (PLAY | PREFS)) return "playing and prefs";
    if (scope == (PLAY | PREFS | REPLAYS)) return "playing, prefs and replays";
    if (scope == (PLAY | PREFS | REPLAYS | ONLINE)) return "playing, prefs, replays and online";
    if (scope == (PLAY | BALANCE)) return "playing and balance";
    if (scope == ONLINE) return "online";
    if (scope == (BALANCE | ONLINE)) return "balance and online";
    return "playing";
}

// Returns a pointer into the static table, valid for the whole run. It is nullptr for advertising
// settings as well as for unknown names, so callers have to check those separately.
const OptionRow* FindOption(const std::string& name) {
    for (const OptionRow& row : kOptions)
        if (name == row.name) return &row;
    return nullptr;
}

// These settings have no row in the table, and the parser treats each of them as taking a value.
bool IsAdFlag(const std::string& name) {
    for (const AdFlagInfo& f : AdFlagList())
        if (name == f.name) return true;
    return false;
}

std::string HelpLine(const std::string& name, const char* argument, const char* help) {
    std::string left = "  " + name + (argument ? std::string(" ") + argument : std::string());
    // The help text starts at column 26, or two spaces after a longer name. "  --seed N" is 10
    // characters and is padded to 26; "  --renderer auto|software|gpu" is 30 and is padded to 32.
    left.resize(std::max<std::size_t>(left.size() + 2, 26), ' ');
    return left + help + "\n";
}

}  // namespace

// Returns nothing when the line is wrong, with the reason in error. On success the combinations
// the commands depend on have been checked, so they can index their argument words directly.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    struct Given {
        std::string name;
        std::string value;
    };
    // Kept in the order typed, so a repeated option overrides the earlier one: "--seed 1 --seed 2"
    // ends with 2.
    std::vector<Given> given;
    std::vector<std::string> words;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Only "-h" and arguments starting with two dashes are options. A lone "-", an empty
        // argument or "-5" counts as a plain word, and so does everything after "--".
        if (optionsEnded || a.size() < 2 || a[0] != '-' || (a[1] != '-' && a != "-h")) {
            words.push_back(a);
            continue;
        }
        if (a == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name = a == "-h" ? "--help" : a;
        std::optional<std::string> value;
        // Splits at the first equals sign, so the value may contain more of them: "--store=a=b"
        // gives the path "a=b".
        if (const auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        const OptionRow* row = FindOption(name);
        const bool takesValue = row ? row->argument != nullptr : IsAdFlag(name);
        if (!row && !takesValue) {
            error = "unknown option " + name + " (poopisland --help lists them)";
            return std::nullopt;
        }
        // Tests whether a value is present, not whether it has text, so "--mute=" is refused as
        // well.
        if (!takesValue && value) {
            error = name + " takes no value";
            return std::nullopt;
        }
        if (takesValue && !value) {
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return std::nullopt;
            }
            // The next argument is taken whatever it looks like, and the index moves past it so it
            // is not read again as an option or a word. The generated completion script skips
            // values by the same rule.
            value = args[++i];
        }
        given.push_back({name, value.value_or("")});
    }

    // A line without plain words means playing, so that is the scope to start from.
    unsigned scope = PLAY;
    if (!words.empty()) {
        const VerbSpec* verb = nullptr;
        for (const VerbSpec& v : kVerbs)
            if (words[0] == v.name) verb = &v;
        if (!verb) {
            error = "unknown command \"" + words[0] + "\" (commands:";
            for (const VerbSpec& v : kVerbs) error += std::string(" ") + v.name;
            error += ")";
            return std::nullopt;
        }
        o.command = verb->command;
        scope = verb->scope;
        // The options have already been taken out, so these are only the command's own words,
        // wherever options stood between them.
        const std::vector<std::string> rest(words.begin() + 1, words.end());
        switch (o.command) {
            case Options::Command::Prefs: o.prefsArgs = rest; break;
            case Options::Command::Online: o.onlineArgs = rest; break;
            case Options::Command::Help:
                if (rest.size() > 1) {
                    error = "help takes at most one topic";
                    return std::nullopt;
                }
                // The topic is passed on as typed; an empty one asks for the whole help.
                o.helpTopic = rest.empty() ? "" : rest[0];
                break;
            case Options::Command::Icons:
                if (rest.size() != 1 || rest[0].empty()) {
                    error = "icons takes one folder";
                    return std::nullopt;
                }
                o.iconsDir = rest[0];
                break;
            default:
                // Commands not named above, such as balance and replays, take no words of their
                // own.
                if (!rest.empty()) {
                    error = "unexpected word \"" + rest[0] + "\"";
                    return std::nullopt;
                }
        }
    }

    // The command may come after its options, as in "--games 5 balance", so nothing can be applied
    // or refused before this point.
    for (const Given& g : given) {
        if (const OptionRow* row = FindOption(g.name)) {
            // One shared bit is enough. --stage has 4 + 64 = 68, which meets online at 64 but not
            // playing at 1, so playing with --stage fails with "is an option of balance and online
            // only".
            if (!(row->scope & scope)) {
                error = g.name + " is an option of " + ScopeName(row->scope) + " only";
                return std::nullopt;
            }
            if (!row->apply(o, g.value, error)) return std::nullopt;
        } else {
            // The advertising list carries no scope, so its settings count as options of playing.
            if (!(scope & PLAY)) {
                error = g.name + " is an option of playing only";
                return std::nullopt;
            }
            if (!SetAdFlag(g.name, g.value, o.ads, error)) return std::nullopt;
        }
    }
    // Checks between options wait until all of them are applied, so their order on the line does
    // not matter.
    if (o.check && o.replayPath.empty()) {
        error = "--check needs --replay FILE";
        return std::nullopt;
    }
    if (!o.replayPath.empty() && (!o.scriptPath.empty() || !o.scene.empty() || o.bot)) {
        error = "--replay plays the file's own inputs; it takes no --script, --scene or --bot";
        return std::nullopt;
    }
    if (o.command == Options::Command::Online) {
        // These four shapes are what lets the online commands read their first and second word
        // without checking. A file name must not be empty, while the form of a recovery code is
        // left to Restore.
        const bool submit = o.onlineArgs.size() == 2 && o.onlineArgs[0] == "submit" && !o.onlineArgs[1].empty();
        const bool top = o.onlineArgs.size() == 1 && o.onlineArgs[0] == "top";
        const bool backup = o.onlineArgs.size() == 1 && o.onlineArgs[0] == "backup";
        const bool restore = o.onlineArgs.size() == 2 && o.onlineArgs[0] == "restore";
        if (!submit && !top && !backup && !restore) {
            error = "online takes submit FILE, top, backup or restore CODE (poopisland --help)";
            return std::nullopt;
        }
        if ((backup || restore) && (o.stage != 0 || o.limit != 0)) {
            error = "online " + o.onlineArgs[0] + " takes no --stage or --limit";
            return std::nullopt;
        }
        // Refused for the other commands because only a restore asks a question that --yes could
        // answer.
        if (o.yes && !restore) {
            error = "--yes goes with online restore only";
            return std::nullopt;
        }
        // Unlike --online-server, this option has no default, so a command-line request goes only
        // to a server that was named.
        if (o.server.empty()) {
            error = "online " + o.onlineArgs[0] + " needs --server URL";
            return std::nullopt;
        }
        if (top && o.stage == 0) {
            error = "online top needs --stage N (1 to 9)";
            return std::nullopt;
        }
        if (submit && (o.stage != 0 || o.limit != 0)) {
            error = "online submit takes no --stage or --limit (the replay says its stage)";
            return std::nullopt;
        }
    }
    // Only the presence of a first word is checked here; the word itself is passed on as typed.
    if (o.command == Options::Command::Prefs && o.prefsArgs.empty()) {
        error = "prefs needs a command (list, keys, get, set, delete)";
        return std::nullopt;
    }
    return o;
}

// Puts the help together from the tables the parser reads, so an option that is accepted is also
// listed.
std::string OptionsHelp() {
    std::string text = "Usage: poopisland [options]\n";
    for (const VerbSpec& v : kVerbs) text += std::string("  or:  poopisland ") + v.usage + "\n";
    text +=
        "\nPlays the game, or runs one of the commands. Options may come before or after the\n"
        "command; -- ends them.\n\nCommands:\n";
    for (const VerbSpec& v : kVerbs) text += HelpLine(v.name, nullptr, v.help);
    text += "\nOptions:\n";
    for (const OptionRow& row : kOptions) {
        std::string help = row.help;
        // Options of playing and those for every command get no mark; others end in one such as
        // "[balance]". EVERY has to be left out here, since ScopeName has no line for it and would
        // answer "playing".
        if (row.scope != EVERY && row.scope != PLAY) help += std::string(" [") + ScopeName(row.scope) + "]";
        // Converted to std::string because comparing two char pointers would compare addresses and
        // not text.
        if (std::string(row.name) == "--online-server") help += " (default " + content::DefaultOnlineServer() + ")";
        text += HelpLine(row.name, row.argument, help.c_str());
    }
    text += "\nSettings of the simulated advertising network:\n";
    for (const AdFlagInfo& f : AdFlagList()) text += HelpLine(f.name, f.argument, f.help.c_str());
    return text;
}

// Pairs each option that takes a value with its placeholder. BashCompletion uses the names to know
// which words are followed by a value, so an option missing here would have its value counted as a
// command word. Flags are left out.
std::vector<std::pair<std::string, std::string>> OptionValues() {
    std::vector<std::pair<std::string, std::string>> values;
    for (const OptionRow& row : kOptions)
        if (row.argument) values.emplace_back(row.name, row.argument);
    for (const AdFlagInfo& f : AdFlagList()) values.emplace_back(f.name, f.argument);
    return values;
}

// The command words alone, offered by the completion script while no command has been typed.
std::vector<std::string> VerbNames() {
    std::vector<std::string> names;
    for (const VerbSpec& v : kVerbs) names.push_back(v.name);
    return names;
}

// Flags and options with values together, which makes this a superset of the names from
// OptionValues. The short form "-h" and the closing "--" are handled in ParseOptions itself and do
// not appear.
std::vector<std::string> OptionNames() {
    std::vector<std::string> names;
    for (const OptionRow& row : kOptions) names.push_back(row.name);
    for (const AdFlagInfo& f : AdFlagList()) names.push_back(f.name);
    return names;
}

}  // namespace pi
