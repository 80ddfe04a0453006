#pragma once
// What the client's own threads hand to the game's thread: requests waiting for a worker and
// answers waiting for Poll(). Shared by both sides, so a client destroyed while a worker is
// still inside a request leaves the worker a box to drop its answer into.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/net/http_client.h"

namespace pi {

struct AnswerBox {
    struct Job {
        std::uint64_t id = 0;
        HttpRequest request;
    };
    std::mutex mutex;
    std::condition_variable wake;  // a job queued, or the client gone
    std::deque<Job> jobs;
    std::vector<std::pair<std::uint64_t, HttpResponse>> answers;
    int idleWorkers = 0;
    int workers = 0;
    bool closed = false;                // the client is gone: workers stop, answers are dropped
    std::atomic<bool> answered{false};  // answers is not empty: Poll's lock-free look
};

}  // namespace pi
