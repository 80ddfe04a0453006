#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/storage/key_value_store.h"
#include "tests/storage/store_test_util.h"

namespace pi {
namespace {

// A child process writes and is killed with SIGKILL at a chosen moment; the
// parent then reopens the file and sees what survived.
class DurabilityTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::string path = dir / "progress.db";
};

TEST_F(DurabilityTest, SetsSurviveAKillWithoutFlush) {
    ASSERT_TRUE(test::KillChildWhenReady([&](const auto& ready) {
        KeyValueStore store(path);
        store.SetInt("COIN_COUNT", 1234);
        store.SetFloat("PLAYER_UPGRADE_PERCENT", 8.8f);
        store.SetString("NICK_NAME", "똥침왕");
        ready();
    }));
    KeyValueStore store(path);
    EXPECT_EQ(store.GetInt("COIN_COUNT", -1), 1234);
    EXPECT_EQ(store.GetFloat("PLAYER_UPGRADE_PERCENT", -1.0f), 8.8f);
    EXPECT_EQ(store.GetString("NICK_NAME"), "똥침왕");
}

TEST_F(DurabilityTest, AKillInsideABatchLeavesNoneOfItsWrites) {
    ASSERT_TRUE(test::KillChildWhenReady([&](const auto& ready) {
        KeyValueStore store(path);
        store.SetInt("COIN_COUNT", 500);
        store.Batch([&] {
            store.SetInt("COIN_COUNT", 400);
            store.SetInt("VACCINE_COUNT", 1);
            store.SetInt("TOILET_COUNT", 9);
            ready();  // killed with the batch still open
        });
    }));
    KeyValueStore store(path);
    EXPECT_EQ(store.GetInt("COIN_COUNT", -1), 500);
    EXPECT_FALSE(store.HasKey("VACCINE_COUNT"));
    EXPECT_FALSE(store.HasKey("TOILET_COUNT"));
    EXPECT_EQ(store.SetAsidePath(), "");  // the interrupted file is healthy, not damaged
}

TEST_F(DurabilityTest, AFinishedBatchSurvivesAKillRightAfterIt) {
    ASSERT_TRUE(test::KillChildWhenReady([&](const auto& ready) {
        KeyValueStore store(path);
        store.Batch([&] {
            store.SetInt("COIN_COUNT", 400);
            store.SetInt("VACCINE_COUNT", 1);
        });
        ready();
    }));
    KeyValueStore store(path);
    EXPECT_EQ(store.GetInt("COIN_COUNT", -1), 400);
    EXPECT_EQ(store.GetInt("VACCINE_COUNT", -1), 1);
}

// `prefs list` reads the record while the game writes and checkpoints it: what it reads
// is never taken for damage (a rebuild then would move the live record from under the game).
TEST_F(DurabilityTest, AReaderBesideAWriterThatCheckpointsNeverTakesTheRecordForDamage) {
    { KeyValueStore create(path); }
    const pid_t writer = fork();
    if (writer == 0) {
        KeyValueStore game(path);
        for (int i = 0;; ++i) {
            game.Batch([&] {
                for (int k = 0; k < 20; ++k)
                    game.SetString("KEY_" + std::to_string((i * 20 + k) % 600), std::string(200, 'a' + i % 26));
            });
            if (i % 3 == 0) game.Flush();  // the stage map's flush: the log goes into the main file
            usleep(500);                   // a game's writes come between frames
        }
    }
    ASSERT_GT(writer, 0);
    int damaged = 0, opened = 0;
    for (int round = 0; round < 30; ++round) {
        KeyValueStore reader(path);
        opened += reader.IsPersistent();
        damaged += !reader.SetAsidePath().empty();
    }
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    EXPECT_EQ(damaged, 0);
    EXPECT_EQ(opened, 30);
}

}  // namespace
}  // namespace pi
