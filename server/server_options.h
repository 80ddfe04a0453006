#pragma once
// poopisland-server's command line.
#include <optional>
#include <string>
#include <vector>

namespace pi::server {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8787;  // 0: any free port (the one taken is printed)
    std::string database;
    int workers = 0;                 // verifier workers; 0: one per core
    double submitRate = 30;          // per address and minute: submissions, and requests naming a recovery code
    std::size_t maxBody = 1u << 20;  // of a submitted replay (the replay format's own limit)
    std::size_t queue = 0;           // replays waiting for a worker; 0: 8 per worker
    int connections = 0;             // to the database; 0: 16
    bool verifierChild = false;      // run as a verifier child (started by the server itself)
    bool help = false;
};

/// Reads the arguments after the program's name; nullopt with `error` for a bad command line.
std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& args, std::string& error);
const char* ServerUsage();

}  // namespace pi::server
