// One game per record: the lock is exclusive across objects and processes, is
// dropped when its holder dies, and never touches what is not a lock file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/storage/record_lock.h"
#include "tests/storage/store_test_util.h"

namespace pi {
namespace fs = std::filesystem;
namespace {

// Takes locks on a record path in a temporary folder and checks what a further RecordLock on that
// path reports. Held() tells whether it got the record, InUse() that another holder has it, and
// Problem() gives a text when the lock could not be had for another reason. A lock lasts as long
// as its object, so scopes and temporaries decide who holds the record at each check. The lock
// file is expected beside the record, at its path plus ".lock".
class RecordLockTest : public ::testing::Test {
protected:
    // Must stay declared before path, whose initializer uses it.
    test::TempDir dir;
    std::string path = dir / "progress.db";
};

TEST_F(RecordLockTest, OneHolderAtATimeAndTheNextOneAfterItIsReleased) {
    std::optional<RecordLock> game(std::in_place, path);
    ASSERT_TRUE(game->Held());
    EXPECT_EQ(game->Problem(), "");
    RecordLock second(path);
    EXPECT_FALSE(second.Held());
    EXPECT_TRUE(second.InUse());
    // Both locks live in this process, so the refusal names the test's own pid.
    EXPECT_EQ(second.HolderPid(), static_cast<long>(getpid()));
    EXPECT_EQ(second.HolderName(), "game");  // what a refused program is told holds the record
    RecordLock moved = std::move(*game);     // a moved lock stays held
    game.reset();
    EXPECT_TRUE(moved.Held());
    EXPECT_TRUE(RecordLock(path).InUse());
    // Assigning an empty lock over the holder releases the record, which lets the next line take
    // it.
    moved = RecordLock();
    RecordLock after(path, "prefs");
    EXPECT_TRUE(after.Held());
    EXPECT_FALSE(after.InUse());
    EXPECT_EQ(RecordLock(path).HolderName(), "prefs");
}

TEST_F(RecordLockTest, OtherSpellingsOfTheSameRecordShareItsLock) {
    fs::create_directories(dir / "real");
    fs::create_directory_symlink(dir / "real", dir / "link");
    RecordLock game(dir / "real/progress.db");
    ASSERT_TRUE(game.Held());
    // TempDir only joins strings, so the dots and the link reach RecordLock unresolved.
    for (const std::string& spelling :
         {dir / "real/./progress.db", dir / "link/progress.db", dir / "real/../real/progress.db"}) {
        SCOPED_TRACE(spelling);
        EXPECT_TRUE(RecordLock(spelling).InUse());
    }
    EXPECT_TRUE(RecordLock(dir / "real/other.db").Held());  // another record is free
}

TEST_F(RecordLockTest, AGameInAnotherProcessHoldsItUntilItIsKilled) {
    // The child writes its byte after trying the lock, so the parent's read waits until the
    // outcome is known.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t game = fork();
    if (game == 0) {
        close(ready[0]);
        RecordLock lock(path);
        const char c = lock.Held() ? 'y' : 'n';
        if (write(ready[1], &c, 1) != 1) _exit(4);
        for (;;) pause();  // holds the lock until killed
    }
    // With this end left open, the read below would never see end of file if the child died early.
    close(ready[1]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    ASSERT_EQ(c, 'y');
    {
        RecordLock second(path);
        EXPECT_TRUE(second.InUse());
        EXPECT_EQ(second.HolderPid(), static_cast<long>(game));
    }
    kill(game, SIGKILL);
    int status = 0;
    // kill() only sends the signal; waiting makes sure the child has ended, and its lock with it,
    // before the record is tried again.
    waitpid(game, &status, 0);
    EXPECT_TRUE(RecordLock(path).Held());  // a killed game leaves no stale lock
}

TEST_F(RecordLockTest, WhatIsNotALockFileIsLeftAloneAndTheRecordGoesUnlocked) {
    struct Case {
        const char* what;
        std::function<void(const std::string& lockPath)> make;
    };
    const Case cases[] = {
        {"a folder", [](const std::string& p) { fs::create_directories(p); }},
        {"a named pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"a link to a file",
         [](const std::string& p) {
             test::WriteBytes(p + ".target", "not yours");
             fs::create_symlink(p + ".target", p);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        const std::string lockPath = path + ".lock";
        c.make(lockPath);
        // symlink_status does not follow links, so a link replaced by a regular file would show as
        // a changed type.
        const fs::file_type before = fs::symlink_status(lockPath).type();
        RecordLock lock(path);
        EXPECT_FALSE(lock.Held());
        EXPECT_FALSE(lock.InUse());
        EXPECT_NE(lock.Problem(), "");
        EXPECT_EQ(fs::symlink_status(lockPath).type(), before);
        // True only for the link case, whose target must keep its bytes.
        if (fs::exists(lockPath + ".target")) {
            EXPECT_EQ(test::ReadBytes(lockPath + ".target"), "not yours");
        }
    }
}

TEST_F(RecordLockTest, NoLockFileIsMadeBesideWhatIsNotARecord) {
    fs::create_directories(path);  // a folder given as the record: the store refuses it
    RecordLock lock(path);
    EXPECT_FALSE(lock.Held());
    EXPECT_NE(lock.Problem(), "");
    EXPECT_FALSE(fs::exists(path + ".lock"));
}

}  // namespace
}  // namespace pi
