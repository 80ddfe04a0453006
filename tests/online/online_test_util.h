#pragma once
// Helpers of the online tests: a scratch folder, the real binary run to its end, a replay
// of a real game, and a loopback server that counts what reaches it.
#include <httplib.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pi::test {

class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pi-online-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

struct Ran {
    int exit = -1;
    std::string out;  // stdout and stderr
};

/// Runs `command` through the shell to its end.
inline Ran RunCommand(const std::string& command) {
    Ran ran;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return ran;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) ran.out.append(buffer, n);
    const int status = pclose(pipe);
    ran.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

inline std::string Quoted(const std::string& s) { return "'" + s + "'"; }

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Plays one whole game with the autoplayer on a record in `dir` and returns its replay's bytes
/// (empty when the game kept none).
inline std::vector<std::uint8_t> PlayOneGame(const ScratchDir& dir, int seed, const std::string& extra = "") {
    const std::string store = dir / ("game" + std::to_string(seed) + "/record.db");
    RunCommand(std::string(PI_BINARY) + " --headless --mute --scene GameScene --bot --seconds 240 --seed " +
               std::to_string(seed) + " --store " + Quoted(store) + " " + extra);
    return ReadBytes(dir / ("game" + std::to_string(seed) + "/replays/best.pireplay"));
}

/// A server on loopback that answers every request with `answer` and counts what it was sent.
class CountingServer {
public:
    explicit CountingServer(std::function<void(const httplib::Request&, httplib::Response&)> answer)
        : answer_(std::move(answer)) {
        auto handle = [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(mutex_);
                paths_.push_back(req.method + " " + req.path);
            }
            answer_(req, res);
        };
        server_.Get(".*", handle);
        server_.Post(".*", handle);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~CountingServer() {
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<std::string> paths() {
        std::lock_guard lock(mutex_);
        return paths_;
    }

private:
    std::function<void(const httplib::Request&, httplib::Response&)> answer_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::vector<std::string> paths_;
};

}  // namespace pi::test
