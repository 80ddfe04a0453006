// Opening the store: what may be used at the path, damage and its recovery, a
// record that can only be read, and the journal, table and prepared statements.
#include <SDL.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/engine/app_identity.h"
#include "platform/engine/log.h"
#include "platform/storage/key_value_store.h"
#include "platform/storage/record_look.h"
#include "platform/storage/record_rebuild.h"
#include "platform/storage/set_aside.h"
#include "platform/storage/store_recovery.h"

namespace pi {
namespace fs = std::filesystem;
using namespace store_recovery;
namespace {

std::string Error(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

std::uintmax_t SizeOf(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

// Moves a log that cannot be the record's out of SQLite's way, before SQLite reads or reuses it.
void SetAsideForeignLog(const std::string& path, const std::string& problem) {
    const std::string wal = path + "-wal";
    std::string error;
    const std::string aside = MoveAsideAlone(wal, "garbled", error);
    if (!aside.empty())
        Log::Write("KeyValueStore: the write-ahead log " + wal + " is not this record's (" + problem +
                   "); moved it to " + aside + " and read the record without it");
    else
        Log::Write("KeyValueStore: the write-ahead log " + wal + " is not this record's (" + problem +
                   ") and could not be moved (" + error + "); SQLite ignores it");
}

// A record reached through a link is the file the link leads to: SQLite keeps the log beside that
// file, so the store keeps its companions there too.
std::string RecordFile(const std::string& given) {
    std::error_code ec;
    if (!fs::is_symlink(given, ec)) return given;
    const fs::path canonical = fs::canonical(given, ec);
    if (!ec) return canonical.string();
    // A link leading nowhere still names where the record was.
    fs::path target = fs::read_symlink(given, ec);
    if (ec) return given;
    if (target.is_relative()) target = fs::path(given).parent_path() / target;
    const fs::path resolved = fs::weakly_canonical(target, ec);
    return ec ? given : resolved.string();
}

}  // namespace

std::string DefaultStorePath() {
    // SDL knows each platform's folder for an application's own data. On Linux it takes
    // XDG_DATA_HOME as it is, even empty or relative, which the XDG rules say to ignore:
    // then the folder under HOME is worked out here, as SDL would.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const bool xdgUsable = xdg && xdg[0] == '/';
    const bool homeUsable = home && home[0] != '\0';
    const std::string& app = CurrentAppIdentity().folder;
    if (xdgUsable || (!xdg && homeUsable)) {
        if (char* folder = SDL_GetPrefPath("", app.c_str())) {
            std::string path = (fs::path(folder) / "progress.db").string();
            SDL_free(folder);
            return path;
        }
    }
    if (xdgUsable) return (fs::path(xdg) / app / "progress.db").string();
    if (homeUsable) return (fs::path(home) / ".local/share" / app / "progress.db").string();
    return "progress.db";
}

KeyValueStore::KeyValueStore() { OpenInMemory(""); }

KeyValueStore::KeyValueStore(const std::string& path) { Open(path); }

KeyValueStore::~KeyValueStore() { Close(); }

void KeyValueStore::Open(const std::string& given) {
    Close();
    setAsidePath_.clear();
    if (given.empty()) return Refuse("no record path was given");
    const std::string path = RecordFile(given);
    // First, as a kill can leave the record's own name empty (a link to it leading nowhere) until then.
    setAsidePath_ = FinishInterruptedRebuild(path);
    if (std::string refusal = RefusalFor(given); !refusal.empty()) return Refuse(refusal + "; it was left as it is");
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) return Refuse("cannot create " + parent.string() + " for " + path + " (" + ec.message() + ")");

    // Decided from a look that writes nothing: a read-write open of another program's database
    // would checkpoint its log into it.
    const RecordLook look = LookAt(path);
    std::string reason = look.reason;
    Attempt attempt = Attempt::Ok;
    switch (look.kind) {
        case RecordLook::Kind::Missing: attempt = TryOpenFile(path, Access::ReadWrite, reason, false); break;
        case RecordLook::Kind::Empty:
            // A file system that crashed can leave a file empty; with a last-good copy beside it, that is damage.
            if (fs::exists(LastGoodPath(path), ec)) {
                reason = "it is empty";
                attempt = Attempt::Damaged;
            } else {
                Log::Write("KeyValueStore: " + path + " is empty; starting a fresh record in it");
                attempt = TryOpenFile(path, Access::ReadWrite, reason, false);
            }
            break;
        case RecordLook::Kind::Foreign:
            if (!HasOurTraces(path))
                return Refuse(path + " is not a progress record (" + reason + "); it was left as it is");
            attempt = Attempt::Damaged;  // it stands where this game's record was
            break;
        case RecordLook::Kind::Damaged: attempt = Attempt::Damaged; break;
        case RecordLook::Kind::Record:
            if (!look.logProblem.empty()) SetAsideForeignLog(path, look.logProblem);
            else if (const std::uintmax_t size = SizeOf(path + "-wal"); size > 0)
                Log::Write("KeyValueStore: " + path + " has a write-ahead log of " + std::to_string(size) +
                           " bytes (from a run that was killed, or one still open); its committed writes are read");
            attempt = TryOpenFile(path, Access::ReadWrite, reason, !look.verified);
            break;
    }
    if (attempt == Attempt::Foreign) {
        if (!HasOurTraces(path))
            return Refuse(path + " is not a progress record (" + reason + "); it was left as it is");
        attempt = Attempt::Damaged;
    }
    if (attempt == Attempt::Damaged) {
        std::string error;
        const std::string aside = RebuildDamaged(path, error);
        if (aside.empty())
            return Refuse(path + " is damaged (" + reason + ") and could not be rebuilt (" + error + ")");
        setAsidePath_ = aside;
        Log::Write("KeyValueStore: " + path + " was damaged (" + reason + "); moved it to " + aside +
                   " and put the rebuilt record in its place");
        attempt = TryOpenFile(path, Access::ReadWrite, reason, true);
    }
    if (attempt == Attempt::Unwritable && fs::exists(path, ec)) {
        const std::string unwritable = reason;
        if (OpenReadOnly(path, reason)) {
            Log::Write("KeyValueStore: cannot write " + path + " (" + unwritable +
                       "); showing it read-only, and progress is not saved until a write succeeds");
            return;
        }
    }
    if (attempt != Attempt::Ok) return Refuse("cannot use " + path + " (" + reason + ")");
    if (!Entries().empty())
        if (std::string why = SaveLastGood(db_, path); !why.empty())
            Log::Write("KeyValueStore: no last-good copy of " + path + " (" + why + ")");
}

bool KeyValueStore::OpenReadOnly(const std::string& path, std::string& reason) {
    // Without a log to read, the main file alone is the record, and reading it that way makes no
    // -shm or -wal (SQLite would give them the file's read-only mode, blocking writes once it is fixed).
    if (SizeOf(path + "-wal") == 0 && TryOpenFile(path, Access::MainFileOnly, reason, true) == Attempt::Ok) return true;
    if (TryOpenFile(path, Access::ReadOnly, reason, true) == Attempt::Ok) return true;
    // Without the right to make the shared-memory index, only the main file can be read.
    if (TryOpenFile(path, Access::MainFileOnly, reason, true) != Attempt::Ok) return false;
    if (SizeOf(path + "-wal") > 0)
        Log::Write("KeyValueStore: the write-ahead log of " + path +
                   " cannot be read here; showing the record as last checkpointed");
    return true;
}

bool KeyValueStore::RetryWritable() {
    const std::string path = path_;
    const bool failed = lastWriteFailed_;
    std::string reason;
    Close();
    if (TryOpenFile(path, Access::ReadWrite, reason, true) == Attempt::Ok) {
        Log::Write("KeyValueStore: " + path + " can be written again");
        return true;
    }
    if (!OpenReadOnly(path, reason)) OpenInMemory("lost " + path + " (" + reason + ")");
    lastWriteFailed_ = failed;
    return false;
}

KeyValueStore::Attempt KeyValueStore::TryOpenFile(const std::string& path, Access access, std::string& reason,
                                                  bool verify) {
    const bool exists = fs::exists(path);
    auto fail = [&](int code) {
        reason = Error(db_);
        Close();
        return exists && IsDamageCode(code) ? Attempt::Damaged : Attempt::Unwritable;
    };
    auto refuse = [&](Attempt attempt, std::string why) {
        reason = std::move(why);
        Close();
        return attempt;
    };

    int code = SQLITE_OK;
    if (access == Access::ReadWrite) {
        code = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                               nullptr);
    } else {
        const std::string uri = FileUri(path, access == Access::ReadOnly ? "mode=ro" : "immutable=1");
        code =
            sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    }
    if (code != SQLITE_OK) return fail(code);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMs_);  // the prefs command may share the file with a running game
    if (access == Access::ReadWrite && sqlite3_db_readonly(db_, "main") == 1)
        return refuse(Attempt::Unwritable, "the file is read-only");

    // Reading every page is what finds truncation and broken trees; both checks only read. The
    // look before the open has read the record whole already when it says so.
    std::string text;
    if (verify) {
        if (!QueryText(db_, "PRAGMA integrity_check", text, code)) return fail(code);
        if (text != "ok") return refuse(Attempt::Damaged, "integrity check: " + text);
    }
    if (!QueryText(db_, "SELECT count(*) FROM sqlite_schema", text, code)) return fail(code);
    if (std::string layout = LayoutProblem(db_); !layout.empty()) return refuse(Attempt::Foreign, layout);

    bool identified = !ReadIdentity(db_).empty();
    if (access == Access::ReadWrite && !identified) {
        // The identity goes into the main file itself, never into a log alone: a log then always
        // shows the identity of the record it was written for. A record another connection has
        // open stays in its mode and gets its identity at a later open.
        if (QueryText(db_, "PRAGMA journal_mode=DELETE", text, code) && text == "delete") {
            if (!CreateTables(db_, true, reason)) return refuse(Attempt::Unwritable, reason);
            identified = true;
        }
    }
    if (access == Access::ReadWrite) {
        if (!QueryText(db_, "PRAGMA journal_mode=WAL", text, code)) return fail(code);
        if (text != "wal") Log::Write("KeyValueStore: no write-ahead log for " + path + ", journal mode " + text);
        // FULL: each commit syncs the log, so a set is durable the moment it returns.
        if (!QueryText(db_, "PRAGMA synchronous=FULL", text, code)) return fail(code);
    }
    if (access == Access::ReadWrite && !CreateTables(db_, false, reason)) return refuse(Attempt::Unwritable, reason);
    if (!Prepare(reason, access == Access::ReadWrite, identified)) {
        Close();
        return Attempt::Unwritable;
    }
    // Taking the write lock finds what opening does not: a -shm index or folder that may not be written.
    if (access == Access::ReadWrite && !(Exec(begin_, "begin") && Exec(rollback_, "roll back"))) {
        reason = Error(db_);
        Close();
        return Attempt::Unwritable;
    }
    persistent_ = true;
    readOnly_ = access != Access::ReadWrite;
    path_ = path;
    return Attempt::Ok;
}

bool KeyValueStore::Prepare(std::string& reason, bool writable, bool identified) {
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
            reason = writable ? Error(db_) : "it holds no progress yet";
            return false;
        }
    }
    // Every commit raises the identity's count, so that each commit in the log carries the identity.
    if (writable && identified &&
        sqlite3_prepare_v3(db_, kTouchIdentity, -1, SQLITE_PREPARE_PERSISTENT, &touch_, nullptr) != SQLITE_OK) {
        reason = Error(db_);
        return false;
    }
    return true;
}

void KeyValueStore::Refuse(const std::string& why) {
    OpenInMemory(why);
    openProblem_ = why;
}

void KeyValueStore::OpenInMemory(const std::string& why) {
    Close();
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
        sqlite3_extended_result_codes(db_, 1);
        std::string reason;
        if (!CreateTables(db_, true, reason) || !Prepare(reason, true, true)) {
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
    for (sqlite3_stmt** st : {&get_, &put_, &delete_, &list_, &begin_, &commit_, &rollback_, &touch_}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    sqlite3_close_v2(db_);  // the last connection checkpoints and removes the log
    db_ = nullptr;
    persistent_ = false;
    readOnly_ = false;
    batchDepth_ = 0;
    batchFailed_ = false;
    lastWriteFailed_ = false;
    pathUnusable_ = false;
    openProblem_.clear();
    path_.clear();
}

}  // namespace pi
