// POST /v1/scores, GET /v1/scores, GET /v1/replays/ID.
#include <charconv>
#include <span>

#include "server/api_server.h"
#include "server/recovery_code.h"
#include "server/replay_claim.h"
#include "server/save_store.h"
#include "server/score_store.h"
#include "server/sha256.h"

namespace pi::server {
namespace {

constexpr int kDefaultLimit = 20, kMostLimit = 100;

// A whole decimal number in least..most, nothing else.
std::optional<int> Parameter(const httplib::Request& req, const char* name, int least, int most, int absent) {
    // The absent value is returned without a range check, so a caller can pass one outside
    // least..most to recognise a missing parameter.
    if (!req.has_param(name)) return absent;
    const std::string text = req.get_param_value(name);
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character that does not fit, so "12x" parses as 12 but ends
    // early and is refused. An overflowing number sets ec, and empty text does as well.
    if (ec != std::errc() || end != text.data() + text.size() || v < least || v > most) return std::nullopt;
    return v;
}

// Exactly 64 lowercase hex digits, the length of a SHA-256 in hex; uppercase digits are refused.
bool IsReplayId(const std::string& id) {
    return id.size() == 64 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// The copy a score is sent with (X-Recovery-Code); false when the request was answered here.
bool SaveOfScore(ServerContext& c, const httplib::Request& req, httplib::Response& res,
                 std::optional<std::int64_t>& save) {
    // The header is optional: without it `save` stays empty and the score is stored tied to no
    // copy.
    if (!req.has_header("X-Recovery-Code")) return true;
    const auto code = NormaliseRecoveryCode(req.get_header_value("X-Recovery-Code"));
    if (!code) return ReplyError(res, 400, "bad_code", "X-Recovery-Code is not a recovery code"), false;
    std::string error;
    auto db = c.db.Borrow();
    save = FindSave(*db, RecoveryCodeHash(*code), error);
    // FindSave returns nullopt for a failure and for an unknown code; the error text separates the
    // 500 from the 404.
    if (!error.empty()) return ReplyError(res, 500, "internal", "the database failed"), false;
    if (!save) return ReplyError(res, 404, "not_found", "no cloud copy has this recovery code"), false;
    return true;
}

// 201 for a game stored now, 200 for one that was there before, so a repeated submission still
// succeeds.
void ReplyStored(httplib::Response& res, const StoredScore& s) {
    ReplyJson(res, s.duplicate ? 200 : 201,
              {{"id", s.id}, {"stage", s.stage}, {"score", s.score}, {"place", s.place}, {"duplicate", s.duplicate}});
}

// Takes a replay from upload to table place, leaving the costly step as late as possible: rate,
// size, the claim in the file, the named copy and a lookup of the same bytes all come before a
// verifier plays it. Nothing is stored unless the verdict is Match.
void PostScore(ServerContext& c, const httplib::Request& req, httplib::Response& res) {
    if (!WithinRate(c.submissions, req, res)) return;
    if (req.body.size() > c.maxReplayBytes)
        return ReplyError(res, 413, "too_large",
                          "a replay is at most " + std::to_string(c.maxReplayBytes) + " bytes on this server");
    const std::span<const std::uint8_t> file(reinterpret_cast<const std::uint8_t*>(req.body.data()), req.body.size());
    // A plausible claim is only what the file says of itself. It is enough to turn away hopeless
    // files early, but the verifier decides.
    ReplayClaim claim = ReadClaim(file);
    switch (claim.status) {
        case ReplayClaim::Status::Plausible: break;
        case ReplayClaim::Status::Bad: return ReplyError(res, 400, "bad_replay", claim.reason);
        case ReplayClaim::Status::BadNickname: return ReplyError(res, 400, "bad_nickname", claim.reason);
        case ReplayClaim::Status::OtherVersion:
            return ReplyError(res, 409, "other_version", claim.reason, {{"version", claim.version}});
    }
    std::optional<std::int64_t> save;
    // On false, SaveOfScore has already written the answer, so nothing may be added to it.
    if (!SaveOfScore(c, req, res, save)) return;
    // The id is the hash of the whole file, so it finds identical bytes only. The same game in a
    // different file passes this lookup and is recognised in StoreScore by seed and digest.
    const std::string id = Sha256Hex(file);
    {
        std::string error;
        // The inner block ends this borrow before the wait for a verifier; otherwise each waiting
        // submission would hold a connection other requests need.
        auto db = c.db.Borrow();
        const auto before = StoredReplay(*db, id, error);
        if (!error.empty()) return ReplyError(res, 500, "internal", "the database failed");
        if (before) return ReplyStored(res, *before);
    }
    auto queued = c.verifiers.Submit(std::vector<std::uint8_t>(file.begin(), file.end()));
    // Submit gives nothing when the queue is full. The client is told to retry in 5 seconds
    // instead of being kept waiting.
    if (!queued) {
        res.set_header("Retry-After", "5");
        return ReplyError(res, 503, "busy", "the verification queue is full; try again shortly");
    }
    // Blocks this request until a worker has given its verdict.
    const Verification v = queued->get();
    switch (v.verdict) {
        case Verdict::Match: break;
        case Verdict::Mismatch:
            return ReplyError(res, 422, "mismatch", "the replay does not play to its claim: " + v.reason);
        case Verdict::Bad: return ReplyError(res, 400, "bad_replay", v.reason);
        case Verdict::OtherVersion:
            return ReplyError(res, 409, "other_version", v.reason, {{"version", claim.version}});
        case Verdict::Failed: return ReplyError(res, 500, "verifier_failed", v.reason);
    }
    // The claim's own numbers can be stored from here on, because the replay was found to match
    // them.
    const Replay& r = claim.replay;
    // Filled by position, in the order of NewScore's fields. Seed and digest share a type, as do
    // stage and score, so a swap would compile unnoticed.
    NewScore score{id, r.seed, r.outcome.digest, claim.stage, r.outcome.score, claim.nickname, req.body, save};
    std::string error;
    auto db = c.db.Borrow();
    const auto stored = StoreScore(*db, score, error);
    if (!stored) return ReplyError(res, 500, "internal", "the database failed to store the score");
    ReplyStored(res, *stored);
}

void GetScores(ServerContext& c, const httplib::Request& req, httplib::Response& res) {
    const auto stage = Parameter(req, "stage", 1, 9, 0);
    // The 0 is the absent value passed above, outside 1 to 9, so a missing stage is refused like a
    // malformed one.
    if (!stage || *stage == 0) return ReplyError(res, 400, "bad_request", "stage must be a whole number from 1 to 9");
    const auto limit = Parameter(req, "limit", 1, kMostLimit, kDefaultLimit);
    if (!limit) return ReplyError(res, 400, "bad_request", "limit must be a whole number from 1 to 100");
    std::string error;
    auto db = c.db.Borrow();
    const auto rows = TopScores(*db, *stage, *limit, error);
    if (!rows) return ReplyError(res, 500, "internal", "the database failed");
    // Starts as an explicit array so that a stage without scores answers [] and not null.
    nlohmann::json scores = nlohmann::json::array();
    for (const TableRow& row : *rows)
        scores.push_back({{"place", row.place},
                          {"nickname", row.nickname},
                          {"score", row.score},
                          {"when", row.when},
                          {"replay", row.replay}});
    ReplyJson(res, 200, {{"stage", *stage}, {"scores", std::move(scores)}});
}

void GetReplay(ServerContext& c, const httplib::Request& req, httplib::Response& res) {
    const std::string id = req.matches[1];
    // An id of the wrong shape can't be in the table, so it gets the same 404 without a query.
    if (!IsReplayId(id)) return ReplyError(res, 404, "not_found", "no verified replay has this id");
    std::string error;
    auto db = c.db.Borrow();
    const auto bytes = ReplayBytes(*db, id, error);
    // Empty bytes may mean a failure or an unknown id, hence the error test before the 404.
    if (!error.empty()) return ReplyError(res, 500, "internal", "the database failed");
    if (!bytes) return ReplyError(res, 404, "not_found", "no verified replay has this id");
    res.status = 200;
    res.set_content(*bytes, "application/octet-stream");
}

}  // namespace

// Every handler refers to c, which has to live as long as the server answers requests.
void AddScoreRoutes(httplib::Server& server, ServerContext& c) {
    server.Post("/v1/scores", [&c](const httplib::Request& req, httplib::Response& res) { PostScore(c, req, res); });
    server.Get("/v1/scores", [&c](const httplib::Request& req, httplib::Response& res) { GetScores(c, req, res); });
    server.Get(R"(/v1/replays/([^/]+))",
               [&c](const httplib::Request& req, httplib::Response& res) { GetReplay(c, req, res); });
}

}  // namespace pi::server
