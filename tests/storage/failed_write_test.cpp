// Writes that cannot reach the disk: they say so, leave the old values, and a
// batch never lands in part.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "platform/engine/log.h"
#include "platform/storage/key_value_store.h"
#include "tests/storage/store_test_util.h"

namespace pi {
namespace {

// A second connection to the same file that holds the write lock while it lives.
class WriteLockHolder {
public:
    // BEGIN IMMEDIATE takes SQLite's write lock at once instead of at the first write, so the lock
    // is held when the constructor returns. The result is kept because a constructor cannot report
    // it: tests assert locked() before they rely on the lock.
    explicit WriteLockHolder(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        locked_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // Nothing was written under the lock, so the rollback changes no data and just lets other
    // connections write again.
    ~WriteLockHolder() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    bool locked() const { return locked_; }

private:
    sqlite3* db_ = nullptr;
    bool locked_ = false;
};

class FailedWriteTest : public ::testing::Test {
protected:
    void SetUp() override { Log::BeginCapture(); }
    void TearDown() override { Log::EndCapture(); }
    test::TempDir dir;
    std::string path = dir / "progress.db";
};

TEST_F(FailedWriteTest, APurchaseUnderAnotherConnectionsLockIsRefusedWholeAndNeverTorn) {
    KeyValueStore store(path);
    // A short wait, so that each locked attempt below gives up quickly instead of holding up the
    // test.
    store.SetBusyTimeout(20);
    store.SetInt("COIN_COUNT", 1000);
    store.SetInt("TOILET_COUNT", 0);
    int commits = 0;
    // Set after the two starting values are stored, so those writes are not counted.
    store.SetCommitListener([&] { ++commits; });

    // Every other purchase meets the lock; coins + 100 * toilets must stay 1000 on disk.
    int bought = 0;
    // Attempts 0, 2, 4 and 6 are free and 1, 3, 5 and 7 meet the lock, so four purchases succeed
    // and the file ends with 600 coins and 4 toilets.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const bool lockHeld = attempt % 2 == 1;
        SCOPED_TRACE(attempt);
        bool bodyRan = false;
        bool committed = false;
        {
            // The optional lets one block serve both kinds of attempt, and its end drops the lock
            // before the reader opens and before the next attempt.
            std::optional<WriteLockHolder> other;
            if (lockHeld) {
                other.emplace(path);
                ASSERT_TRUE(other->locked());
            }
            committed = store.Batch([&] {
                bodyRan = true;
                store.SetInt("COIN_COUNT", store.GetInt("COIN_COUNT") - 100);
                store.SetInt("TOILET_COUNT", store.GetInt("TOILET_COUNT") + 1);
            });
            // Checked on every attempt, so it also shows that a good batch after a refused one
            // clears the failure.
            EXPECT_EQ(store.WritesFailing(), lockHeld);
        }
        EXPECT_EQ(committed, !lockHeld);
        EXPECT_EQ(bodyRan, !lockHeld);  // a refused batch runs none of its statements
        bought += committed;
        KeyValueStore reader(path);
        // After two purchases the file holds 800 + 100 * 2 = 1000. A purchase torn after its first
        // write would give 900 here.
        EXPECT_EQ(reader.GetInt("COIN_COUNT") + 100 * reader.GetInt("TOILET_COUNT"), 1000);
        EXPECT_EQ(reader.GetInt("TOILET_COUNT"), bought);
    }
    EXPECT_EQ(bought, 4);
    // The listener hears one commit for each finished batch, not one for each set: four batches
    // with eight sets count 4.
    EXPECT_EQ(commits, 4);
}

TEST_F(FailedWriteTest, AFailedWriteLeavesTheOldValueAndTheNextGoodOneClearsTheFailure) {
    KeyValueStore store(path);
    store.SetBusyTimeout(20);
    ASSERT_TRUE(store.SetInt("COIN_COUNT", 5));
    ASSERT_TRUE(store.SetString("NICK_NAME", "old"));
    int commits = 0;
    store.SetCommitListener([&] { ++commits; });
    {
        WriteLockHolder other(path);
        ASSERT_TRUE(other.locked());
        EXPECT_FALSE(store.SetInt("COIN_COUNT", 6));
        // A float under an int's key would change the type as well as the value; the read of 5
        // below shows that neither happened.
        EXPECT_FALSE(store.SetFloat("COIN_COUNT", 6.0f));
        EXPECT_FALSE(store.SetString("NICK_NAME", "new"));
        EXPECT_FALSE(store.DeleteKey("NICK_NAME"));
        EXPECT_TRUE(store.WritesFailing());
        // SQLite's write lock does not keep other connections from reading, so the old values can
        // be checked while it is still held.
        EXPECT_EQ(store.GetInt("COIN_COUNT"), 5);
        EXPECT_EQ(store.GetString("NICK_NAME"), "old");
        EXPECT_TRUE(Log::CapturedContains("cannot write COIN_COUNT"));
    }
    EXPECT_EQ(commits, 0);
    EXPECT_TRUE(store.SetInt("COIN_COUNT", 7));
    EXPECT_FALSE(store.WritesFailing());
    EXPECT_EQ(commits, 1);
    EXPECT_TRUE(store.DeleteKey("NICK_NAME"));
    EXPECT_EQ(commits, 2);
    KeyValueStore reader(path);
    EXPECT_EQ(reader.GetInt("COIN_COUNT"), 7);
}

TEST_F(FailedWriteTest, ABatchThatFailsInsideRollsBackAndRefusesItsLaterWrites) {
    KeyValueStore store(path);
    store.SetInt("COIN_COUNT", 500);
    {  // A write that fails inside the batch: another program's trigger refuses one key.
        sqlite3* other = nullptr;
        sqlite3_open(path.c_str(), &other);
        // ABORT undoes the refused statement alone and leaves the transaction open. The 400
        // written before it therefore goes away only if the store rolls the whole batch back.
        ASSERT_EQ(sqlite3_exec(other,
                               "CREATE TRIGGER refuse BEFORE INSERT ON entries WHEN NEW.key = 'BAD' "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(other);
    }
    // Both start as true, so a false afterwards must come from the calls inside the batch.
    bool innerResult = true, laterWrite = true;
    const bool committed = store.Batch([&] {
        store.SetInt("COIN_COUNT", 400);
        EXPECT_FALSE(store.SetInt("BAD", 1));
        // A nested batch begun after the failure has to report failure too, or its caller would
        // believe a write that the outer rollback discards.
        innerResult = store.Batch([&] { store.SetInt("VACCINE_COUNT", 1); });
        laterWrite = store.SetInt("TOILET_COUNT", 1);
    });
    EXPECT_FALSE(committed);
    EXPECT_FALSE(innerResult);
    EXPECT_FALSE(laterWrite);
    EXPECT_TRUE(store.WritesFailing());
    EXPECT_EQ(store.GetInt("COIN_COUNT"), 500);
    EXPECT_FALSE(store.HasKey("VACCINE_COUNT"));
    EXPECT_FALSE(store.HasKey("TOILET_COUNT"));
    // The failure belongs to the batch that met it: the next one starts clean and commits.
    EXPECT_TRUE(store.Batch([&] { store.SetInt("TOILET_COUNT", 2); }));
    EXPECT_FALSE(store.WritesFailing());
    KeyValueStore reader(path);
    EXPECT_EQ(reader.GetInt("COIN_COUNT"), 500);
    EXPECT_EQ(reader.GetInt("TOILET_COUNT"), 2);
}

TEST(KeyValueStoreMemoryWritesTest, AStoreInMemoryOnPurposeNeverReportsFailingWrites) {
    KeyValueStore store;
    int commits = 0;
    store.SetCommitListener([&] { ++commits; });
    EXPECT_TRUE(store.SetInt("COIN_COUNT", 1));
    EXPECT_TRUE(store.Batch([&] { store.SetInt("COIN_COUNT", 2); }));
    EXPECT_FALSE(store.WritesFailing());
    EXPECT_EQ(commits, 0);  // nothing reached a file
}

}  // namespace
}  // namespace pi
