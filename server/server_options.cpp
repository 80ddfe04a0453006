/*
 * Turns the command line into ServerOptions, or into an error text naming the option at fault.
 * ParseServerOptions looks each argument up in a table of readers, and each reader checks one
 * value and writes it into the options being built. The small Read functions hold the rules for
 * numbers, rates and listen addresses. Options not given keep the defaults of ServerOptions.
 */
#include "server/server_options.h"

#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>

namespace pi::server {
namespace {

// Bounds are inclusive, and `out` changes only on success. The whole text must be the number: "8x"
// and " 8" are refused, and so is "-1" for an unsigned type.
template <class Number>
bool ReadNumber(const std::string& text, Number& out, Number least, Number most) {
    Number v{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < least || v > most) return false;
    out = v;
    return true;
}

// A positive number of requests a minute (a fraction allowed). std::from_chars of a double
// is missing from libc++ 14: strtod, with the whole text required.
bool ReadRate(const std::string& text, double& out) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The range test is written as a negated "inside" so that NaN, which strtod accepts and which
    // fails every comparison, is refused too. Empty text needs its own test because there the end
    // pointer equals the end of the text.
    if (text.empty() || end != text.c_str() + text.size() || !(v >= 0.01 && v <= 1e9)) return false;
    out = v;
    return true;
}

bool ReadListen(const std::string& text, ServerOptions& o) {
    // The last colon splits host from port, so "[::1]:8080" gives host "[::1]" and port 8080. A
    // colon in first place would leave no host and is refused.
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    o.host = text.substr(0, colon);
    return ReadNumber(text.substr(colon + 1), o.port, 0, 65535);
}

}  // namespace

const char* ServerUsage() {
    return "usage: poopisland-server --listen HOST:PORT --database URI [--workers N] [--submit-rate N]\n"
           "                         [--max-body BYTES] [--queue N] [--connections N]\n"
           "  --listen HOST:PORT   where to answer HTTP (PORT 0: any free port; the URL is printed)\n"
           "  --database URI       a libpq connection URI (postgresql://user@host:port/db?host=/socket/dir)\n"
           "  --workers N          verifier workers (default: one per core)\n"
           "  --submit-rate N      submissions, and requests naming a recovery code, per address and minute (default "
           "30)\n"
           "  --max-body BYTES     largest replay accepted (default 1048576)\n"
           "  --queue N            replays waiting for a worker before 503 busy (default 8 per worker)\n"
           "  --connections N      database connections (default 16)\n";
}

std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& args, std::string& error) {
    ServerOptions o;
    bool listenGiven = false;
    using Reader = std::function<bool(const std::string&)>;
    // The readers hold references to o and listenGiven, so the table must not outlive this call. A
    // repeated option simply runs its reader again, and the last value stays.
    const std::map<std::string, Reader> withValue = {
        {"--listen", [&](const std::string& v) { return listenGiven = ReadListen(v, o); }},
        {"--database", [&](const std::string& v) { return o.database = v, !v.empty(); }},
        {"--workers", [&](const std::string& v) { return ReadNumber(v, o.workers, 1, 256); }},
        {"--submit-rate", [&](const std::string& v) { return ReadRate(v, o.submitRate); }},
        {"--max-body", [&](const std::string& v) { return ReadNumber<std::size_t>(v, o.maxBody, 64, 1u << 20); }},
        {"--queue", [&](const std::string& v) { return ReadNumber<std::size_t>(v, o.queue, 1, 100000); }},
        {"--connections", [&](const std::string& v) { return ReadNumber(v, o.connections, 1, 1000); }},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Help and the verifier child return at once: later arguments are not read, and --listen
        // and --database are not required.
        if (a == "--help" || a == "-h") {
            o.help = true;
            return o;
        }
        if (a == "--verifier-child") {
            o.verifierChild = true;
            return o;
        }
        const auto it = withValue.find(a);
        if (it == withValue.end()) return error = "unknown option " + a, std::nullopt;
        if (i + 1 >= args.size()) return error = a + " needs a value", std::nullopt;
        // ++i steps onto the value, so the loop does not take it for an option next, and args[i]
        // in the message is then that value.
        if (!it->second(args[++i])) return error = "bad value for " + a + ": " + args[i], std::nullopt;
    }
    // Checked after the loop, so the options may come in any order.
    if (!listenGiven) return error = "--listen HOST:PORT is needed", std::nullopt;
    if (o.database.empty()) return error = "--database URI is needed", std::nullopt;
    return o;
}

}  // namespace pi::server
