/*
 * Stores verified scores and ranks them within their stage. StoreScore inserts a game or finds the
 * row already holding it, then counts its place, all in one transaction; StoredReplay gives the
 * same kind of answer for a known file id without writing. The ranking rule, higher score first
 * and then lower seq, is written out in kPlace, StoredReplay and TopScores, and must stay the same
 * in all of them or a player's place would differ from the table shown.
 */
#include "server/score_store.h"

namespace pi::server {
namespace {

// Seeds and digests are 64-bit patterns: kept in a bigint by their bits.
std::string Bits(std::uint64_t v) { return std::to_string(static_cast<std::int64_t>(v)); }

// ON CONFLICT names no target, so a clash on any unique constraint is passed over silently and
// returns no row.
constexpr const char* kInsert =
    "INSERT INTO scores (id, seed, digest, stage, score, nickname, replay, save_id) "
    "VALUES ($1, $2, $3, $4, $5, $6, $7, $8) ON CONFLICT DO NOTHING RETURNING seq";
// The game stored before: by the same bytes, or the same seed and digest.
constexpr const char* kFirst =
    "SELECT seq, id, stage, score FROM scores WHERE id = $1 OR (seed = $2 AND digest = $3) ORDER BY seq LIMIT 1";
// One more than the number of rows ahead. With 900, 700 and 700 in a stage, the later 700 has two
// rows ahead and gets place 3, the earlier one place 2.
constexpr const char* kPlace =
    "SELECT count(*) + 1 FROM scores WHERE stage = $1 AND (score > $2 OR (score = $2 AND seq < $3))";

}  // namespace

std::optional<StoredScore> StoreScore(SqlConnection& db, const NewScore& s, std::string& error) {
    StoredScore stored;
    const std::string seed = Bits(s.seed), digest = Bits(s.digest), stage = std::to_string(s.stage),
                      score = std::to_string(s.score), save = s.saveId ? std::to_string(*s.saveId) : "";
    const bool done = db.Transaction([&] {
        SqlResult r = db.Exec(kInsert, {SqlParam::Text(s.id), SqlParam::Text(seed), SqlParam::Text(digest),
                                        SqlParam::Text(stage), SqlParam::Text(score), SqlParam::Text(s.nickname),
                                        SqlParam::Bytes(s.replay), s.saveId ? SqlParam::Text(save) : SqlParam::Null()});
        if (!r.ok()) return error = r.error(), false;
        std::string seq;
        // A returned row means this call stored the game; no row means a conflict, and the earlier
        // row has to be looked up.
        if (r.rows() == 1) {
            seq = std::string(r.text(0, 0));
            stored = {s.id, s.stage, s.score, 0, false};
        } else {
            r = db.Exec(kFirst, {SqlParam::Text(s.id), SqlParam::Text(seed), SqlParam::Text(digest)});
            // A conflict with no matching row is reported as an error of its own, since the query
            // itself succeeded and has no message.
            if (!r.ok() || r.rows() != 1) return error = r.ok() ? "the stored game vanished" : r.error(), false;
            seq = std::string(r.text(0, 0));
            // The answer describes the row already stored, so its id can differ from the one
            // submitted when another file held the same game.
            stored = {std::string(r.text(0, 1)), static_cast<int>(r.integer(0, 2)), static_cast<int>(r.integer(0, 3)),
                      0, true};
        }
        // Runs for new and known games alike. A new row is already visible to its own transaction,
        // but seq < $3 keeps it from counting itself.
        r = db.Exec(kPlace, {SqlParam::Text(std::to_string(stored.stage)), SqlParam::Text(std::to_string(stored.score)),
                             SqlParam::Text(seq)});
        if (!r.ok()) return error = r.error(), false;
        stored.place = r.integer(0, 0);
        return true;
    });
    if (!done) return std::nullopt;
    return stored;
}

// Looks up by id alone and computes the place in a subquery, so it reflects the table now. The
// result is always marked as a duplicate.
std::optional<StoredScore> StoredReplay(SqlConnection& db, const std::string& id, std::string& error) {
    SqlResult r = db.Exec(
        "SELECT s.stage, s.score, (SELECT count(*) + 1 FROM scores o WHERE o.stage = s.stage AND "
        "(o.score > s.score OR (o.score = s.score AND o.seq < s.seq))) FROM scores s WHERE s.id = $1",
        {SqlParam::Text(id)});
    if (!r.ok()) return error = r.error(), std::nullopt;
    if (r.rows() == 0) return std::nullopt;
    return StoredScore{id, static_cast<int>(r.integer(0, 0)), static_cast<int>(r.integer(0, 1)), r.integer(0, 2), true};
}

std::optional<std::vector<TableRow>> TopScores(SqlConnection& db, int stage, int limit, std::string& error) {
    SqlResult r = db.Exec(
        "SELECT nickname, score, to_char(submitted_at AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"'), id "
        "FROM scores WHERE stage = $1 ORDER BY score DESC, seq LIMIT $2",
        {SqlParam::Text(std::to_string(stage)), SqlParam::Text(std::to_string(limit))});
    if (!r.ok()) return error = r.error(), std::nullopt;
    std::vector<TableRow> rows;
    rows.reserve(static_cast<std::size_t>(r.rows()));
    // The rows arrive in ranking order from the top, so the index plus one is the place: row 0 is
    // place 1.
    for (int i = 0; i < r.rows(); ++i)
        rows.push_back({i + 1, std::string(r.text(i, 0)), static_cast<int>(r.integer(i, 1)), std::string(r.text(i, 2)),
                        std::string(r.text(i, 3))});
    return rows;
}

std::optional<std::string> ReplayBytes(SqlConnection& db, const std::string& id, std::string& error) {
    SqlResult r = db.Exec("SELECT replay FROM scores WHERE id = $1", {SqlParam::Text(id)});
    if (!r.ok()) {
        error = r.error();
        return std::nullopt;
    }
    if (r.rows() == 0) return std::nullopt;
    // Read with bytes(), not text(), because a replay is binary data.
    return r.bytes(0, 0);
}

}  // namespace pi::server
