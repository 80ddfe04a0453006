/*
 * Translates between the game's structs and the score server's HTTP messages, holding no state and
 * sending nothing itself. The request builders fill an HttpRequest for the caller to send. The
 * readers take the answer, parse its JSON through ParseObject and pull typed fields out with Take,
 * giving an empty optional when a required field is missing or of the wrong type. VerdictOf looks
 * at the status alone, so a send can be judged even when its body cannot be read.
 */
#include "core/online_api.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/engine/log.h"

namespace pi::online {
namespace {

using nlohmann::json;

std::string Trimmed(std::string server) {
    while (!server.empty() && server.back() == '/') server.pop_back();
    return server;
}

// Empty for broken text and for valid JSON that is no object, such as "[1]", so callers can look
// up keys without a further check.
std::optional<json> ParseObject(const HttpResponse& response) {
    json j = json::parse(response.body.begin(), response.body.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

// Writes `out` only when the key exists with the right type. Callers use that for optional fields:
// they ignore the result and the default stays.
template <class T>
bool Take(const json& j, const char* key, T& out) {
    const auto it = j.find(key);
    if (it == j.end()) return false;
    if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) return false;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) return false;
    } else {
        // No conversion is made: 3.0 and "3" both fail where an integer is expected.
        if (!it->is_number_integer()) return false;
    }
    out = it->get<T>();
    return true;
}

}  // namespace

HttpRequest SubmitRequest(const std::string& server, std::vector<std::uint8_t> replay) {
    HttpRequest r;
    r.method = "POST";
    r.url = Trimmed(server) + "/v1/scores";
    r.contentType = "application/octet-stream";
    r.body = std::move(replay);
    r.timeoutMs = 20000;  // the server plays the game again before it answers
    return r;
}

HttpRequest TopRequest(const std::string& server, int stage, int limit) {
    HttpRequest r;
    r.url = Trimmed(server) + "/v1/scores?stage=" + std::to_string(stage) + "&limit=" + std::to_string(limit);
    return r;
}

HttpRequest ReplayRequest(const std::string& server, const std::string& id) {
    HttpRequest r;
    // The id goes into the path as given; one that passes IsReplayId is plain hex and needs no
    // escaping.
    r.url = Trimmed(server) + "/v1/replays/" + id;
    return r;
}

bool IsReplayId(const std::string& id) {
    return id.size() == 64 &&
           std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::optional<Submitted> ReadSubmitted(const HttpResponse& response) {
    if (!response.ok()) return std::nullopt;
    const auto j = ParseObject(response);
    Submitted s;
    // `!j` has to come first, because the Takes after it dereference the optional. They stop at
    // the first field that fails.
    if (!j || !Take(*j, "id", s.id) || !IsReplayId(s.id) || !Take(*j, "stage", s.stage) ||
        !Take(*j, "score", s.score) || !Take(*j, "place", s.place))
        return std::nullopt;
    Take(*j, "duplicate", s.duplicate);
    return s;
}

std::optional<Top> ReadTop(const HttpResponse& response) {
    if (!response.ok()) return std::nullopt;
    const auto j = ParseObject(response);
    Top top;
    if (!j || !Take(*j, "stage", top.stage)) return std::nullopt;
    const auto scores = j->find("scores");
    if (scores == j->end() || !scores->is_array()) return std::nullopt;
    // One bad row drops the whole table, while an empty array is a valid table without rows. Rows
    // keep the order the server sent; nothing sorts them here.
    for (const json& row : *scores) {
        TopRow r;
        if (!row.is_object() || !Take(row, "place", r.place) || !Take(row, "nickname", r.nickname) ||
            !Take(row, "score", r.score) || !Take(row, "replay", r.replay))
            return std::nullopt;
        Take(row, "when", r.when);
        top.rows.push_back(std::move(r));
    }
    return top;
}

Refusal ReadRefusal(const HttpResponse& response) {
    Refusal r;
    r.status = response.status;
    if (const auto j = ParseObject(response)) {
        Take(*j, "error", r.code);
        Take(*j, "reason", r.reason);
    }
    return r;
}

std::string DescribeFailure(const HttpResponse& response) {
    if (response.status == 0) return "no answer: " + response.error;
    const Refusal r = ReadRefusal(response);
    // Status 400 with code "old" and reason "too late" gives "the server answered 400 old: too
    // late"; empty parts are left out.
    std::string line = "the server answered " + std::to_string(r.status);
    if (!r.code.empty()) line += " " + Log::Excerpt(r.code, 40);
    if (!r.reason.empty()) line += ": " + Log::Excerpt(r.reason, 300);
    return line;
}

SendVerdict VerdictOf(const HttpResponse& response) {
    if (response.ok()) return SendVerdict::Sent;
    // 429 must be tested before the 4xx line below, which would make it Final, and OnlineScores
    // deletes a queued replay on Final.
    if (response.status == 0 || response.status == 429 || response.status >= 500) return SendVerdict::Retry;
    if (response.status >= 400) return SendVerdict::Final;
    return SendVerdict::Retry;  // 1xx/3xx: nothing the game can read now; a later try may do
}

}  // namespace pi::online
