#pragma once
// The online tests' scratch server: a PostgreSQL cluster and poopisland-server made by
// scripts/online-sandbox in a folder of the test's own (mkdtemp), stopped and removed when
// the test ends, also when it fails. More servers on the same database can be started
// beside it (other limits, killing one). Requests go over loopback with cpp-httplib.
#include <httplib.h>
#include <signal.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "server/database.h"

extern char** environ;

namespace pi::test {

inline std::string ShellQuoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// A folder of the test's own under $TMPDIR (or /tmp), removed with everything in it.
class ScratchDir {
public:
    ScratchDir() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/pi-server-test-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// An HTTP answer, its body read as JSON where it is JSON.
struct Answer {
    int status = 0;  // 0: no answer
    std::string body;
    httplib::Headers headers;
    nlohmann::json json;
    std::string header(const char* name) const {
        const auto it = headers.find(name);
        return it == headers.end() ? "" : it->second;
    }
};

inline Answer ToAnswer(const httplib::Result& r) {
    Answer a;
    if (!r) {
        a.body = "no answer: " + httplib::to_string(r.error());
        return a;
    }
    a.status = r->status;
    a.body = r->body;
    a.headers = r->headers;
    a.json = nlohmann::json::parse(r->body, nullptr, false);
    return a;
}

/// A client of one server (a connection of its own per call: safe from any thread).
class Api {
public:
    Api() = default;
    Api(std::string host, int port) : host_(std::move(host)), port_(port) {}
    Answer Get(const std::string& path, httplib::Headers headers = {}) const {
        return ToAnswer(Client().Get(path.c_str(), headers));
    }
    Answer Post(const std::string& path, const std::string& body, httplib::Headers headers = {}) const {
        return ToAnswer(Client().Post(path.c_str(), headers, body, "application/octet-stream"));
    }
    Answer Post(const std::string& path, const std::vector<std::uint8_t>& body, httplib::Headers headers = {}) const {
        return Post(path, std::string(body.begin(), body.end()), std::move(headers));
    }
    Answer Put(const std::string& path, const std::string& body, httplib::Headers headers = {}) const {
        return ToAnswer(Client().Put(path.c_str(), headers, body, "application/json"));
    }
    Answer Delete(const std::string& path, httplib::Headers headers = {}) const {
        return ToAnswer(Client().Delete(path.c_str(), headers));
    }
    Answer Options(const std::string& path) const { return ToAnswer(Client().Options(path.c_str())); }
    std::string url() const { return "http://" + host_ + ":" + std::to_string(port_); }

private:
    httplib::Client Client() const {
        httplib::Client c(host_, port_);
        c.set_connection_timeout(5);
        c.set_read_timeout(60);
        c.set_write_timeout(10);
        return c;
    }
    std::string host_;
    int port_ = 0;
};

inline Api ApiOf(const std::string& url) {
    const auto colon = url.rfind(':');
    return Api(url.substr(7, colon - 7), std::stoi(url.substr(colon + 1)));
}

/// scripts/online-sandbox in a scratch folder: `start` when made, `stop` when destroyed.
class Sandbox {
public:
    explicit Sandbox(const std::vector<std::string>& serverArgs = {}) {
        std::string command = "POOPISLAND_SERVER=" + ShellQuoted(PI_SERVER_BIN) + " " + ShellQuoted(Script()) +
                              " start " + ShellQuoted(dir().string()) + " --";
        // Every request of a test comes from 127.0.0.1: no limit unless the test sets one.
        command += " --submit-rate 1000000";
        for (const std::string& a : serverArgs) command.append(" ").append(ShellQuoted(a));
        command.append(" 2>").append(ShellQuoted((scratch_.path() / "start.err").string()));
        FILE* out = popen(command.c_str(), "r");
        if (!out) throw std::runtime_error("cannot run online-sandbox");
        // From here the destructor does not run if this throws: the sandbox is stopped here.
        struct StopOnThrow {
            Sandbox* s;
            ~StopOnThrow() {
                if (s) s->Stop();
            }
        } guard{this};
        char line[512] = {};
        const bool got = std::fgets(line, sizeof line, out) != nullptr;
        const int status = pclose(out);
        url_ = got ? std::string(line) : "";
        while (!url_.empty() && (url_.back() == '\n' || url_.back() == '\r')) url_.pop_back();
        if (status != 0 || url_.rfind("http://", 0) != 0)
            throw std::runtime_error("online-sandbox start failed: " + ReadWhole(scratch_.path() / "start.err"));
        api_ = ApiOf(url_);
        databaseUri_ = ReadWhole(dir() / "database.uri");
        while (!databaseUri_.empty() && databaseUri_.back() == '\n') databaseUri_.pop_back();
        guard.s = nullptr;
    }
    ~Sandbox() { Stop(); }
    void Stop() {
        const std::string command = ShellQuoted(Script()) + " stop " + ShellQuoted(dir().string());
        if (std::system(command.c_str()) != 0) std::fprintf(stderr, "online-sandbox stop failed\n");
    }
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    const Api& api() const { return api_; }
    const std::string& databaseUri() const { return databaseUri_; }
    std::filesystem::path dir() const { return scratch_.path() / "sandbox"; }
    std::filesystem::path scratch() const { return scratch_.path(); }
    std::string serverLog() const { return ReadWhole(dir() / "server.log"); }
    /// A connection of the test's own to the server's database.
    std::unique_ptr<server::Database> Database() const {
        std::string error;
        auto db = server::Database::Open(databaseUri_, 1, error);
        if (!db) throw std::runtime_error("cannot reach the sandbox's database: " + error);
        return db;
    }
    /// One number from the database (a count).
    std::int64_t Count(const char* sql) const {
        auto db = Database();
        auto conn = db->Borrow();
        const server::SqlResult r = conn->Exec(sql);
        if (!r.ok() || r.rows() != 1) throw std::runtime_error(std::string("query failed: ") + sql + ": " + r.error());
        return r.integer(0, 0);
    }

private:
    static std::string Script() { return PI_SANDBOX_SCRIPT; }
    ScratchDir scratch_;  // first made, last removed
    std::string url_, databaseUri_;
    Api api_;
};

/// One more poopisland-server on a sandbox's database, with options of its own.
class ServerProcess {
public:
    ServerProcess(const Sandbox& sandbox, const std::vector<std::string>& args, const std::string& logName) {
        log_ = sandbox.scratch() / logName;
        std::vector<std::string> argv = {PI_SERVER_BIN, "--listen", "127.0.0.1:0", "--database", sandbox.databaseUri()};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> raw;
        for (std::string& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        const int failed = posix_spawn(&pid_, PI_SERVER_BIN, &actions, nullptr, raw.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0) throw std::runtime_error("cannot start poopisland-server");
        for (int i = 0; i < 300; ++i) {
            const std::string text = ReadWhole(log_);
            const auto at = text.find("listening on http://");
            if (at != std::string::npos) {
                const std::string url = text.substr(at + 13, text.find(' ', at + 13) - at - 13);
                api_ = ApiOf(url);
                return;
            }
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                throw std::runtime_error("poopisland-server stopped at its start: " + text);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        throw std::runtime_error("poopisland-server did not start: " + ReadWhole(log_));
    }
    ~ServerProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    const Api& api() const { return api_; }
    /// Kills it at once (SIGKILL), as a crash or a power cut would.
    void Kill() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    std::string log() const { return ReadWhole(log_); }

private:
    std::filesystem::path log_;
    pid_t pid_ = -1;
    Api api_;
};

}  // namespace pi::test
