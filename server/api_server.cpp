/*
 * Builds the JSON answers that route handlers share and installs the server-wide behaviour: body
 * limit, CORS headers, error answers and request logging. ReplyError and WithinRate both end in
 * ReplyJson, so handlers' refusals and the library's own failures have one shape.
 */
#include "server/api_server.h"

#include "server/request_log.h"

namespace pi::server {

// The replace handler matters: by default dump throws on a string that is not valid UTF-8.
void ReplyJson(httplib::Response& res, int status, const nlohmann::json& body) {
    res.status = status;
    res.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

// extra is a private copy, and its own "error" or "reason" fields are overwritten. It must be a
// JSON object, since indexing other kinds, such as an array, by name throws.
void ReplyError(httplib::Response& res, int status, const char* code, const std::string& reason, nlohmann::json extra) {
    extra["error"] = code;
    extra["reason"] = reason;
    ReplyJson(res, status, extra);
}

// On false the 429 answer is already written, so the caller must return without replying. Clients
// that share an address share its allowance.
bool WithinRate(RateLimiter& limiter, const httplib::Request& req, httplib::Response& res) {
    int retry = 0;
    if (limiter.Take(req.remote_addr, retry)) return true;
    res.set_header("Retry-After", std::to_string(retry));
    ReplyError(res, 429, "rate_limited",
               "too many requests from this address; try again in " + std::to_string(retry) + " s");
    return false;
}

void AddCommonHandling(httplib::Server& server, std::size_t maxBody) {
    server.set_payload_max_length(maxBody);
    // The page calls from its own origin: every answer may be read there, preflights pass.
    server.set_default_headers(
        {{"Access-Control-Allow-Origin", "*"}, {"Access-Control-Expose-Headers", "Retry-After"}});
    server.Options(R"(/.*)", [](const httplib::Request&, httplib::Response& res) {
        res.status = 204;
        res.set_header("Access-Control-Allow-Methods", "GET, POST, PUT, DELETE, OPTIONS");
        res.set_header("Access-Control-Allow-Headers", "Content-Type, X-Recovery-Code");
        // In seconds: a browser may reuse the preflight's answer for up to a day.
        res.set_header("Access-Control-Max-Age", "86400");
    });
    // What the library answers itself (no such route, a body over the limit, a request it
    // cannot read) gets the API's error shape too.
    server.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        // A body means that a handler has already explained its failure; without this test,
        // WithinRate's "rate_limited" would be replaced by the general "error".
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        switch (res.status) {
            case 404: ReplyError(res, 404, "not_found", "no such resource"); break;
            case 413: ReplyError(res, 413, "too_large", "the request's body is over the server's limit"); break;
            case 400: ReplyError(res, 400, "bad_request", "the request could not be read"); break;
            default: ReplyError(res, res.status, "error", "the request failed"); break;
        }
        return httplib::Server::HandlerResponse::Handled;
    }));
    // The exception's text is not passed on; the client gets a fixed message.
    server.set_exception_handler([](const httplib::Request&, httplib::Response& res, const std::exception_ptr&) {
        ReplyError(res, 500, "internal", "the server failed on this request");
    });
    LogRequests(server);
}

}  // namespace pi::server
