#pragma once
// "Back up progress": while ONLINE_BACKUP is 1, the record's copy on the server follows every
// commit. A change is sent once nothing is on its way; while the server cannot be reached the
// newest state waits and is tried again (2 s, doubling to 5 min), and a game started later sends
// it too, so nothing the player did is left out. Looked at every frame; cheap when nothing changed.
#include <cstdint>
#include <memory>
#include <string>

#include "core/cloud_copy_client.h"

namespace pi::cloud {

class AutoBackup {
public:
    enum class State {
        Off,      // the switch is off
        Sending,  // a copy is on its way
        Saved,    // the server holds the record as it is
        Waiting,  // no answer: tried again later
        Refused,  // the server or the game refused the copy: `why`; tried again after the next change
    };

    AutoBackup(KeyValueStore& store, HttpClient& http, std::string server, std::string gameVersion);
    ~AutoBackup();
    AutoBackup(const AutoBackup&) = delete;
    AutoBackup& operator=(const AutoBackup&) = delete;

    /// Sends what changed since the last copy the server took, when it is time. `now` in seconds.
    void Update(double now);
    /// Tries again at once (the switch was just turned on, or the player asked).
    void Nudge() {
        retryAt_ = 0;
        forced_ = true;
    }

    /// True when nothing is on its way and nothing new waits to be sent now (a copy that waits
    /// for the network, or was refused, counts as settled: it goes at a later retry or start).
    bool Settled() const;

    State state() const { return state_; }
    const std::string& why() const { return why_; }
    const std::string& storedAt() const { return storedAt_; }

private:
    void Answered(const BackupResult& result, double now);

    KeyValueStore& store_;
    HttpClient& http_;
    std::string server_;
    std::string gameVersion_;
    State state_ = State::Off;
    std::string why_, storedAt_;
    std::uint64_t seenCommits_ = UINT64_MAX;  // the record's commit count when last looked at
    std::string sentEntries_;                 // the last copy the server took, without its version
    std::string refusedEntries_;              // the last copy refused: not sent again unchanged
    bool inFlight_ = false;
    bool forced_ = false;
    bool staleOnce_ = false;  // one catch-up with another device's newer copy per change
    double retryAt_ = 0, backoff_ = 0, now_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

/// The text of the record's travelling entries, what decides whether a copy is worth sending.
std::string EntriesKey(const KeyValueStore& store);

}  // namespace pi::cloud
