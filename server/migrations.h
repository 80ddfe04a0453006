#pragma once
// The schema grows by numbered migration files (server/migrations/NNNN_name.sql), built into
// the program. At start each one not yet applied runs once, in order, in a transaction of its
// own that also records it in schema_migrations.
#include <string>
#include <vector>

#include "server/database.h"

namespace pi::server {

struct Migration {
    const char* name;  // "0001_scores": its number is its version
    const char* sql;
};

/// Every migration, in the order of their numbers.
const std::vector<Migration>& Migrations();

/// Applies the migrations `db` lacks; false with `error` (the schema then stays at the last
/// one that applied whole). Two servers starting at once apply each migration once.
bool ApplyMigrations(SqlConnection& db, const std::vector<Migration>& migrations, std::string& error);

}  // namespace pi::server
