/*
 * Sends the saved record to the online server as a backup, or puts a stored copy in its place.
 * RunOnlineSavesCommand checks the words and chooses Backup or Restore; both take the record's
 * lock before they open the store, and wait in WaitFor for the callback of their one request.
 * Failures leave through Refuse, which prints the reason and passes the exit code on. Restore
 * changes the record only as its last step, after the copy has been fetched and shown and the
 * player has agreed.
 */
#include "app/online_saves_command.h"

#include <chrono>
#include <iostream>
#include <istream>
#include <ostream>
#include <thread>

#include "app/options.h"
#include "core/copy_summary.h"
#include "game/replay_file.h"
#include "core/record_restore.h"
#include "core/recovery_code.h"
#include "core/cloud_copy_client.h"
#include "platform/net/http_client.h"
#include "platform/storage/key_value_store.h"
#include "platform/storage/record_lock.h"

namespace pi {
namespace {

// Hands back answers until `finished` (the client's own timeout bounds each request).
void WaitFor(HttpClient& http, const bool& finished) {
    // The flag is a reference to the caller's local, which the request's callback sets during
    // Poll; passing it by value would make this loop endless.
    while (!finished) {
        http.Poll();
        if (!finished) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

int Refuse(std::ostream& err, const std::string& why, int code) {
    err << "online: " << why << "\n";
    return code;
}

// The record's lock, or why it cannot be had ("" when held or there is none to take).
std::string Lock(const std::string& path, RecordLock& lock) {
    // The lock is stored in the caller's object, so it outlives this function and covers the work
    // that follows.
    lock = TakeRecordLock(path, "online", std::chrono::seconds(5));
    if (!lock.InUse()) return "";
    // A holder id of 0 means the process is not known and is left out of the message. With id 412
    // the text reads "the game is running on PATH (process 412); try again when it is done". A
    // holder without a name is reported as the game.
    const std::string process = lock.HolderPid() ? " (process " + std::to_string(lock.HolderPid()) + ")" : "";
    return (lock.HolderName() == "game" || lock.HolderName().empty() ? "the game is running on "
                                                                     : "another command holds ") +
           path + process + "; try again when it is done";
}

int Backup(const OnlineSavesRequest& r, HttpClient& http, std::ostream& out, std::ostream& err) {
    // Declared before the store: locals are destroyed in reverse order, so the store is gone
    // before the lock object is.
    RecordLock lock;
    if (const std::string busy = Lock(r.storePath, lock); !busy.empty()) return Refuse(err, busy, 2);
    KeyValueStore store(r.storePath);
    // An unusable record is refused before anything is sent. The store's own explanation is
    // preferred, with a general one when it has none.
    if (!store.IsPersistent() || store.IsReadOnly())
        return Refuse(
            err, store.OpenProblem().empty() ? "cannot write the record at " + r.storePath : store.OpenProblem(), 2);
    bool finished = false;
    cloud::BackupResult result;
    // The callback fills locals of this function, so WaitFor has to come before any return. The
    // result is copied because the reference is used only inside the callback.
    cloud::SendBackup(store, http, r.server, r.gameVersion, [&](const cloud::BackupResult& got) {
        result = got;
        finished = true;
    });
    WaitFor(http, finished);
    if (result.answer != cloud::Answer::Done) return Refuse(err, "not backed up: " + result.why, 1);
    // The recovery code alone goes to the output stream and the explanation to the error stream,
    // so a script can capture the code by itself.
    out << result.code << "\n";
    err << "online: backed up (copy " << result.clientVersion << ", stored "
        << (result.storedAt.empty() ? "now" : cloud::ShownTime(result.storedAt))
        << "); keep the recovery code to restore the progress on another device\n";
    return 0;
}

int Restore(const OnlineSavesRequest& r, HttpClient& http, std::istream& in, std::ostream& out, std::ostream& err) {
    if (r.words.size() != 2) return Refuse(err, "restore takes one recovery code: online restore CODE --server URL", 2);
    // A mistyped code is refused here, before the lock is taken or the server asked.
    if (!cloud::NormalizeRecoveryCode(r.words[1]))
        return Refuse(err, "that is no recovery code (20 letters and digits, as XXXXX-XXXXX-XXXXX-XXXXX)", 2);
    RecordLock lock;
    if (const std::string busy = Lock(r.storePath, lock); !busy.empty()) return Refuse(err, busy, 2);
    bool finished = false;
    cloud::FetchResult fetched;
    cloud::FetchCopy(http, r.server, r.words[1], [&](const cloud::FetchResult& got) {
        fetched = got;
        finished = true;
    });
    WaitFor(http, finished);
    // The store has not been opened yet at this point, so a failed fetch leaves the record as it
    // was.
    if (fetched.answer != cloud::Answer::Done) return Refuse(err, fetched.why + "; nothing changed", 1);
    const cloud::CopySummary s = cloud::SummaryOf(fetched.copy);
    out << "the copy holds: stage " << s.stage << ", coins " << s.coins << ", ship parts " << s.parts << "/9"
        << (s.when.empty() ? "" : ", stored " + s.when) << " (" << fetched.copy.entries.size()
        << " entries, game version " << fetched.copy.gameVersion << ")\n";
    KeyValueStore store(r.storePath);
    if (!store.IsPersistent() || store.IsReadOnly())
        return Refuse(
            err, store.OpenProblem().empty() ? "cannot write the record at " + r.storePath : store.OpenProblem(), 2);
    // The lock stays held while the question waits, so the record that is replaced is the one the
    // player was asked about.
    if (!r.yes) {
        out << "replace the record at " << r.storePath << " with it? the record now is kept aside [y/N] " << std::flush;
        std::string answer;
        std::getline(in, answer);
        // Only y, Y and yes agree. An empty line, or input that has ended, leaves some other
        // answer and declines with exit code 1.
        if (answer != "y" && answer != "Y" && answer != "yes") return Refuse(err, "not restored; nothing changed", 1);
    }
    // Dereferenced without a test, because the same words passed the same check at the top of this
    // function.
    const std::string code = *cloud::NormalizeRecoveryCode(r.words[1]);
    const cloud::RestoreOutcome done = cloud::RestoreCopy(store, fetched.copy, code);
    if (!done.ok) return Refuse(err, "not restored: " + done.why, 1);
    out << "restored; the record it replaced is kept as " << done.keptAt << "\n";
    return 0;
}

}  // namespace

// Looks at the first word only, so a restore with a missing code still counts and gets its own
// usage message from Restore.
bool IsOnlineSavesCommand(const std::vector<std::string>& words) {
    return !words.empty() && (words[0] == "backup" || words[0] == "restore");
}

// The client and the streams are passed in, so this function can run without a console or a real
// connection. It checks the server and the words itself and does not rely on the command line
// having been parsed.
int RunOnlineSavesCommand(const OnlineSavesRequest& request, HttpClient& http, std::istream& in, std::ostream& out,
                          std::ostream& err) {
    if (request.server.empty()) return Refuse(err, "--server URL is needed (the online server's address)", 2);
    if (request.words.empty()) return Refuse(err, "online needs a command (backup, restore)", 2);
    if (request.words[0] == "backup") {
        if (request.words.size() != 1) return Refuse(err, "backup takes no words: online backup --server URL", 2);
        return Backup(request, http, out, err);
    }
    if (request.words[0] == "restore") return Restore(request, http, in, out, err);
    return Refuse(err, "unknown online command \"" + request.words[0] + "\" (backup, restore)", 2);
}

// Copies the needed options into a request and supplies the real client and the console. The
// client is owned here and lives until the command has returned.
int RunCloudCopyCommand(const Options& options, const std::string& storePath) {
    OnlineSavesRequest request;
    request.words = options.onlineArgs;
    request.storePath = storePath;
    request.server = options.server;
    request.yes = options.yes;
    request.gameVersion = GameVersion();
    const std::unique_ptr<HttpClient> http = MakeHttpClient();
    return RunOnlineSavesCommand(request, *http, std::cin, std::cout, std::cerr);
}

}  // namespace pi
