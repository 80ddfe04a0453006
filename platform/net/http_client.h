#pragma once
// HTTP requests for the game's online features, on every platform: natively on a thread of
// the client's own, in the browser through fetch(). Nothing here blocks a frame: a request is
// sent at once and its answer handed back on the game's thread by Poll().
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pi {

struct HttpRequest {
    std::string method = "GET";  // GET, POST, PUT, DELETE
    std::string url;             // absolute: http://host:port/path?query (https where the platform has it)
    std::vector<std::pair<std::string, std::string>> headers;
    std::string contentType;  // of the body; empty for none
    std::vector<std::uint8_t> body;
    int timeoutMs = 10000;  // for the whole exchange
};

struct HttpResponse {
    /// The HTTP status; 0 when no answer came (no network, refused, timed out, a bad URL).
    int status = 0;
    /// Why no answer came (status 0), in a developer's words, for the log.
    std::string error;
    std::string contentType;
    std::vector<std::uint8_t> body;
    bool ok() const { return status >= 200 && status < 300; }
};

class HttpClient {
public:
    using Done = std::function<void(HttpResponse)>;
    virtual ~HttpClient() = default;
    /// Sends the request; `done` runs exactly once, from a later Poll() on the calling thread
    /// (never from inside Send, never on another thread), with the answer or the reason none came.
    /// Requests are independent: one that hangs delays no other beyond its own timeout.
    virtual void Send(HttpRequest request, Done done) = 0;
    /// Runs the `done` of every request answered since the last call. Cheap when none was.
    virtual void Poll() = 0;
    /// Requests sent and not yet handed back.
    virtual int pending() const = 0;
    /// Requests sent since the client was made: what a test watching the network checks.
    virtual std::uint64_t sent() const = 0;
};

/// The platform's client. Destroying it drops the answers still pending (their `done` never
/// runs) and waits for no network.
std::unique_ptr<HttpClient> MakeHttpClient();

}  // namespace pi
