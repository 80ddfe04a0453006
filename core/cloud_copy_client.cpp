/*
 * Builds the requests that send the record to the server or fetch a copy back, and turns each
 * answer into one `Answer` with a reason in words. SendBackup raises the version, sends the
 * entries with the stored code, and on success writes code and version back to the store, where
 * the next update reads them. FetchCopy checks the typed code, asks for the copy and reads it into
 * the result without touching the store. Both pass unsuccessful answers through Failure and hand
 * the outcome to `done` last.
 */
#include "core/cloud_copy_client.h"

#include <nlohmann/json.hpp>

#include "core/progress_keys.h"
#include "core/recovery_code.h"
#include "platform/engine/log.h"

namespace pi::cloud {
namespace {

using Json = nlohmann::json;

// The paths added to it begin with a slash, so those at the end go: "host//" becomes "host", and a
// text of slashes alone becomes empty.
std::string Trimmed(const std::string& server) {
    std::string s = server;
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}

std::string Text(const std::vector<std::uint8_t>& body) { return std::string(body.begin(), body.end()); }

// What an answer that is no success means for the caller.
Answer Failure(int status) {
    // 429 is picked out here although it is a 4xx, because it passes with time. What no test below
    // names, such as 400 or 301, ends as Refused.
    if (status == 0 || status == 429 || status == 503 || status >= 500) return Answer::Offline;
    if (status == 404) return Answer::NotFound;
    if (status == 409) return Answer::Stale;
    return Answer::Refused;
}

}  // namespace

std::string ReasonOf(const HttpResponse& response) {
    if (response.status == 0) return "no answer from the server (" + response.error + ")";
    // Parsed with exceptions off: a body that is no JSON, such as an HTML error page, gives a
    // discarded value, fails is_object() and ends at the plain status line.
    const Json doc = Json::parse(response.body.begin(), response.body.end(), nullptr, false);
    // contains() has to come before the index, because [] with a missing key is undefined on a
    // const document.
    if (doc.is_object() && doc.contains("reason") && doc["reason"].is_string())
        return doc["reason"].get<std::string>() + " (" + std::to_string(response.status) + ")";
    return "the server answered " + std::to_string(response.status);
}

void SendBackup(KeyValueStore& store, HttpClient& http, const std::string& server, const std::string& gameVersion,
                std::function<void(const BackupResult&)> done) {
    // Widened before one is added, so a stored INT32_MAX gives 2147483648 instead of overflowing.
    const std::int64_t version = std::int64_t{store.GetInt(keys::ONLINE_BACKUP_VERSION, 0)} + 1;
    BackupResult refused;
    const std::string body = CopyBody(store.Entries(), version, gameVersion, refused.why);
    if (body.empty()) {
        // CopyBody was handed refused.why for its reason. `done` runs before SendBackup returns,
        // and no request is made.
        refused.answer = Answer::Refused;
        done(refused);
        return;
    }
    HttpRequest request;
    request.method = "PUT";
    request.url = Trimmed(server) + "/v1/saves";
    request.contentType = "application/json";
    request.body.assign(body.begin(), body.end());
    const std::string code = store.GetString(keys::ONLINE_RECOVERY_CODE);
    if (!code.empty()) request.headers.emplace_back("X-Recovery-Code", code);
    // `store` is held by reference, so it must outlive the request; `version` is held by value, so
    // the number noted later is the one that was sent.
    http.Send(std::move(request), [&store, version, done = std::move(done)](HttpResponse response) {
        BackupResult result;
        result.clientVersion = version;
        if (!response.ok()) {
            result.answer = Failure(response.status);
            result.why = ReasonOf(response);
            Log::Write("cloud copy: not backed up: " + result.why);
            done(result);
            return;
        }
        const Json doc = Json::parse(response.body.begin(), response.body.end(), nullptr, false);
        const std::optional<std::string> shown = doc.is_object() && doc.contains("code") && doc["code"].is_string()
                                                     ? NormalizeRecoveryCode(doc["code"].get<std::string>())
                                                     : std::nullopt;
        // A 2xx without a readable code is no success: a copy is fetched by its code, so there
        // would be nothing to note. The store stays as it was.
        if (!shown) {
            result.answer = Answer::Refused;
            result.why = "the server's answer holds no recovery code";
            Log::Write("cloud copy: not backed up: " + result.why);
            done(result);
            return;
        }
        // The time is optional: without it storedAt stays empty and the backup still counts.
        if (doc.contains("stored_at") && doc["stored_at"].is_string())
            result.storedAt = doc["stored_at"].get<std::string>();
        result.code = *shown;
        // Code and version are written in one Batch, so a single result covers both.
        const bool kept = store.Batch([&] {
            if (store.GetString(keys::ONLINE_RECOVERY_CODE) != *shown)
                store.SetString(keys::ONLINE_RECOVERY_CODE, *shown);
            // The record holds 32 bits, so a version of 2147483648 is stored as 2147483647.
            store.SetInt(keys::ONLINE_BACKUP_VERSION,
                         static_cast<std::int32_t>(std::min<std::int64_t>(version, INT32_MAX)));
        });
        if (!kept) {
            // The copy is on the server, but the device could not note its code: say so, never claim it done.
            result.answer = Answer::Refused;
            result.why = "the copy was sent, but the record could not keep its code";
        } else {
            result.answer = Answer::Done;
            Log::Write("cloud copy: backed up (copy " + std::to_string(version) + ")");
        }
        done(result);
    });
}

void FetchCopy(HttpClient& http, const std::string& server, const std::string& code,
               std::function<void(const FetchResult&)> done) {
    const std::optional<std::string> shown = NormalizeRecoveryCode(code);
    if (!shown) {
        FetchResult result;
        result.answer = Answer::Refused;
        result.why = "that is no recovery code (20 letters and digits, as XXXXX-XXXXX-XXXXX-XXXXX)";
        done(result);
        return;
    }
    HttpRequest request;
    request.url = Trimmed(server) + "/v1/saves/" + *shown;
    // The code is captured by value because the failure branch needs it to cut it out of the
    // reason.
    http.Send(std::move(request), [done = std::move(done), code = *shown](const HttpResponse& response) {
        FetchResult result;
        if (!response.ok()) {
            result.answer = Failure(response.status);
            result.why = response.status == 404 ? "no copy is kept under that code" : ReasonOf(response);
            // The client names the address it could not reach, which holds the code: never in the log.
            for (std::size_t at = result.why.find(code); at != std::string::npos; at = result.why.find(code))
                result.why.replace(at, code.size(), "<code>");
        } else if (response.body.size() > kMaxBodyBytes) {
            // Size is checked before ReadCopy parses the body; exactly kMaxBodyBytes still passes.
            result.answer = Answer::Refused;
            result.why = "the copy cannot be restored: it is over " + std::to_string(kMaxBodyBytes) + " bytes";
        } else if (ReadCopy(Text(response.body), result.copy, result.why)) {
            result.answer = Answer::Done;
        } else {
            result.answer = Answer::Refused;
            // On failure ReadCopy's own reason is in result.why, and this puts the context in
            // front of it.
            result.why = "the copy cannot be restored: " + result.why;
        }
        if (result.answer != Answer::Done) Log::Write("cloud copy: not fetched: " + result.why);
        done(result);
    });
}

}  // namespace pi::cloud
