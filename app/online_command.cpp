/*
 * Runs one request against the score server and turns the answer into text and an exit code.
 * RunOnlineCommand picks Submit or Top, each builds its request, and Exchange blocks until the
 * response is there. The argument words are indexed without a check here, because ParseOptions has
 * already verified their number.
 */
#include "app/online_command.h"

#include <chrono>
#include <optional>
#include <ostream>
#include <thread>

#include "app/replay_files.h"
#include "core/online_api.h"
#include "platform/engine/log.h"
#include "platform/net/http_client.h"

namespace pi {
namespace {

// The command waits for its one answer; the client hands it back in Poll.
HttpResponse Exchange(HttpRequest request) {
    const auto client = MakeHttpClient();
    std::optional<HttpResponse> answer;
    // The callback writes into a local of this function, so the function must not return before
    // the callback has run; the loop below sees to that.
    client->Send(std::move(request), [&answer](HttpResponse response) { answer = std::move(response); });
    while (!answer) {
        client->Poll();
        // The second check avoids a last sleep when Poll has just delivered the answer; the sleep
        // keeps the wait from using a whole CPU core.
        if (!answer) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return *answer;
}

int Failed(const HttpResponse& response, std::ostream& err) {
    err << "poopisland: " << online::DescribeFailure(response) << "\n";
    // Status 0 stands for no answer at all and gives 3, so a script can tell an unreachable server
    // from one that refused.
    return response.status == 0 ? 3 : 1;
}

int Submit(const Options& o, std::ostream& out, std::ostream& err) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    // The file is read before anything is sent, so a bad path gives 2 without touching the
    // network.
    if (!ReadReplayBytes(o.onlineArgs[1], bytes, error)) {
        err << "poopisland: " << error << "\n";
        return 2;
    }
    const HttpResponse response = Exchange(online::SubmitRequest(o.server, std::move(bytes)));
    if (!response.ok()) return Failed(response, err);
    const auto s = online::ReadSubmitted(response);
    if (!s) {
        err << "poopisland: the server took the replay, but its answer is not one this game reads\n";
        return 1;
    }
    // A replay the server already has counts as success too, so sending the same file twice
    // returns 0 both times.
    out << (s->duplicate ? "already in the table: " : "accepted: ") << "stage " << s->stage << " score " << s->score
        << " place " << s->place << " replay " << s->id << "\n";
    return 0;
}

int Top(const Options& o, std::ostream& out, std::ostream& err) {
    // Zero means --limit was not given, since the parser accepts only 1 to 100.
    const int limit = o.limit ? o.limit : online::kDefaultTopLimit;
    const HttpResponse response = Exchange(online::TopRequest(o.server, o.stage, limit));
    if (!response.ok()) return Failed(response, err);
    const auto top = online::ReadTop(response);
    if (!top) {
        err << "poopisland: the server's list is not one this game reads\n";
        return 1;
    }
    if (top->rows.empty()) out << "no scores yet on stage " << o.stage << "\n";
    // One row a line, tab-separated; a nickname is text from anyone: its control bytes are escaped.
    for (const online::TopRow& r : top->rows)
        out << r.place << "\t" << Log::Excerpt(r.nickname, 200) << "\t" << r.score << "\t" << Log::Excerpt(r.when, 40)
            << "\t" << r.replay << "\n";
    return 0;
}

}  // namespace

int RunOnlineCommand(const Options& o, std::ostream& out, std::ostream& err) {
#ifdef __EMSCRIPTEN__
    // fetch() answers between the page's frames, never inside a waiting loop: the game's own queue serves there.
    (void)out;
    err << "poopisland: the online commands run in the native build only\n";
    return 2;
#endif
    // The parser lets four words through and main sends backup and restore elsewhere, so what is
    // not submit here is top.
    return o.onlineArgs[0] == "submit" ? Submit(o, out, err) : Top(o, out, err);
}

}  // namespace pi
