#pragma once
// The record's cloud copy on the online server: sending it (PUT /v1/saves) and fetching one by
// its recovery code (GET /v1/saves/CODE). The code goes only in the X-Recovery-Code header of an
// update and in the fetch's path, as the server asks; it is never written to the log.
#include <cstdint>
#include <functional>
#include <string>

#include "core/record_copy.h"
#include "platform/net/http_client.h"
#include "platform/storage/key_value_store.h"

namespace pi::cloud {

/// How an exchange with the server ended.
enum class Answer {
    Done,      // the server took (or gave) the copy
    Offline,   // no answer, or the server is busy for now: worth trying again later
    NotFound,  // no copy under that code
    Stale,     // the server holds a newer copy of this code than the one sent (another device)
    Refused,   // the server or this game refused it; `why` says why
};

struct BackupResult {
    Answer answer = Answer::Offline;
    std::string why;
    std::string code;                // shown form, when Done
    std::int64_t clientVersion = 0;  // the version sent
    std::string storedAt;
};

struct FetchResult {
    Answer answer = Answer::Offline;
    std::string why;
    RecordCopy copy;  // when Done
};

/// Sends a copy of `store` (client_version one past ONLINE_BACKUP_VERSION, the device's code when it
/// has one) and, when the server took it, stores the code and the version in the record. `done`
/// runs from a later Poll() of `http` (or at once when the record cannot travel).
void SendBackup(KeyValueStore& store, HttpClient& http, const std::string& server, const std::string& gameVersion,
                std::function<void(const BackupResult&)> done);

/// Fetches the newest copy under `code` (any typed form); `done` runs from a later Poll() (or at once
/// for a code that is no code).
void FetchCopy(HttpClient& http, const std::string& server, const std::string& code,
               std::function<void(const FetchResult&)> done);

/// The server's own words from an error answer's "reason" (or the status when it gave none).
std::string ReasonOf(const HttpResponse& response);

}  // namespace pi::cloud
