#include "core/auto_backup.h"

#include <algorithm>

#include "core/progress_keys.h"
#include "platform/engine/log.h"

namespace pi::cloud {
namespace {

constexpr double kFirstRetry = 2.0, kLastRetry = 300.0;

}  // namespace

std::string EntriesKey(const KeyValueStore& store) {
    std::string why;
    return CopyBody(store.Entries(), 0, "", why);
}

AutoBackup::AutoBackup(KeyValueStore& store, HttpClient& http, std::string server, std::string gameVersion)
    : store_(store), http_(http), server_(std::move(server)), gameVersion_(std::move(gameVersion)) {}

AutoBackup::~AutoBackup() { *alive_ = false; }

void AutoBackup::Update(double now) {
    now_ = now;
    if (store_.GetInt(keys::ONLINE_BACKUP, 0) != 1) {
        state_ = State::Off;
        return;
    }
    if (state_ == State::Off) {
        state_ = State::Waiting;
        forced_ = true;
    }
    if (inFlight_ || now < retryAt_) return;
    const bool changed = store_.Commits() != seenCommits_;
    if (!changed && !forced_) return;
    seenCommits_ = store_.Commits();
    const bool wasForced = forced_;
    forced_ = false;
    const std::string entries = EntriesKey(store_);
    if (!entries.empty() && entries == sentEntries_ && !wasForced) {
        state_ = State::Saved;  // only the device's own keys changed
        return;
    }
    if (state_ == State::Refused && entries == refusedEntries_ && !wasForced) return;  // the same copy again
    inFlight_ = true;
    state_ = State::Sending;
    std::weak_ptr<bool> alive = alive_;
    SendBackup(store_, http_, server_, gameVersion_, [this, alive, entries](const BackupResult& result) {
        if (alive.expired()) return;
        inFlight_ = false;
        if (result.answer == Answer::Done) sentEntries_ = entries;
        if (result.answer == Answer::Refused || result.answer == Answer::Stale) refusedEntries_ = entries;
        Answered(result, now_);
    });
}

bool AutoBackup::Settled() const {
    if (state_ == State::Off) return store_.GetInt(keys::ONLINE_BACKUP, 0) != 1;
    if (inFlight_) return false;
    return state_ == State::Waiting || state_ == State::Refused || (store_.Commits() == seenCommits_ && !forced_);
}

void AutoBackup::Answered(const BackupResult& result, double now) {
    why_ = result.why;
    switch (result.answer) {
        case Answer::Done:
            state_ = State::Saved;
            storedAt_ = result.storedAt;
            backoff_ = 0;
            staleOnce_ = false;
            return;
        case Answer::Offline:
            state_ = State::Waiting;
            backoff_ = backoff_ == 0 ? kFirstRetry : std::min(backoff_ * 2, kLastRetry);
            retryAt_ = now + backoff_;
            forced_ = true;
            return;
        case Answer::NotFound:
            // The copy was removed from the server: a new one is made (a new code, shown on the panel).
            Log::Write("cloud copy: the server no longer keeps this device's copy; making a new one");
            store_.DeleteKey(keys::ONLINE_RECOVERY_CODE);
            store_.DeleteKey(keys::ONLINE_BACKUP_VERSION);
            state_ = State::Waiting;
            forced_ = true;
            return;
        case Answer::Stale: {
            if (staleOnce_) break;
            // Another device restored this copy and went on: learn its count and send ours after it.
            staleOnce_ = true;
            state_ = State::Sending;
            inFlight_ = true;
            std::weak_ptr<bool> alive = alive_;
            FetchCopy(
                http_, server_, store_.GetString(keys::ONLINE_RECOVERY_CODE), [this, alive](const FetchResult& got) {
                    if (alive.expired()) return;
                    inFlight_ = false;
                    if (got.answer == Answer::Done)
                        store_.SetInt(keys::ONLINE_BACKUP_VERSION, static_cast<std::int32_t>(std::min<std::int64_t>(
                                                                       got.copy.clientVersion, INT32_MAX)));
                    state_ = State::Waiting;
                    forced_ = true;
                });
            return;
        }
        case Answer::Refused: break;
    }
    state_ = State::Refused;
    staleOnce_ = false;  // a later change may catch up again
}

}  // namespace pi::cloud
