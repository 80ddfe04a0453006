#pragma once
// Runs the game's binary as a child for the kill tests, and SIGKILLs it at a moment.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace pi::test {

struct RunResult {
    std::string output;
    bool killed = false;  // SIGKILL landed while it ran
    int exitCode = -1;    // when it ended by itself
    double seconds = 0;   // wall time from start to its end
};

/// Runs `args` (the binary first) with its output read as it comes and its errors in `errorsPath`;
/// sends `signal` `killAfterSeconds` after the start when it still runs.
inline RunResult Run(const std::vector<std::string>& args, double killAfterSeconds, const std::string& errorsPath,
                     int signal = SIGKILL) {
    using Clock = std::chrono::steady_clock;
    int out[2];
    if (pipe(out) != 0) std::abort();
    const auto started = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        const int err = open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) dup2(err, STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    RunResult r;
    const auto deadline = started + std::chrono::duration<double>(killAfterSeconds);
    bool open = true;
    char buffer[4096];
    while (open) {
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        pollfd p{out[0], POLLIN, 0};
        // poll counts in milliseconds: the last one is waited out to the microsecond.
        if (left < 1000) {
            usleep(static_cast<useconds_t>(left));
            continue;
        }
        if (poll(&p, 1, static_cast<int>(left / 1000)) <= 0) continue;
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) open = false;
        else r.output.append(buffer, static_cast<std::size_t>(n));
    }
    if (open) kill(pid, signal);  // still running at its moment
    int status = 0;
    waitpid(pid, &status, 0);
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        r.output.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    r.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    r.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    return r;
}

}  // namespace pi::test
