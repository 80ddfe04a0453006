/*
 * Runs the prefs command in-process on a record in a temporary folder and checks its exit code,
 * what it writes to each stream and what the record holds afterwards. Most tests go through the
 * fixture's Run, then open the record with a KeyValueStore to see what was stored. Three exit
 * codes recur: 0 for done, 1 for an absent key or a failed write, and 2 for a bad line, an
 * unusable path or a record held by someone else. The later tests hold a RecordLock themselves to
 * play the running game or another prefs command.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/prefs_command.h"
#include "platform/engine/bits.h"
#include "platform/storage/key_value_store.h"
#include "platform/storage/record_lock.h"
#include "tests/storage/store_test_util.h"

namespace pi {
namespace {

// The record does not exist when a test starts, so its absence afterwards shows that a command was
// refused before touching the store.
class PrefsCommandTest : public ::testing::Test {
protected:
    // Empties both streams before running, so they show the latest command alone. It leaves force
    // and the waiting time at their defaults; tests that need others call RunPrefsCommand directly
    // and clear the streams themselves.
    int Run(const std::vector<std::string>& args) {
        out.str("");
        err.str("");
        return RunPrefsCommand(args, path, out, err);
    }

    test::TempDir dir;
    // Initialised from `dir`, so it must stay declared after it: members are built in the order of
    // declaration.
    std::string path = dir / "progress.db";
    std::ostringstream out, err;
};

TEST_F(PrefsCommandTest, AKoreanNicknameRoundTripsThroughSetAndGet) {
    ASSERT_EQ(Run({"set", "NICK_NAME", "string", "MY Nickname(닉네임) 똥침왕"}), 0) << err.str();
    ASSERT_EQ(Run({"get", "NICK_NAME"}), 0) << err.str();
    EXPECT_EQ(out.str(), "MY Nickname(닉네임) 똥침왕\n");
    KeyValueStore store(path);  // the game reads it as a string
    // The comparison covers the type held as well as the text, so the same characters stored as
    // another type would not match.
    EXPECT_EQ(store.Find("NICK_NAME"), std::optional<StoreValue>(std::string("MY Nickname(닉네임) 똥침왕")));
}

TEST_F(PrefsCommandTest, ValuesAreStoredWithTheTypeGiven) {
    struct Case {
        const char* type;
        const char* text;
        StoreValue stored;
        const char* shown;
    };
    // "1" appears as int and as string to show that the type comes from the command line and not
    // from the look of the text. 0x42F00001 is the next float above 120, about 120.0000076: it is
    // stored exactly yet shown as "120", so the printed form of a float can lose its last bits.
    // The lowest int is written as -2147483647 - 1 because 2147483648 alone does not fit an int.
    const Case cases[] = {
        {"int", "1", std::int32_t{1}, "1"}, {"int", "-2147483648", std::int32_t{-2147483647 - 1}, "-2147483648"},
        {"float", "8.8", 8.8f, "8.8"},      {"float", "120.000008", BitCast<float>(std::uint32_t{0x42F00001}), "120"},
        {"float", "5", 5.0f, "5"},          {"string", "1", std::string("1"), "1"},
        {"string", "", std::string(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.text);
        // One key serves all the rows, so each set also has to replace the previous value together
        // with its type.
        ASSERT_EQ(Run({"set", "KEY", c.type, c.text}), 0) << err.str();
        // The temporary store is destroyed at the end of the statement, before the next command
        // opens the record.
        EXPECT_EQ(KeyValueStore(path).Find("KEY"), std::optional<StoreValue>(c.stored));
        ASSERT_EQ(Run({"get", "KEY"}), 0);
        EXPECT_EQ(out.str(), std::string(c.shown) + "\n");
    }
}

TEST_F(PrefsCommandTest, ListShowsEveryKeySortedWithTypeAndValueOnOneLineEach) {
    {
        // The inner scope closes this store before the command reads the file.
        KeyValueStore store(path);
        // The line break inside the value must come out as the four characters \r\n spelled with
        // backslashes, or this entry would spread over two lines.
        store.SetString("NICK_NAME", "두 줄\r\n이름");
        store.SetInt("PLAY_SOUND", 1);
        store.SetFloat("SCORING_RATE", 1.1f);
        // Needs eight digits, while the list shows seven significant ones: 12345678 becomes
        // 1.234568E+07.
        store.SetFloat("PLAYER_UPGRADE_PERCENT", 12345678.0f);
        store.SetInt("BEST_SCORE", 3200);
    }
    ASSERT_EQ(Run({"list"}), 0) << err.str();
    // Keys sort by byte value: PLAYER_UPGRADE_PERCENT precedes PLAY_SOUND because 'E' (0x45) is
    // less than '_' (0x5F).
    EXPECT_EQ(out.str(),
              "BEST_SCORE\tint\t3200\n"
              "NICK_NAME\tstring\t두 줄\\r\\n이름\n"
              "PLAYER_UPGRADE_PERCENT\tfloat\t1.234568E+07\n"
              "PLAY_SOUND\tint\t1\n"
              "SCORING_RATE\tfloat\t1.1\n");
}

TEST_F(PrefsCommandTest, DeleteRemovesAKeyAndAbsentKeysExitWithOne) {
    ASSERT_EQ(Run({"set", "PLAY_SOUND", "int", "0"}), 0);
    EXPECT_EQ(Run({"delete", "PLAY_SOUND"}), 0);
    // An absent key is exit 1, apart from the 2 of a bad line, so a script can tell the two. The
    // message goes to the error stream and the output stays empty.
    EXPECT_EQ(Run({"get", "PLAY_SOUND"}), 1);
    EXPECT_NE(err.str().find("PLAY_SOUND"), std::string::npos);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(Run({"delete", "PLAY_SOUND"}), 1);
    EXPECT_FALSE(KeyValueStore(path).HasKey("PLAY_SOUND"));
}

TEST_F(PrefsCommandTest, ABadCommandLinePrintsUsageReturnsTwoAndLeavesTheStoreAlone) {
    // Covers a missing or unknown command, too few or too many words, empty keys, unknown types
    // and unreadable values. 2147483648 is one more than an int holds, and 1e39 exceeds the
    // largest float, about 3.4e38. A number must take up the whole word: " 12", "12x" and "1.5f"
    // are all refused.
    const std::vector<std::vector<std::string>> lines = {
        {},
        {"bogus"},
        {"list", "extra"},
        {"get"},
        {"get", "A", "B"},
        {"get", ""},
        {"delete"},
        {"set", "KEY", "int"},
        {"set", "KEY", "int", "1", "2"},
        {"set", "KEY", "bool", "1"},
        {"set", "KEY", "int", "12x"},
        {"set", "KEY", "int", " 12"},
        {"set", "KEY", "int", ""},
        {"set", "KEY", "int", "2147483648"},
        {"set", "KEY", "int", "1.5"},
        {"set", "KEY", "float", "abc"},
        {"set", "KEY", "float", "1.5f"},
        {"set", "KEY", "float", "inf"},
        {"set", "KEY", "float", "nan"},
        {"set", "KEY", "float", "1e39"},
        {"set", "", "int", "1"},
    };
    for (const auto& line : lines) {
        std::string shown;
        for (const std::string& word : line) shown += "[" + word + "]";
        EXPECT_EQ(Run(line), 2) << shown;
        EXPECT_NE(err.str().find("usage:"), std::string::npos) << shown;
        // Usage printed for an error goes to the error stream, so nothing lands in output that a
        // caller may be capturing.
        EXPECT_EQ(out.str(), "") << shown;
    }
    EXPECT_FALSE(std::filesystem::exists(path));  // no bad line got as far as the store
}

// Refused even where the text would convert: "5" is a fine float, but COIN_COUNT is an int to the
// game.
TEST_F(PrefsCommandTest, AKeyTheGameReadsTakesOnlyItsOwnType) {
    struct Case {
        std::vector<std::string> line;
        const char* expected;  // what the refusal names
    };
    const Case cases[] = {
        {{"set", "COIN_COUNT", "float", "5"}, "COIN_COUNT holds an int"},
        {{"set", "COIN_COUNT", "string", "500"}, "COIN_COUNT holds an int"},
        {{"set", "NICK_NAME", "int", "7"}, "NICK_NAME holds a string"},
        {{"set", "PLAYER_UPGRADE_PERCENT", "int", "5"}, "PLAYER_UPGRADE_PERCENT holds a float"},
    };
    for (const Case& c : cases) {
        // The second word of each line is the key, used here to label a failure.
        EXPECT_EQ(Run(c.line), 2) << c.line[1];
        EXPECT_NE(err.str().find(c.expected), std::string::npos) << err.str();
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    // The type word decides, not the look of the number: "5" without a decimal point is accepted
    // as a float. A known key with its right type gives no warning either.
    EXPECT_EQ(Run({"set", "PLAYER_UPGRADE_PERCENT", "float", "5"}), 0) << err.str();
    EXPECT_EQ(err.str(), "");
}

TEST_F(PrefsCommandTest, AnUnknownKeyIsStoredWithAWarningUnlessForced) {
    // One letter short of COIN_COUNT. The exit code is still 0 and the value is stored under the
    // misspelt name; the warning is the only sign of it.
    EXPECT_EQ(Run({"set", "COIN_CONT", "int", "500"}), 0);
    EXPECT_NE(err.str().find("warning"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("did you mean COIN_COUNT?"), std::string::npos) << err.str();
    EXPECT_EQ(KeyValueStore(path).Find("COIN_CONT"), std::optional<StoreValue>(std::int32_t{500}));

    out.str("");
    err.str("");
    // Run has no parameter for force, hence the direct call. With force, an unknown key is stored
    // without a word.
    EXPECT_EQ(RunPrefsCommand({"set", "TEST_ONLY", "float", "2"}, path, out, err, /*force=*/true), 0);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(KeyValueStore(path).Find("TEST_ONLY"), std::optional<StoreValue>(2.0f));
}

TEST_F(PrefsCommandTest, KeysListsEveryKeyWithItsTypeAndMeaningWithoutOpeningTheStore) {
    ASSERT_EQ(Run({"keys"}), 0) << err.str();
    std::istringstream lines(out.str());
    int count = 0;
    // Takes each line apart as key, type and the rest. `meaning` keeps the spaces in front of it,
    // so they count towards the length checked below.
    for (std::string line; std::getline(lines, line); ++count) {
        std::istringstream words(line);
        std::string key, type, meaning;
        words >> key >> type;
        std::getline(words, meaning);
        EXPECT_TRUE(type == "int" || type == "float" || type == "string") << line;
        EXPECT_GT(meaning.size(), 5u) << line;
    }
    // The record's eighteen, the game's own settings and marks, the cloud copy's three.
    EXPECT_EQ(count, 18 + 8 + 3);
    EXPECT_NE(out.str().find("NICK_NAME"), std::string::npos);
    // The type starts at column 24, counted from 0: 16 letters and 8 spaces here, 22 letters and 2
    // spaces for PLAYER_UPGRADE_PERCENT. A key of 24 letters or more would need a wider column and
    // new expectations.
    EXPECT_NE(out.str().find("FIRST_GAME_HINTS        int"), std::string::npos);
    EXPECT_NE(out.str().find("LEFT_HANDED             int"), std::string::npos);
    EXPECT_NE(out.str().find("REDUCE_FLASHING         int"), std::string::npos);
    EXPECT_NE(out.str().find("PLAYER_UPGRADE_PERCENT  float"), std::string::npos);
    EXPECT_NE(out.str().find("ONLINE_RECOVERY_CODE    string"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(PrefsCommandTest, HelpPrintsUsageOnTheOutput) {
    // Help that was asked for is a success on the output stream, unlike the same usage text after
    // a bad line.
    EXPECT_EQ(Run({"help"}), 0);
    EXPECT_NE(out.str().find("usage:"), std::string::npos);
}

// Each row's `make` prepares one obstacle at the place it is given, and `said` is the part of the
// message that must name it.
TEST_F(PrefsCommandTest, ARecordPathThatCannotBeUsedExitsWithTwoSaysWhyAndIsLeftAsItIs) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* said;
    };
    // The first row makes the place itself a file, so the record's parent is no folder; the others
    // create the folder and put something unusable at progress.db.
    const Case cases[] = {
        {"a parent that is a file", [](const std::string& p) { test::WriteBytes(p, "not a folder"); }, "cannot create"},
        {"a folder", [](const std::string& p) { std::filesystem::create_directories(p + "/progress.db"); },
         "is a folder"},
        {"a named pipe",
         [](const std::string& p) {
             std::filesystem::create_directories(p);
             // A plain blocking open of a pipe for reading waits for a writer, so a command that
             // opened it that way would hang here instead of failing.
             ASSERT_EQ(mkfifo((p + "/progress.db").c_str(), 0600), 0);
         },
         "named pipe"},
        {"a text file",
         [](const std::string& p) {
             std::filesystem::create_directories(p);
             test::WriteBytes(p + "/progress.db", "COIN_COUNT=5\n");
         },
         "not a progress record"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A separate subfolder for each row, case0, case1 and so on, keeps one obstacle from
        // affecting the next.
        const std::string place = dir / ("case" + std::to_string(n++));
        c.make(place);
        const std::string record = place + "/progress.db";
        // Reads the type without following links or opening anything. For the first row there is
        // nothing at that path, and that must still be so afterwards.
        const auto before = std::filesystem::symlink_status(record).type();
        // Tries one command that reads and one that writes, as both must refuse the path.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"list"}, std::vector<std::string>{"set", "NICK_NAME", "string", "x"}}) {
            out.str("");
            err.str("");
            EXPECT_EQ(RunPrefsCommand(args, record, out, err), 2) << args[0];
            EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
            EXPECT_EQ(out.str(), "");
        }
        EXPECT_EQ(std::filesystem::symlink_status(record).type(), before);
        // In the first row the place is a file and cannot be iterated, so the folder around it is
        // searched instead.
        for (const auto& e :
             std::filesystem::directory_iterator(std::filesystem::is_directory(place) ? place : dir.path()))
            EXPECT_EQ(e.path().string().find(".damaged-"), std::string::npos) << e.path();
    }
}

TEST_F(PrefsCommandTest, WhileTheGameRunsChangesAreRefusedAndReadsStillWork) {
    ASSERT_EQ(Run({"set", "NICK_NAME", "string", "old"}), 0);
    {
        // Without a name for the holder, the lock counts as the game's, as the message checked
        // below shows.
        RecordLock game(path);  // what the running game holds
        ASSERT_TRUE(game.Held());
        for (const std::vector<std::string>& change : {std::vector<std::string>{"set", "NICK_NAME", "string", "new"},
                                                       std::vector<std::string>{"delete", "NICK_NAME"}}) {
            EXPECT_EQ(Run(change), 2) << change[0];
            EXPECT_NE(err.str().find("the game is running"), std::string::npos) << err.str();
            // The lock belongs to this test's own process, so its pid is the one a refusal should
            // give.
            EXPECT_NE(err.str().find(std::to_string(getpid())), std::string::npos) << err.str();
        }
        // Reading goes ahead while the lock is held; only set and delete are turned away.
        EXPECT_EQ(Run({"get", "NICK_NAME"}), 0);
        EXPECT_EQ(out.str(), "old\n");
        EXPECT_EQ(Run({"list"}), 0);
        EXPECT_NE(out.str().find("NICK_NAME"), std::string::npos);
    }
    EXPECT_EQ(Run({"set", "NICK_NAME", "string", "new"}), 0) << err.str();  // the game has quit
    EXPECT_EQ(KeyValueStore(path).GetString("NICK_NAME"), "new");
}

// Fifty `prefs set` at once: each waits for the one before instead of refusing, and a
// refusal names what holds the record.
TEST_F(PrefsCommandTest, AnotherPrefsCommandIsWaitedForAndARefusalNamesTheHolder) {
    {
        // Kept behind a pointer so that the thread can release it at a chosen moment while Run is
        // waiting.
        auto other = std::make_unique<RecordLock>(path, "prefs");
        ASSERT_TRUE(other->Held());
        std::thread done([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            other.reset();
        });
        // Uses the default waiting time, which has to be longer than the 200 ms the other holder
        // takes.
        EXPECT_EQ(Run({"set", "NICK_NAME", "string", "after the other"}), 0) << err.str();
        // Joined before the lock's pointer leaves scope, as the thread works on it by reference.
        done.join();
        EXPECT_EQ(KeyValueStore(path).GetString("NICK_NAME"), "after the other");
    }
    {
        RecordLock other(path, "prefs");
        // Here the lock is not released, so the wait of 100 ms runs out and the command gives up
        // with 2.
        EXPECT_EQ(RunPrefsCommand({"delete", "NICK_NAME"}, path, out, err, false, std::chrono::milliseconds(100)), 2);
        EXPECT_NE(err.str().find("another prefs command (process " + std::to_string(getpid()) + ") still holds"),
                  std::string::npos)
            << err.str();
        // The text must not blame the game when another prefs command is the holder.
        EXPECT_EQ(err.str().find("game"), std::string::npos) << err.str();
    }
    {
        RecordLock game(path);
        err.str("");
        const auto started = std::chrono::steady_clock::now();
        // Allows a wait of 30 seconds on purpose: a command that waited for the game would use it
        // up and fail the 20-second check below.
        EXPECT_EQ(RunPrefsCommand({"delete", "NICK_NAME"}, path, out, err, false, std::chrono::seconds(30)), 2);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));  // the game is not waited for
        EXPECT_NE(err.str().find("the game is running"), std::string::npos) << err.str();
    }
    // Neither of the two refused deletes may have removed the value.
    EXPECT_EQ(KeyValueStore(path).GetString("NICK_NAME"), "after the other");
}

TEST_F(PrefsCommandTest, ListEscapesControlBytesInKeysAsInValues) {
    {
        KeyValueStore store(path);
        // Terminal control sequences in both key and value: printed raw, they could clear the
        // screen or set the window title of whoever lists the record.
        store.SetString("KEY\x1b[2J\n", "\x1b]0;owned\x07\t");
    }
    ASSERT_EQ(Run({"list"}), 0) << err.str();
    // The tabs between the fields are real ones, while the tab inside the value is spelled \t, so
    // a line still splits into exactly three fields.
    EXPECT_EQ(out.str(), "KEY\\x1b[2J\\n\tstring\t\\x1b]0;owned\\x07\\t\n");
}

TEST_F(PrefsCommandTest, ASetTheRecordCannotTakeExitsWithOneAndSaysSo) {
    ASSERT_EQ(Run({"set", "NICK_NAME", "string", "old"}), 0);
    std::string said;
    // The callback returns an empty string when all went as expected and otherwise a description
    // of what did not, which the check below then prints. It uses streams of its own, not the
    // fixture's.
    const std::string failure = test::RunWithFilesLimitedTo(8192, [&] {  // a full disk
        std::ostringstream o, e;
        const int code = RunPrefsCommand({"set", "NICK_NAME", "string", "new"}, path, o, e);
        said = e.str();
        if (code != 1) return "exit " + std::to_string(code) + ": " + e.str();
        if (e.str().find("could not store NICK_NAME") == std::string::npos) return "said: " + e.str();
        return std::string();
    });
    EXPECT_EQ(failure, "");
    // A failed write must leave the earlier value readable, not an empty or half-written record.
    EXPECT_EQ(KeyValueStore(path).GetString("NICK_NAME"), "old");
}

}  // namespace
}  // namespace pi
