#pragma once
// The saved progress record's key-value store: typed values in one SQLite file
// with a write-ahead log synced on every commit, so a set is on disk when it
// returns and survives a killed process without Flush. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace pi {

/// The three value types a key can hold, as last written (in StoreValue's order).
enum class StoreType { Int, Float, String };
/// A stored value: 32-bit int, 32-bit float (kept bit for bit) or UTF-8 string.
using StoreValue = std::variant<std::int32_t, float, std::string>;

/// One key with its value, as listed by KeyValueStore::Entries.
struct StoreEntry {
    std::string key;
    StoreValue value;
};

/// The type a value holds.
StoreType TypeOf(const StoreValue& value);
/// "int", "float" or "string".
const char* StoreTypeName(StoreType type);

/// progress.db in the platform's folder for the game's own data (SDL_GetPrefPath, which makes the
/// folder), named by the app identity's folder: on Linux $XDG_DATA_HOME/<folder>/ (if absolute),
/// else $HOME/.local/share/<folder>/; "progress.db" when neither is set.
std::string DefaultStorePath();

// Writes: a set, delete or batch returns true when the value is durably stored (a store in
// memory: when it is held for this run). A failed write is logged and leaves the old value:
// what reads back is always what is on disk, so a screen never shows as saved what is not.
//
// Opening never throws, never overwrites a file and never moves what is not a record. What a
// file is, is decided from a look that writes nothing (a -wal or -journal beside it is read on
// a copy), so another program's database and its log are never changed:
// - refused, with values in memory for the run and OpenProblem() saying why: an empty path,
//   anything but a regular file (folder, pipe, device, socket, dangling link), a link to an empty
//   file, a file that may not be read, and a file that is not a progress record (not a database,
//   or another program's database) unless a last-good copy beside it shows that a record of ours
//   was there;
// - a record reached through a link is the file the link leads to: its companions live there;
// - a damaged record (corrupt, cut short, emptied while a last-good copy exists) is rebuilt aside:
//   the entries of "<path>.last-good", and over them every row of the damaged file that can still
//   be read, go into "<path>.rebuilding", renamed "<path>.rebuilt" once whole; then the damaged
//   file is renamed with its -wal/-shm/-journal to "<path>.damaged-YYYYMMDD-HHMMSS" (local time,
//   "-2", "-3"... while taken) and the rebuilt one takes its place. Open first finishes what a
//   killed rebuild left, so no kill loses the last-good copy's entries;
// - a record that can be read but not written (read-only file or folder, full disk) opens
//   read-only: its values show, writes fail, and each write first tries to reopen it writable;
// - every record holds a random identity that each commit writes again, so a write-ahead log
//   carries the identity of the record it was written for. A log that cannot be the record's
//   (garbled, another page size, another record's identity, another database's tables) is renamed
//   to "<path>-wal.garbled-..." before SQLite could replay it; a log left by a killed run is recovered;
// - after a record opens writable and passes its integrity check, it is copied with SQLite's
//   online backup to "<path>.last-good" (unless it holds no entries).
// Each of these is logged.
// A read of another type than stored never fails: ints and floats convert, a string converts
// when all of it reads as a number (else the reader's fallback); the first such read of a key is
// logged (stored text as a bounded, escaped excerpt). An int stored beyond 32 bits (by another program) reads clamped to the nearest 32-bit
// value, also logged.
class KeyValueStore {
public:
    /// An empty store that lives in memory only.
    KeyValueStore();
    /// A store opened at `path`, as Open(path).
    explicit KeyValueStore(const std::string& path);
    /// Closes the file; every set is already on disk.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// Closes any open file and opens `path` (creating it and missing parent folders); damage and unwritable places as above.
    void Open(const std::string& path);
    /// True when values come from a file (perhaps read-only); false when they live in memory for this run only.
    bool IsPersistent() const { return persistent_; }
    /// True when the file could only be opened for reading: writes fail until it can be written again.
    bool IsReadOnly() const { return readOnly_; }
    /// Why the last Open left values in memory ("" when it opened a file, or made a store in memory on purpose).
    const std::string& OpenProblem() const { return openProblem_; }
    /// The file in use ("" when in memory).
    const std::string& Path() const { return path_; }
    /// Where the last Open moved a damaged file ("" when it moved nothing).
    const std::string& SetAsidePath() const { return setAsidePath_; }

    /// True when the key holds a value of any type.
    bool HasKey(std::string_view key) const;
    /// The int under `key`; a float, or a string that reads as a number, truncates toward zero (saturating; NaN
    /// gives `fallback`); another string or no key gives `fallback`.
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    /// Stores an int under `key`, replacing a value of any type; true when it is on disk (see Writes above).
    bool SetInt(std::string_view key, std::int32_t value);
    /// The float under `key`, bit for bit as set; an int, or a string that reads as a finite number, converts to the
    /// nearest float; another string or no key gives `fallback`.
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    /// Stores a float under `key` (every bit: NaN payloads and -0 too); true when it is on disk.
    bool SetFloat(std::string_view key, float value);
    /// The string under `key`; a number or no key gives `fallback`.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    /// Stores a UTF-8 string under `key` (any bytes, NULs included); true when it is on disk.
    bool SetString(std::string_view key, std::string_view value);
    /// The value under `key` as stored, of whatever type; nullopt when absent.
    std::optional<StoreValue> Find(std::string_view key) const;
    /// Removes `key`; true when it held a value and is gone from disk (a failed delete keeps it and sets WritesFailing).
    bool DeleteKey(std::string_view key);
    /// Every key with its value, sorted by key bytes.
    std::vector<StoreEntry> Entries() const;
    /// Moves the write-ahead log into the main file and empties it; durability does not need it.
    void Flush();
    /// Runs `body` as one transaction and returns true when all of its writes are on disk, false when none are.
    /// When the transaction cannot start (the file is locked by another connection past the busy timeout,
    /// read-only, full) `body` is not run at all. A write that fails inside `body` makes every later write of
    /// the batch fail at once (no waiting per statement) and the whole batch roll back. An exception from
    /// `body` rolls back and passes on. A nested batch joins the outer one and returns whether the writes so
    /// far succeeded; only the outermost result says what reached the disk.
    bool Batch(const std::function<void()>& body);
    /// True while progress cannot be saved: the last write failed, or the record is open read-only, or the
    /// path given to Open could not be used and values live in memory (for the rest of the run). Otherwise every
    /// later write tries the disk again (a read-only record first tries to reopen for writing), and the first one
    /// that succeeds clears it.
    /// It is also true while the durable copy of a working copy fails (SetDurableCopyFailing).
    /// A store made in memory on purpose (the default constructor) never reports failing writes.
    bool WritesFailing() const;
    /// Calls `listener` after every commit that reached the file (a set or delete outside a batch, a whole
    /// batch); never for a failed write, a rolled-back batch or a store in memory. Null removes it.
    void SetCommitListener(std::function<void()> listener) { commitListener_ = std::move(listener); }
    /// Commits made since the store was made (a set or delete outside a batch, a whole batch): a cheap
    /// "has anything changed" for code that looks every frame, beside the one commit listener.
    std::uint64_t Commits() const { return commits_; }
    /// How long a write waits for another connection's lock before it fails (2 s unless set).
    void SetBusyTimeout(int milliseconds);
    /// The committed record as the bytes of one SQLite file, what only the write-ahead log holds included, for a
    /// copy kept elsewhere; empty for a store in memory or when the file cannot be read (logged).
    std::vector<unsigned char> Image() const;
    /// For a record whose file is a working copy kept durable elsewhere (the browser's storage): while that copy
    /// cannot be written, WritesFailing() says so, though writes still reach the file. Off unless set.
    void SetDurableCopyFailing(bool failing) { durableCopyFailing_ = failing; }

private:
    enum class Attempt { Ok, Damaged, Foreign, Unwritable };
    enum class Access { ReadWrite, ReadOnly, MainFileOnly };
    Attempt TryOpenFile(const std::string& path, Access access, std::string& reason, bool verify);
    bool OpenReadOnly(const std::string& path, std::string& reason);
    bool RetryWritable();
    bool Prepare(std::string& reason, bool writable, bool identified);
    void Refuse(const std::string& why);
    void OpenInMemory(const std::string& why);
    bool ReadyToWrite();
    StoreValue ValueOf(sqlite3_stmt* statement, int firstColumn, std::string_view key) const;
    void Close();
    bool Put(std::string_view key, int type, std::int64_t number, std::string_view text);
    bool InTransaction(const std::function<bool()>& write);
    bool Touch();
    bool WriteFailed(std::string_view what, std::string_view key);
    bool WriteDone();
    void NoteMismatch(std::string_view key, const char* stored, const char* asked, const std::string& outcome) const;
    std::int32_t Clamp(std::string_view key, std::int64_t value) const;
    bool Exec(sqlite3_stmt* statement, const char* what);
    void RollBack();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* list_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* touch_ = nullptr;  // raises the identity's commit count (null for a record without one)
    bool persistent_ = false;
    bool readOnly_ = false;
    int batchDepth_ = 0;
    bool batchFailed_ = false;  // a write inside the open batch failed: the rest are refused
    bool lastWriteFailed_ = false;
    bool pathUnusable_ = false;  // Open was given a path and fell back to memory
    bool durableCopyFailing_ = false;
    int busyTimeoutMs_ = 2000;
    std::uint64_t commits_ = 0;
    std::function<void()> commitListener_;
    std::string path_;
    std::string setAsidePath_;
    std::string openProblem_;
    mutable std::unordered_set<std::string> mismatchLogged_;  // one log line per key
    mutable std::unordered_set<std::string> rangeLogged_;
};

}  // namespace pi
