#pragma once
// Cloud copies of records in PostgreSQL: a copy and its last versions, found by the SHA-256
// of its recovery code. Every change is one transaction; updates of one copy take turns on
// its row.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "server/database.h"
#include "server/save_copy.h"

namespace pi::server {

using CodeHash = std::array<std::uint8_t, 32>;
inline constexpr int kKeptVersions = 10;

struct StoredVersion {
    std::int64_t version = 0;
    std::string storedAt;  // ISO 8601, UTC
};

struct LatestCopy {
    StoredVersion stored;
    std::string gameVersion;
    std::int64_t clientVersion = 0;
    std::string entries;  // JSON
};

enum class SaveResult { Stored, NotFound, Stale, CodeTaken, Failed };

/// The copy's id; nullopt when no copy has that code (or on a failure, with `error` set).
std::optional<std::int64_t> FindSave(SqlConnection& db, const CodeHash& code, std::string& error);
/// A new copy under `code`, its version 1 (CodeTaken in the unlikely case the code is in use).
SaveResult CreateSave(SqlConnection& db, const CodeHash& code, const SaveCopy& copy, StoredVersion& stored,
                      std::string& error);
/// The copy's next version; Stale (with the newest client version in `newestClient`) when
/// the copy holds a newer client version; the oldest past the last ten are dropped.
SaveResult UpdateSave(SqlConnection& db, const CodeHash& code, const SaveCopy& copy, StoredVersion& stored,
                      std::int64_t& newestClient, std::string& error);
std::optional<LatestCopy> LatestSave(SqlConnection& db, const CodeHash& code, std::string& error);
/// Removes the copy, its versions and the scores sent with it; false when there was none.
bool DeleteSave(SqlConnection& db, const CodeHash& code, std::string& error);

}  // namespace pi::server
