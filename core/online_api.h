#pragma once
// The world score table's requests and answers, as the server speaks them: a replay sent
// as a score, a stage's best scores, a replay fetched to be watched. Shared by the game's
// queue, its rank screen and the `online` command.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/http_client.h"

namespace pi::online {

inline constexpr int kStages = 9;
inline constexpr int kMaxTopLimit = 100;
inline constexpr int kDefaultTopLimit = 20;

/// "POST /v1/scores" with the replay file's bytes.
HttpRequest SubmitRequest(const std::string& server, std::vector<std::uint8_t> replay);
/// "GET /v1/scores?stage=N&limit=M".
HttpRequest TopRequest(const std::string& server, int stage, int limit);
/// "GET /v1/replays/ID".
HttpRequest ReplayRequest(const std::string& server, const std::string& id);

/// A replay id as the server gives them: 64 lowercase hex digits.
bool IsReplayId(const std::string& id);

struct Submitted {
    std::string id;
    int stage = 0;
    long long score = 0;
    int place = 0;
    bool duplicate = false;  // the same game was in the table already: it counts as sent
};

struct TopRow {
    int place = 0;
    std::string nickname;  // shown as text, never read as anything else
    long long score = 0;
    std::string when;    // ISO-8601, UTC
    std::string replay;  // the replay's id
};

struct Top {
    int stage = 0;
    std::vector<TopRow> rows;  // best first
};

/// What an answer that is not a success said: its "error" code and "reason" (both may be
/// empty when the body was not the server's JSON).
struct Refusal {
    int status = 0;
    std::string code;
    std::string reason;
};

/// The answer to SubmitRequest, when it is a success with the expected fields.
std::optional<Submitted> ReadSubmitted(const HttpResponse& response);
/// The answer to TopRequest, when it is a success with the expected fields (rows missing a field are an error).
std::optional<Top> ReadTop(const HttpResponse& response);
/// The error code and reason of a refused request.
Refusal ReadRefusal(const HttpResponse& response);
/// One line for a person: the status, code and reason of a refusal, or why no answer came (the
/// server's words with their control bytes escaped, as the log shows text from outside).
std::string DescribeFailure(const HttpResponse& response);

/// How a send's answer is taken: sent (stored, or stored already), try again later, or never.
enum class SendVerdict { Sent, Retry, Final };
/// 2xx: Sent; no answer, 429, 5xx: Retry; any other 4xx (the server read it and will never take it): Final.
SendVerdict VerdictOf(const HttpResponse& response);

}  // namespace pi::online
