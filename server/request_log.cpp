/*
 * Times requests and writes a line for each to stderr. LogRequests installs two hooks on the
 * server: one notes the start before routing, the other has the finished response, works out the
 * time taken and prints the path through LoggedPath.
 */
#include "server/request_log.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace pi::server {
namespace {

// A request is answered and logged on one thread: its start is kept there.
thread_local std::chrono::steady_clock::time_point requestStart;

}  // namespace

std::string LoggedPath(const std::string& path) {
    static const std::string kSaves = "/v1/saves/";
    // Whatever follows the prefix is replaced whole: "/v1/saves/AB/x" becomes "/v1/saves/CODE".
    // The bare prefix has nothing after it and stays as it is.
    if (path.size() > kSaves.size() && path.compare(0, kSaves.size(), kSaves) == 0) return kSaves + "CODE";
    return path;
}

void LogRequests(httplib::Server& server) {
    server.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        requestStart = std::chrono::steady_clock::now();
        // Unhandled lets the server go on to its routes; Handled would end the request here.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - requestStart).count();
        const std::time_t now = std::time(nullptr);
        std::tm utc{};
        gmtime_r(&now, &utc);
        char when[32];
        std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", &utc);
        // One fprintf: lines of concurrent requests never interleave.
        std::fprintf(stderr, "%s %s %s %d %.1f ms\n", when, req.method.c_str(), LoggedPath(req.path).c_str(),
                     res.status, ms);
    });
}

}  // namespace pi::server
