// The native client: cpp-httplib, on worker threads of the client's own. A few workers share
// the queue, so a request that hangs holds one of them and no other request; and Poll() hands
// back "timed out" at a request's deadline whatever its worker is still waiting on.
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "platform/net/answer_box.h"
#include "platform/net/http_client.h"
#include "platform/net/url_parts.h"

namespace pi {
namespace {

using Clock = std::chrono::steady_clock;

// Enough for the few requests the game has in flight; more wait in the queue.
constexpr int kMaxWorkers = 4;
// Far above any answer of the game's server (a replay is at most 1 MiB): a server that sends
// without end is cut off, not given the game's memory.
constexpr std::size_t kMaxAnswerBytes = 8u << 20;

HttpResponse Fail(std::string why) {
    HttpResponse response;
    response.error = std::move(why);
    return response;
}

HttpResponse Exchange(const HttpRequest& request) {
    const auto parts = SplitUrl(request.url);
    if (!parts) return Fail("not an absolute http(s) URL: " + request.url);
    httplib::Client client(parts->origin);
    if (!client.is_valid()) return Fail("cannot make a connection to " + parts->origin);
    const auto timeout = std::chrono::milliseconds(std::max(request.timeoutMs, 1));
    client.set_connection_timeout(timeout);
    client.set_read_timeout(timeout);
    client.set_write_timeout(timeout);
    client.set_keep_alive(false);

    httplib::Request req;
    req.method = request.method;
    req.path = parts->target;
    for (const auto& [name, value] : request.headers) req.headers.emplace(name, value);
    if (!request.contentType.empty() || !request.body.empty()) {
        req.body.assign(request.body.begin(), request.body.end());
        req.headers.emplace("Content-Type",
                            request.contentType.empty() ? "application/octet-stream" : request.contentType);
    }
    // The whole exchange has its deadline; a body still trickling in past it is given up.
    const Clock::time_point deadline = Clock::now() + timeout;
    req.progress = [deadline](std::uint64_t, std::uint64_t) { return Clock::now() < deadline; };

    HttpResponse response;
    bool tooLarge = false;
    req.content_receiver = [&](const char* data, std::size_t length, std::uint64_t, std::uint64_t) {
        if (response.body.size() + length > kMaxAnswerBytes) {
            tooLarge = true;
            return false;
        }
        response.body.insert(response.body.end(), data, data + length);
        return true;
    };

    httplib::Response res;
    httplib::Error error = httplib::Error::Success;
    const bool sent = client.send(req, res, error);
    if (tooLarge) return Fail(request.method + " " + request.url + ": the answer is larger than 8 MiB");
    if (!sent) {
        const bool late = Clock::now() >= deadline;
        return Fail(request.method + " " + request.url + ": " + (late ? "timed out, " : "") +
                    httplib::to_string(error));
    }
    response.status = res.status;
    response.contentType = res.get_header_value("Content-Type");
    return response;
}

// A worker: takes jobs until the client is gone, and drops its answer when it went meanwhile.
void Work(std::shared_ptr<AnswerBox> box) {
    std::unique_lock lock(box->mutex);
    while (true) {
        ++box->idleWorkers;
        box->wake.wait(lock, [&] { return box->closed || !box->jobs.empty(); });
        --box->idleWorkers;
        if (box->closed) break;
        AnswerBox::Job job = std::move(box->jobs.front());
        box->jobs.pop_front();
        lock.unlock();
        HttpResponse response = Exchange(job.request);
        lock.lock();
        if (box->closed) break;
        box->answers.emplace_back(job.id, std::move(response));
        box->answered.store(true, std::memory_order_release);
    }
    --box->workers;
}

class NativeHttpClient final : public HttpClient {
public:
    NativeHttpClient() : box_(std::make_shared<AnswerBox>()) {}

    ~NativeHttpClient() override {
        // The workers are detached: one inside a request finishes it on its own and drops the answer.
        std::lock_guard lock(box_->mutex);
        box_->closed = true;
        box_->jobs.clear();
        box_->wake.notify_all();
    }

    void Send(HttpRequest request, Done done) override {
        const std::uint64_t id = ++sent_;
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(request.timeoutMs, 1));
        waiting_.emplace(id, Waiting{deadline, std::move(done)});
        nextDeadline_ = std::min(nextDeadline_, deadline);
        std::lock_guard lock(box_->mutex);
        box_->jobs.push_back({id, std::move(request)});
        if (box_->idleWorkers < static_cast<int>(box_->jobs.size()) && box_->workers < kMaxWorkers) {
            try {
                std::thread(Work, box_).detach();
                ++box_->workers;
            } catch (const std::system_error&) {
                // No thread to be had now: the queue waits for a worker, the deadline still holds.
            }
        }
        box_->wake.notify_one();
    }

    void Poll() override {
        const bool answered = box_->answered.load(std::memory_order_acquire);
        if (!answered && nextDeadline_ == Clock::time_point::max()) return;
        std::vector<std::pair<std::uint64_t, HttpResponse>> answers;
        if (answered) {
            std::lock_guard lock(box_->mutex);
            answers.swap(box_->answers);
            box_->answered.store(false, std::memory_order_relaxed);
        }
        const Clock::time_point now = Clock::now();
        if (now >= nextDeadline_) {
            nextDeadline_ = Clock::time_point::max();
            for (const auto& [id, waiting] : waiting_) {
                if (now >= waiting.deadline) answers.emplace_back(id, Fail("timed out, no answer yet"));
                else nextDeadline_ = std::min(nextDeadline_, waiting.deadline);
            }
        }
        // Taken out first, so a `done` that sends another request changes nothing being walked.
        std::vector<std::pair<Done, HttpResponse>> ready;
        for (auto& [id, response] : answers) {
            const auto found = waiting_.find(id);
            if (found == waiting_.end()) continue;  // handed back already, at its deadline
            ready.emplace_back(std::move(found->second.done), std::move(response));
            waiting_.erase(found);
        }
        for (auto& [done, response] : ready) done(std::move(response));
    }

    int pending() const override { return static_cast<int>(waiting_.size()); }
    std::uint64_t sent() const override { return sent_; }

private:
    struct Waiting {
        Clock::time_point deadline;
        Done done;
    };
    std::shared_ptr<AnswerBox> box_;
    std::unordered_map<std::uint64_t, Waiting> waiting_;
    Clock::time_point nextDeadline_ = Clock::time_point::max();
    std::uint64_t sent_ = 0;
};

}  // namespace

std::unique_ptr<HttpClient> MakeHttpClient() { return std::make_unique<NativeHttpClient>(); }

}  // namespace pi
