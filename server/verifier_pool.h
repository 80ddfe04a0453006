#pragma once
// The worker threads that verify replays, each with a verifier child of its own
// (server/verifier_child.h), and the bounded queue that feeds them. The request threads only
// queue a replay and wait for its verdict.
#include <sys/types.h>

#include <condition_variable>
#include <cstdint>
#include <atomic>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "server/verifier_child.h"

namespace pi::server {

struct VerifierPoolConfig {
    std::string program;  // the server's own executable, started as `program --verifier-child`
    int workers = 2;
    std::size_t queueCapacity = 64;  // replays waiting for a worker; more are refused
    int timeoutMs = 20000;           // for one replay (an hour of game time takes a few seconds)
};

class VerifierPool {
public:
    explicit VerifierPool(VerifierPoolConfig config);
    ~VerifierPool();
    VerifierPool(const VerifierPool&) = delete;
    VerifierPool& operator=(const VerifierPool&) = delete;

    /// Queues the replay; nullopt when the queue is full.
    std::optional<std::future<Verification>> Submit(std::vector<std::uint8_t> file);
    /// Verifier children started so far (one per worker, more after crashes and hangs).
    int childrenStarted() const { return started_.load(); }

private:
    struct Job {
        std::vector<std::uint8_t> file;
        std::promise<Verification> done;
    };
    struct Child {
        pid_t pid = -1;
        int toChild = -1, fromChild = -1;
    };
    void Work();
    bool Start(Child& child, std::string& error);
    void Stop(Child& child, bool kill);
    Verification Play(Child& child, const std::vector<std::uint8_t>& file);

    VerifierPoolConfig config_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    bool stopping_ = false;
    std::atomic<int> started_{0};
    std::vector<std::thread> threads_;
};

}  // namespace pi::server
