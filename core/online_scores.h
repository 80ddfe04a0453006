#pragma once
// OnlineScores: the game's side of the world score table. With "Online scores" on, each
// finished game's replay is queued in a folder beside the record (one file a game, and the
// ids the server gave in mine.txt: one folder, as the browser keeps it) and sent to the server,
// one at a time, oldest first, again after a pause that doubles when no answer came or the
// server was busy. A queued file is written aside and renamed into place, and removed only
// once the server took it (or said it never will), so a killed game loses nothing; one sent
// twice is stored once (the server's duplicate answer counts as sent). The ids the server
// gave are kept, so the rank screen can mark the player's own rows. With the setting off
// nothing is queued and nothing sent; no client exists until a first request.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/net/http_client.h"

namespace pi {

class OnlineScores : public EngineSystem {
public:
    explicit OnlineScores(Engine& engine);

    /// The server's address and the queue's folder; `keepFolder` runs after each change in the
    /// folder (the browser keeps it in its storage). Reads what a former run left queued.
    void Configure(std::string server, std::string folder, std::function<void(const std::string&)> keepFolder = {});
    /// Empty until configured: the rank screen then says there is no server.
    const std::string& server() const { return server_; }
    /// The setting "Online scores" in the record ("ONLINE_SCORES" 1; absent or anything else: off).
    static bool Enabled();

    /// A finished game's replay: queued and sent when the setting is on; false when it is off,
    /// unconfigured or the file could not be written (said in the log).
    bool Queue(const std::vector<std::uint8_t>& replay, const std::string& name);
    /// Replays queued and not yet taken by the server.
    int queued() const { return static_cast<int>(queue_.size()); }
    /// The ids of the player's replays the server took (theirs to mark in the world table).
    const std::set<std::string>& myReplays() const { return mine_; }

    /// The client the world's requests go through, made on first use.
    HttpClient& client();
    /// Tests give a client of their own.
    void UseClient(std::unique_ptr<HttpClient> client) { client_ = std::move(client); }

    /// Hands back answers and sends the next queued replay when it is due.
    void EndFrame() override;

    /// The pause before the next try after `failures` tries in a row came to nothing.
    static std::chrono::milliseconds RetryPause(int failures);

private:
    void SendNext();
    void Answered(const std::string& name, const HttpResponse& response);
    void Drop(const std::string& name);
    void KeepMine(const std::string& id);
    void Changed();
    std::string QueuePath(const std::string& name) const;

    std::string server_, folder_;
    std::function<void(const std::string&)> keepFolder_;
    std::vector<std::string> queue_;  // file names in the queue folder, oldest first
    std::set<std::string> mine_;
    std::unique_ptr<HttpClient> client_;
    bool sending_ = false;
    int failures_ = 0;
    std::chrono::steady_clock::time_point nextTry_{};
};

}  // namespace pi
