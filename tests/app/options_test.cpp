/*
 * Checks how ParseOptions turns a list of words into either a filled Options or an empty result
 * with a reason in `error`. Accepted lines are compared field by field; refused ones come from a
 * table in which each row gives a fragment its error must contain. Further tests cover the order
 * of words, the "--" separator and the precedence of help and version. The last test compares the
 * help text with the lists of options, script commands, scenes and keys, so that an addition
 * without its help fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/help_text.h"
#include "app/options.h"
#include "app/script_commands.h"
#include "platform/input/sdl_input.h"

namespace pi {
namespace {

// Brackets around each word keep an empty one visible in a failure message: {"--store", ""}
// becomes [--store][].
std::string Shown(const std::vector<std::string>& args) {
    std::string shown;
    for (const std::string& a : args) shown += "[" + a + "]";
    return shown;
}

// Each parse returns a new Options, so values from an earlier line in this test do not carry over
// to the next one.
TEST(OptionsTest, RunModesAndValuesParse) {
    std::string error;
    auto o = ParseOptions({"--headless", "--scene", "GameScene", "--seed", "7", "--store", "/tmp/x.db", "--platform",
                           "android", "--mute", "--bot", "--window", "720x1280", "--script", "s.txt"},
                          error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless && o->mute && o->bot && o->androidPlatform);
    EXPECT_EQ(o->scene, "GameScene");
    // The seed is held as an optional and dereferenced here, which keeps "no seed given" distinct
    // from seed 0.
    EXPECT_EQ(*o->seed, 7u);
    EXPECT_EQ(o->storePath, "/tmp/x.db");
    EXPECT_EQ(o->windowWidth, 720);
    EXPECT_EQ(o->windowHeight, 1280);
    EXPECT_EQ(o->scriptPath, "s.txt");
    // Neither option was on the line, so these two are the defaults: "auto" and an empty cache
    // setting.
    EXPECT_EQ(o->renderer, "auto");
    EXPECT_EQ(o->pictureCache, "");

    o = ParseOptions({"--renderer", "software", "--picture-cache", "off"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->renderer, "software");
    EXPECT_EQ(o->pictureCache, "off");

    // Covers both spellings of a value, "--name value" and "--name=value". The seed is 2^64 - 1,
    // the largest an unsigned 64-bit integer holds; the table of bad lines has the number after
    // it.
    o = ParseOptions({"--ad-reward", "2.5", "--ad-fill=0.5", "--headless", "--seed", "18446744073709551615"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_DOUBLE_EQ(o->ads.rewardAmount, 2.5);
    EXPECT_DOUBLE_EQ(o->ads.fillRate, 0.5);
    EXPECT_EQ(*o->seed, 18446744073709551615ull);

    o = ParseOptions({"balance", "--games", "5", "--stage", "3"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->command, Options::Command::Balance);
    EXPECT_EQ(o->games, 5);
    EXPECT_EQ(o->stage, 3);
}

TEST(OptionsTest, ReplayOptionsAndTheReplaysCommand) {
    std::string error;
    const auto check = ParseOptions({"--replay", "r.pireplay", "--check", "--headless"}, error);
    ASSERT_TRUE(check) << error;
    // --replay is an option of playing and not a command of its own, so the command stays Play;
    // the word "replays" is what selects the listing.
    EXPECT_EQ(check->command, Options::Command::Play);
    EXPECT_EQ(check->replayPath, "r.pireplay");
    EXPECT_TRUE(check->check);
    EXPECT_TRUE(check->headless);
    const auto list = ParseOptions({"replays", "--store", "p.db"}, error);
    ASSERT_TRUE(list) << error;
    EXPECT_EQ(list->command, Options::Command::Replays);
    EXPECT_EQ(list->storePath, "p.db");
}

TEST(OptionsTest, OptionsMayComeAnywhereAndTwoDashesEndThem) {
    // One command line in three orders: the option before the command, after its words, and
    // between them. All must give the same result, and "p.db" must not slip into prefsArgs.
    const std::vector<std::vector<std::string>> sameLine = {
        {"--store", "p.db", "prefs", "list"},
        {"prefs", "list", "--store", "p.db"},
        {"prefs", "--store=p.db", "list"},
    };
    for (const auto& args : sameLine) {
        std::string error;
        const auto o = ParseOptions(args, error);
        ASSERT_TRUE(o) << Shown(args) << ": " << error;
        EXPECT_EQ(o->command, Options::Command::Prefs) << Shown(args);
        EXPECT_EQ(o->storePath, "p.db") << Shown(args);
        EXPECT_EQ(o->prefsArgs, std::vector<std::string>{"list"}) << Shown(args);
    }
    std::string error;
    // After "--" an option-like word is a value; a negative number never was an option.
    auto o = ParseOptions({"prefs", "set", "NICK_NAME", "string", "--force", "--", "--bot"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->force);
    EXPECT_EQ(o->prefsArgs, (std::vector<std::string>{"set", "NICK_NAME", "string", "--bot"}));
    o = ParseOptions({"prefs", "set", "COIN_COUNT", "int", "-5"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->prefsArgs.back(), "-5");
}

// A help or version request is accepted even where the rest of the line would not do: "prefs"
// without a further word is refused on its own, yet "prefs --help" parses.
TEST(OptionsTest, HelpAndVersionWinOverTheRestOfTheLine) {
    struct Case {
        std::vector<std::string> args;
        Options::Command command;
        std::string topic;
    };
    // The topic is the command that --help stands with, or the word after "help". It stays empty
    // when there is no command, and for --version even behind "balance".
    const Case cases[] = {
        {{"--help"}, Options::Command::Help, ""},
        {{"--headless", "-h"}, Options::Command::Help, ""},
        {{"prefs", "--help"}, Options::Command::Help, "prefs"},
        {{"help", "scripts"}, Options::Command::Help, "scripts"},
        {{"--version"}, Options::Command::Version, ""},
        {{"balance", "--version"}, Options::Command::Version, ""},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto o = ParseOptions(c.args, error);
        ASSERT_TRUE(o) << Shown(c.args) << ": " << error;
        EXPECT_EQ(o->command, c.command) << Shown(c.args);
        EXPECT_EQ(o->helpTopic, c.topic) << Shown(c.args);
    }
}

// A refusal needs both an empty result and a message that names the culprit. Only a fragment is
// compared, so the rest of the wording may change freely.
TEST(OptionsTest, BadCommandLinesAreRefusedWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* reason;  // part of the error
    };
    // Several rows sit just past a limit: 18446744073709551616 is 2^64, one more than a seed can
    // hold, and 86401 is one second more than a day. "inf", "nan" and "1e300" read as numbers in
    // C's parsers, so rejecting text that is not numeric would not be enough. An empty value, as
    // in {"--store", ""}, counts as given but is still refused.
    const Case cases[] = {
        {{"--seed"}, "needs a value"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "+5"}, "--seed"},
        {{"--seed", "x"}, "--seed"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--seed", "99999999999999999999999"}, "--seed"},
        {{"--seconds", "0"}, "--seconds"},
        {{"--seconds", "inf"}, "--seconds"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--seconds", "1e300"}, "--seconds"},
        {{"--seconds", "86401"}, "--seconds"},
        {{"--window", "540"}, "--window"},
        {{"--window", "10x10"}, "--window"},
        {{"--platform", "ios"}, "--platform"},
        {{"--renderer", "vulkan"}, "--renderer"},
        {{"--picture-cache", ""}, "--picture-cache"},
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"--mute=yes"}, "takes no value"},
        {{"--store", ""}, "--store"},
        {{"prefs"}, "prefs needs a command"},
        {{"fly"}, "unknown command \"fly\""},
        {{"balance", "extra"}, "unexpected word"},
        {{"help", "a", "b"}, "help"},
        {{"balance", "--games", "0"}, "--games"},
        {{"balance", "--stage", "10"}, "--stage"},
        {{"--ad-fill", "2"}, "--ad-fill"},
        // Options of one command are refused by the others.
        {{"--games", "3"}, "--games is an option of balance only"},
        {{"prefs", "list", "--stage", "2"}, "--stage is an option of balance and online only"},
        {{"balance", "--headless"}, "--headless is an option of playing only"},
        {{"prefs", "list", "--mute"}, "--mute is an option of playing only"},
        {{"balance", "--store", "p.db"}, "--store is an option of playing, prefs, replays and online only"},
        {{"prefs", "list", "--yes"}, "--yes is an option of online only"},
        {{"online", "backup", "--server", "127.0.0.1:8787"}, "--server takes an http:// or https:// address"},
        {{"online", "backup", "--server", "http://h:1", "--yes"}, "--yes goes with online restore only"},
        {{"online", "restore", "--server", "http://h:1"}, "online takes submit FILE, top, backup or restore CODE"},
        {{"online", "restore", "C", "--server", "http://h:1", "--stage", "2"}, "takes no --stage or --limit"},
        // A replay plays its own inputs only; --check compares a replay's end.
        {{"--check"}, "--check needs --replay FILE"},
        {{"--replay", ""}, "--replay needs a file"},
        {{"--replay", "r.pireplay", "--script", "s.txt"}, "takes no --script"},
        {{"--replay", "r.pireplay", "--bot"}, "takes no --script, --scene or --bot"},
        {{"replays", "extra"}, "unexpected word"},
        {{"replays", "--headless"}, "--headless is an option of playing only"},
        {{"--force"}, "--force is an option of prefs only"},
        {{"prefs", "list", "--ad-fill", "0.5"}, "--ad-fill is an option of playing only"},
    };
    for (const Case& c : cases) {
        // A fresh string for each row, so a reason left over from the row before cannot satisfy
        // the check.
        std::string error;
        EXPECT_FALSE(ParseOptions(c.args, error)) << Shown(c.args);
        EXPECT_NE(error.find(c.reason), std::string::npos) << Shown(c.args) << ": " << error;
    }
}

TEST(OptionsTest, TheHelpListsEveryOptionScriptCommandSceneAndNamedKey) {
    const std::string help = HelpText("");
    // The two spaces before and the one after tie the match to an entry of the option list; a
    // longer name that begins the same way cannot stand in for a missing one.
    for (const std::string& name : OptionNames()) EXPECT_NE(help.find("  " + name + " "), std::string::npos) << name;
    // The usage text is looked for, not just the name, so a change to a command's arguments must
    // show in the help as well.
    for (const ScriptCommand& c : ScriptCommands()) EXPECT_NE(help.find(c.usage), std::string::npos) << c.name;
    for (const std::string& key : NamedKeys()) EXPECT_NE(help.find(key), std::string::npos) << key;
    // These names are written out by hand, so a new scene is checked only once it is added here.
    // The next check then ties SceneList to the general help.
    for (const char* scene : {"StartGame", "SelectScene", "GameScene", "StoreScene", "GameFinish", "Showcase"})
        EXPECT_NE(SceneList().find(scene), std::string::npos) << scene;
    EXPECT_NE(help.find(SceneList()), std::string::npos);
    EXPECT_EQ(HelpText("scripts").find("--headless"), std::string::npos);  // the scripts topic alone
    EXPECT_NE(HelpText("scripts").find("key down|up KEY"), std::string::npos);
}

}  // namespace
}  // namespace pi
