#pragma once
// The HTTP side: routes, JSON answers and errors, CORS, request logging. Handlers run on the
// HTTP library's request threads; a replay's verification is queued to the verifier pool.
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <string>

#include "server/database.h"
#include "server/rate_limiter.h"
#include "server/verifier_pool.h"

namespace pi::server {

/// What the routes share.
struct ServerContext {
    Database& db;
    VerifierPool& verifiers;
    RateLimiter& submissions;  // POST /v1/scores
    RateLimiter& codes;        // requests that name a recovery code
    std::size_t maxReplayBytes;
};

/// A JSON answer (UTF-8; text that is not valid UTF-8 is shown with replacement characters).
void ReplyJson(httplib::Response& res, int status, const nlohmann::json& body);
/// `{"error": code, "reason": reason}` (and any more fields of `extra`).
void ReplyError(httplib::Response& res, int status, const char* code, const std::string& reason,
                nlohmann::json extra = nlohmann::json::object());
/// Takes a token of `limiter` for the request's address; answers 429 and false when none is left.
bool WithinRate(RateLimiter& limiter, const httplib::Request& req, httplib::Response& res);

void AddScoreRoutes(httplib::Server& server, ServerContext& context);
void AddSaveRoutes(httplib::Server& server, ServerContext& context);
/// CORS for the browser page, the JSON error for what no route answers, the request log.
void AddCommonHandling(httplib::Server& server, std::size_t maxBody);

}  // namespace pi::server
