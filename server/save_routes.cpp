// PUT /v1/saves, GET /v1/saves/CODE, DELETE /v1/saves/CODE.
#include <optional>

#include "server/api_server.h"
#include "server/recovery_code.h"
#include "server/save_copy.h"
#include "server/save_store.h"

namespace pi::server {
namespace {

constexpr int kCodeAttempts = 4;  // a new code that is in use already (never seen) is drawn again

// Groups a normalised code in fives for reading: ABCDEFGHIJKL becomes ABCDE-FGHIJ-KL. The i > 0
// test keeps a dash from leading the text.
std::string Shown(const std::string& normalised) {
    std::string shown;
    for (std::size_t i = 0; i < normalised.size(); ++i) {
        if (i > 0 && i % 5 == 0) shown += '-';
        shown += normalised[i];
    }
    return shown;
}

nlohmann::json StoredAnswer(const std::string& code, const StoredVersion& v) {
    return {{"code", code}, {"version", v.version}, {"stored_at", v.storedAt}};
}

// Tries fresh codes until one is free. The store is given just the hash of the code, so the 201
// answer is where the client learns the code itself.
void CreateCopy(ServerContext& c, const SaveCopy& copy, httplib::Response& res) {
    auto db = c.db.Borrow();
    for (int attempt = 0; attempt < kCodeAttempts; ++attempt) {
        const auto code = NewRecoveryCode();
        if (!code) return ReplyError(res, 500, "internal", "the server has no randomness for a recovery code");
        StoredVersion stored;
        std::string error;
        // The new code goes through the same normalising as a code read from a header or path;
        // without it the hash stored here would not match the one computed when the client comes
        // back.
        switch (CreateSave(*db, RecoveryCodeHash(*NormaliseRecoveryCode(*code)), copy, stored, error)) {
            case SaveResult::Stored: return ReplyJson(res, 201, StoredAnswer(*code, stored));
            // Inside the switch, continue goes on with the for loop, so the next pass draws
            // another code.
            case SaveResult::CodeTaken: continue;
            default: return ReplyError(res, 500, "internal", "the database failed to store the copy");
        }
    }
    ReplyError(res, 500, "internal", "no free recovery code was drawn");
}

// Checks run from cheap to costly: rate, size, JSON, code, then the database. Without
// X-Recovery-Code the copy is new (201); with it an existing copy gets its next version (200).
void PutSave(ServerContext& c, const httplib::Request& req, httplib::Response& res) {
    // Every PUT counts: one naming a code could probe for codes, one without fills the database.
    if (!WithinRate(c.codes, req, res)) return;
    if (req.body.size() > kMaxCopyBytes) return ReplyError(res, 413, "too_large", "a cloud copy is at most 64 KiB");
    std::string reason;
    const auto copy = ReadSaveCopy(req.body, reason);
    if (!copy) return ReplyError(res, 400, "bad_copy", reason);
    if (!req.has_header("X-Recovery-Code")) return CreateCopy(c, *copy, res);
    const auto code = NormaliseRecoveryCode(req.get_header_value("X-Recovery-Code"));
    if (!code) return ReplyError(res, 400, "bad_code", "X-Recovery-Code is not a recovery code");
    StoredVersion stored;
    std::int64_t newestClient = 0;
    std::string error;
    // Borrowed after the checks that need no database, so a refused request takes no connection
    // from the pool.
    auto db = c.db.Borrow();
    switch (UpdateSave(*db, RecoveryCodeHash(*code), *copy, stored, newestClient, error)) {
        case SaveResult::Stored: return ReplyJson(res, 200, StoredAnswer(Shown(*code), stored));
        case SaveResult::NotFound: return ReplyError(res, 404, "not_found", "no cloud copy has this recovery code");
        // With client version 7 stored and 5 sent, the answer is 409 with client_version 7, which
        // lets the client see how far behind it is. Sending 7 again is not stale.
        case SaveResult::Stale:
            return ReplyError(res, 409, "stale",
                              "the cloud copy holds a newer version (" + std::to_string(newestClient) +
                                  ") than this one (" + std::to_string(copy->clientVersion) + ")",
                              {{"client_version", newestClient}});
        default: return ReplyError(res, 500, "internal", "the database failed to store the copy");
    }
}

// The code of a /v1/saves/CODE path; nullopt (answered 404) when it is not a code.
std::optional<std::string> PathCode(const httplib::Request& req, httplib::Response& res) {
    // matches[1] is the part of the path captured by the route's parentheses; matches[0] would be
    // the whole path.
    auto code = NormaliseRecoveryCode(req.matches[1].str());
    if (!code) ReplyError(res, 404, "not_found", "no cloud copy has this recovery code");
    return code;
}

// Draws on the same allowance (c.codes) as PUT and DELETE, so switching methods gives no extra
// tries at codes.
void GetSave(ServerContext& c, const httplib::Request& req, httplib::Response& res) {
    if (!WithinRate(c.codes, req, res)) return;
    const auto code = PathCode(req, res);
    if (!code) return;
    std::string error;
    auto db = c.db.Borrow();
    const auto latest = LatestSave(*db, RecoveryCodeHash(*code), error);
    // The error is looked at first: an empty result stands both for a failed query and for an
    // unknown code, and they need different answers.
    if (!error.empty()) return ReplyError(res, 500, "internal", "the database failed");
    if (!latest) return ReplyError(res, 404, "not_found", "no cloud copy has this recovery code");
    // The entries come back from the store as JSON text. They are parsed so that the client gets a
    // nested array, not one long quoted string.
    ReplyJson(res, 200,
              {{"version", latest->stored.version},
               {"stored_at", latest->stored.storedAt},
               {"game_version", latest->gameVersion},
               {"client_version", latest->clientVersion},
               {"entries", nlohmann::json::parse(latest->entries)}});
}

void DeleteCopy(ServerContext& c, const httplib::Request& req, httplib::Response& res) {
    if (!WithinRate(c.codes, req, res)) return;
    const auto code = PathCode(req, res);
    if (!code) return;
    std::string error;
    auto db = c.db.Borrow();
    const bool deleted = DeleteSave(*db, RecoveryCodeHash(*code), error);
    // DeleteSave returns false on a failure too, so the error text has to be tested before the
    // result.
    if (!error.empty()) return ReplyError(res, 500, "internal", "the database failed");
    if (!deleted) return ReplyError(res, 404, "not_found", "no cloud copy has this recovery code");
    // 204 means success with no body, so no JSON is written.
    res.status = 204;
}

}  // namespace

// The handlers keep a reference to c, which must therefore outlive the server. The pattern [^/]+
// takes exactly one non-empty path segment as the code.
void AddSaveRoutes(httplib::Server& server, ServerContext& c) {
    server.Put("/v1/saves", [&c](const httplib::Request& req, httplib::Response& res) { PutSave(c, req, res); });
    server.Get(R"(/v1/saves/([^/]+))",
               [&c](const httplib::Request& req, httplib::Response& res) { GetSave(c, req, res); });
    server.Delete(R"(/v1/saves/([^/]+))",
                  [&c](const httplib::Request& req, httplib::Response& res) { DeleteCopy(c, req, res); });
}

}  // namespace pi::server
