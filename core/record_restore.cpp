/*
 * Replaces what a key-value store holds with a cloud copy, after setting the old contents aside.
 * RestoreCopy takes the store's image, has KeepWhole put it on disk, and only then runs the batch
 * that deletes, writes and sets the device's two backup keys. A refused or failed keep and a
 * failed batch both return early with the reason in `why`. A store that is not persistent has no
 * file to keep, so it goes straight to the batch.
 */
#include "core/record_restore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>

#include "core/progress_keys.h"
#include "platform/engine/log.h"
#include "platform/storage/whole_file.h"

namespace pi::cloud {
namespace fs = std::filesystem;
namespace {

// write may take fewer bytes than asked, so the loop goes on from `done`. An interrupted call is
// retried, and a return of 0 counts as failure so that the loop cannot spin. Empty `bytes` succeed
// without a write.
bool WriteAll(int fd, const std::vector<unsigned char>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes `bytes` to a new file in `folder` named by the time ("-2", "-3"... while taken), through a
// temporary name so that a kill never leaves half a copy under a kept name. "" with `why` on failure.
std::string KeepWhole(const std::string& folder, const std::vector<unsigned char>& bytes, std::string& why) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string base = folder + "/progress-" + LocalTimeStamp();
    std::string name = base + ".db";
    // symlink_status does not follow links, so even a dangling link counts as a taken name.
    for (int n = 2; fs::symlink_status(name, ec).type() != fs::file_type::not_found; ++n)
        name = base + "-" + std::to_string(n) + ".db";
    const std::string part = name + ".part";
    // O_EXCL below fails on an existing file, so a .part left by an interrupted run has to go
    // first.
    fs::remove(part, ec);
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        why = "cannot write " + part + " (" + std::strerror(errno) + ")";
        return {};
    }
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved before close, which may set errno itself and so spoil the message.
    const int writeErrno = errno;
    ::close(fd);
    if (!written) {
        why = "cannot write " + part + " (" + std::strerror(writeErrno) + ")";
        fs::remove(part, ec);
        return {};
    }
    fs::rename(part, name, ec);
    if (ec) {
        why = "cannot rename " + part + " (" + ec.message() + ")";
        fs::remove(part, ec);
        return {};
    }
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);  // the new name itself is durable before the record changes
        ::close(dir);
    }
    return name;
}

}  // namespace

// "data/progress.db" gives "data/replaced-records"; a bare "progress.db" has no parent and gives
// the relative "replaced-records".
std::string ReplacedRecordsFolder(const std::string& recordPath) {
    const fs::path parent = fs::path(recordPath).parent_path();
    return (parent.empty() ? fs::path("replaced-records") : parent / "replaced-records").string();
}

RestoreOutcome RestoreCopy(KeyValueStore& store, const RecordCopy& copy, std::string_view code) {
    RestoreOutcome outcome;
    if (store.IsPersistent()) {
        if (store.IsReadOnly()) {
            outcome.why = "the record cannot be written (" + store.Path() + " is read-only)";
            return outcome;
        }
        const std::vector<unsigned char> image = store.Image();
        if (image.empty()) {
            outcome.why = "the record could not be read to keep it";
            return outcome;
        }
        outcome.keptAt = KeepWhole(ReplacedRecordsFolder(store.Path()), image, outcome.why);
        if (outcome.keptAt.empty()) {
            outcome.why = "the record could not be kept aside: " + outcome.why;
            return outcome;
        }
    }
    // Lets the batch delete only the keys the copy lacks; the others are simply overwritten.
    std::set<std::string> incoming;
    for (const StoreEntry& e : copy.entries) incoming.insert(e.key);
    const std::vector<StoreEntry> before = store.Entries();
    const bool stored = store.Batch([&] {
        for (const StoreEntry& e : before)
            if (!IsDeviceKey(e.key) && !incoming.count(e.key)) store.DeleteKey(e.key);
        // Each entry keeps its type: what is neither int32 nor float must be a string, or std::get
        // throws.
        for (const StoreEntry& e : copy.entries) {
            if (const auto* n = std::get_if<std::int32_t>(&e.value)) store.SetInt(e.key, *n);
            else if (const auto* f = std::get_if<float>(&e.value)) store.SetFloat(e.key, *f);
            else store.SetString(e.key, std::get<std::string>(e.value));
        }
        // Comes after the copy's entries, so these two values win over entries of the same key.
        if (!code.empty()) {
            store.SetString(keys::ONLINE_RECOVERY_CODE, code);
            // Capped before narrowing: 3000000000 would be stored as 2147483647 instead of
            // wrapping to a negative number.
            const std::int64_t counter = std::min<std::int64_t>(copy.clientVersion, std::int64_t{INT32_MAX});
            store.SetInt(keys::ONLINE_BACKUP_VERSION, static_cast<std::int32_t>(counter));
        }
    });
    if (!stored) {
        std::error_code ec;
        if (!outcome.keptAt.empty()) fs::remove(outcome.keptAt, ec);  // the record is the one it holds
        outcome.keptAt.clear();
        outcome.why = "the record could not be written; it is as it was";
        return outcome;
    }
    outcome.ok = true;
    Log::Write("cloud copy: restored " + std::to_string(copy.entries.size()) + " entries (game version " +
               copy.gameVersion + ")" + (outcome.keptAt.empty() ? "" : "; the replaced record is " + outcome.keptAt));
    return outcome;
}

}  // namespace pi::cloud
