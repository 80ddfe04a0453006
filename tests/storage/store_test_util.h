#pragma once
// Helpers for store tests: a throwaway folder, raw file bytes, and child
// processes (killed mid-write, or run without root's rights).
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace pi::test {

/// A fresh folder under the system temp folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pi-store-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Runs `work` in a forked child and SIGKILLs it as soon as it calls `ready()`.
/// Returns false when the child ended in any other way.
inline bool KillChildWhenReady(const std::function<void(const std::function<void()>& ready)>& work) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const auto ready = [&] {
            const char c = 'r';
            if (write(fds[1], &c, 1) != 1) _exit(4);
            for (;;) pause();  // stays exactly here until the parent's SIGKILL
        };
        work(ready);
        _exit(3);  // never reached ready()
    }
    close(fds[1]);
    char c = 0;
    const bool reached = pid > 0 && read(fds[0], &c, 1) == 1;
    close(fds[0]);
    if (pid <= 0) return false;
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return reached && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

/// The uid/gid that an unprivileged child runs as when the tests run as root.
inline constexpr uid_t NOBODY = 65534;

/// Runs `work` in a forked child after `prepare` (which returns false when it cannot set the
/// child up) and returns the text `work` returns ("" means every check in it passed), or
/// "cannot prepare the child" when `prepare` failed.
inline std::string RunInChild(const std::function<bool()>& prepare, const std::function<std::string()>& work) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (!prepare()) _exit(77);
        const std::string result = work();
        if (!result.empty() && write(fds[1], result.data(), result.size()) < 0) _exit(5);
        _exit(0);
    }
    close(fds[1]);
    std::string result;
    char buf[256];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) result.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return "cannot prepare the child";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) result += " (child ended abnormally)";
    return result;
}

/// Runs `work` in a child without root's rights (as NOBODY when the tests run as root) and
/// returns the text it returns ("" means every check in it passed). `dropped` is false when
/// the rights could not be dropped.
inline std::string RunUnprivileged(const std::function<std::string()>& work, bool& dropped) {
    const std::string result = RunInChild(
        [] { return geteuid() != 0 || (setgroups(0, nullptr) == 0 && setgid(NOBODY) == 0 && setuid(NOBODY) == 0); },
        work);
    dropped = result != "cannot prepare the child";
    return dropped ? result : "cannot drop root rights";
}

/// Runs `work` in a child whose files may not grow beyond `bytes` (as on a full disk).
inline std::string RunWithFilesLimitedTo(std::uintmax_t bytes, const std::function<std::string()>& work) {
    return RunInChild(
        [bytes] {
            signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the child
            const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
            return setrlimit(RLIMIT_FSIZE, &limit) == 0;
        },
        work);
}

/// Hands `path` to the unprivileged user so a child from RunUnprivileged may write there.
inline void GiveToUnprivileged(const std::string& path) {
    if (geteuid() == 0 && chown(path.c_str(), NOBODY, NOBODY) != 0) std::abort();
}

}  // namespace pi::test
