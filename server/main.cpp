// poopisland-server: the world high-score table (every score a replay played again before it
// counts) and the cloud copies of records. `--verifier-child` is how it starts its own
// verifiers (server/verifier_child.h).
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <iostream>
#include <thread>

#include "content/content.h"
#include "content/game_identity.h"
#include "platform/engine/log.h"
#include "server/api_server.h"
#include "server/migrations.h"
#include "server/server_options.h"

namespace {

constexpr int kRequestThreads = 128;  // a request waiting on its verification holds one
// The HTTP library listens with a backlog of 5: under a burst of new connections the kernel
// then drops some, and clients see their connections die. The socket is given a real one.
constexpr int kListenBacklog = 1024;
constexpr std::size_t kSaveBodyBytes = 64 * 1024;  // a cloud copy's limit

int RunVerifier() {
    // A verifier lives no longer than the server that started it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1) return 0;
    pi::content::UseGameIdentity();
    pi::content::RegisterContent();
    // The answers get a descriptor of their own; whatever the game prints goes to the log.
    const int answers = dup(1);
    if (answers < 0 || dup2(2, 1) < 0) return 3;
    pi::Log::SetEcho(false);
    return pi::server::RunVerifierChild(0, answers);
}

std::string OwnProgram() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

int Serve(const pi::server::ServerOptions& o) {
    using namespace pi::server;
    // SIGTERM and SIGINT end the server through its own thread; every other thread blocks them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);  // a client or verifier gone away is an error return, not a death

    std::string error;
    const int connections = o.connections > 0 ? o.connections : 16;
    auto db = Database::Open(o.database, connections, error);
    if (!db) {
        std::cerr << "poopisland-server: cannot reach the database: " << error;
        return 1;
    }
    {
        auto conn = db->Borrow();
        if (!ApplyMigrations(*conn, Migrations(), error)) {
            std::cerr << "poopisland-server: the schema could not be brought up to date: " << error << "\n";
            return 1;
        }
    }
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    VerifierPoolConfig pool;
    pool.program = OwnProgram();
    pool.workers = o.workers > 0 ? o.workers : cores;
    pool.queueCapacity = o.queue > 0 ? o.queue : static_cast<std::size_t>(pool.workers) * 8;
    VerifierPool verifiers(pool);
    RateLimiter submissions(o.submitRate), codes(o.submitRate);
    ServerContext context{*db, verifiers, submissions, codes, o.maxBody};

    httplib::Server server;
    server.new_task_queue = [] { return new httplib::ThreadPool(kRequestThreads); };
    server.set_keep_alive_timeout(2);
    server.set_keep_alive_max_count(1000);
    AddCommonHandling(server, std::max(o.maxBody, kSaveBodyBytes));
    AddScoreRoutes(server, context);
    AddSaveRoutes(server, context);

    int listening = -1;
    server.set_socket_options([&listening](int sock) {
        // Not SO_REUSEPORT (the library's default): a second server on a port in use must fail.
        const int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listening = sock;
    });
    int port = o.port;
    if (port == 0) port = server.bind_to_any_port(o.host);
    else if (!server.bind_to_port(o.host, port)) port = -1;
    if (port <= 0) {
        std::cerr << "poopisland-server: cannot listen on " << o.host << ":" << o.port << "\n";
        return 1;
    }
    if (listening >= 0) listen(listening, kListenBacklog);
    std::printf("poopisland-server: listening on http://%s:%d (%d verifier workers)\n", o.host.c_str(), port,
                pool.workers);
    std::fflush(stdout);
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.stop();
    });
    const bool listened = server.listen_after_bind();
    if (!listened) kill(getpid(), SIGTERM);  // lets the stopper thread end
    stopper.join();
    std::fprintf(stderr, "poopisland-server: stopped\n");
    return listened ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = pi::server::ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "poopisland-server: " << error << "\n" << pi::server::ServerUsage();
        return 2;
    }
    if (options->help) {
        std::cout << pi::server::ServerUsage();
        return 0;
    }
    if (options->verifierChild) return RunVerifier();
    return Serve(*options);
}
