// Opening the store: finding the file, telling damage from an unwritable place,
// and setting up the journal, the table and the prepared statements.
#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/engine/log.h"
#include "platform/storage/key_value_store.h"
#include "platform/storage/set_aside.h"

namespace pi {
namespace fs = std::filesystem;
namespace {

// type: 0 int and 1 float in `num` (a float as its 32-bit pattern: a REAL column would
// turn NaN into NULL and -0 into 0), 2 string in `text`.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS entries("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, num INTEGER, text TEXT"
    ") STRICT, WITHOUT ROWID";
// The columns the statements below rely on, in order.
constexpr const char* kColumns[] = {"key", "type", "num", "text"};

// Result codes that say the bytes on disk are not a usable store of ours.
bool IsDamage(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_FORMAT:
            return true;
        case SQLITE_IOERR:
            return code == SQLITE_IOERR_SHORT_READ || code == SQLITE_IOERR_READ;
        default:
            return false;
    }
}

std::string Error(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// First column of the first row of `sql` as text ("" for no row); false on error.
bool QueryText(sqlite3* db, const char* sql, std::string& out, int& code) {
    sqlite3_stmt* st = nullptr;
    code = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (code != SQLITE_OK) return false;
    code = sqlite3_step(st);
    out.clear();
    if (code == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(st, 0);
        if (text) out = reinterpret_cast<const char*>(text);
        code = SQLITE_OK;
    } else if (code == SQLITE_DONE) {
        code = SQLITE_OK;
    }
    if (code == SQLITE_OK) code = sqlite3_finalize(st);
    else sqlite3_finalize(st);
    return code == SQLITE_OK;
}

bool ColumnsMatch(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(entries)", -1, &st, nullptr) != SQLITE_OK) return false;
    std::size_t n = 0;
    bool same = true;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(st, 1);
        if (n >= std::size(kColumns) || !name || std::string_view(reinterpret_cast<const char*>(name)) != kColumns[n])
            same = false;
        ++n;
    }
    sqlite3_finalize(st);
    return same && n == std::size(kColumns);
}

// Why the tables of an intact database are not a store of ours ("" when they are, or
// when there are none yet). Read-only, so a file that is not ours is left as it was.
std::string LayoutProblem(sqlite3* db) {
    std::string entries, tables;
    int code = 0;
    if (!QueryText(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'entries'", entries, code) ||
        !QueryText(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table'", tables, code))
        return Error(db);
    if (entries == "1") return ColumnsMatch(db) ? "" : "its entries table has other columns";
    return tables == "0" ? "" : "it holds another program's tables";
}

// Why the bytes of an existing file cannot be a database ("" when they may be). Runs
// before SQLite sees the file, so nothing rewrites its -wal or -shm before they are moved.
std::string HeaderProblem(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::string("cannot be read: ") + std::strerror(errno);
    char header[100];
    const std::size_t got = std::fread(header, 1, sizeof header, f);
    const bool readError = std::ferror(f) != 0;
    std::fclose(f);
    if (readError) return "cannot be read";
    if (got == 0) return "";  // an empty file is an empty database
    if (got < sizeof header) return "too short for a database header";
    if (std::memcmp(header, "SQLite format 3", 16) != 0) return "not a database file";
    return "";
}

}  // namespace

std::string DefaultStorePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / "poopisland" / "progress.db").string();
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return (fs::path(home) / ".local/share/poopisland/progress.db").string();
    return "progress.db";
}

KeyValueStore::KeyValueStore() { OpenInMemory(""); }

KeyValueStore::KeyValueStore(const std::string& path) { Open(path); }

KeyValueStore::~KeyValueStore() { Close(); }

void KeyValueStore::Open(const std::string& path) {
    Close();
    setAsidePath_.clear();
    if (path.empty()) {
        OpenInMemory("no store path given");
        return;
    }
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) {
        OpenInMemory("cannot create " + parent.string() + " for " + path + " (" + ec.message() + ")");
        return;
    }

    std::string reason;
    Attempt attempt = TryOpenFile(path, reason);
    if (attempt == Attempt::Damaged) {
        std::string moveError;
        const std::string aside = MoveAsideDamaged(path, moveError);
        if (aside.empty()) {
            OpenInMemory(path + " is unusable (" + reason + ") and could not be moved aside (" + moveError + ")");
            return;
        }
        setAsidePath_ = aside;
        Log::Write("KeyValueStore: " + path + " was damaged (" + reason + "); moved it to " + aside +
                   " and started a fresh store");
        attempt = TryOpenFile(path, reason);
    }
    if (attempt != Attempt::Ok) OpenInMemory("cannot write " + path + " (" + reason + ")");
}

KeyValueStore::Attempt KeyValueStore::TryOpenFile(const std::string& path, std::string& reason) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    const bool exists = fs::exists(status);
    if (exists && !fs::is_regular_file(status)) {
        // Also keeps SQLite away from pipes and devices, which could block the open.
        reason = "not a regular file";
        return Attempt::Damaged;
    }
    if (exists && !(reason = HeaderProblem(path)).empty()) return Attempt::Damaged;

    auto fail = [&](int code) {
        reason = Error(db_);
        Close();
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED) return Attempt::Unwritable;
        return exists && IsDamage(code) ? Attempt::Damaged : Attempt::Unwritable;
    };
    auto damaged = [&](std::string why) {
        reason = std::move(why);
        Close();
        return Attempt::Damaged;
    };

    int code = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                               nullptr);
    if (code != SQLITE_OK) return fail(code);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMs_);  // the prefs command may share the file with a running game
    if (sqlite3_db_readonly(db_, "main") == 1) {
        reason = "the file is read-only";
        Close();
        return Attempt::Unwritable;
    }

    // Reading every page is what finds truncation and broken trees; both checks only read.
    std::string text;
    if (!QueryText(db_, "PRAGMA quick_check", text, code)) return fail(code);
    if (text != "ok") return damaged("integrity check: " + text);
    if (std::string layout = LayoutProblem(db_); !layout.empty()) return damaged(layout);

    if (!QueryText(db_, "PRAGMA journal_mode=WAL", text, code)) return fail(code);
    if (text != "wal") Log::Write("KeyValueStore: no write-ahead log for " + path + ", journal mode " + text);
    // FULL: each commit syncs the log, so a set is durable the moment it returns.
    if (!QueryText(db_, "PRAGMA synchronous=FULL", text, code)) return fail(code);

    if (!Prepare(reason)) {
        Close();
        return Attempt::Unwritable;
    }
    persistent_ = true;
    path_ = path;
    return Attempt::Ok;
}

bool KeyValueStore::Prepare(std::string& reason) {
    if (sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
        reason = Error(db_);
        return false;
    }
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&get_, "SELECT type, num, text FROM entries WHERE key = ?1"},
        {&put_, "INSERT OR REPLACE INTO entries(key, type, num, text) VALUES(?1, ?2, ?3, ?4)"},
        {&delete_, "DELETE FROM entries WHERE key = ?1"},
        {&list_, "SELECT key, type, num, text FROM entries ORDER BY key"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (const auto& [slot, sql] : statements) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr) != SQLITE_OK) {
            reason = Error(db_);
            return false;
        }
    }
    return true;
}

void KeyValueStore::OpenInMemory(const std::string& why) {
    Close();
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
        sqlite3_extended_result_codes(db_, 1);
        std::string reason;
        if (!Prepare(reason)) {
            Log::Write("KeyValueStore: cannot set up the in-memory store (" + reason + ")");
            Close();
        }
    } else {
        Close();
    }
    pathUnusable_ = !why.empty();
    if (!why.empty()) Log::Write("KeyValueStore: " + why + "; keeping progress in memory for this run");
}

void KeyValueStore::Close() {
    for (sqlite3_stmt** st : {&get_, &put_, &delete_, &list_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    sqlite3_close_v2(db_);  // the last connection checkpoints and removes the log
    db_ = nullptr;
    persistent_ = false;
    batchDepth_ = 0;
    batchFailed_ = false;
    lastWriteFailed_ = false;
    pathUnusable_ = false;
    path_.clear();
}

}  // namespace pi
