// Damaged records: moved aside whole, then rebuilt from the last-good copy and
// from whatever rows of the damaged file still read; logs that are not the record's.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/log.h"
#include "platform/storage/key_value_store.h"
#include "tests/storage/store_test_util.h"

namespace pi {
namespace fs = std::filesystem;
namespace {

class DamagedStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Log::BeginCapture(); }
    void TearDown() override { Log::EndCapture(); }

    // Names in the folder that hold `part`.
    std::vector<std::string> NamesWith(const std::string& part) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            if (name.find(part) != std::string::npos) names.push_back(name);
        }
        return names;
    }

    test::TempDir dir;
    std::string path = dir / "progress.db";
};

// Filler that spreads the record over many pages; "COIN_COUNT" sorts before it, "ZZ_LAST" after.
void WriteFiller(KeyValueStore& store) {
    store.Batch([&] {
        for (int i = 0; i < 400; ++i)
            store.SetString("KEY_" + std::to_string(1000 + i), std::string(300, 'a' + i % 26));
    });
}

// Two sessions: the first leaves 100 coins (and its last-good copy when the second opens),
// the second 200 coins and 7 toilets.
void PlayTwoSessions(const std::string& path) {
    {
        KeyValueStore first(path);
        WriteFiller(first);
        first.SetInt("COIN_COUNT", 100);
        first.SetInt("ZZ_LAST", 1);
    }
    KeyValueStore second(path);
    second.SetInt("COIN_COUNT", 200);
    second.SetInt("ZZ_LAST", 2);
}

std::string GarbageBytes() {
    std::string bytes;
    unsigned x = 12345;
    for (int i = 0; i < 8192; ++i) {
        x = x * 1103515245u + 12345u;
        bytes += static_cast<char>(x >> 16);
    }
    return bytes;
}

void Overwrite(const std::string& path, std::size_t from, std::size_t count, char c) {
    std::string bytes = test::ReadBytes(path);
    for (std::size_t i = from; i < from + count && i < bytes.size(); ++i) bytes[i] = c;
    test::WriteBytes(path, bytes);
}

// A write-ahead log as a killed run leaves it: 100 coins checkpointed, 200 only in the log.
void LeaveLogOfAKilledRun(const std::string& path) {
    {
        KeyValueStore store(path);
        store.SetInt("COIN_COUNT", 100);
    }
    ASSERT_TRUE(test::KillChildWhenReady([&](const auto& ready) {
        KeyValueStore store(path);
        store.SetInt("COIN_COUNT", 200);
        ready();
    }));
    ASSERT_GT(fs::file_size(path + "-wal"), 0u);
}

TEST_F(DamagedStoreTest, ADamagedRecordIsSetAsideAndRebuiltFromItsLastGoodCopyAndWhatStillReads) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> damage;
        int coins;  // 200: read back from the damaged file; 100: from the last-good copy
        int last;   // the same for the key that sorts last
    };
    const Case cases[] = {
        {"cut in half: the first rows still read",
         [](const std::string& p) { fs::resize_file(p, fs::file_size(p) / 2); }, 200, 1},
        {"a page in the middle overwritten: rows on both sides still read",
         [](const std::string& p) { Overwrite(p, 4096 * 12, 4096, '\x5a'); }, 200, 2},
        {"cut inside its header", [](const std::string& p) { fs::resize_file(p, 60); }, 100, 1},
        {"emptied", [](const std::string& p) { fs::resize_file(p, 0); }, 100, 1},
        {"overwritten with garbage", [](const std::string& p) { test::WriteBytes(p, GarbageBytes()); }, 100, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        PlayTwoSessions(path);
        ASSERT_TRUE(fs::is_regular_file(path + ".last-good"));
        c.damage(path);
        const std::string damaged = test::ReadBytes(path);
        Log::BeginCapture();
        KeyValueStore store(path);
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_FALSE(store.WritesFailing());
        const std::string aside = store.SetAsidePath();
        ASSERT_EQ(aside.rfind(path + ".damaged-", 0), 0u) << aside;
        EXPECT_EQ(test::ReadBytes(aside), damaged);  // the damaged bytes are kept, untouched
        EXPECT_EQ(store.GetInt("COIN_COUNT", -1), c.coins);
        EXPECT_EQ(store.GetInt("ZZ_LAST", -1), c.last);
        EXPECT_GE(store.Entries().size(), 300u);  // the filler came back too
        EXPECT_TRUE(Log::CapturedContains(aside));
        EXPECT_TRUE(Log::CapturedContains("restored"));
        store.SetInt("TOILET_COUNT", 3);
        KeyValueStore reopened(path);  // the rebuilt record is a healthy file
        EXPECT_EQ(reopened.SetAsidePath(), "");
        EXPECT_EQ(reopened.GetInt("TOILET_COUNT", -1), 3);
        EXPECT_EQ(reopened.GetInt("COIN_COUNT", -1), c.coins);
    }
}

TEST_F(DamagedStoreTest, WithoutALastGoodCopyTheReadableRowsOfADamagedRecordAreKept) {
    {
        KeyValueStore store(path);
        store.SetInt("COIN_COUNT", 100);
        WriteFiller(store);
    }
    fs::remove(path + ".last-good");
    fs::resize_file(path, fs::file_size(path) / 2);
    KeyValueStore store(path);
    ASSERT_NE(store.SetAsidePath(), "");
    EXPECT_EQ(store.GetInt("COIN_COUNT", -1), 100);
    const std::size_t kept = store.Entries().size();
    EXPECT_GT(kept, 10u);
    EXPECT_LT(kept, 401u);
    EXPECT_TRUE(Log::CapturedContains("took back " + std::to_string(kept)));
}

TEST_F(DamagedStoreTest, ItsLogGoesAlongUntouchedUnderTheMatchingName) {
    LeaveLogOfAKilledRun(path);  // 200 coins in the log only
    const std::string log = test::ReadBytes(path + "-wal");
    fs::resize_file(path, 60);  // shorter than a page: SQLite itself would drop such a file's log
    KeyValueStore store(path);
    const std::string aside = store.SetAsidePath();
    ASSERT_NE(aside, "");
    EXPECT_TRUE(test::ReadBytes(aside + "-wal") == log);
    EXPECT_FALSE(fs::exists(path + "-wal") && test::ReadBytes(path + "-wal") == log);
    EXPECT_EQ(store.GetInt("COIN_COUNT", -1), 100);  // the last-good copy: the log alone cannot be read
}

TEST_F(DamagedStoreTest, TwoDamagedRecordsInARowNeverShareAName) {
    std::vector<std::string> asides;
    for (int round = 0; round < 2; ++round) {
        PlayTwoSessions(path);
        fs::resize_file(path, 60);
        KeyValueStore store(path);
        asides.push_back(store.SetAsidePath());
        ASSERT_NE(asides.back(), "");
    }
    EXPECT_NE(asides[0], asides[1]);
    int records = 0;  // the set-aside files themselves, not their -wal and -shm
    for (const std::string& name : NamesWith(".damaged-")) {
        const std::string tail = name.substr(name.size() - 4);
        records += tail != "-wal" && tail != "-shm";
    }
    EXPECT_EQ(records, 2);
}

TEST_F(DamagedStoreTest, AnEmptyFileWithNoLastGoodCopyIsAFreshRecordAndIsLogged) {
    test::WriteBytes(path, "");
    KeyValueStore store(path);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.SetAsidePath(), "");
    EXPECT_TRUE(NamesWith(".damaged-").empty());
    EXPECT_TRUE(Log::CapturedContains("is empty"));
    store.SetInt("FIRST_GAME_RUN", 1);
    KeyValueStore reopened(path);
    EXPECT_TRUE(reopened.HasKey("FIRST_GAME_RUN"));
}

TEST_F(DamagedStoreTest, AHealthyRecordIsKeptAsItIsAndCopiedAsLastGood) {
    {
        KeyValueStore store(path);
        WriteFiller(store);
        store.SetInt("COIN_COUNT", 100);
    }
    EXPECT_FALSE(fs::exists(path + ".last-good"));  // made when a record opens, not when it is created
    Log::BeginCapture();
    KeyValueStore store(path);
    EXPECT_EQ(store.SetAsidePath(), "");
    EXPECT_EQ(store.Entries().size(), 401u);
    EXPECT_TRUE(NamesWith(".damaged-").empty());
    EXPECT_TRUE(Log::Captured().empty());
    store.SetInt("COIN_COUNT", 200);  // later writes leave the copy as it was at the start
    KeyValueStore copy(path + ".last-good");
    EXPECT_EQ(copy.Entries().size(), 401u);
    EXPECT_EQ(copy.GetInt("COIN_COUNT", -1), 100);
}

TEST_F(DamagedStoreTest, AnEmptyRecordMakesNoLastGoodCopy) {
    { KeyValueStore create(path); }
    KeyValueStore store(path);
    EXPECT_FALSE(fs::exists(path + ".last-good"));
}

TEST_F(DamagedStoreTest, ALogThatIsNotTheRecordsIsSetAsideAndALogOfAKilledRunIsRecovered) {
    struct Case {
        const char* what;
        std::function<void(const std::string& wal)> change;  // applied to the killed run's log
        int coins;
        const char* logged;
        bool setAside;
    };
    const Case cases[] = {
        {"the log of a killed run", [](const std::string&) {}, 200, "was killed", false},
        {"garbled", [](const std::string& wal) { test::WriteBytes(wal, GarbageBytes()); }, 100, "not an SQLite log",
         true},
        {"too short for its header", [](const std::string& wal) { test::WriteBytes(wal, "WAL"); }, 100, "too short",
         true},
        {"made for another page size",
         [](const std::string& wal) {
             std::string bytes = test::ReadBytes(wal);
             bytes[8] = 0, bytes[9] = 0, bytes[10] = 0x20, bytes[11] = 0;  // 8192-byte pages
             test::WriteBytes(wal, bytes);
         },
         100, "another size", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        LeaveLogOfAKilledRun(path);
        const std::string wal = path + "-wal";
        c.change(wal);
        const std::string logBytes = test::ReadBytes(wal);
        Log::BeginCapture();
        KeyValueStore store(path);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.SetAsidePath(), "");
        EXPECT_EQ(store.GetInt("COIN_COUNT", -1), c.coins);
        EXPECT_TRUE(Log::CapturedContains(c.logged));
        const std::vector<std::string> garbled = NamesWith("-wal.garbled-");
        ASSERT_EQ(garbled.size(), c.setAside ? 1u : 0u);
        if (c.setAside) {
            EXPECT_EQ(test::ReadBytes(dir / garbled[0]), logBytes);
        }
    }
}

TEST_F(DamagedStoreTest, ALogOfAnotherDatabaseIsSetAsideAndTheRecordKeepsItsOwnEntries) {
    PlayTwoSessions(path);  // 200 coins on disk, 100 in the last-good copy
    const std::string other = dir / "other.db";
    ASSERT_TRUE(test::KillChildWhenReady([&](const auto& ready) {
        sqlite3* db = nullptr;
        sqlite3_open(other.c_str(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE t(a, b); INSERT INTO t VALUES(1, zeroblob(9000));",
                     nullptr, nullptr, nullptr);
        ready();
    }));
    fs::rename(other + "-wal", path + "-wal");
    const std::string log = test::ReadBytes(path + "-wal");
    KeyValueStore store(path);
    ASSERT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.SetAsidePath(), "");
    EXPECT_EQ(store.GetInt("COIN_COUNT", -1), 200);
    EXPECT_EQ(store.Entries().size(), 402u);
    const std::vector<std::string> garbled = NamesWith("-wal.garbled-");
    ASSERT_EQ(garbled.size(), 1u);
    EXPECT_TRUE(test::ReadBytes(dir / garbled[0]) == log);
    EXPECT_TRUE(Log::CapturedContains("written for another database"));
}

// Another record of this game, with the same page size, leaves its log beside ours: SQLite
// alone would replay it and this record would silently become that one.
TEST_F(DamagedStoreTest, AnotherRecordsLogIsSetAsideAndNeverReplayedIntoThisOne) {
    const std::string other = dir / "other.db";
    {
        KeyValueStore mine(path);
        WriteFiller(mine);
        mine.SetInt("COIN_COUNT", 100);
    }
    {
        KeyValueStore theirs(other);
        WriteFiller(theirs);
    }
    ASSERT_TRUE(test::KillChildWhenReady([&](const auto& ready) {
        KeyValueStore theirs(other);
        theirs.SetInt("COIN_COUNT", 999999);
        theirs.SetInt("KEY_1000", 7);
        ready();
    }));
    fs::rename(other + "-wal", path + "-wal");
    const std::string log = test::ReadBytes(path + "-wal");
    KeyValueStore store(path);
    ASSERT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.SetAsidePath(), "");
    EXPECT_EQ(store.GetInt("COIN_COUNT", -1), 100);
    EXPECT_EQ(store.GetString("KEY_1000"), std::string(300, 'a'));
    const std::vector<std::string> garbled = NamesWith("-wal.garbled-");
    ASSERT_EQ(garbled.size(), 1u);
    EXPECT_TRUE(test::ReadBytes(dir / garbled[0]) == log);
    EXPECT_TRUE(Log::CapturedContains("written for another record"));
    store.SetInt("TOILET_COUNT", 1);  // and it goes on as itself
    KeyValueStore reopened(path);
    EXPECT_EQ(reopened.GetInt("COIN_COUNT", -1), 100);
    EXPECT_EQ(reopened.GetInt("TOILET_COUNT", -1), 1);
}

// A record of an older game has no identity; it gets one in its main file, so a log of its own
// (each of whose commits carries the identity) is still replayed after a kill.
TEST_F(DamagedStoreTest, ARecordWithoutAnIdentityGetsOneAndItsOwnLogIsStillReplayed) {
    {
        KeyValueStore store(path);
        store.SetInt("COIN_COUNT", 100);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "DROP TABLE record_identity", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    LeaveLogOfAKilledRun(path);  // 200 coins in the log only
    {
        KeyValueStore store(path);
        EXPECT_EQ(store.GetInt("COIN_COUNT", -1), 200);
        EXPECT_TRUE(NamesWith("-wal.garbled-").empty());
    }
    ASSERT_TRUE(test::KillChildWhenReady([&](const auto& ready) {
        KeyValueStore again(path);
        again.SetInt("COIN_COUNT", 400);
        ready();
    }));
    KeyValueStore reopened(path);
    EXPECT_EQ(reopened.GetInt("COIN_COUNT", -1), 400);
    EXPECT_TRUE(NamesWith("-wal.garbled-").empty());
}

// The files of the folder, by name, with their bytes.
std::vector<std::pair<std::string, std::string>> SaveFolder(const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& e : fs::directory_iterator(folder))
        files.emplace_back(e.path().string(), test::ReadBytes(e.path().string()));
    return files;
}

void RestoreFolder(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& files) {
    for (const auto& e : fs::directory_iterator(folder)) fs::remove_all(e.path());
    for (const auto& [name, bytes] : files) test::WriteBytes(name, bytes);
}

// A rebuild killed at any moment: the next start still ends with the last-good copy's
// entries (and never an empty or half-restored record that later passes for sound).
TEST_F(DamagedStoreTest, AKillAtAnyMomentOfARebuildLosesNothingOfTheLastGoodCopy) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> damage;
    };
    const Case cases[] = {
        {"emptied", [](const std::string& p) { fs::resize_file(p, 0); }},
        {"cut inside its header", [](const std::string& p) { fs::resize_file(p, 60); }},
        {"overwritten with garbage", [](const std::string& p) { test::WriteBytes(p, GarbageBytes()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        PlayTwoSessions(path);  // last-good: 100 coins and the filler
        c.damage(path);
        const auto damaged = SaveFolder(dir.path());
        // Starts a child that opens (and so rebuilds) the damaged record.
        const auto startRebuild = [&] {
            RestoreFolder(dir.path(), damaged);
            const pid_t pid = fork();
            if (pid == 0) {
                KeyValueStore store(path);
                _exit(0);
            }
            return pid;
        };
        // How long a rebuild takes when nobody kills it, timed as the killed ones run (in a
        // child) and the median of three: a single first run on a loaded machine took so much
        // longer that most kills came after the rebuild had ended.
        std::vector<std::chrono::steady_clock::duration> runs;
        for (int i = 0; i < 3; ++i) {
            const auto started = std::chrono::steady_clock::now();
            int status = 0;
            waitpid(startRebuild(), &status, 0);
            runs.push_back(std::chrono::steady_clock::now() - started);
        }
        std::sort(runs.begin(), runs.end());
        const auto took = runs[1];
        // kKills kills spread over the rebuild's time, and more while fewer than half of them
        // landed inside a rebuild (a child that ended first was not killed). Bounded: on a
        // saturated two-core machine the parent wakes too late for most kills to land inside.
        constexpr int kKills = 25;
        int killed = 0;
        for (int i = 0; (i < kKills || killed <= kKills / 2) && i < 2 * kKills; ++i) {
            const pid_t pid = startRebuild();
            std::this_thread::sleep_for(took * (i % kKills) / kKills);
            kill(pid, SIGKILL);
            int status = 0;
            waitpid(pid, &status, 0);
            killed += WIFSIGNALED(status);
            KeyValueStore after(path);
            ASSERT_TRUE(after.IsPersistent()) << "kill " << i;
            ASSERT_EQ(after.GetInt("COIN_COUNT", -1), 100) << "kill " << i;
            ASSERT_EQ(after.Entries().size(), 402u) << "kill " << i;
            KeyValueStore again(path);  // and the next start still has it
            ASSERT_EQ(again.GetInt("COIN_COUNT", -1), 100) << "kill " << i;
        }
        EXPECT_GT(killed, 0) << "no kill landed inside a rebuild";
        RecordProperty(std::string("kills_inside_rebuild_") + std::to_string(&c - cases), killed);
    }
}

// The states a killed rebuild can leave, each finished by the next start.
TEST_F(DamagedStoreTest, TheNextStartFinishesARebuildThatAKillInterrupted) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> leave;  // from the damaged record with its last-good copy
        bool damagedSetAside;
    };
    const auto finished = [](const std::string& p) { fs::copy_file(p + ".last-good", p + ".rebuilt"); };
    const Case cases[] = {
        {"a half-made rebuild", [](const std::string& p) { test::WriteBytes(p + ".rebuilding", "SQLite format 3"); },
         true},
        {"a finished rebuild beside the damaged file", finished, true},
        {"a finished rebuild, the damaged file moved aside already",
         [&](const std::string& p) {
             finished(p);
             fs::rename(p, p + ".damaged-20260101-000000");
         },
         false},
        {"a finished rebuild, the damaged file moved but not its log",
         [&](const std::string& p) {
             finished(p);
             fs::rename(p, p + ".damaged-20260101-000000");
             test::WriteBytes(p + "-wal", GarbageBytes());
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        PlayTwoSessions(path);
        fs::resize_file(path, 0);
        c.leave(path);
        KeyValueStore store(path);
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("COIN_COUNT", -1), 100);
        EXPECT_EQ(store.Entries().size(), 402u);
        EXPECT_EQ(store.SetAsidePath() != "", c.damagedSetAside) << store.SetAsidePath();
        EXPECT_FALSE(fs::exists(path + ".rebuilding"));
        EXPECT_FALSE(fs::exists(path + ".rebuilt"));
        EXPECT_FALSE(fs::exists(path + "-wal") && test::ReadBytes(path + "-wal") == GarbageBytes());
        KeyValueStore copy(path + ".last-good");
        EXPECT_EQ(copy.GetInt("COIN_COUNT", -1), 100);
    }
}

// Links planted at the rebuild's own names never make it write or move someone else's file.
TEST_F(DamagedStoreTest, LinksAtTheRebuildsNamesLeaveWhatTheyLeadToAsItWas) {
    PlayTwoSessions(path);
    fs::resize_file(path, 0);
    const std::string victim = dir / "victim.txt";
    test::WriteBytes(victim, "keep me");
    fs::create_symlink(victim, path + ".rebuilding");
    fs::create_symlink(victim, path + ".rebuilt");
    KeyValueStore store(path);
    ASSERT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("COIN_COUNT", -1), 100);
    EXPECT_EQ(test::ReadBytes(victim), "keep me");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
}

}  // namespace
}  // namespace pi
