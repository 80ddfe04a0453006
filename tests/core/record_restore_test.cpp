// Restoring a copy: the record becomes the copy's entries exactly, the device keeps its own
// keys, the replaced record is kept whole beside it, and a restore that cannot be written
// changes nothing.
#include "core/record_restore.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/progress_keys.h"
#include "tests/storage/store_test_util.h"

namespace pi::cloud {
namespace {

// The default client version of 5 is the number the first test later expects in
// ONLINE_BACKUP_VERSION, so changing one means changing the other.
RecordCopy CopyOf(std::vector<StoreEntry> entries, std::int64_t clientVersion = 5) {
    RecordCopy copy;
    copy.gameVersion = "1.0.0";
    copy.clientVersion = clientVersion;
    copy.entries = std::move(entries);
    return copy;
}

// Takes the entries by value and filters its own list, so the store is untouched. Searching
// backwards from position 0 can match only at the start of the key, which makes this a plain
// prefix test.
std::vector<StoreEntry> Without(std::vector<StoreEntry> entries, std::string_view prefix) {
    std::erase_if(entries, [&](const StoreEntry& e) { return e.key.rfind(prefix, 0) == 0; });
    return entries;
}

class RecordRestore : public ::testing::Test {
protected:
    // Starts each test from a record with keys a copy can overwrite, a key no copy here holds
    // (ONLY_HERE) and the device's online keys. The store must be backed by the file, because
    // tests open progress.db a second time through another store.
    void SetUp() override {
        store.Open(dir / "progress.db");
        ASSERT_TRUE(store.IsPersistent());
        store.SetInt("COIN_COUNT", 10);
        store.SetInt("ONLY_HERE", 1);
        store.SetString("NICK_NAME", "old");
        store.SetInt("ONLINE_SCORES", 1);
        store.SetInt(keys::ONLINE_BACKUP, 1);
        store.SetString(keys::ONLINE_RECOVERY_CODE, "OLDOL-DOLDO-LDOLD-OLDOL");
    }
    // Declared before the store and so destroyed after it: the store is gone before its folder
    // object is.
    test::TempDir dir;
    KeyValueStore store;
};

TEST_F(RecordRestore, TheRecordBecomesTheCopyAndTheDeviceKeepsItsOwnKeys) {
    const RecordCopy copy = CopyOf(
        {{"COIN_COUNT", std::int32_t{99}}, {"NICK_NAME", std::string("new")}, {"PLAYER_UPGRADE_PERCENT", 42.5f}});
    const RestoreOutcome out = RestoreCopy(store, copy, "NEWNE-WNEWN-EWNEW-NEWNE");
    ASSERT_TRUE(out.ok) << out.why;
    // The online keys are left out so that the count covers only what came from the copy: coins,
    // nickname and upgrade percent make 3.
    std::vector<StoreEntry> progress = Without(store.Entries(), "ONLINE_");
    ASSERT_EQ(progress.size(), 3u) << "a key only the old record held is gone";
    EXPECT_EQ(store.GetInt("COIN_COUNT"), 99);
    EXPECT_EQ(store.GetString("NICK_NAME"), "new");
    EXPECT_EQ(store.GetFloat("PLAYER_UPGRADE_PERCENT"), 42.5f);
    EXPECT_FALSE(store.HasKey("ONLY_HERE"));
    EXPECT_EQ(store.GetInt("ONLINE_SCORES"), 1);
    EXPECT_EQ(store.GetInt(keys::ONLINE_BACKUP), 1);
    EXPECT_EQ(store.GetString(keys::ONLINE_RECOVERY_CODE), "NEWNE-WNEWN-EWNEW-NEWNE");
    EXPECT_EQ(store.GetInt(keys::ONLINE_BACKUP_VERSION), 5) << "the next backup follows the copy's own count";

    // The replaced record is kept whole, and opens as the record it was.
    ASSERT_FALSE(out.keptAt.empty());
    EXPECT_EQ(std::filesystem::path(out.keptAt).parent_path(), std::filesystem::path(dir / "replaced-records"));
    KeyValueStore kept(out.keptAt);
    EXPECT_EQ(kept.GetInt("COIN_COUNT"), 10);
    EXPECT_EQ(kept.GetInt("ONLY_HERE"), 1);
    EXPECT_EQ(kept.GetString("NICK_NAME"), "old");

    // What was restored is on disk: a second opening reads it.
    KeyValueStore again(dir / "progress.db");
    EXPECT_EQ(again.GetInt("COIN_COUNT"), 99);
}

TEST_F(RecordRestore, TwoRestoresInOneSecondKeepTwoFiles) {
    const RestoreOutcome first = RestoreCopy(store, CopyOf({{"COIN_COUNT", std::int32_t{1}}}), "");
    const RestoreOutcome second = RestoreCopy(store, CopyOf({{"COIN_COUNT", std::int32_t{2}}}), "");
    ASSERT_TRUE(first.ok && second.ok);
    EXPECT_NE(first.keptAt, second.keptAt);
    EXPECT_EQ(KeyValueStore(first.keptAt).GetInt("COIN_COUNT"), 10);
    // The second restore replaced what the first had written, so its kept file holds 1 and not the
    // 10 from SetUp.
    EXPECT_EQ(KeyValueStore(second.keptAt).GetInt("COIN_COUNT"), 1);
    EXPECT_EQ(store.GetString(keys::ONLINE_RECOVERY_CODE), "OLDOL-DOLDO-LDOLD-OLDOL") << "no code: the device's stays";
}

TEST_F(RecordRestore, ARecordThatCannotBeWrittenIsLeftAsItWasAndNothingIsKept) {
    // Another connection holds the write lock: the restore's transaction cannot start.
    KeyValueStore other(dir / "progress.db");
    // The lock is released only after the lambda below returns, on this same thread, so waiting
    // longer could not help; 50 ms makes the restore give up soon.
    store.SetBusyTimeout(50);
    // The restore and its checks run inside the batch because the write lock lasts only until the
    // batch ends.
    ASSERT_TRUE(other.Batch([&] {
        other.SetInt("OTHER", 1);  // takes the write lock
        const std::vector<StoreEntry> before = store.Entries();
        const RestoreOutcome out =
            RestoreCopy(store, CopyOf({{"COIN_COUNT", std::int32_t{99}}}), "NEWNE-WNEWN-EWNEW-NEWNE");
        EXPECT_FALSE(out.ok);
        EXPECT_NE(out.why.find("as it was"), std::string::npos) << out.why;
        EXPECT_EQ(out.keptAt, "");
        EXPECT_EQ(store.Entries().size(), before.size());
        EXPECT_EQ(store.GetInt("COIN_COUNT"), 10);
        std::error_code ec;
        // Given an error code, is_empty returns false for a missing folder instead of throwing, so
        // this also requires that replaced-records exists after the failed restore.
        EXPECT_TRUE(std::filesystem::is_empty(dir / "replaced-records", ec))
            << "no kept file for a restore that did not happen";
    }));
}

}  // namespace
}  // namespace pi::cloud
