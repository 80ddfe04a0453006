/*
 * Turns a damaged SQLite record into a sound one by merging the rows that can still be read into a
 * new file and swapping that file in by renames. RebuildDamaged gathers rows in a map keyed by
 * entry, writes them under one temporary name, and renames the result once it is committed and
 * closed. The file names are the only state that survives a kill: they tell
 * FinishInterruptedRebuild whether to discard the work or complete it. Both entry points clear a
 * half-made file first and end in the same move into place.
 */
#include "platform/storage/record_rebuild.h"

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <system_error>
#include <vector>

#include "platform/engine/log.h"
#include "platform/storage/set_aside.h"
#include "platform/storage/store_recovery.h"

namespace pi::store_recovery {
namespace fs = std::filesystem;
namespace {

// A status that cannot be read also counts as taken, since only a definite not_found frees the
// name.
bool Taken(const std::string& name) {
    std::error_code ec;
    return fs::symlink_status(name, ec).type() != fs::file_type::not_found;
}

// The journal goes too: left behind, SQLite could play it back into the next file made under this
// name.
void RemoveHalfMade(const std::string& record) {
    std::error_code ec;
    const std::string half = RebuildingPath(record);
    if (!Taken(half)) return;
    for (const std::string& name : {half, half + "-journal"}) fs::remove(name, ec);
    Log::Write("KeyValueStore: removed " + half + ", a rebuild that a killed run left half made");
}

// Writes `rows` into a new record at `file` in one transaction. A rollback-journal file is whole
// in itself: no log beside it has to follow it when it is renamed.
bool WriteRecord(const std::string& file, const std::map<std::string, Row>& rows, std::string& why) {
    // CreateTables runs its own BEGIN and COMMIT, so it has to come before the BEGIN for the rows;
    // SQLite refuses a nested one.
    sqlite3* db = nullptr;
    // NOFOLLOW: a link put in the name just freed never makes the rebuild write elsewhere.
    bool ok = sqlite3_open_v2(file.c_str(), &db,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                              nullptr) == SQLITE_OK &&
              sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) ==
                  SQLITE_OK &&
              CreateTables(db, true, why) && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    // Stays null when an earlier step failed; the loop is then skipped and finalizing null does
    // nothing.
    sqlite3_stmt* put = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO entries(key, type, num, text) VALUES(?1, ?2, ?3, ?4)", -1,
                                  &put, nullptr) == SQLITE_OK;
    for (auto it = rows.begin(); ok && it != rows.end(); ++it) {
        const Row& row = it->second;
        // SQLITE_STATIC makes no copy: the bytes belong to `rows`, which outlives every step.
        sqlite3_bind_text(put, 1, row.key.data(), static_cast<int>(row.key.size()), SQLITE_STATIC);
        sqlite3_bind_int(put, 2, row.type);
        // Type 2 fills only `text`, the others only `num`: a type 0 row with number 7 is stored as
        // (key, 0, 7, NULL).
        if (row.type == 2) {
            sqlite3_bind_null(put, 3);
            sqlite3_bind_text(put, 4, row.text.data(), static_cast<int>(row.text.size()), SQLITE_STATIC);
        } else {
            sqlite3_bind_int64(put, 3, row.number);
            sqlite3_bind_null(put, 4);
        }
        ok = sqlite3_step(put) == SQLITE_DONE;
        // Without the reset, the next row's binds would be refused as misuse.
        sqlite3_reset(put);
    }
    sqlite3_finalize(put);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    // Read before the close, which frees the connection and its message; a reason already given by
    // CreateTables is kept.
    if (!ok && why.empty()) why = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    return ok;
}

// Moves whatever of the damaged file is left aside, then the finished rebuild into its place.
std::string MoveIntoPlace(const std::string& record, std::string& error) {
    std::string aside;
    // One name still standing is enough, as MoveAsideDamaged takes all four. If a kill left only
    // "-wal", that still has to go, or it would lie beside the new record.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        if (!Taken(record + suffix)) continue;
        aside = MoveAsideDamaged(record, error);
        if (aside.empty()) return {};
        break;
    }
    std::error_code ec;
    // If this fails, the rebuild keeps its own name, so a later start can try again.
    fs::rename(RebuiltPath(record), record, ec);
    if (ec) {
        error = "cannot move " + RebuiltPath(record) + " into place (" + ec.message() + ")";
        return {};
    }
    if (aside.empty()) error.clear();
    return aside;
}

}  // namespace

// Both names are fixed and in the record's own folder, so the next start finds them and a rename
// never has to cross file systems.
std::string RebuildingPath(const std::string& record) { return record + ".rebuilding"; }

std::string RebuiltPath(const std::string& record) { return record + ".rebuilt"; }

std::string RebuildDamaged(const std::string& record, std::string& error) {
    RemoveHalfMade(record);
    std::map<std::string, Row> rows;
    std::size_t restored = 0, salvaged = 0;
    // Each ReadRows call sets this anew, so the closing message speaks of the damaged file, not of
    // the copy.
    bool complete = false;
    const std::string lastGood = LastGoodPath(record);
    if (Taken(lastGood)) {
        if (const std::string problem = CheckRecord(lastGood); problem.empty()) {
            for (Row& row : ReadRows(lastGood, complete)) rows.insert_or_assign(row.key, std::move(row));
            restored = rows.size();
        } else {
            Log::Write("KeyValueStore: the last-good copy " + lastGood + " is not usable either (" + problem + ")");
        }
    }
    // The damaged file is newer than the copy: whatever of it can still be read wins.
    if (LooksLikeDatabase(record)) {
        // With a=1, b=2 in the copy and b=3, c=4 read here, the result is a=1, b=3, c=4; restored
        // and salvaged are both 2, though three rows are written.
        std::vector<Row> readable = ReadRows(record, complete);
        salvaged = readable.size();
        for (Row& row : readable) rows.insert_or_assign(row.key, std::move(row));
    }

    const std::string half = RebuildingPath(record);
    std::error_code ec;
    if (!WriteRecord(half, rows, error)) {
        error = "cannot write " + half + " (" + error + ")";
        fs::remove(half, ec);
        return {};
    }
    // The new name is the mark of completeness, so it is given only after the commit and close in
    // WriteRecord succeeded.
    fs::rename(half, RebuiltPath(record), ec);
    if (ec) {
        error = "cannot rename " + half + " (" + ec.message() + ")";
        fs::remove(half, ec);
        return {};
    }
    // From here on a kill leaves a finished rebuild, which the next start moves into place.
    std::string aside = MoveIntoPlace(record, error);
    if (aside.empty()) return {};
    if (restored > 0)
        Log::Write("KeyValueStore: restored " + std::to_string(restored) + " entries from " + lastGood +
                   ", the copy made when the record last opened sound");
    if (salvaged > 0)
        Log::Write("KeyValueStore: took back " + std::to_string(salvaged) + " readable entries from " + aside +
                   (complete ? "" : " (the rest could not be read)"));
    if (restored == 0 && salvaged == 0) Log::Write("KeyValueStore: nothing could be recovered; started a fresh record");
    return aside;
}

std::string FinishInterruptedRebuild(const std::string& record) {
    RemoveHalfMade(record);
    const std::string rebuilt = RebuiltPath(record);
    if (!Taken(rebuilt)) return {};
    std::error_code ec;
    // The link itself is examined, not its target, so a symbolic link here is left alone as well.
    if (!fs::is_regular_file(fs::symlink_status(rebuilt, ec))) {
        Log::Write("KeyValueStore: " + rebuilt + " is no file this game made; left it as it is");
        return {};
    }
    if (const std::string problem = CheckRecord(rebuilt); !problem.empty()) {
        // Not what this game wrote there: the damaged file is still in place and is rebuilt again.
        Log::Write("KeyValueStore: " + rebuilt + " is no finished rebuild (" + problem + "); removed it");
        fs::remove(rebuilt, ec);
        return {};
    }
    std::string error;
    std::string aside = MoveIntoPlace(record, error);
    // Success is judged by `error`, not by `aside`: if the kill came after the damaged files were
    // moved but before the last rename, nothing is left to set aside and `aside` is empty although
    // the rebuild is now in place.
    if (!error.empty()) {
        Log::Write("KeyValueStore: cannot finish the rebuild of " + record + " that a killed run left (" + error + ")");
        return {};
    }
    Log::Write("KeyValueStore: finished the rebuild of " + record + " that a killed run left" +
               (aside.empty() ? std::string() : "; the damaged file is " + aside));
    return aside;
}

}  // namespace pi::store_recovery
