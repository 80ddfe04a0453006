// Two games on one record: the real binary holds the record's lock for its whole
// life, so a second game started on the same record refuses with exit code 2.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/storage/key_value_store.h"
#include "platform/storage/record_lock.h"
#include "tests/storage/store_test_util.h"

namespace pi {
namespace {

// Starts the game headless on `record`, its stderr into `errFd` (-1: inherited); returns its pid.
pid_t StartGame(const std::string& record, const char* seconds, int errFd) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (errFd >= 0) dup2(errFd, STDERR_FILENO);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execl(PI_BINARY, PI_BINARY, "--headless", "--store", record.c_str(), "--seconds", seconds,
              static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

TEST(TwoGamesTest, ASecondGameOnTheSameRecordRefusesWhileTheFirstRuns) {
    test::TempDir dir;
    const std::string record = dir / "progress.db";
    const pid_t first = StartGame(record, "86400", -1);  // runs until it is killed below
    ASSERT_GT(first, 0);
    // Waits until the first game holds its lock and has named itself in the lock file (or has
    // ended, which fails below): "PID game". Only reads: trying the lock here could take it from the game.
    const std::string named = std::to_string(first) + " game\n";
    bool held = false;
    int ended = 0;
    while (!held && waitpid(first, &ended, WNOHANG) == 0) {
        held = test::ReadBytes(record + ".lock") == named;
        if (!held) usleep(2000);
    }
    int errPipe[2];
    ASSERT_EQ(pipe(errPipe), 0);
    const pid_t second = held ? StartGame(record, "1", errPipe[1]) : -1;
    close(errPipe[1]);
    std::string said;
    char buf[256];
    for (ssize_t n; (n = read(errPipe[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<std::size_t>(n));
    close(errPipe[0]);
    int status = 0;
    if (second > 0) waitpid(second, &status, 0);
    int firstStatus = ended;
    if (held) {  // not yet reaped: still our child, so the pid is still its own
        kill(first, SIGKILL);
        waitpid(first, &firstStatus, 0);
    }

    ASSERT_TRUE(held) << "the first game never took the record's lock";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(said.find("already running on " + record + " (process " + std::to_string(first) + ")"), std::string::npos)
        << said;
    EXPECT_TRUE(WIFSIGNALED(firstStatus));   // the first game was still running: the second did not end it
    EXPECT_TRUE(RecordLock(record).Held());  // the killed game left no lock behind
}

// A prefs command holds the record for a moment only: a game started meanwhile waits for it.
TEST(TwoGamesTest, AGameStartedWhileAPrefsCommandHoldsTheRecordWaitsForIt) {
    test::TempDir dir;
    const std::string record = dir / "progress.db";
    auto prefs = std::make_unique<RecordLock>(record, "prefs");
    ASSERT_TRUE(prefs->Held());
    const pid_t game = StartGame(record, "0.1", -1);
    ASSERT_GT(game, 0);
    usleep(300 * 1000);
    prefs.reset();
    int status = 0;
    waitpid(game, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(KeyValueStore(record).HasKey("FIRST_GAME_RUN"));  // it played on the record
}

}  // namespace
}  // namespace pi
