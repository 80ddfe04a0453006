// The online client on the game's thread: what a frame pays when nothing is on its way (the
// HTTP client's Poll and the queue's EndFrame), what Send takes (it must never wait for the
// network), and a whole request to a loopback server and back through Poll.
#include <httplib.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "core/online_scores.h"
#include "core/prefs.h"
#include "core/progress_keys.h"
#include "platform/net/http_client.h"

namespace pi {
namespace {

class Loopback {
public:
    Loopback() {
        server_.Post("/v1/scores", [](const httplib::Request&, httplib::Response& res) {
            res.status = 201;
            res.set_content(R"({"id": "x"})", "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Loopback() {
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/v1/scores"; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

HttpRequest Submit(const std::string& url) {
    HttpRequest r;
    r.method = "POST";
    r.url = url;
    r.contentType = "application/octet-stream";
    r.body.assign(4500, 0x5a);  // a minute of play
    return r;
}

void BM_PollWithNothingOnItsWay(benchmark::State& state) {
    auto client = MakeHttpClient();
    for (auto _ : state) client->Poll();
}
BENCHMARK(BM_PollWithNothingOnItsWay);

void BM_QueueFrameWithNothingQueued(benchmark::State& state) {
    KeyValueStore record;
    record.SetInt(keys::ONLINE_SCORES, 1);
    SetPrefs(&record);
    Engine engine;
    OnlineScores& online = engine.System<OnlineScores>();
    online.Configure("http://127.0.0.1:9", "");
    for (auto _ : state) online.EndFrame();
    SetPrefs(nullptr);
}
BENCHMARK(BM_QueueFrameWithNothingQueued);

// Send only: the game's thread hands the request over and goes on.
void BM_SendReturnsAtOnce(benchmark::State& state) {
    Loopback server;
    auto client = MakeHttpClient();
    const HttpRequest request = Submit(server.url());
    for (auto _ : state) {
        client->Send(request, [](HttpResponse) {});
        state.PauseTiming();
        while (client->pending() > 0) client->Poll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SendReturnsAtOnce)->Unit(benchmark::kMicrosecond);

void BM_LoopbackRoundTrip(benchmark::State& state) {
    Loopback server;
    auto client = MakeHttpClient();
    const HttpRequest request = Submit(server.url());
    for (auto _ : state) {
        bool done = false;
        client->Send(request, [&done](HttpResponse r) { done = r.status == 201; });
        while (!done) client->Poll();
    }
}
BENCHMARK(BM_LoopbackRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pi
