/*
 * Keeps cloud copies in two tables: saves has a row for each recovery code hash, and save_versions
 * has the numbered contents. Creating and updating run several statements in a transaction and
 * report through SaveResult, while finding, reading and deleting are single statements. Both
 * writers add contents through InsertVersion, which relies on the transaction its caller has
 * opened. Inside a transaction a lambda that returns false gives the work up, and the reason is
 * left in the captured result and error.
 */
#include "server/save_store.h"

#include <string_view>

namespace pi::server {
namespace {

// Passes the hash as its 32 raw bytes, not as hex text; lookups and inserts share this so that
// they compare the same form.
SqlParam HashParam(const CodeHash& code) {
    return SqlParam::Bytes(std::string_view(reinterpret_cast<const char*>(code.data()), code.size()));
}

// A macro, because adjacent string literals join at compile time; the column must be a literal
// too.
#define PI_ISO_UTC(column) "to_char(" column " AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"')"

constexpr const char* kInsertVersion =
    "INSERT INTO save_versions (save_id, version, client_version, game_version, entries) "
    "VALUES ($1, $2, $3, $4, $5) RETURNING " PI_ISO_UTC("stored_at");

// The caller chooses the version number and must hold the transaction. `stored` is filled only
// when the row went in, with the time the database gave it.
bool InsertVersion(SqlConnection& db, const std::string& saveId, std::int64_t version, const SaveCopy& copy,
                   StoredVersion& stored, std::string& error) {
    const std::string v = std::to_string(version), client = std::to_string(copy.clientVersion),
                      entries = copy.entries.dump();
    SqlResult r = db.Exec(kInsertVersion, {SqlParam::Text(saveId), SqlParam::Text(v), SqlParam::Text(client),
                                           SqlParam::Text(copy.gameVersion), SqlParam::Text(entries)});
    if (!r.ok() || r.rows() != 1) return error = r.error(), false;
    stored = {version, std::string(r.text(0, 0))};
    return true;
}

}  // namespace

std::optional<std::int64_t> FindSave(SqlConnection& db, const CodeHash& code, std::string& error) {
    SqlResult r = db.Exec("SELECT id FROM saves WHERE code_hash = $1", {HashParam(code)});
    if (!r.ok()) {
        error = r.error();
        return std::nullopt;
    }
    // No row leaves `error` untouched, which is how callers tell an unknown code from a failure.
    if (r.rows() == 0) return std::nullopt;
    return r.integer(0, 0);
}

SaveResult CreateSave(SqlConnection& db, const CodeHash& code, const SaveCopy& copy, StoredVersion& stored,
                      std::string& error) {
    SaveResult result = SaveResult::Failed;
    const bool committed = db.Transaction([&] {
        SqlResult r =
            db.Exec("INSERT INTO saves (code_hash) VALUES ($1) ON CONFLICT DO NOTHING RETURNING id", {HashParam(code)});
        if (!r.ok()) return error = r.error(), false;
        // ON CONFLICT DO NOTHING turns a used hash into zero rows instead of an SQL error, so the
        // caller can draw another code.
        if (r.rows() == 0) return result = SaveResult::CodeTaken, false;
        if (!InsertVersion(db, std::string(r.text(0, 0)), 1, copy, stored, error)) return false;
        result = SaveResult::Stored;
        return true;
    });
    // The lambda sets Stored before the commit. If the commit then fails nothing was kept, so the
    // result is taken back.
    if (result == SaveResult::Stored && !committed) result = SaveResult::Failed;
    return result;
}

SaveResult UpdateSave(SqlConnection& db, const CodeHash& code, const SaveCopy& copy, StoredVersion& stored,
                      std::int64_t& newestClient, std::string& error) {
    SaveResult result = SaveResult::Failed;
    const bool committed = db.Transaction([&] {
        // The copy's row is held to the end: concurrent updates of one copy take turns.
        SqlResult r = db.Exec("SELECT id FROM saves WHERE code_hash = $1 FOR UPDATE", {HashParam(code)});
        if (!r.ok()) return error = r.error(), false;
        if (r.rows() == 0) return result = SaveResult::NotFound, false;
        const std::string id(r.text(0, 0));
        r = db.Exec(
            "SELECT version, client_version FROM save_versions WHERE save_id = $1 ORDER BY version DESC LIMIT 1",
            {SqlParam::Text(id)});
        if (!r.ok()) return error = r.error(), false;
        // A copy without versions counts as newest 0, so the next one is 1, and the stale test is
        // skipped.
        const std::int64_t newest = r.rows() > 0 ? r.integer(0, 0) : 0;
        newestClient = r.rows() > 0 ? r.integer(0, 1) : 0;
        // Only a strictly older client version is refused; an equal one is stored as a further
        // version.
        if (r.rows() > 0 && copy.clientVersion < newestClient) return result = SaveResult::Stale, false;
        if (!InsertVersion(db, id, newest + 1, copy, stored, error)) return false;
        // Keeps the last ten, counting the one just added: with newest 12, version 13 goes in and
        // versions up to 3 are deleted, leaving 4 to 13. With newest 4 the bound is -5 and nothing
        // matches.
        r = db.Exec("DELETE FROM save_versions WHERE save_id = $1 AND version <= $2",
                    {SqlParam::Text(id), SqlParam::Text(std::to_string(newest + 1 - kKeptVersions))});
        if (!r.ok()) return error = r.error(), false;
        result = SaveResult::Stored;
        return true;
    });
    if (result == SaveResult::Stored && !committed) result = SaveResult::Failed;
    return result;
}

// The join yields one row per kept version; descending order with LIMIT 1 picks the newest. No row
// means no such copy, with `error` left as it was.
std::optional<LatestCopy> LatestSave(SqlConnection& db, const CodeHash& code, std::string& error) {
    SqlResult r = db.Exec("SELECT v.version, " PI_ISO_UTC("v.stored_at") ", v.game_version, v.client_version, v.entries "
                          "FROM saves s JOIN save_versions v ON v.save_id = s.id WHERE s.code_hash = $1 "
                          "ORDER BY v.version DESC LIMIT 1",
                          {HashParam(code)});
    if (!r.ok()) return error = r.error(), std::nullopt;
    if (r.rows() == 0) return std::nullopt;
    return LatestCopy{{r.integer(0, 0), std::string(r.text(0, 1))},
                      std::string(r.text(0, 2)),
                      r.integer(0, 3),
                      std::string(r.text(0, 4))};
}

bool DeleteSave(SqlConnection& db, const CodeHash& code, std::string& error) {
    // One statement: the versions and the scores go with the copy (ON DELETE CASCADE).
    SqlResult r = db.Exec("DELETE FROM saves WHERE code_hash = $1", {HashParam(code)});
    if (!r.ok()) return error = r.error(), false;
    // PQcmdTuples gives the number of deleted rows as text, so anything but "0" means the copy
    // existed.
    return std::string_view(PQcmdTuples(r.raw())) != "0";
}

}  // namespace pi::server
