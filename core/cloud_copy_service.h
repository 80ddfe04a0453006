#pragma once
// The cloud copy while the game runs: the automatic backup, fetching a copy by its code, and
// a restore the player confirmed. A restore waits until the screen that asked for it is gone
// (its last writes made) and is applied before the main menu reads the record again, so no
// screen writes values it read from the replaced record over the restored one.
// The application makes one and plays it every frame; screens reach it through Current().
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/auto_backup.h"
#include "core/cloud_copy_client.h"
#include "core/record_restore.h"

namespace pi::cloud {

class CloudCopyService {
public:
    /// `keepFolder` is told of the folder a replaced record was kept in (the browser stores it).
    CloudCopyService(KeyValueStore& store, std::unique_ptr<HttpClient> http, std::string server,
                     std::string gameVersion, std::function<void(const std::string& folder)> keepFolder = {});
    ~CloudCopyService();
    CloudCopyService(const CloudCopyService&) = delete;
    CloudCopyService& operator=(const CloudCopyService&) = delete;

    /// The service of this run (null when the application made none).
    static CloudCopyService* Current();

    /// Once a frame: answers handed back, then the backup. `now` in seconds.
    void Update(double now);

    /// At the end of a run, after the screens' last writes: gives the backup up to `patience` to send
    /// them and hear back (natively; a page never ends its run). `now` as Update's.
    void Finish(double now, double patience);

    AutoBackup& backup() { return backup_; }
    KeyValueStore& store() { return store_; }
    const std::string& server() const { return server_; }
    HttpClient& http() { return *http_; }

    /// Fetches the copy under `code`; `done` runs from a later Update().
    void Fetch(const std::string& code, std::function<void(const FetchResult&)> done);

    /// Puts `copy` in place of the record when ApplyPendingRestore() is next called.
    void RequestRestore(RecordCopy copy, std::string code);
    bool RestorePending() const { return pending_.has_value(); }
    /// Applies a requested restore (scenes call it before the main menu reads the record).
    void ApplyPendingRestore();
    /// How the last applied restore went, once (for the screen that shows it).
    std::optional<RestoreOutcome> TakeRestoreOutcome();

private:
    struct Pending {
        RecordCopy copy;
        std::string code;
    };
    KeyValueStore& store_;
    std::unique_ptr<HttpClient> http_;
    std::string server_;
    AutoBackup backup_;
    std::function<void(const std::string&)> keepFolder_;
    std::optional<Pending> pending_;
    std::optional<RestoreOutcome> outcome_;
};

}  // namespace pi::cloud
