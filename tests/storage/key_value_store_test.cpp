/*
 * Checks what a KeyValueStore gives back: stored types, conversions between them, log lines,
 * batches, and the path chosen by default. Where the file matters, a second store opens the same
 * path, so the value has to come from the file and not from the first object. Raw SQLite is used
 * to plant a row that the store's own setters could not write. Log capture is shared by the whole
 * process, so a test starts it just before the reads it watches and ends it afterwards.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/bits.h"
#include "platform/engine/log.h"
#include "platform/storage/key_value_store.h"
#include "tests/storage/store_test_util.h"
#include "tests/support/other_identity.h"

namespace pi {
namespace {

class KeyValueStoreTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::string path = dir / "progress.db";
};

TEST_F(KeyValueStoreTest, KeysHoldTheTypeLastWrittenAndDeleteRemovesThem) {
    KeyValueStore store(path);
    ASSERT_TRUE(store.IsPersistent());
    EXPECT_FALSE(store.HasKey("COIN_COUNT"));
    store.SetInt("COIN_COUNT", 250);
    EXPECT_TRUE(store.HasKey("COIN_COUNT"));
    EXPECT_FALSE(store.HasKey("coin_count"));  // names are case-sensitive
    store.SetString("COIN_COUNT", "many");
    // The string replaced the int under the same key: a key has one value, and its type changes
    // with the write.
    EXPECT_EQ(store.Find("COIN_COUNT"), std::optional<StoreValue>(std::string("many")));
    EXPECT_TRUE(store.DeleteKey("COIN_COUNT"));
    EXPECT_FALSE(store.HasKey("COIN_COUNT"));
    // The result tells whether something was removed, so a second delete of the same key gives
    // false.
    EXPECT_FALSE(store.DeleteKey("COIN_COUNT"));
}

TEST_F(KeyValueStoreTest, EntriesAreSortedByKeyBytesWithTheirTypes) {
    KeyValueStore store(path);
    store.SetString("NICK_NAME", "닉네임");
    store.SetFloat("PLAYER_UPGRADE_PERCENT", 5.0f);
    store.SetInt("BEST_SCORE", 10);
    store.SetInt("별", 1);  // UTF-8 bytes sort after ASCII
    const std::vector<StoreEntry> entries = store.Entries();
    // The keys were written in another order than they are listed: N, P, B, then the Korean one.
    // Exact positions can be checked because the order comes from the key bytes and not from the
    // order of writing.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].key, "BEST_SCORE");
    EXPECT_EQ(entries[0].value, StoreValue(std::int32_t{10}));
    EXPECT_EQ(entries[1].key, "NICK_NAME");
    EXPECT_EQ(entries[1].value, StoreValue(std::string("닉네임")));
    EXPECT_EQ(entries[2].key, "PLAYER_UPGRADE_PERCENT");
    EXPECT_EQ(TypeOf(entries[2].value), StoreType::Float);
    EXPECT_EQ(entries[3].key, "별");
}

TEST_F(KeyValueStoreTest, FloatsReadBackBitForBitAfterReopening) {
    // Values that a detour through decimal text or a careless conversion would change: neighbours
    // of round numbers, the sign of zero, the extremes, and a NaN whose low bits carry data.
    const std::uint32_t patterns[] = {
        0x42F00001u,  // 120.000008, one step above 120
        0x3F8CCCCDu,  // 1.1f
        0x80000000u,  // -0
        0x00000001u,  // smallest subnormal
        0x7F7FFFFFu,  // largest finite
        0xFF800000u,  // -infinity
        0x7FC00123u,  // NaN with a payload
    };
    {
        // The block closes this store before the next one opens, so the floats below are read from
        // the file.
        KeyValueStore store(path);
        for (std::uint32_t bits : patterns) store.SetFloat("F" + std::to_string(bits), BitCast<float>(bits));
    }
    KeyValueStore store(path);
    for (std::uint32_t bits : patterns) {
        const std::optional<StoreValue> value = store.Find("F" + std::to_string(bits));
        ASSERT_TRUE(value && TypeOf(*value) == StoreType::Float) << bits;
        // Bits are compared because float equality would mislead both ways: -0 equals 0, so a lost
        // sign would pass, and a NaN differs from itself, so a correct one would fail.
        EXPECT_EQ(BitCast<std::uint32_t>(std::get<float>(*value)), bits);
    }
}

TEST_F(KeyValueStoreTest, StringsAndKeysRoundTripByteForByte) {
    // The text with a zero byte is given its length, 10, since building it from the bare literal
    // would stop after "nul". The one with SQL in it must come back as plain text, and the table
    // must still be there to hold it.
    const std::string texts[] = {
        "",
        "MY Nickname(닉네임)",
        "똥침왕 💩🍑",
        "x'); DROP TABLE entries;--",
        std::string("nul\0inside", 10),
        std::string(20000, 'a'),
    };
    {
        KeyValueStore store(path);
        // The keys hold a quote, a space and Korean letters, so they test the same byte-for-byte
        // rule as the values.
        for (std::size_t i = 0; i < std::size(texts); ++i) store.SetString("키 '" + std::to_string(i) + "'", texts[i]);
    }
    KeyValueStore store(path);
    ASSERT_EQ(store.Entries().size(), std::size(texts));
    // The default is "absent", so the empty text at index 0 is told apart from a key that was not
    // stored.
    for (std::size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(store.GetString("키 '" + std::to_string(i) + "'", "absent"), texts[i]) << i;
}

// One stored value and what each of the three readers must make of it. The readers are called with
// the defaults -1, -1.5f and "fallback", so those in a row mean that the value did not convert.
struct MismatchCase {
    const char* what;
    StoreValue stored;
    std::int32_t asInt;
    float asFloat;
    const char* asString;
};

// Text counts as a number when the whole of it reads as one, spaces around it allowed: " 7 " gives
// 7 but "12abc" gives the default, not 12. Numbers do not turn into text: GetString on an int or a
// float gives its default.
TEST_F(KeyValueStoreTest, AReadOfAnotherTypeConvertsWhatReadsAsANumberOrGivesTheDefaultAndLogsOncePerKey) {
    const std::int32_t intMax = std::numeric_limits<std::int32_t>::max();
    const MismatchCase cases[] = {
        {"int read as float", std::int32_t{7}, 7, 7.0f, "fallback"},
        {"float truncated toward zero", 2.9f, 2, 2.9f, "fallback"},
        {"negative float truncated toward zero", -2.9f, -2, -2.9f, "fallback"},
        {"float above the int range saturates", 3e9f, intMax, 3e9f, "fallback"},
        {"a string that is a whole number", std::string("500"), 500, 500.0f, "500"},
        {"a number with spaces around it", std::string(" 7 "), 7, 7.0f, " 7 "},
        {"a string with a fraction", std::string("2.5"), 2, 2.5f, "2.5"},
        {"a string with an exponent", std::string("1e3"), 1000, 1000.0f, "1e3"},
        {"a string beyond the int range saturates", std::string("9999999999"), intMax, 1e10f, "9999999999"},
        {"a string that is no number", std::string("abc"), -1, -1.5f, "abc"},
        {"a number followed by text", std::string("12abc"), -1, -1.5f, "12abc"},
        {"a string that reads as not-a-number", std::string("nan"), -1, -1.5f, "nan"},
        {"an empty string", std::string(""), -1, -1.5f, ""},
    };
    KeyValueStore store(path);
    Log::BeginCapture();
    for (const MismatchCase& c : cases) {
        // The "K " in front keeps one key from being found inside another's log line: "float
        // truncated toward zero" is also the end of the negative case's name.
        const std::string key = std::string("K ") + c.what;
        // Stores each value through the setter of the type it holds, so the row has that type
        // before the other readers try it.
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::int32_t>) store.SetInt(key, v);
                else if constexpr (std::is_same_v<T, float>) store.SetFloat(key, v);
                else store.SetString(key, v);
            },
            c.stored);
        // The second pass repeats the same reads and must give the same answers without a new log
        // line. An int, for example, is read as another type four times over both passes and still
        // logs once.
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_EQ(store.GetInt(key, -1), c.asInt) << c.what;
            EXPECT_EQ(store.GetFloat(key, -1.5f), c.asFloat) << c.what;
            EXPECT_EQ(store.GetString(key, "fallback"), c.asString) << c.what;
        }
        int lines = 0;
        for (const std::string& line : Log::Captured()) lines += line.find(key) != std::string::npos;
        EXPECT_EQ(lines, 1) << c.what;
    }
    // A NaN has no whole-number part to truncate and no side to saturate to, so reading it as an
    // int gives the default.
    store.SetFloat("NAN", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(store.GetInt("NAN", -1), -1);
    store.SetInt("MATCH", 3);
    EXPECT_EQ(store.GetInt("MATCH", -1), 3);
    EXPECT_FALSE(Log::CapturedContains("MATCH"));  // a read of the written type logs nothing
    Log::EndCapture();
}

// Another program may store anything: four 10 MB strings must not add 40 MB to the log,
// nor a terminal's control sequence reach the console raw.
TEST_F(KeyValueStoreTest, StoredTextInTheLogIsABoundedEscapedExcerpt) {
    KeyValueStore store(path);
    // 10 << 20 is 10485760 digits, and the "x" makes 10485761 bytes. It also stops the text from
    // reading as a number, so GetInt gives its default and logs the mismatch.
    store.SetString("COIN_COUNT", std::string(10 << 20, '7') + "x");
    // Key and value both carry control bytes, because the log line quotes both.
    store.SetString("BEST\x1b[2J", "\x1b]0;owned\x07");
    Log::BeginCapture();
    EXPECT_EQ(store.GetInt("COIN_COUNT", -1), -1);
    EXPECT_EQ(store.GetInt("BEST\x1b[2J", -1), -1);
    ASSERT_EQ(Log::Captured().size(), 2u);
    for (const std::string& line : Log::Captured()) {
        // The bound is on the whole line, so the 10 MB value may appear as an excerpt with its
        // size, not in full.
        EXPECT_LT(line.size(), 400u);
        EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
    }
    EXPECT_TRUE(Log::CapturedContains("(10485761 bytes)"));
    EXPECT_TRUE(Log::CapturedContains("BEST\\x1b[2J"));
    EXPECT_TRUE(Log::CapturedContains("\\x1b]0;owned\\x07"));
    Log::EndCapture();
}

TEST_F(KeyValueStoreTest, AnIntStoredBeyond32BitsByAnotherProgramReadsClampedAndIsLogged) {
    { KeyValueStore create(path); }
    // SetInt takes 32 bits, but an SQLite integer holds 64, so rows beyond the range are planted
    // through a direct connection.
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO entries VALUES('COIN_COUNT', 0, 9999999999, NULL);"
                           "INSERT INTO entries VALUES('SCORE_POINT', 0, -9999999999, NULL);"
                           "INSERT INTO entries VALUES('BEST_SCORE', 0, 2147483647, NULL)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    Log::BeginCapture();
    KeyValueStore store(path);
    EXPECT_EQ(store.GetInt("COIN_COUNT", -1), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store.GetInt("SCORE_POINT", -1), std::numeric_limits<std::int32_t>::min());
    // The largest 32-bit value is still in range: it reads as itself and must not be logged as
    // clamped.
    EXPECT_EQ(store.GetInt("BEST_SCORE", -1), std::numeric_limits<std::int32_t>::max());
    // Sorted by key, the rows are BEST_SCORE, COIN_COUNT, SCORE_POINT, so index 1 is the clamped
    // one.
    EXPECT_EQ(store.Entries()[1].value, StoreValue(std::numeric_limits<std::int32_t>::max()));  // listed clamped too
    EXPECT_TRUE(Log::CapturedContains("COIN_COUNT holds 9999999999, beyond the 32-bit range; read as 2147483647"));
    EXPECT_TRUE(Log::CapturedContains("SCORE_POINT holds -9999999999"));
    EXPECT_FALSE(Log::CapturedContains("BEST_SCORE"));
    Log::EndCapture();
}

TEST_F(KeyValueStoreTest, AbsentKeysGiveTheReadersDefault) {
    KeyValueStore store(path);
    EXPECT_EQ(store.GetInt("NONE", 42), 42);
    EXPECT_EQ(store.GetFloat("NONE", 5.0f), 5.0f);
    EXPECT_EQ(store.GetString("NONE", "MY Nickname(닉네임)"), "MY Nickname(닉네임)");
    // Find has no default to return, so it can tell an absent key from one that holds the reader's
    // default.
    EXPECT_EQ(store.Find("NONE"), std::nullopt);
}

TEST_F(KeyValueStoreTest, ABatchLandsWhole) {
    KeyValueStore store(path);
    store.Batch([&] {
        store.SetInt("COIN_COUNT", 100);
        store.SetInt("VACCINE_COUNT", 3);
        store.SetFloat("SCORING_RATE", 1.1f);
    });
    // The first store is still open, so this second connection sees what the batch committed and
    // not what a later close would write.
    KeyValueStore reopened(path);
    EXPECT_EQ(reopened.GetInt("COIN_COUNT", -1), 100);
    EXPECT_EQ(reopened.GetInt("VACCINE_COUNT", -1), 3);
    EXPECT_EQ(reopened.GetFloat("SCORING_RATE", -1.0f), 1.1f);
}

TEST_F(KeyValueStoreTest, AnExceptionInsideABatchUndoesAllOfItsWritesAndPassesOn) {
    KeyValueStore store(path);
    store.SetInt("COIN_COUNT", 1);
    // The exception must reach the caller unchanged, after the rollback: the coins are 1 again
    // below and the new key is absent.
    EXPECT_THROW(store.Batch([&] {
        store.SetInt("COIN_COUNT", 2);
        store.SetInt("VACCINE_COUNT", 5);
        throw std::runtime_error("purchase failed");
    }),
                 std::runtime_error);
    EXPECT_EQ(store.GetInt("COIN_COUNT", -1), 1);
    EXPECT_FALSE(store.HasKey("VACCINE_COUNT"));
    store.SetInt("AFTER", 1);  // the store is usable again and not stuck in a transaction
    KeyValueStore reopened(path);
    EXPECT_EQ(reopened.GetInt("AFTER", -1), 1);
    EXPECT_FALSE(reopened.HasKey("VACCINE_COUNT"));
}

TEST_F(KeyValueStoreTest, ABatchInsideABatchJoinsTheOuterOne) {
    KeyValueStore store(path);
    // The inner batch ends normally before the throw. If it committed on its own, INNER would
    // survive the outer rollback.
    EXPECT_THROW(store.Batch([&] {
        store.Batch([&] { store.SetInt("INNER", 1); });
        store.SetInt("OUTER", 1);
        throw std::runtime_error("outer fails after the inner batch ended");
    }),
                 std::runtime_error);
    EXPECT_FALSE(store.HasKey("INNER"));
    EXPECT_FALSE(store.HasKey("OUTER"));
}

TEST_F(KeyValueStoreTest, FlushEmptiesTheWriteAheadLogIntoTheFile) {
    KeyValueStore store(path);
    store.SetInt("BEST_SCORE", 900);
    const std::string log = path + "-wal";
    ASSERT_TRUE(std::filesystem::exists(log));  // sets go to the write-ahead log first
    // The sizes are checked while the store is open, since SQLite removes the log itself when the
    // last connection closes cleanly. Flush has to bring it to zero bytes without that close.
    EXPECT_GT(std::filesystem::file_size(log), 0u);
    store.Flush();
    EXPECT_EQ(std::filesystem::file_size(log), 0u);
    EXPECT_EQ(store.GetInt("BEST_SCORE", -1), 900);
    KeyValueStore reopened(path);
    EXPECT_EQ(reopened.GetInt("BEST_SCORE", -1), 900);
}

TEST_F(KeyValueStoreTest, OpenCreatesMissingParentFolders) {
    // None of a, b and c exists yet; the store makes them before it opens the file.
    const std::string nested = dir / "a/b/c/progress.db";
    KeyValueStore store(nested);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.Path(), nested);
    store.SetInt("PARTS_COUNT", 2);
    EXPECT_TRUE(std::filesystem::is_regular_file(nested));
}

TEST(KeyValueStoreMemoryTest, ADefaultStoreWorksInMemoryOnly) {
    KeyValueStore store;
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.Path(), "");
    // Batch and Flush need no file: on a store in memory they run as usual and the value reads
    // back.
    store.Batch([&] { store.SetInt("COIN_COUNT", 4); });
    store.Flush();
    EXPECT_EQ(store.GetInt("COIN_COUNT", -1), 4);
}

// Sets or clears an environment variable for one scope.
class EnvGuard {
public:
    // The old value is copied into a string, since the pointer from getenv may no longer be good
    // after setenv. A null value unsets the variable. Only the pointer to the name is kept, so the
    // name must outlive the guard; the callers pass literals.
    EnvGuard(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    // An empty old_ means that the variable was not set before, which differs from set to an empty
    // text, so it is unset again.
    ~EnvGuard() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The folder is the app identity's: here another game's, so nothing of this one leaks in.
TEST(DefaultStorePathTest, FollowsXdgDataHomeThenHome) {
    // Lasts for the whole test, so every path below ends in this identity's folder, "tidepool".
    const test::ScopedAppIdentity identity(test::TidePool());
    test::TempDir dir;
    const std::string data = dir / "data", home = dir / "home";
    struct Case {
        const char* xdg;
        const char* home;
        std::string path;
    };
    // An absolute XDG_DATA_HOME wins; unset, empty or relative, it gives way to HOME with
    // .local/share added. Without a usable HOME the bare file name is left, which is relative to
    // the current folder.
    const Case cases[] = {
        {data.c_str(), home.c_str(), data + "/tidepool/progress.db"},
        {nullptr, home.c_str(), home + "/.local/share/tidepool/progress.db"},
        {"", home.c_str(), home + "/.local/share/tidepool/progress.db"},
        {"relative/dir", home.c_str(), home + "/.local/share/tidepool/progress.db"},  // XDG wants absolute
        {nullptr, nullptr, "progress.db"},
        {nullptr, "", "progress.db"},
    };
    // The guards end with each round, so a case starts from the real environment and not from the
    // case before it.
    for (const Case& c : cases) {
        EnvGuard xdg("XDG_DATA_HOME", c.xdg);
        EnvGuard homeVar("HOME", c.home);
        EXPECT_EQ(DefaultStorePath(), c.path) << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
    EXPECT_TRUE(std::filesystem::is_directory(data + "/tidepool"));  // made by SDL, ready for the record
}

}  // namespace
}  // namespace pi
