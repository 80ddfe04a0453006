#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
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

    // Names in the folder other than the store itself and its live -wal/-shm.
    std::vector<std::string> SetAsideNames() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            if (name.find(".damaged-") != std::string::npos) names.push_back(name);
        }
        return names;
    }

    test::TempDir dir;
    std::string path = dir / "progress.db";
};

// A real store file with enough entries to span many pages.
void WriteRealStore(const std::string& path) {
    KeyValueStore store(path);
    store.Batch([&] {
        for (int i = 0; i < 400; ++i) store.SetString("KEY_" + std::to_string(i), std::string(300, 'a' + i % 26));
    });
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

void MakeDatabase(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void Truncate(const std::string& path, std::uintmax_t size) { fs::resize_file(path, size); }

struct DamageCase {
    const char* what;
    std::function<void(const std::string& path)> make;
};

TEST_F(DamagedStoreTest, ADamagedFileIsMovedAsideAndAFreshStoreStarts) {
    const DamageCase cases[] = {
        {"garbage bytes", [](const std::string& p) { test::WriteBytes(p, GarbageBytes()); }},
        {"a text file", [](const std::string& p) {
             std::string text;
             for (int i = 0; i < 20; ++i) text += "BEST_SCORE=" + std::to_string(i) + "\n";
             test::WriteBytes(p, text);
         }},
        {"a real store cut in half",
         [](const std::string& p) {
             WriteRealStore(p);
             Truncate(p, fs::file_size(p) / 2);
         }},
        {"a real store cut inside its header",
         [](const std::string& p) {
             WriteRealStore(p);
             Truncate(p, 60);
         }},
        {"a real store with a page overwritten",
         [](const std::string& p) {
             WriteRealStore(p);
             std::string bytes = test::ReadBytes(p);
             for (std::size_t i = 4096 * 3; i < 4096 * 3 + 2000; ++i) bytes[i] = '\x5a';
             test::WriteBytes(p, bytes);
         }},
        {"another program's table under our name",
         [](const std::string& p) { MakeDatabase(p, "CREATE TABLE entries(a, b); INSERT INTO entries VALUES(1, 2)"); }},
        {"another program's database",
         [](const std::string& p) { MakeDatabase(p, "CREATE TABLE scores(name, points); INSERT INTO scores VALUES('a', 1)"); }},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(path);
        c.make(path);
        const std::string before = test::ReadBytes(path);
        Log::BeginCapture();
        KeyValueStore store(path);
        EXPECT_TRUE(store.IsPersistent());
        const std::string aside = store.SetAsidePath();
        ASSERT_EQ(aside.rfind(path + ".damaged-", 0), 0u) << aside;
        EXPECT_EQ(test::ReadBytes(aside), before);  // the old bytes are kept, untouched
        EXPECT_TRUE(store.Entries().empty());
        EXPECT_TRUE(Log::CapturedContains(aside));
        store.SetInt("COIN_COUNT", 7);
        KeyValueStore reopened(path);  // the fresh store is a healthy file
        EXPECT_EQ(reopened.SetAsidePath(), "");
        EXPECT_EQ(reopened.GetInt("COIN_COUNT", -1), 7);
        fs::remove(aside);
    }
}

TEST_F(DamagedStoreTest, AFolderInThePlaceOfTheFileIsMovedAsideWithItsContents) {
    fs::create_directories(path);
    test::WriteBytes(path + "/note.txt", "keep me");
    KeyValueStore store(path);
    EXPECT_TRUE(store.IsPersistent());
    ASSERT_NE(store.SetAsidePath(), "");
    EXPECT_EQ(test::ReadBytes(store.SetAsidePath() + "/note.txt"), "keep me");
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_TRUE(Log::CapturedContains(store.SetAsidePath()));
}

TEST_F(DamagedStoreTest, ItsLogAndSharedMemoryFilesGoAlongUnderTheMatchingNames) {
    test::WriteBytes(path, GarbageBytes());
    test::WriteBytes(path + "-wal", "old log");
    test::WriteBytes(path + "-shm", "old shm");
    KeyValueStore store(path);
    const std::string aside = store.SetAsidePath();
    ASSERT_NE(aside, "");
    EXPECT_EQ(test::ReadBytes(aside + "-wal"), "old log");
    EXPECT_EQ(test::ReadBytes(aside + "-shm"), "old shm");
    store.SetInt("COIN_COUNT", 3);
    EXPECT_NE(test::ReadBytes(path + "-wal").substr(0, 7), "old log");
}

TEST_F(DamagedStoreTest, TwoDamagedFilesInARowNeverShareAName) {
    test::WriteBytes(path, "first damage");
    std::string first;
    {
        KeyValueStore store(path);
        first = store.SetAsidePath();
    }
    test::WriteBytes(path, "second damage");
    KeyValueStore store(path);
    const std::string second = store.SetAsidePath();
    ASSERT_NE(first, "");
    ASSERT_NE(second, "");
    EXPECT_NE(first, second);
    EXPECT_EQ(test::ReadBytes(first), "first damage");
    EXPECT_EQ(test::ReadBytes(second), "second damage");
    EXPECT_EQ(SetAsideNames().size(), 2u);
}

TEST_F(DamagedStoreTest, AZeroLengthFileIsAnEmptyStoreAndIsKept) {
    test::WriteBytes(path, "");
    KeyValueStore store(path);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.SetAsidePath(), "");
    EXPECT_TRUE(SetAsideNames().empty());
    store.SetInt("FIRST_GAME_RUN", 1);
    KeyValueStore reopened(path);
    EXPECT_TRUE(reopened.HasKey("FIRST_GAME_RUN"));
}

TEST_F(DamagedStoreTest, AHealthyFileIsKeptAsItIs) {
    WriteRealStore(path);
    KeyValueStore store(path);
    EXPECT_EQ(store.SetAsidePath(), "");
    EXPECT_EQ(store.Entries().size(), 400u);
    EXPECT_TRUE(SetAsideNames().empty());
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(DamagedStoreTest, AParentThatIsAFileGivesAStoreInMemory) {
    test::WriteBytes(dir / "data", "a file, not a folder");
    const std::string blocked = dir / "data/poopisland/progress.db";
    KeyValueStore store(blocked);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.SetAsidePath(), "");
    EXPECT_TRUE(Log::CapturedContains("in memory"));
    store.SetInt("COIN_COUNT", 9);
    EXPECT_EQ(store.GetInt("COIN_COUNT", -1), 9);
    EXPECT_EQ(test::ReadBytes(dir / "data"), "a file, not a folder");
}

// The cases below need a user that file modes stop, which root is not: under root
// they run in a child that gave up root's rights.
class UnprivilegedStoreTest : public DamagedStoreTest {
protected:
    void SetUp() override {
        DamagedStoreTest::SetUp();
        ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
        fs::create_directories(work);
        test::GiveToUnprivileged(work);
    }
    std::string Run(const std::function<std::string()>& work) {
        bool dropped = false;
        std::string result = test::RunUnprivileged(work, dropped);
        if (!dropped) skipped = true;
        return result;
    }
    std::string work = dir / "home";
    std::string file = work + "/progress.db";
    bool skipped = false;
};

TEST_F(UnprivilegedStoreTest, AnUnreadableFileIsMovedAsideAndAFreshStoreStarts) {
    WriteRealStore(file);
    ASSERT_EQ(chown(file.c_str(), 0, 0), 0);
    ASSERT_EQ(chmod(file.c_str(), 0), 0);
    const std::string before = test::ReadBytes(file);
    std::string aside;
    const std::string failure = Run([&] {
        Log::BeginCapture();
        KeyValueStore store(file);
        if (!store.IsPersistent()) return std::string("store is in memory");
        if (store.SetAsidePath().empty()) return std::string("nothing moved aside");
        if (!Log::CapturedContains(store.SetAsidePath())) return std::string("no log line names the moved file");
        store.SetInt("COIN_COUNT", 5);
        return std::string();
    });
    if (skipped) GTEST_SKIP() << "running as root and cannot drop to uid " << test::NOBODY << ": " << failure;
    EXPECT_EQ(failure, "");
    std::vector<std::string> inWork;  // the moved file lies next to the store, in `work`
    for (const auto& e : fs::directory_iterator(work))
        if (e.path().filename().string().find(".damaged-") != std::string::npos) inWork.push_back(e.path().string());
    ASSERT_EQ(inWork.size(), 1u);
    EXPECT_EQ(test::ReadBytes(inWork[0]), before);
    KeyValueStore fresh(file);
    EXPECT_EQ(fresh.GetInt("COIN_COUNT", -1), 5);
    EXPECT_EQ(fresh.Entries().size(), 1u);
}

TEST_F(UnprivilegedStoreTest, AReadOnlyFolderOrFileGivesAStoreInMemoryAndTouchesNothing) {
    struct Case {
        const char* what;
        bool fileExists;
    };
    const Case cases[] = {{"read-only folder, no file yet", false}, {"read-only folder and file", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(work);
        fs::create_directories(work);
        if (c.fileExists) {
            WriteRealStore(file);
            ASSERT_EQ(chmod(file.c_str(), 0644), 0);
        }
        ASSERT_EQ(chmod(work.c_str(), 0755), 0);  // owned by root: the child may not write here
        const std::string before = c.fileExists ? test::ReadBytes(file) : "";
        const std::string failure = Run([&] {
            Log::BeginCapture();
            KeyValueStore store(file);
            if (store.IsPersistent()) return std::string("store claims to be on disk");
            if (!store.SetAsidePath().empty()) return std::string("moved something aside");
            if (!Log::CapturedContains("in memory")) return std::string("no log line about memory");
            store.SetInt("COIN_COUNT", 5);
            if (store.GetInt("COIN_COUNT", -1) != 5) return std::string("in-memory store lost a set");
            return std::string();
        });
        if (skipped) GTEST_SKIP() << "running as root and cannot drop to uid " << test::NOBODY << ": " << failure;
        EXPECT_EQ(failure, "");
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(work)) names.push_back(e.path().filename().string());
        EXPECT_EQ(names, c.fileExists ? std::vector<std::string>{"progress.db"} : std::vector<std::string>{});
        if (c.fileExists) {
            EXPECT_EQ(test::ReadBytes(file), before);
        }
    }
}

}  // namespace
}  // namespace pi
