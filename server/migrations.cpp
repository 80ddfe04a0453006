/*
 * Brings a database's schema up to date over one connection. ApplyMigrations takes an advisory
 * lock, makes sure the bookkeeping table exists, then walks the list, skipping versions already
 * recorded and running the others in turn. The first failure ends the walk, and what earlier
 * migrations committed stays.
 */
#include "server/migrations.h"

#include <cstdlib>

namespace pi::server {
namespace {

// Held while migrating, so servers that start together take turns (any number of ours).
constexpr const char* kMigrationLock = "7052495352564552";

// atoi stops at the first character that is not a digit, so "0001_scores" gives 1.
int VersionOf(const Migration& m) { return std::atoi(m.name); }

}  // namespace

bool ApplyMigrations(SqlConnection& db, const std::vector<Migration>& migrations, std::string& error) {
    SqlResult r = db.Exec("SELECT pg_advisory_lock($1::bigint)", {SqlParam::Text(kMigrationLock)});
    if (!r.ok()) {
        error = r.error();
        return false;
    }
    // From here on failures set `good` instead of returning, so that control reaches the unlock:
    // the lock belongs to the session, outlives each transaction, and would stay held while the
    // connection is open.
    bool good = true;
    r = db.Exec(
        "CREATE TABLE IF NOT EXISTS schema_migrations (version integer PRIMARY KEY, name text NOT NULL, "
        "applied_at timestamptz NOT NULL DEFAULT now())");
    if (!r.ok()) {
        error = r.error();
        good = false;
    }
    for (const Migration& m : migrations) {
        if (!good) break;
        const std::string version = std::to_string(VersionOf(m));
        r = db.Exec("SELECT 1 FROM schema_migrations WHERE version = $1", {SqlParam::Text(version)});
        if (!r.ok()) {
            error = r.error();
            good = false;
            break;
        }
        if (r.rows() > 0) continue;
        good = db.Transaction([&] {
            // The file may hold several statements: sent alone, without parameters.
            SqlResult applied(PQexec(db.raw(), m.sql));
            if (!applied.ok()) {
                error = std::string("migration ") + m.name + ": " + applied.error();
                return false;
            }
            SqlResult recorded = db.Exec("INSERT INTO schema_migrations (version, name) VALUES ($1, $2)",
                                         {SqlParam::Text(version), SqlParam::Text(m.name)});
            if (!recorded.ok()) error = recorded.error();
            return recorded.ok();
        });
    }
    db.Exec("SELECT pg_advisory_unlock($1::bigint)", {SqlParam::Text(kMigrationLock)});
    return good;
}

}  // namespace pi::server
