#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/storage/key_value_store.h"
#include "tests/storage/store_test_util.h"

namespace pi {
namespace {

// The browser keeps the record durable as a copy of its whole file: what Image() gives must
// open elsewhere as the same record, and a failing copy must show as failing writes.
class RecordImageTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::string path = dir / "progress.db";
    std::string copy = dir / "copy.db";

    static std::string Bytes(const std::vector<unsigned char>& image) {
        return std::string(image.begin(), image.end());
    }
};

TEST_F(RecordImageTest, TheImageOpensAsTheCommittedRecordWithWhatOnlyTheLogHolds) {
    const std::string name("똥\0침", 7);  // any bytes, a NUL included
    KeyValueStore store(path);
    store.SetInt("COIN_COUNT", 1234);
    store.Batch([&] {
        store.SetFloat("PLAYER_UPGRADE_PERCENT", 8.8f);
        store.SetString("NICK_NAME", name);
    });
    store.DeleteKey("COIN_COUNT");
    store.SetInt("VACCINE_COUNT", 3);
    try {  // a batch that rolls back leaves nothing in the image
        store.Batch([&] {
            store.SetInt("VACCINE_COUNT", 99);
            throw std::runtime_error("given up");
        });
    } catch (const std::runtime_error&) {}
    ASSERT_GT(test::ReadBytes(path + "-wal").size(), 0u) << "the writes must still be in the log only";

    test::WriteBytes(copy, Bytes(store.Image()));
    KeyValueStore reopened(copy);
    EXPECT_EQ(reopened.SetAsidePath(), "") << "the image is a sound record, not damage";
    EXPECT_FALSE(reopened.HasKey("COIN_COUNT"));
    EXPECT_EQ(reopened.GetInt("VACCINE_COUNT", -1), 3);
    EXPECT_EQ(reopened.GetFloat("PLAYER_UPGRADE_PERCENT", -1.0f), 8.8f);
    EXPECT_EQ(reopened.GetString("NICK_NAME"), name);
    EXPECT_EQ(reopened.Entries().size(), 3u);
    // And it is a record to go on with.
    EXPECT_TRUE(reopened.SetInt("COIN_COUNT", 7));
}

TEST_F(RecordImageTest, AStoreInMemoryHasNoImage) {
    KeyValueStore memory;
    memory.SetInt("COIN_COUNT", 5);
    EXPECT_TRUE(memory.Image().empty());
    KeyValueStore refused(dir.path());  // a folder: values in memory for the run
    refused.SetInt("COIN_COUNT", 5);
    EXPECT_TRUE(refused.Image().empty());
}

TEST_F(RecordImageTest, AFailingDurableCopyShowsAsFailingWritesWhileWritesStillReachTheFile) {
    KeyValueStore store(path);
    int commits = 0;
    store.SetCommitListener([&] { ++commits; });
    ASSERT_FALSE(store.WritesFailing());
    store.SetDurableCopyFailing(true);
    EXPECT_TRUE(store.WritesFailing());
    EXPECT_TRUE(store.SetInt("COIN_COUNT", 10)) << "the working copy still takes the write";
    EXPECT_EQ(commits, 1) << "and the commit is passed on, to be copied when the copy works again";
    EXPECT_TRUE(store.WritesFailing()) << "a write to the file alone does not clear it";
    store.SetDurableCopyFailing(false);
    EXPECT_FALSE(store.WritesFailing());
    EXPECT_EQ(store.GetInt("COIN_COUNT"), 10);
}

}  // namespace
}  // namespace pi
