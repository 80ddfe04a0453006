#pragma once
// The verified scores in PostgreSQL: one row per game, stored whole in one statement or not
// at all; the same game (its seed and digest) is stored once however often and however
// concurrently it arrives.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/database.h"

namespace pi::server {

struct NewScore {
    std::string id;  // hex SHA-256 of the replay
    std::uint64_t seed = 0;
    std::uint64_t digest = 0;
    int stage = 0;
    int score = 0;
    std::string nickname;
    std::string replay;                  // the file's bytes
    std::optional<std::int64_t> saveId;  // the cloud copy it was sent with
};

struct StoredScore {
    std::string id;  // of the first submission of the game
    int stage = 0;
    int score = 0;
    std::int64_t place = 0;  // 1-based, in its stage's table now
    bool duplicate = false;  // the game was stored before
};

struct TableRow {
    std::int64_t place = 0;
    std::string nickname;
    int score = 0;
    std::string when;  // ISO 8601, UTC
    std::string replay;
};

/// Stores the score (or finds the game stored before); nullopt with `error` on a database failure.
std::optional<StoredScore> StoreScore(SqlConnection& db, const NewScore& score, std::string& error);
/// The score stored from these very bytes (`id`), if any: they were verified then, and are
/// answered as a duplicate without being played again (a client's retry costs no verification).
std::optional<StoredScore> StoredReplay(SqlConnection& db, const std::string& id, std::string& error);
/// The best `limit` scores of `stage`, best first, ties the earlier first.
std::optional<std::vector<TableRow>> TopScores(SqlConnection& db, int stage, int limit, std::string& error);
/// A verified replay's bytes; nullopt when there is none of that id (or on a failure, with `error`).
std::optional<std::string> ReplayBytes(SqlConnection& db, const std::string& id, std::string& error);

}  // namespace pi::server
