// The browser's client: the page's fetch(), with an AbortController for the deadline. Answers
// wait in a queue of the page's until Poll() copies them out, so they come back on the game's
// thread between frames. cache: "no-store" keeps them out of the browser's HTTP cache.
#include <emscripten.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/net/http_client.h"

namespace pi {
namespace {

// Headers cross as "name\nvalue\n" pairs: neither may hold a line break (fetch refuses those anyway).
std::string JoinHeaders(const HttpRequest& request) {
    std::string joined;
    // One header A: b becomes "A\nb\n", which splits into "A", "b" and a last empty piece. The
    // loop in pi_net_send stops before that piece because it needs two lines for a pair.
    for (const auto& [name, value] : request.headers) joined += name + '\n' + value + '\n';
    if (!request.contentType.empty()) joined += "Content-Type\n" + request.contentType + '\n';
    return joined;
}

// clang-format off
EM_JS(int, pi_net_open, (), {
    Module.net = Module.net || { next: 1, clients: {} };
    var id = Module.net.next++;
    Module.net.clients[id] = [];
    return id;
});

// Removing the queue is also the signal to requests still under way: their answers find no queue
// and are dropped.
EM_JS(void, pi_net_close, (int client), {
    delete Module.net.clients[client];
});

// Strings and body are copied out of the program's memory before this returns, so the pointers
// need to stay valid only during the call. The id travels as a double, which is exact for whole
// numbers up to 2^53. An empty body is left out altogether, since fetch refuses one on a GET.
EM_JS(void, pi_net_send, (int client, double id, const char* method, const char* url, const char* headers,
                          const std::uint8_t* body, int bodyLength, int timeoutMs), {
    var answers = Module.net.clients[client];
    var lines = UTF8ToString(headers).split("\n");
    var init = { method: UTF8ToString(method), headers: [], cache: "no-store", credentials: "omit" };
    for (var i = 0; i + 1 < lines.length; i += 2) init.headers.push([lines[i], lines[i + 1]]);
    if (bodyLength > 0) init.body = HEAPU8.slice(body, body + bodyLength);
    var abort = new AbortController();
    init.signal = abort.signal;
    var timer = setTimeout(function() { abort.abort(); }, Math.max(timeoutMs, 1));
    var hand = function(answer) {
        // The timer stops only here, after the body has arrived or the request has failed, so the
        // deadline covers the download as well as the wait for the headers.
        clearTimeout(timer);
        answer.id = id;
        // A client destroyed meanwhile has no queue any more: the answer is dropped.
        if (Module.net.clients[client]) Module.net.clients[client].push(answer);
    };
    var target = UTF8ToString(url);
    try {
        fetch(target, init).then(function(response) {
            return response.arrayBuffer().then(function(bytes) {
                // As natively: an answer past 8 MiB is none the game's server gives.
                if (bytes.byteLength > 8 * 1024 * 1024) {
                    return hand({ status: 0, type: "", body: new Uint8Array(0),
                                  error: init.method + " " + target + ": the answer is larger than 8 MiB" });
                }
                hand({ status: response.status, type: response.headers.get("Content-Type") || "",
                       body: new Uint8Array(bytes), error: "" });
            });
        }).catch(function(e) {
            // Failures while reading the body land here too, because the inner promise is returned
            // to the chain. The aborted flag tells a passed deadline from a network error.
            hand({ status: 0, type: "", body: new Uint8Array(0),
                   error: init.method + " " + target + ": " + (abort.signal.aborted ? "timed out" : String(e)) });
        });
    } catch (e) {
        // An exception thrown before there is a promise would miss the handler above, so it is
        // turned into an answer here; the request still gets its `done`.
        hand({ status: 0, type: "", body: new Uint8Array(0), error: init.method + " " + target + ": " + String(e) });
    }
});

EM_JS(int, pi_net_answers, (int client), {
    var answers = Module.net.clients[client];
    return answers ? answers.length : 0;
});

// The first waiting answer's id, status and sizes; then pi_net_take copies it out and drops it.
EM_JS(double, pi_net_peek, (int client, int* status, int* bodyLength, int* typeLength, int* errorLength), {
    var answer = Module.net.clients[client][0];
    HEAP32[status >> 2] = answer.status;
    HEAP32[bodyLength >> 2] = answer.body.length;
    HEAP32[typeLength >> 2] = lengthBytesUTF8(answer.type);
    HEAP32[errorLength >> 2] = lengthBytesUTF8(answer.error);
    return answer.id;
});

// Must follow a pi_net_peek of the same answer, whose lengths size the buffers. New answers join
// at the back, so the front one stays the same between the two calls. The two text sizes include
// the terminating zero that stringToUTF8 writes.
EM_JS(void, pi_net_take, (int client, std::uint8_t* body, char* type, int typeSize, char* error, int errorSize), {
    var answer = Module.net.clients[client].shift();
    HEAPU8.set(answer.body, body);
    stringToUTF8(answer.type, type, typeSize);
    stringToUTF8(answer.error, error, errorSize);
});
// clang-format on

class BrowserHttpClient final : public HttpClient {
public:
    BrowserHttpClient() : client_(pi_net_open()) {}
    // Callbacks still in waiting_ are destroyed with the map and not run.
    ~BrowserHttpClient() override { pi_net_close(client_); }

    void Send(HttpRequest request, Done done) override {
        const std::uint64_t id = ++sent_;
        waiting_.emplace(id, std::move(done));
        // The joined headers are a temporary that lives until the end of this statement, long
        // enough because pi_net_send copies them.
        pi_net_send(client_, static_cast<double>(id), request.method.c_str(), request.url.c_str(),
                    JoinHeaders(request).c_str(), request.body.data(), static_cast<int>(request.body.size()),
                    request.timeoutMs);
    }

    // Takes answers one by one until the page's queue is empty, matching each to its callback by
    // id; the order is that of arrival, not of sending.
    void Poll() override {
        while (pi_net_answers(client_) > 0) {
            int status = 0, bodyLength = 0, typeLength = 0, errorLength = 0;
            const auto id =
                static_cast<std::uint64_t>(pi_net_peek(client_, &status, &bodyLength, &typeLength, &errorLength));
            HttpResponse response;
            response.status = status;
            response.body.resize(static_cast<std::size_t>(bodyLength));
            // One byte more than the text, for the terminating zero: a type of 9 bytes gets a
            // buffer of 10, and pop_back brings it back to 9.
            std::string type(static_cast<std::size_t>(typeLength) + 1, '\0');
            std::string error(static_cast<std::size_t>(errorLength) + 1, '\0');
            pi_net_take(client_, response.body.data(), type.data(), typeLength + 1, error.data(), errorLength + 1);
            type.pop_back();
            error.pop_back();
            response.contentType = std::move(type);
            response.error = std::move(error);
            const auto found = waiting_.find(id);
            if (found == waiting_.end()) continue;
            // The callback leaves the map before it runs, so it may call Send, and pending() no
            // longer counts its request.
            Done done = std::move(found->second);
            waiting_.erase(found);
            done(std::move(response));
        }
    }

    int pending() const override { return static_cast<int>(waiting_.size()); }
    std::uint64_t sent() const override { return sent_; }

private:
    int client_;
    std::unordered_map<std::uint64_t, Done> waiting_;
    std::uint64_t sent_ = 0;
};

}  // namespace

std::unique_ptr<HttpClient> MakeHttpClient() { return std::make_unique<BrowserHttpClient>(); }

}  // namespace pi
