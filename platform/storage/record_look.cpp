#include "platform/storage/record_look.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

#include "platform/storage/store_recovery.h"

namespace pi::store_recovery {
namespace fs = std::filesystem;
namespace {

std::uintmax_t SizeOf(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

// What one view of a database shows.
struct View {
    bool opened = false;
    int code = SQLITE_OK;     // of the failure that kept it from opening, or of a failed integrity check
    std::string error;        // its message
    std::string layout;       // LayoutProblem
    bool hasEntries = false;  // the entries table is there: a record of ours, not merely an empty database
    std::string identity;     // ReadIdentity
    std::string integrity;    // the check's answer ("" when not run or it failed to run)
};

View Examine(const std::string& name, int flags, bool checkIntegrity) {
    View v;
    sqlite3* db = nullptr;
    v.code = sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    std::string text;
    if (v.code == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        v.opened = QueryText(db, "SELECT count(*) FROM sqlite_schema", text, v.code);
    }
    if (!v.opened) {
        v.error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return v;
    }
    v.layout = LayoutProblem(db);
    v.hasEntries =
        v.layout.empty() &&
        QueryText(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'entries'", text, v.code) &&
        text == "1";
    v.identity = ReadIdentity(db);
    if (checkIntegrity) {
        // Reading every page is what finds truncation and broken trees.
        if (QueryText(db, "PRAGMA integrity_check", text, v.code)) v.integrity = text;
        else v.error = sqlite3_errmsg(db);
    }
    sqlite3_close(db);
    return v;
}

// A folder of its own under the system's temporary folder, removed with what it holds.
class Scratch {
public:
    Scratch() {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "pi-record-look-XXXXXX").string();
        if (!ec && mkdtemp(pattern.data())) path_ = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A read transaction on a record of ours, through SQLite's own locks, for as long as it lives.
class Snapshot {
public:
    explicit Snapshot(const std::string& path) {
        if (path.empty()) return;
        if (sqlite3_open_v2(FileUri(path, "mode=ro").c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
                SQLITE_OK ||
            sqlite3_exec(db_, "BEGIN; SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }
    ~Snapshot() {
        if (db_) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

private:
    sqlite3* db_ = nullptr;
};

RecordLook Looked(RecordLook::Kind kind, std::string reason = {}) {
    RecordLook look;
    look.kind = kind;
    look.reason = std::move(reason);
    return look;
}

// Damage when the view failed for what the bytes are; else the read-write open finds out why.
RecordLook Unreadable(const View& v) {
    if (IsDamageCode(v.code)) return Looked(RecordLook::Kind::Damaged, v.error);
    return Looked(RecordLook::Kind::Record);
}

RecordLook Checked(const View& v) {
    if (v.integrity.empty()) return Unreadable(v);
    if (v.integrity != "ok") return Looked(RecordLook::Kind::Damaged, "integrity check: " + v.integrity);
    RecordLook look = Looked(RecordLook::Kind::Record);
    look.verified = true;
    return look;
}

}  // namespace

// One look at what the file at `path` is.
static RecordLook LookOnce(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return Looked(RecordLook::Kind::Missing);
    const std::string wal = path + "-wal", journal = path + "-journal";
    if (SizeOf(path) == 0 && SizeOf(wal) == 0) return Looked(RecordLook::Kind::Empty);
    // SQLite would delete the log of a main file shorter than a page, before any check could run.
    if (SizeOf(path) < LogPageSize(path))
        return Looked(RecordLook::Kind::Damaged, "it is shorter than one page while its write-ahead log holds writes");
    if (!LooksLikeDatabase(path)) return Looked(RecordLook::Kind::Foreign, "it is not an SQLite database");

    const std::string logProblem = WalProblem(path);
    const bool withLog = SizeOf(wal) > 0 && logProblem.empty();
    const bool withJournal = SizeOf(journal) > 0;
    // The main file alone, without locks: nothing beside it is read or made. Alone it is whole
    // only when nothing beside it holds writes (a killed checkpoint can leave it half updated).
    const View alone =
        Examine(FileUri(path, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, !withLog && !withJournal);
    if (alone.opened && !alone.layout.empty()) return Looked(RecordLook::Kind::Foreign, alone.layout);
    if (!withLog && !withJournal) {
        RecordLook look = alone.opened ? Checked(alone) : Unreadable(alone);
        look.logProblem = logProblem;
        return look;
    }

    // The file as SQLite would see it, its log replayed or its journal rolled back: on a copy,
    // which SQLite may change as it likes. A record of ours may be open in a running game (beside
    // `prefs list`): a read transaction on it meanwhile keeps the game from checkpointing into the
    // main file what the copied log no longer holds, so the copy is one consistent moment.
    const Snapshot held(alone.hasEntries ? path : std::string());
    const Scratch scratch;
    const std::string copy = scratch.path() + "/record";
    bool copied = !scratch.path().empty() && fs::copy_file(path, copy, ec);
    if (copied && withLog) copied = fs::copy_file(wal, copy + "-wal", ec);
    if (copied && withJournal) copied = fs::copy_file(journal, copy + "-journal", ec);
    if (!copied) {
        RecordLook look = Looked(RecordLook::Kind::Record);  // the read-write open checks it instead
        look.logProblem = logProblem;
        return look;
    }
    const View whole = Examine(copy, SQLITE_OPEN_READWRITE, true);
    if (whole.opened && !whole.layout.empty()) {
        // Our record with another database's log beside it: the log goes, the record stays.
        if (withLog && alone.hasEntries) {
            RecordLook look = Looked(RecordLook::Kind::Record);
            look.logProblem = "it was written for another database";
            return look;
        }
        return Looked(RecordLook::Kind::Foreign, whole.layout);
    }
    RecordLook look = whole.opened ? Checked(whole) : Unreadable(whole);
    look.logProblem = logProblem;
    // Every commit of ours carries the record's identity: a log that shows another one (or one the
    // record never had) was written for another record, and replaying it would make this record that one.
    if (look.kind == RecordLook::Kind::Record && withLog && alone.opened && whole.identity != alone.identity) {
        look.logProblem = "it was written for another record";
        look.verified = false;  // the record opens without it, and is checked then
    }
    return look;
}

RecordLook LookAt(const std::string& path) {
    RecordLook look = LookOnce(path);
    // A game may be writing this record beside us (`prefs list`): a checkpoint that lands while
    // the main file is read without locks shows half-written pages for a moment. Damage is what
    // is still there when looked at again; a record really damaged costs the start 60 ms.
    for (int again = 0; look.kind == RecordLook::Kind::Damaged && again < 3; ++again) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        look = LookOnce(path);
    }
    return look;
}

}  // namespace pi::store_recovery
