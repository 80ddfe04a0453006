#pragma once
// An HttpClient that answers from the test: requests wait in `sent` until the test answers one,
// and its `done` runs from the next Poll(), as the real clients do.
#include <deque>
#include <functional>
#include <string>

#include "platform/net/http_client.h"

namespace pi::test {

class FakeHttpClient : public HttpClient {
public:
    struct Sent {
        HttpRequest request;
        Done done;
    };
    void Send(HttpRequest request, Done done) override {
        ++count_;
        if (responder) {
            answered_.emplace_back(std::move(done), responder(request));
            return;
        }
        waiting.push_back({std::move(request), std::move(done)});
    }
    void Poll() override {
        auto ready = std::move(answered_);
        answered_.clear();
        for (auto& [done, response] : ready) done(std::move(response));
    }
    int pending() const override { return static_cast<int>(waiting.size() + answered_.size()); }
    std::uint64_t sent() const override { return count_; }

    /// Answers the oldest waiting request with `status` and `body`; it is handed back at the next Poll().
    HttpRequest Answer(int status, const std::string& body = {}) {
        Sent s = std::move(waiting.front());
        waiting.pop_front();
        HttpResponse r;
        r.status = status;
        if (status == 0) r.error = "connection refused";
        r.body.assign(body.begin(), body.end());
        answered_.emplace_back(std::move(s.done), std::move(r));
        return s.request;
    }

    std::deque<Sent> waiting;
    /// When set, answers every request as it is sent (handed back at the next Poll()).
    std::function<HttpResponse(const HttpRequest&)> responder;

private:
    std::deque<std::pair<Done, HttpResponse>> answered_;
    std::uint64_t count_ = 0;
};

inline std::string BodyOf(const HttpRequest& r) { return std::string(r.body.begin(), r.body.end()); }

inline std::string HeaderOf(const HttpRequest& r, const std::string& name) {
    for (const auto& [k, v] : r.headers)
        if (k == name) return v;
    return {};
}

}  // namespace pi::test
