// The native client against a small server of the test's own on loopback.
#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "platform/net/http_client.h"

namespace pi {
namespace {

using namespace std::chrono_literals;

// A loopback server: /echo answers with what it was sent, /status/N with status N, /hang waits
// until the test lets it go.
class LoopbackServer {
public:
    // Routes are registered and the port is bound before the listening thread starts, so Url() is
    // right as soon as the constructor returns.
    LoopbackServer() {
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Seen-Token", req.get_header_value("X-Token"));
            res.set_content(req.body, req.get_header_value("Content-Type").c_str());
        });
        server_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // The route's pattern lets nothing but digits through, so stoi gets a number:
            // "/status/404" sets 404.
            res.status = std::stoi(req.matches[1]);
            res.set_content("{\"error\": \"because\"}", "application/json");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // 8u << 20 is 8388608, so this body is 8388609 bytes, one more than 8 MiB.
            res.set_content(std::string((8u << 20) + 1, 'x'), "application/octet-stream");
        });
        server_.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the wait, so a test that sees the count rise knows its request has
            // reached this handler.
            ++hanging_;
            while (!released_) std::this_thread::sleep_for(5ms);
            res.set_content("late", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop() before the loop runs would be lost, and the join would wait for ever.
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    // The order matters: a handler still in its /hang loop ends once released_ is set, stop() then
    // ends the listening loop, and the join waits for the thread. Without the release, shutting
    // down would wait on a handler that cannot finish.
    ~LoopbackServer() {
        released_ = true;
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // The count goes up and never down, so it says how many requests have reached /hang, not how
    // many are still held there.
    int hanging() const { return hanging_; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    // Atomic, like the count below, because the test's thread and the server's handler threads
    // both use them.
    std::atomic<bool> released_{false};
    std::atomic<int> hanging_{0};
};

// Polls until `until` holds; false when it did not within a generous bound.
bool PollUntil(HttpClient& client, const std::function<bool()>& until) {
    // The steady clock keeps the bound at 10 s even if the system time is changed meanwhile.
    for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;) {
        // Callbacks run in here, on the test's own thread, so the tests can let them write plain
        // locals without a lock.
        client.Poll();
        if (until()) return true;
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

// The default timeout of 5 s is shorter than the 10 s PollUntil waits, so a request that times out
// can still be reported to its test.
HttpRequest Get(std::string url, int timeoutMs = 5000) {
    HttpRequest request;
    request.url = std::move(url);
    request.timeoutMs = timeoutMs;
    return request;
}

TEST(HttpClient, SendsTheBodyAndHeadersAndHandsTheAnswerBackOnlyInPoll) {
    LoopbackServer server;
    auto client = MakeHttpClient();
    HttpRequest request;
    request.method = "POST";
    request.url = server.Url("/echo");
    request.headers = {{"X-Token", "ABCDE-12345"}};
    request.contentType = "application/octet-stream";
    // Zero bytes, 0xff and a newline: a body handled as a C string would end before its first
    // byte.
    request.body = {0x00, 0xff, 'P', 'I', 0x00, '\n', 0x7f};
    int calls = 0;
    HttpResponse answer;
    client->Send(request, [&](HttpResponse response) {
        ++calls;
        answer = std::move(response);
    });
    EXPECT_EQ(calls, 0);  // never from inside Send
    EXPECT_EQ(client->pending(), 1);
    // Gives the worker time to get the answer over loopback, so a callback run from the worker
    // would show up as a call.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(calls, 0);  // nor from the worker: only Poll runs it
    ASSERT_TRUE(PollUntil(*client, [&] { return calls > 0; }));
    EXPECT_EQ(answer.status, 200);
    EXPECT_TRUE(answer.ok());
    EXPECT_EQ(answer.contentType, "application/octet-stream");
    EXPECT_EQ(answer.body, request.body);
    EXPECT_EQ(client->pending(), 0);
    client->Poll();
    EXPECT_EQ(calls, 1);  // exactly once
    EXPECT_EQ(client->sent(), 1u);
}

TEST(HttpClient, HandsBackErrorStatusesWithTheirBodies) {
    LoopbackServer server;
    auto client = MakeHttpClient();
    for (int status : {400, 404, 409, 422, 429, 503}) {
        SCOPED_TRACE(status);
        HttpResponse answer;
        bool done = false;
        client->Send(Get(server.Url("/status/" + std::to_string(status))), [&](HttpResponse response) {
            answer = std::move(response);
            done = true;
        });
        ASSERT_TRUE(PollUntil(*client, [&] { return done; }));
        EXPECT_EQ(answer.status, status);
        EXPECT_FALSE(answer.ok());
        EXPECT_EQ(std::string(answer.body.begin(), answer.body.end()), "{\"error\": \"because\"}");
        EXPECT_EQ(answer.contentType, "application/json");
    }
}

TEST(HttpClient, SaysWhyWhenNoAnswerCame) {
    // A port nothing listens on: one a server had a moment ago.
    std::string refused;
    {
        // The server is destroyed at the end of this block and its port closed, while the URL text
        // outlives it.
        LoopbackServer gone;
        refused = gone.Url("/echo");
    }
    auto client = MakeHttpClient();
    // The first URL fails at the connection; the others have a foreign scheme, no host, a space in
    // the path, or no scheme. Each failure has to reach the callback through Poll, just as an
    // answer does.
    for (const std::string& url : {refused, std::string("ftp://127.0.0.1/x"), std::string("http://"),
                                   std::string("http://127.0.0.1/a b"), std::string("not a url")}) {
        SCOPED_TRACE(url);
        HttpResponse answer;
        // Minus one marks "not called yet", since 0 is the very status a failed request reports.
        answer.status = -1;
        client->Send(Get(url), [&](HttpResponse response) { answer = std::move(response); });
        ASSERT_TRUE(PollUntil(*client, [&] { return answer.status != -1; }));
        EXPECT_EQ(answer.status, 0);
        EXPECT_FALSE(answer.ok());
        EXPECT_FALSE(answer.error.empty());
    }
    EXPECT_EQ(client->sent(), 5u);  // a request that never left still counts as sent
}

TEST(HttpClient, AnAnswerPastEightMebibytesIsCutOff) {
    LoopbackServer server;
    auto client = MakeHttpClient();
    HttpResponse answer;
    answer.status = -1;
    client->Send(Get(server.Url("/big")), [&](HttpResponse response) { answer = std::move(response); });
    ASSERT_TRUE(PollUntil(*client, [&] { return answer.status != -1; }));
    // The server did answer, but an oversized answer counts as none: status 0, an error text and
    // no partial body.
    EXPECT_EQ(answer.status, 0);
    EXPECT_NE(answer.error.find("larger than 8 MiB"), std::string::npos) << answer.error;
    EXPECT_TRUE(answer.body.empty());
}

TEST(HttpClient, AHangingRequestTimesOutAndHoldsUpNoOther) {
    LoopbackServer server;
    auto client = MakeHttpClient();
    std::vector<std::string> order;
    HttpResponse hung;
    client->Send(Get(server.Url("/hang"), 400), [&](HttpResponse response) {
        order.push_back("hang");
        hung = std::move(response);
    });
    // Waits until the server holds this request, so that it is under way before the others are
    // queued.
    ASSERT_TRUE(PollUntil(*client, [&] { return server.hanging() == 1; }));
    // More requests than the client has workers, behind the hanging one: all answered before its deadline.
    for (int i = 0; i < 6; ++i) {
        HttpRequest echo;
        echo.method = "POST";
        echo.url = server.Url("/echo");
        echo.body = {static_cast<std::uint8_t>(i)};
        client->Send(echo, [&order](HttpResponse response) {
            order.push_back(response.ok() ? "echo" : "echo failed: " + response.error);
        });
    }
    ASSERT_TRUE(PollUntil(*client, [&] { return order.size() == 7; }));
    // "hang" in last place shows that the six echoes were handed back before it; a failed echo
    // would put its error text in the list and break the match.
    EXPECT_EQ(order, (std::vector<std::string>{"echo", "echo", "echo", "echo", "echo", "echo", "hang"}));
    EXPECT_EQ(hung.status, 0);
    EXPECT_NE(hung.error.find("timed out"), std::string::npos) << hung.error;
}

TEST(HttpClient, ADestroyedClientRunsNoDoneAndWaitsForNoNetwork) {
    LoopbackServer server;
    bool ran = false;
    {
        auto client = MakeHttpClient();
        // With a timeout of 60 s, a destructor that waited for the request would stall here,
        // because the server lets /hang go only after the client is gone.
        client->Send(Get(server.Url("/hang"), 60000), [&](HttpResponse) { ran = true; });
        ASSERT_TRUE(PollUntil(*client, [&] { return server.hanging() == 1; }));
        EXPECT_EQ(client->pending(), 1);
    }  // returns while the server still holds the request
    EXPECT_FALSE(ran);
    EXPECT_EQ(server.hanging(), 1);
}

TEST(HttpClient, ADoneMaySendTheNextRequest) {
    LoopbackServer server;
    auto client = MakeHttpClient();
    int answered = 0;
    // A std::function, because the lambda has to name itself to pass itself on. The first and
    // second answers each send another request from inside Poll and the third does not, so
    // answered goes 1, 2, 3 and three requests are sent.
    std::function<void(HttpResponse)> next = [&](HttpResponse response) {
        EXPECT_TRUE(response.ok()) << response.error;
        if (++answered < 3) client->Send(Get(server.Url("/status/204")), next);
    };
    client->Send(Get(server.Url("/status/204")), next);
    ASSERT_TRUE(PollUntil(*client, [&] { return answered == 3; }));
    EXPECT_EQ(client->sent(), 3u);
    EXPECT_EQ(client->pending(), 0);
}

}  // namespace
}  // namespace pi
