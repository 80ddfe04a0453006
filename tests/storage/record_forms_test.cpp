// What may stand at the record's path: things that are not a record are refused
// and left exactly as they were; a record that can only be read still shows.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <algorithm>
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

// Each test has a scratch folder of its own and runs with the log captured, since a refusal must
// show in the log as well as in the store's own answers.
class RecordFormsTest : public ::testing::Test {
protected:
    void SetUp() override { Log::BeginCapture(); }
    void TearDown() override { Log::EndCapture(); }

    // Every name in the scratch folder, with what it is and, for files, what it holds.
    std::vector<std::string> Snapshot() const {
        std::vector<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(dir.path())) {
            // symlink_status describes the link itself, so a link replaced by a file or folder
            // changes the snapshot. Contents are read for regular files only: opening a pipe that
            // has no writer would block.
            const fs::file_status s = fs::symlink_status(e.path());
            std::string line = e.path().string() + " " + std::to_string(static_cast<int>(s.type()));
            if (fs::is_regular_file(s)) line += " " + test::ReadBytes(e.path().string());
            out.push_back(line);
        }
        // A directory iterator gives names in no fixed order; sorting makes two snapshots
        // comparable.
        std::sort(out.begin(), out.end());
        return out;
    }

    test::TempDir dir;
    std::string path = dir / "progress.db";
};

// Builds a file that the store did not make. Closing the connection finishes it, so no open handle
// is left when the store looks at it.
void MakeDatabase(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// A listening socket file at `path`, closed at once: the file stays.
bool MakeSocketFile(const std::string& path) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The address must keep a zero byte after the path. The struct starts zeroed, so a path
    // shorter than the field leaves one.
    if (path.size() >= sizeof addr.sun_path) return false;
    path.copy(addr.sun_path, path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    // bind is what creates the socket file; closing the descriptor does not remove it.
    const bool made = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    if (fd >= 0) close(fd);
    return made;
}

// A device node is not made here: one of our own would still reach whatever driver owns its
// numbers. Devices take the same branch as pipes and sockets (anything but a regular file).
TEST_F(RecordFormsTest, WhatIsNotARecordIsRefusedAndLeftExactlyAsItWas) {
    // make builds the thing at the given path and returns false if it could not, so a failed setup
    // is not taken for a refusal.
    struct Case {
        const char* what;
        std::function<bool(const std::string&)> make;
        const char* problem;  // in OpenProblem() and the log
    };
    const Case cases[] = {
        {"a folder with a file in it",
         [](const std::string& p) {
             // The file inside shows that the folder is neither replaced nor emptied.
             fs::create_directories(p);
             test::WriteBytes(p + "/note.txt", "keep me");
             return true;
         },
         "is a folder"},
        {"a named pipe", [](const std::string& p) { return mkfifo(p.c_str(), 0600) == 0; }, "named pipe"},
        {"a socket", MakeSocketFile, "is a socket"},
        {"a link to a folder",
         [](const std::string& p) {
             // The link is followed, so the reported problem is that of its target: "is a folder",
             // as in the first case.
             fs::create_directories(p + ".target");
             fs::create_directory_symlink(p + ".target", p);
             return true;
         },
         "is a folder"},
        {"a link that leads nowhere",
         [](const std::string& p) {
             // The target does not exist. Creating a new record through the link would make the
             // missing file appear in the snapshot.
             fs::create_symlink(p + ".missing", p);
             return true;
         },
         "leads nowhere"},
        {"a text file",
         [](const std::string& p) {
             test::WriteBytes(p, "BEST_SCORE=10\nCOIN_COUNT=500\n");
             return true;
         },
         "not an SQLite database"},
        {"a text file with a log beside it",
         [](const std::string& p) {
             test::WriteBytes(p, "notes\n");
             // A file that merely has the name of an SQLite log belongs to the other program too,
             // and the snapshot holds its bytes as well.
             test::WriteBytes(p + "-wal", "the notes program's own log");
             return true;
         },
         "not an SQLite database"},
        {"another program's database",
         [](const std::string& p) {
             MakeDatabase(p, "CREATE TABLE scores(name, points); INSERT INTO scores VALUES('a', 1)");
             return true;
         },
         "another program's tables"},
        {"another program's database with its own write-ahead log",
         [](const std::string& p) {
             // Killed while it has the database open: its log still holds its last writes.
             return test::KillChildWhenReady([&](const auto& ready) {
                        // The child is killed with this connection open, so SQLite gets no chance
                        // to move the log into the main file and delete it. The size check below
                        // makes sure that the log really holds something.
                        sqlite3* db = nullptr;
                        sqlite3_open(p.c_str(), &db);
                        sqlite3_exec(db,
                                     "PRAGMA journal_mode=WAL; CREATE TABLE scores(name, points);"
                                     "INSERT INTO scores VALUES('a', 1)",
                                     nullptr, nullptr, nullptr);
                        ready();
                    }) &&
                    fs::file_size(p + "-wal") > 0;
         },
         "another program's tables"},
        {"a link to an empty file",
         [](const std::string& p) {
             // The link does lead to a file, so this is a case apart from the link that leads
             // nowhere; the empty target must stay empty.
             test::WriteBytes(p + ".target", "");
             fs::create_symlink(p + ".target", p);
             return true;
         },
         "a link to an empty file"},
        {"a table of our name with other columns",
         [](const std::string& p) {
             // The table name alone does not make a record: the columns have to match too, and the
             // foreign row must survive.
             MakeDatabase(p, "CREATE TABLE entries(a, b); INSERT INTO entries VALUES(1, 2)");
             return true;
         },
         "other columns"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the last case left, companions and link targets included, since all cases
        // use the same path.
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        ASSERT_TRUE(c.make(path));
        // Taken after make and before the store opens, so it is the state that the refusal has to
        // preserve.
        const std::vector<std::string> before = Snapshot();
        Log::BeginCapture();
        KeyValueStore store(path);
        EXPECT_FALSE(store.IsPersistent());
        // The store works in memory, yet reports failing writes: a file was asked for and progress
        // will not reach it. A store made without a path is in memory on purpose and reports none.
        EXPECT_TRUE(store.WritesFailing());
        EXPECT_NE(store.OpenProblem().find(c.problem), std::string::npos) << store.OpenProblem();
        EXPECT_TRUE(Log::CapturedContains(c.problem));
        EXPECT_TRUE(Log::CapturedContains("in memory"));
        // Setting aside is for a damaged record. These things were not ours, so nothing is moved.
        EXPECT_EQ(store.SetAsidePath(), "");
        store.SetInt("COIN_COUNT", 9);  // the run goes on in memory
        EXPECT_EQ(store.GetInt("COIN_COUNT", -1), 9);
        // Compared while the store is still open and after a write, so even a temporary log or
        // index beside the file would show.
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(RecordFormsTest, AnEmptyPathIsRefusedRatherThanTakenForSomeRecord) {
    // Giving a path that cannot be used counts as a failed open, with a problem to report, unlike
    // the constructor without a path.
    KeyValueStore store("");
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_NE(store.OpenProblem(), "");
    EXPECT_TRUE(store.WritesFailing());
}

// The same kind of text file is refused and left alone in the test above. What differs here is
// that a record was at this path before and its last-good copy stands beside it, so the file is
// taken for damage and rebuilt.
TEST_F(RecordFormsTest, ANonRecordWhereOurRecordWasIsDamageAndIsSetAside) {
    {
        KeyValueStore first(path);
        first.SetInt("COIN_COUNT", 100);
    }
    { KeyValueStore second(path); }  // leaves the last-good copy
    test::WriteBytes(path, "BEST_SCORE=10\n");
    KeyValueStore store(path);
    // Asserted first, because the next line reads the file at this path.
    ASSERT_NE(store.SetAsidePath(), "");
    // The damaged bytes are moved, not deleted: they are all still there under the new name.
    EXPECT_EQ(test::ReadBytes(store.SetAsidePath()), "BEST_SCORE=10\n");
    // The 100 coins come from the last-good copy; the text file has none to give.
    EXPECT_EQ(store.GetInt("COIN_COUNT", -1), 100);
}

// People link records into synced folders: the record behind the link is used and, when
// damaged, rebuilt there; the link itself stays a link.
TEST_F(RecordFormsTest, ARecordReachedThroughALinkKeepsWorkingAndStaysBehindTheLink) {
    const std::string synced = dir / "synced";
    fs::create_directories(synced);
    const std::string target = synced + "/progress.db";
    {
        // Creates the record at its real place, before there is a link to it.
        KeyValueStore store(target);
        store.SetInt("COIN_COUNT", 100);
    }
    fs::create_symlink(target, path);
    {
        // Opening makes the last-good copy while the record holds 100 coins; the 200 is written
        // after that. This order decides what the rebuild below can bring back.
        KeyValueStore store(path);
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("COIN_COUNT", -1), 100);
        EXPECT_TRUE(store.SetInt("COIN_COUNT", 200));
    }
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_TRUE(fs::exists(target + ".last-good"));  // the record's companions stay beside it
    // Cuts the record to zero bytes behind the link. Both earlier stores are closed, so no open
    // connection still holds the old content.
    fs::resize_file(target, 0);
    KeyValueStore store(path);
    ASSERT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("COIN_COUNT", -1), 100);  // the last-good copy, made when it opened sound
    // rfind with position 0 tests for a prefix. The damaged file is named after the target, so it
    // stays in the synced folder and does not land beside the link.
    EXPECT_EQ(store.SetAsidePath().rfind(target + ".damaged-", 0), 0u) << store.SetAsidePath();
    EXPECT_TRUE(fs::is_symlink(path));
    {
        // Opened without the link, the target itself holds the rebuilt record, so the rebuild did
        // not put a file in place of the link.
        KeyValueStore direct(target);
        EXPECT_EQ(direct.GetInt("COIN_COUNT", -1), 100);
    }
    // A kill between the moves of a rebuild leaves the link leading nowhere: the next start finishes it.
    fs::copy_file(target + ".last-good", target + ".rebuilt");
    // The state between two moves: the damaged record is already away, the finished copy waits as
    // .rebuilt, and nothing stands at the target.
    fs::rename(target, target + ".damaged-20260101-000000");
    // A link that leads nowhere is refused elsewhere in these tests. Here the .rebuilt file beside
    // the missing target tells the store that a rebuild was cut short, so it finishes it.
    KeyValueStore resumed(path);
    ASSERT_TRUE(resumed.IsPersistent()) << resumed.OpenProblem();
    EXPECT_EQ(resumed.GetInt("COIN_COUNT", -1), 100);
    EXPECT_TRUE(fs::is_symlink(path));
}

TEST_F(RecordFormsTest, AParentThatIsAFileGivesAStoreInMemory) {
    // A path component that is a file cannot hold folders, so the parents cannot be made. The
    // store must fall back to memory and not clear the file out of the way.
    test::WriteBytes(dir / "data", "a file, not a folder");
    KeyValueStore store(dir / "data/records/progress.db");
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_NE(store.OpenProblem(), "");
    EXPECT_EQ(test::ReadBytes(dir / "data"), "a file, not a folder");
}

TEST_F(RecordFormsTest, ARecordOnAFullDiskOpensReadOnlyAndShowsItsProgress) {
    {
        // The block closes the store, so both values are in the main file before its bytes are
        // taken for comparison.
        KeyValueStore store(path);
        store.SetInt("COIN_COUNT", 300);
        store.SetInt("VACCINE_COUNT", 2);
    }
    const std::string before = test::ReadBytes(path);
    // 8 KiB: no room for the 32 KiB shared-memory index nor a log frame of a write.
    const std::string failure = test::RunWithFilesLimitedTo(8192, [&] {
        // The body returns the first thing that went wrong as text, and an empty text when all
        // held; the test compares that text at the end.
        Log::BeginCapture();
        KeyValueStore store(path);
        // Read-only still counts as persistent: the values come from the file, though new ones
        // cannot be saved to it.
        if (!store.IsPersistent() || !store.IsReadOnly()) return std::string("not opened read-only");
        if (!store.WritesFailing()) return std::string("claims progress can be saved");
        if (store.GetInt("COIN_COUNT", -1) != 300) return std::string("saved coins not shown");
        if (store.SetInt("COIN_COUNT", 200)) return std::string("a write claimed success");
        // The batch has to report the failure as well, since a caller may look at its result and
        // not at each set inside.
        if (store.Batch([&] { store.SetInt("VACCINE_COUNT", 1); })) return std::string("a batch claimed success");
        // Read after the refused writes: a store that kept them in memory would show 200 coins or
        // 1 vaccine here.
        if (store.GetInt("COIN_COUNT", -1) != 300 || store.GetInt("VACCINE_COUNT", -1) != 2)
            return std::string("a failed write changed what reads back");
        if (!Log::CapturedContains("read-only")) return std::string("no log line says read-only");
        return std::string();
    });
    EXPECT_EQ(failure, "");
    EXPECT_TRUE(test::ReadBytes(path) == before);  // SQLite may have begun a -shm; the record is as it was
}

TEST_F(RecordFormsTest, AWriteOnADiskThatFillsUpFailsAndLeavesTheOldValues) {
    {
        KeyValueStore store(path);
        store.SetInt("COIN_COUNT", 300);
    }
    const std::string failure =
        test::RunInChild([] { return true; },
                         [&] {
                             KeyValueStore store(path);
                             // This write succeeds before the limit is set, so the failure below
                             // comes from a disk that fills up during the run and not from a
                             // failed open.
                             store.SetInt("TOILET_COUNT", 1);  // the log and index exist now
                             // Writing past the file size limit raises SIGXFSZ, which kills the
                             // process by default. Ignored, it leaves the write call to fail with
                             // an error that SQLite can report.
                             signal(SIGXFSZ, SIG_IGN);
                             // The limit is the log's present size. A write adds frames at the end
                             // of the log, so the next one has no room, while what is already
                             // there stays readable.
                             const rlimit limit{static_cast<rlim_t>(fs::file_size(path + "-wal")), RLIM_INFINITY};
                             setrlimit(RLIMIT_FSIZE, &limit);
                             if (store.SetInt("COIN_COUNT", 200))
                                 return std::string("a write past the disk's end claimed success");
                             if (!store.WritesFailing()) return std::string("failure not reported");
                             // Neither of the two sets may show afterwards: coins stay at 300 and
                             // toilets at 1, the values from before the limit.
                             if (store.Batch([&] {
                                     store.SetInt("COIN_COUNT", 100);
                                     store.SetInt("TOILET_COUNT", 2);
                                 }))
                                 return std::string("a batch past the disk's end claimed success");
                             if (store.GetInt("COIN_COUNT", -1) != 300 || store.GetInt("TOILET_COUNT", -1) != 1)
                                 return std::string("a failed write changed what reads back");
                             return std::string();
                         });
    EXPECT_EQ(failure, "");
    // Opened outside the limited run: the file kept what was committed, including the toilet
    // written before the limit, and nothing of the failed writes.
    KeyValueStore store(path);
    EXPECT_EQ(store.GetInt("COIN_COUNT", -1), 300);
    EXPECT_EQ(store.GetInt("TOILET_COUNT", -1), 1);
}

// The cases below need a user that file modes stop, which root is not: under root
// they run in a child that gave up root's rights.
class UnprivilegedRecordTest : public RecordFormsTest {
protected:
    // The base fixture is set up first. Mode 0755 lets another user pass through the scratch
    // folder to reach the work folder, which is then handed to the unprivileged user.
    void SetUp() override {
        RecordFormsTest::SetUp();
        ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
        fs::create_directories(work);
        test::GiveToUnprivileged(work);
    }
    // Runs the body without root's rights and returns its text, empty when all held. If the rights
    // could not be dropped, skipped is set and stays set, and the callers put the text into their
    // skip message, so they test skipped before they judge the result.
    std::string Run(const std::function<std::string()>& body) {
        bool dropped = false;
        std::string result = test::RunUnprivileged(body, dropped);
        if (!dropped) skipped = true;
        return result;
    }
    std::string work = dir / "home";
    // Built from work, and work from the base fixture's dir. Members are initialised in the order
    // they are declared, so file must stay below work.
    std::string file = work + "/progress.db";
    bool skipped = false;
};

// The store closes on return, so callers can change modes and owners of a finished record that no
// connection holds.
void WriteRecord(const std::string& path, int coins) {
    KeyValueStore store(path);
    store.SetInt("COIN_COUNT", coins);
    store.SetString("NICK_NAME", "똥침왕");
}

TEST_F(UnprivilegedRecordTest, AFileThatMayNotBeReadIsNotDamageAndIsLeftAsItIs) {
    WriteRecord(file, 500);
    ASSERT_EQ(chown(file.c_str(), 0, 0), 0);
    // With mode 0 an ordinary user cannot open the file, though its content is sound. The store
    // must keep "cannot be read" apart from "damaged", or it would move away good progress.
    ASSERT_EQ(chmod(file.c_str(), 0), 0);
    const std::vector<std::string> before = Snapshot();
    const std::string failure = Run([&] {
        Log::BeginCapture();
        KeyValueStore store(file);
        if (store.IsPersistent()) return std::string("claims to use the file");
        if (store.OpenProblem().find("cannot be read") == std::string::npos) return "problem: " + store.OpenProblem();
        if (!store.SetAsidePath().empty()) return std::string("moved it aside");
        return std::string();
    });
    if (skipped) GTEST_SKIP() << "running as root and cannot drop to uid " << test::NOBODY << ": " << failure;
    EXPECT_EQ(failure, "");
    // The snapshot includes the bytes of the record, so this also shows that no rebuild or
    // companion file appeared.
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(UnprivilegedRecordTest, ARecordThatCanOnlyBeReadShowsItsProgressAndWritesFail) {
    // The two flags pick whether the folder can take new files and whether part of the progress is
    // still in a log.
    struct Case {
        const char* what;
        bool folderWritable;
        bool killedRunLog;  // 700 coins only in the log of a killed run
    };
    const Case cases[] = {
        {"read-only file in a writable folder", true, false},
        {"read-only folder and file", false, false},
        {"read-only folder with the log of a killed run", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(work);
        // Starts from a fresh folder, so neither the modes nor the files of the last case carry
        // over.
        fs::create_directories(work);
        WriteRecord(file, 500);
        // The kill comes after the set and before a clean close, so the main file still says 500
        // and the 700 is in the log. A store that opened the file and ignored its log would show
        // the older coins.
        if (c.killedRunLog) {
            ASSERT_TRUE(test::KillChildWhenReady([&](const auto& ready) {
                KeyValueStore store(file);
                store.SetInt("COIN_COUNT", 700);
                ready();
            }));
        }
        // Takes write permission from every file in the folder, companions such as the log
        // included, not just from the record.
        for (const auto& e : fs::directory_iterator(work)) ASSERT_EQ(chmod(e.path().c_str(), 0444), 0);
        // Handing the folder over is what makes it writable for the dropped user. Otherwise it
        // stays with the user who runs the test.
        if (c.folderWritable) test::GiveToUnprivileged(work);
        const std::vector<std::string> before = Snapshot();
        const std::string recordBytes = test::ReadBytes(file);
        const std::string logBytes = test::ReadBytes(file + "-wal");
        // For the killed run the right answer is the newer value: progress from the log counts
        // even when the log cannot be moved into the main file.
        const int coins = c.killedRunLog ? 700 : 500;
        const std::string failure = Run([&] {
            Log::BeginCapture();
            KeyValueStore store(file);
            if (!store.IsPersistent() || !store.IsReadOnly()) return "not opened read-only: " + store.OpenProblem();
            if (!store.WritesFailing()) return std::string("claims progress can be saved");
            if (store.GetInt("COIN_COUNT", -1) != coins) return std::string("saved coins not shown");
            if (store.GetString("NICK_NAME") != "똥침왕") return std::string("saved nickname not shown");
            if (store.SetInt("COIN_COUNT", 1)) return std::string("a write claimed success");
            if (store.GetInt("COIN_COUNT", -1) != coins) return std::string("a failed write changed the value");
            // Being unable to write is no sign of damage, so nothing may be moved aside.
            if (!store.SetAsidePath().empty()) return std::string("moved something aside");
            return std::string();
        });
        // Checked before the result: when the rights could not be dropped, the text says why and
        // is not a failure of the store.
        if (skipped) GTEST_SKIP() << "running as root and cannot drop to uid " << test::NOBODY << ": " << failure;
        EXPECT_EQ(failure, "");
        if (c.folderWritable) {
            // SQLite may make its -shm index in a writable folder; the record and its log stay as they were.
            EXPECT_EQ(test::ReadBytes(file), recordBytes);
            EXPECT_EQ(test::ReadBytes(file + "-wal"), logBytes);
        } else {
            // In a folder that takes no new files, everything must match, names as well as bytes:
            // reading the log of the killed run may leave no trace.
            EXPECT_EQ(Snapshot(), before);
        }
    }
}

TEST_F(UnprivilegedRecordTest, AReadOnlyRecordIsWrittenAgainOnceItMayBe) {
    WriteRecord(file, 500);
    // The user who runs the body must own the file, because the body makes it writable again
    // itself, and chmod is for the owner or root.
    test::GiveToUnprivileged(file);
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    const std::string failure = Run([&] {
        KeyValueStore store(file);
        if (!store.IsReadOnly()) return std::string("not read-only at first");
        if (store.SetInt("COIN_COUNT", 1)) return std::string("a write claimed success");
        if (chmod(file.c_str(), 0644) != 0) return std::string("cannot make the file writable");
        // The same store object, not reopened, has to notice that the file may be written now. A
        // player who repairs the permissions during a run keeps the progress made from then on.
        if (!store.SetInt("COIN_COUNT", 600)) return std::string("the write after the fix failed");
        // One good write clears both reports, the read-only state and the failing writes.
        if (store.IsReadOnly() || store.WritesFailing()) return std::string("still reports failing writes");
        return std::string();
    });
    if (skipped) GTEST_SKIP() << "running as root and cannot drop to uid " << test::NOBODY << ": " << failure;
    EXPECT_EQ(failure, "");
    // A new store reads 600, so the write went into the file and was not merely kept in memory.
    KeyValueStore store(file);
    EXPECT_EQ(store.GetInt("COIN_COUNT", -1), 600);
}

}  // namespace
}  // namespace pi
