/*
 * Spreads replays over worker threads that each drive a verifier process of their own. Submit
 * queues a job and hands back a future; a worker takes the oldest job, has Play send it to the
 * child and read the answer, and fulfils the promise. One mutex guards the queue and the stopping
 * flag, while a Child belongs to its worker's stack and needs no lock. Children start on a
 * worker's first replay, and again after Play has killed one.
 */
#include "server/verifier_pool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

extern char** environ;

namespace pi::server {
namespace {

// Reads exactly `size` bytes before `deadline`; false on the child's end, an error or the deadline.
bool ReadBy(int fd, void* bytes, std::size_t size, std::chrono::steady_clock::time_point deadline, bool& late) {
    auto* at = static_cast<std::uint8_t*>(bytes);
    while (size > 0) {
        // Worked out afresh each round, so that an answer trickling in cannot extend the deadline.
        // Less than a millisecond left truncates to 0 and counts as late.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        // `late` lets the caller tell a timeout from a child that ended, as both return false.
        if (left <= 0) return late = true, false;
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;  // the deadline is checked again above
        const ssize_t n = read(fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

VerifierPool::VerifierPool(VerifierPoolConfig config) : config_(std::move(config)) {
    // Workers run before the constructor returns. threads_ is the last member declared, so all
    // that Work uses is initialised by then.
    for (int i = 0; i < config_.workers; ++i) threads_.emplace_back([this] { Work(); });
}

VerifierPool::~VerifierPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // A worker finishes the replay it is playing before it leaves. Only after the joins may the
    // queue be read without the lock; the jobs left in it get a verdict, so that their futures do
    // not end in a broken promise.
    for (std::thread& t : threads_) t.join();
    for (Job& job : queue_) job.done.set_value({Verdict::Failed, "the server is stopping"});
}

std::optional<std::future<Verification>> VerifierPool::Submit(std::vector<std::uint8_t> file) {
    std::future<Verification> verdict;
    {
        std::lock_guard lock(mutex_);
        // Replays being played have left the queue and do not count towards its capacity.
        if (stopping_ || queue_.size() >= config_.queueCapacity) return std::nullopt;
        queue_.push_back(Job{std::move(file), {}});
        // Taken under the lock: once it is released, a worker may have moved the job away.
        verdict = queue_.back().done.get_future();
    }
    wake_.notify_one();
    return verdict;
}

void VerifierPool::Work() {
    Child child;
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Stopping wins over waiting jobs; the destructor answers those.
            if (stopping_) break;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs without the lock, so a long replay holds up neither Submit nor the other workers.
        job.done.set_value(Play(child, job.file));
    }
    Stop(child, false);
}

bool VerifierPool::Start(Child& child, std::string& error) {
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0) return error = std::strerror(errno), false;
    if (pipe2(out, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        close(in[0]), close(in[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 lose the close-on-exec flag, so the child keeps its ends as standard
    // input and output.
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // Nothing else of the server's (its listening socket, the database's connections).
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    std::string program = config_.program;
    std::string flag = "--verifier-child";
    char* argv[] = {program.data(), flag.data(), nullptr};
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own copies. With out[1] still open here, reading would never reach the
    // pipe's end after the child died.
    close(in[0]);
    close(out[1]);
    if (failed != 0) {
        error = "cannot start a verifier (" + program + "): " + std::strerror(failed);
        close(in[1]), close(out[0]);
        return false;
    }
    child = {pid, in[1], out[0]};
    ++started_;
    return true;
}

void VerifierPool::Stop(Child& child, bool kill) {
    if (child.pid < 0) return;
    if (kill) ::kill(child.pid, SIGKILL);
    // Must come before waitpid, or an idle child and this thread would wait for each other.
    close(child.toChild);  // a child that still reads ends here
    close(child.fromChild);
    int status = 0;
    while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {}
    // Back to pid -1: the next Play starts a new child, and a second Stop does nothing.
    child = {};
}

Verification VerifierPool::Play(Child& child, const std::vector<std::uint8_t>& file) {
    std::string error;
    if (child.pid < 0 && !Start(child, error)) return {Verdict::Failed, error};
    std::uint8_t head[4];
    const auto size = static_cast<std::uint32_t>(file.size());
    for (int i = 0; i < 4; ++i) head[i] = static_cast<std::uint8_t>(size >> (8 * i));
    // Both reads of the answer share this deadline: if the verdict takes 15000 of 20000 ms, 5000
    // are left for the reason.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(config_.timeoutMs);
    bool late = false;
    std::uint8_t answer[5];
    if (WriteAll(child.toChild, head, sizeof head) && WriteAll(child.toChild, file.data(), file.size()) &&
        ReadBy(child.fromChild, answer, sizeof answer, deadline, late)) {
        const std::uint32_t length =
            static_cast<std::uint32_t>(answer[1]) | static_cast<std::uint32_t>(answer[2]) << 8 |
            static_cast<std::uint32_t>(answer[3]) << 16 | static_cast<std::uint32_t>(answer[4]) << 24;
        Verification v;
        v.verdict = static_cast<Verdict>(answer[0]);
        // Checked before the length is used to allocate; a longer reason or a verdict above 3
        // falls through to the failure below.
        if (length <= 4096 && answer[0] <= 3) {
            v.reason.resize(length);
            if (ReadBy(child.fromChild, v.reason.data(), length, deadline, late)) return v;
        }
    }
    // It crashed, hung or spoke nonsense: this replay fails and the next one gets a new child.
    const pid_t pid = child.pid;
    // Resets child.pid, hence the copy kept for the message.
    Stop(child, true);
    return {Verdict::Failed,
            late ? "the verifier took longer than " + std::to_string(config_.timeoutMs) + " ms on this replay"
                 : "the verifier stopped while playing this replay (process " + std::to_string(pid) + ")"};
}

}  // namespace pi::server
