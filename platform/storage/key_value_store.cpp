// Reads and writes of the store through its prepared statements.
#include "platform/storage/key_value_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

#include "platform/engine/bits.h"
#include "platform/engine/log.h"

namespace pi {
namespace {

// Values of the type column.
constexpr int kInt = 0;
// Put writes these numbers into the record and ValueOf reads them back, so changing one would make
// rows already stored read as another type.
constexpr int kFloat = 1;
constexpr int kString = 2;

// Resets a statement when the scope that stepped it ends.
struct Reset {
    sqlite3_stmt* statement;
    // A statement that has been stepped must be reset before it can be bound again, so this runs
    // on early returns and failures too. A reset keeps the bindings.
    ~Reset() { sqlite3_reset(statement); }
};

// SQLITE_STATIC makes SQLite keep the pointer instead of copying, so the caller's text must stay
// alive and unchanged until the statement has been stepped. Callers bind and step in one scope for
// that reason.
void BindText(sqlite3_stmt* st, int index, std::string_view text) {
    // A null pointer would bind NULL instead of the empty string.
    sqlite3_bind_text(st, index, text.data() ? text.data() : "", static_cast<int>(text.size()), SQLITE_STATIC);
}

// Float to int toward zero, saturating; NaN gives `fallback`.
std::int32_t Truncate(double value, std::int32_t fallback) {
    if (std::isnan(value)) return fallback;
    // Casting a double outside the int range is undefined, so the limits are tested first. They
    // lie one past the int range because the fraction is dropped: 2147483647.9 still gives
    // 2147483647, and -2147483648.5 gives -2147483648.
    if (value >= 2147483648.0) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483649.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// What a whole string reads as when it is a number (spaces around it allowed).
struct Number {
    bool whole = false;
    std::int64_t integer = 0;
    double real = 0.0;
};

// Tries a 64-bit integer first, which keeps large whole numbers exact, then a floating value. "12"
// comes back whole. "1e3", "+5" and integers too long for 64 bits fall through to the stream and
// come back as reals. "12abc" gives nothing.
std::optional<Number> ReadNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    Number n;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n.integer);
    // Both tests are needed: from_chars succeeds on "1.5" after reading just the 1, and the end
    // pointer shows that text is left over.
    if (ec == std::errc() && end == text.data() + text.size()) {
        n.whole = true;
        n.real = static_cast<double>(n.integer);
        return n;
    }
    // The classic locale: a decimal point is a point whatever the user's language.
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    in >> n.real;
    // fail() has to be asked before peek(), because peeking at a stream already at its end sets
    // the fail bit and would refuse a good number. The peek itself rejects trailing text, as in
    // "1.5x".
    if (in.fail() || in.peek() != std::char_traits<char>::eof() || !std::isfinite(n.real)) return std::nullopt;
    return n;
}

}  // namespace

// StoreType lists the types in the order of StoreValue's alternatives.
StoreType TypeOf(const StoreValue& value) { return static_cast<StoreType>(value.index()); }

const char* StoreTypeName(StoreType type) {
    switch (type) {
        case StoreType::Int: return "int";
        case StoreType::Float: return "float";
        case StoreType::String: return "string";
    }
    return "?";
}

std::optional<StoreValue> KeyValueStore::Find(std::string_view key) const {
    if (!get_) return std::nullopt;
    Reset reset{get_};
    BindText(get_, 1, key);
    const int code = sqlite3_step(get_);
    if (code != SQLITE_ROW) {
        // SQLITE_DONE means that the key has no row, which is an ordinary answer. Other codes are
        // logged, yet the caller sees the same empty result and uses its default.
        if (code != SQLITE_DONE)
            Log::Write("KeyValueStore: cannot read " + Log::Excerpt(key) + ": " + sqlite3_errmsg(db_));
        return std::nullopt;
    }
    // The value is built before `reset` goes out of scope, and it has to be: a reset invalidates
    // the column pointers that ValueOf copies from.
    return ValueOf(get_, 0, key);
}

// Reads three neighbouring columns starting at `first`: type, number, text. Find passes 0; Entries
// passes 1 because its column 0 is the key.
StoreValue KeyValueStore::ValueOf(sqlite3_stmt* st, int first, std::string_view key) const {
    switch (sqlite3_column_int(st, first)) {
        case kInt: return StoreValue{Clamp(key, sqlite3_column_int64(st, first + 1))};
        case kFloat: return StoreValue{BitCast<float>(static_cast<std::uint32_t>(sqlite3_column_int64(st, first + 1)))};
        default: {
            // SQLite gives a null pointer for an empty value, hence the test below. Taking the
            // length from the column instead of a terminator keeps any zero bytes inside the text.
            const auto* text = static_cast<const char*>(sqlite3_column_blob(st, first + 2));
            const int size = sqlite3_column_bytes(st, first + 2);
            return StoreValue{text ? std::string(text, static_cast<std::size_t>(size)) : std::string()};
        }
    }
}

std::int32_t KeyValueStore::Clamp(std::string_view key, std::int64_t value) const {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    const std::int32_t clamped = static_cast<std::int32_t>(std::clamp(value, lo, hi));
    // The key is remembered just when its value was out of range, so each such key is logged once.
    // A stored 3000000000 reads as 2147483647, and the row itself stays as it is.
    if (clamped != value && rangeLogged_.emplace(key).second)
        Log::Write("KeyValueStore: key " + Log::Excerpt(key) + " holds " + std::to_string(value) +
                   ", beyond the 32-bit range; read as " + std::to_string(clamped));
    return clamped;
}

bool KeyValueStore::HasKey(std::string_view key) const { return Find(key).has_value(); }

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t fallback) const {
    const std::optional<StoreValue> value = Find(key);
    if (!value) return fallback;
    if (const auto* i = std::get_if<std::int32_t>(&*value)) return *i;
    if (const auto* f = std::get_if<float>(&*value)) {
        // A stored 2.9 reads as 2 and -2.9 as -2; a stored NaN gives the caller's default.
        const std::int32_t result = Truncate(*f, fallback);
        NoteMismatch(key, "float", "int", std::to_string(result));
        return result;
    }
    const std::string& text = std::get<std::string>(*value);
    const std::optional<Number> number = ReadNumber(text);
    if (!number) {
        NoteMismatch(key, "string", "int",
                     "\"" + Log::Excerpt(text) + "\" is no number: the default " + std::to_string(fallback));
        return fallback;
    }
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    // The text "3000000000" takes the whole-number path and saturates at 2147483647, while "2.9"
    // goes through Truncate and gives 2.
    const std::int32_t result = number->whole ? static_cast<std::int32_t>(std::clamp(number->integer, lo, hi))
                                              : Truncate(number->real, fallback);
    NoteMismatch(key, "string", "int", "\"" + Log::Excerpt(text) + "\" reads as " + std::to_string(result));
    return result;
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
    const std::optional<StoreValue> value = Find(key);
    if (!value) return fallback;
    if (const auto* f = std::get_if<float>(&*value)) return *f;
    if (const auto* i = std::get_if<std::int32_t>(&*value)) {
        NoteMismatch(key, "int", "float", "converted");
        // A float holds whole numbers exactly up to 16777216, so larger ints may be rounded:
        // 16777217 becomes 16777216.
        return static_cast<float>(*i);
    }
    const std::string& text = std::get<std::string>(*value);
    const std::optional<Number> number = ReadNumber(text);
    NoteMismatch(key, "string", "float",
                 number ? "\"" + Log::Excerpt(text) + "\" converted"
                        : "\"" + Log::Excerpt(text) + "\" is no number: the default");
    return number ? static_cast<float>(number->real) : fallback;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    std::optional<StoreValue> value = Find(key);
    if (!value) return std::string(fallback);
    if (auto* s = std::get_if<std::string>(&*value)) return std::move(*s);
    // Unlike the numeric getters, this one converts nothing: a stored 5 read as a string gives the
    // default, not "5".
    NoteMismatch(key, StoreTypeName(TypeOf(*value)), "string", "the default");
    return std::string(fallback);
}

bool KeyValueStore::SetInt(std::string_view key, std::int32_t value) { return Put(key, kInt, value, {}); }

bool KeyValueStore::SetFloat(std::string_view key, float value) {
    // The float's 32 bits are stored as an integer, so the value returns bit for bit with no
    // rounding. 1.0f is stored as 1065353216, and ValueOf reverses the cast.
    return Put(key, kFloat, BitCast<std::uint32_t>(value), {});
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) { return Put(key, kString, 0, value); }

bool KeyValueStore::Put(std::string_view key, int type, std::int64_t number, std::string_view text) {
    if (!ReadyToWrite()) return WriteFailed("write", key);
    return InTransaction([&] {
        Reset reset{put_};
        BindText(put_, 1, key);
        sqlite3_bind_int(put_, 2, type);
        if (type == kString) {
            // Bindings outlive a reset, so the unused column must be set to NULL here, or the
            // number or text of an earlier Put would be stored with this row.
            sqlite3_bind_null(put_, 3);
            BindText(put_, 4, text);
        } else {
            sqlite3_bind_int64(put_, 3, number);
            sqlite3_bind_null(put_, 4);
        }
        return sqlite3_step(put_) == SQLITE_DONE;
    })
               ? WriteDone()
               : WriteFailed("write", key);
}

// False means either that the delete failed or that the key had no row; a failure also goes
// through WriteFailed, which logs and sets the failure flag.
bool KeyValueStore::DeleteKey(std::string_view key) {
    if (!ReadyToWrite()) return WriteFailed("delete", key);
    bool removed = false;
    if (!InTransaction([&] {
            Reset reset{delete_};
            BindText(delete_, 1, key);
            if (sqlite3_step(delete_) != SQLITE_DONE) return false;
            // The count belongs to the latest completed change, so it is read here, before Touch
            // steps its own statement.
            removed = sqlite3_changes(db_) > 0;
            return true;
        }))
        return WriteFailed("delete", key);
    // Deleting an absent key is still a successful write: outside a batch it counts as a commit
    // and calls the listener.
    WriteDone();
    return removed;
}

bool KeyValueStore::InTransaction(const std::function<bool()>& write) {
    if (batchDepth_ > 0) return write();  // the batch's commit carries the identity
    if (!touch_) return write();          // a record without an identity: each statement commits itself
    if (!Exec(begin_, "begin")) return false;
    // The order matters: Touch runs inside the same transaction as the write, so both are
    // committed or neither is. A failure at any of the three steps leads to the rollback.
    if (write() && Touch() && Exec(commit_, "commit")) return true;
    RollBack();
    return false;
}

bool KeyValueStore::Touch() {
    // Having nothing to touch counts as success, so that Batch can commit a record without an
    // identity.
    if (!touch_) return true;
    Reset reset{touch_};
    return sqlite3_step(touch_) == SQLITE_DONE;
}

bool KeyValueStore::ReadyToWrite() {
    if (batchFailed_) return false;
    // A read-only record gets a new attempt at each write outside a batch. Inside one, the open
    // transaction belongs to the present connection, so no retry is made.
    if (readOnly_ && batchDepth_ == 0) RetryWritable();
    return put_ && !readOnly_;
}

// Returns false in each case, so a caller can log, set the flags and return in one statement.
bool KeyValueStore::WriteFailed(std::string_view what, std::string_view key) {
    const std::string why = readOnly_ ? std::string("the record is read-only")
                            : db_     ? sqlite3_errmsg(db_)
                                      : "no database";
    if (batchDepth_ > 0) {
        // The rest of the batch is refused: a failed statement may have ended the transaction,
        // and a later write would then commit on its own.
        if (!batchFailed_)
            Log::Write("KeyValueStore: cannot " + std::string(what) + " " + Log::Excerpt(key) + ": " + why +
                       "; the batch will roll back");
        batchFailed_ = true;
    } else {
        Log::Write("KeyValueStore: cannot " + std::string(what) + " " + Log::Excerpt(key) + ": " + why);
    }
    lastWriteFailed_ = true;
    return false;
}

bool KeyValueStore::WriteDone() {
    // Batch sets the depth back to 0 before it calls this, so ten writes in one batch add one to
    // `commits_` and call the listener once.
    if (batchDepth_ > 0) return true;  // counts when the batch commits
    lastWriteFailed_ = false;
    ++commits_;
    if (persistent_ && commitListener_) commitListener_();
    return true;
}

bool KeyValueStore::WritesFailing() const {
    return lastWriteFailed_ || readOnly_ || pathUnusable_ || durableCopyFailing_;
}

std::vector<unsigned char> KeyValueStore::Image() const {
    std::vector<unsigned char> bytes;
    if (!persistent_ || !db_) return bytes;
    // SQLite reads each page through its pager, so what the log holds is in the image too.
    sqlite3_int64 size = 0;
    // With flags of 0, SQLite allocates a separate copy for the caller, which is why it is
    // released with sqlite3_free once the bytes are in the vector.
    unsigned char* data = sqlite3_serialize(db_, "main", &size, 0);
    if (!data) {
        Log::Write("KeyValueStore: cannot copy " + path_ + ": " + sqlite3_errmsg(db_));
        return bytes;
    }
    bytes.assign(data, data + size);
    sqlite3_free(data);
    return bytes;
}

void KeyValueStore::SetBusyTimeout(int milliseconds) {
    // Kept even when no database is open; an open connection also gets it at once.
    busyTimeoutMs_ = milliseconds;
    if (db_) sqlite3_busy_timeout(db_, busyTimeoutMs_);
}

std::vector<StoreEntry> KeyValueStore::Entries() const {
    std::vector<StoreEntry> entries;
    if (!list_) return entries;
    Reset reset{list_};
    while (sqlite3_step(list_) == SQLITE_ROW) {
        const auto* key = static_cast<const char*>(sqlite3_column_blob(list_, 0));
        std::string name(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(list_, 0)));
        // Must come before the move below, since ValueOf needs the key to name it in a range
        // message.
        StoreValue value = ValueOf(list_, 1, name);
        entries.push_back(StoreEntry{std::move(name), std::move(value)});
    }
    return entries;
}

void KeyValueStore::Flush() {
    if (!persistent_ || !db_) return;
    int logFrames = 0, checkpointed = 0;
    // The truncating mode copies the write-ahead log into the database file and then cuts the log
    // to zero bytes. A failure is just logged, because committed data is still held in the log.
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &checkpointed) != SQLITE_OK)
        Log::Write("KeyValueStore: checkpoint of " + path_ + " failed: " + sqlite3_errmsg(db_));
}

bool KeyValueStore::Exec(sqlite3_stmt* statement, const char* what) {
    Reset reset{statement};
    if (sqlite3_step(statement) == SQLITE_DONE) return true;
    Log::Write(std::string("KeyValueStore: cannot ") + what + " a batch: " + sqlite3_errmsg(db_));
    return false;
}

void KeyValueStore::RollBack() {
    // A failed COMMIT or statement may already have ended the transaction.
    if (db_ && !sqlite3_get_autocommit(db_)) Exec(rollback_, "roll back");
}

bool KeyValueStore::Batch(const std::function<void()>& body) {
    // A nested batch has no transaction of its own: its failed write makes the whole outer batch
    // roll back, and its true result is provisional until the outer commit.
    if (batchDepth_ > 0) {  // joins the open batch
        body();
        return !batchFailed_;
    }
    if (readOnly_ && !RetryWritable()) {
        Log::Write("KeyValueStore: cannot write a batch: the record is read-only");
        lastWriteFailed_ = true;
        return false;
    }
    if (!begin_ || !Exec(begin_, "begin")) {
        // Nothing of the body runs, so none of its writes can land one by one.
        lastWriteFailed_ = true;
        return false;
    }
    batchDepth_ = 1;
    batchFailed_ = false;
    try {
        body();
    } catch (...) {
        // The batch state is cleared before the exception goes on, otherwise later writes would
        // believe a batch was still open and would skip their own transaction.
        batchDepth_ = 0;
        batchFailed_ = false;
        RollBack();
        throw;
    }
    batchDepth_ = 0;
    // Copied before the flag is cleared, as a flag left set would make ReadyToWrite refuse the
    // writes after this batch.
    const bool failed = batchFailed_;
    batchFailed_ = false;
    // After a failed write neither Touch nor the commit runs, so nothing of the batch is kept.
    if (failed || !Touch() || !Exec(commit_, "commit")) {
        RollBack();
        lastWriteFailed_ = true;
        return false;
    }
    return WriteDone();
}

void KeyValueStore::NoteMismatch(std::string_view key, const char* stored, const char* asked,
                                 const std::string& outcome) const {
    // One message per key, whatever the types: after a first mismatch, later ones on that key are
    // silent, which keeps a value read each frame from flooding the log.
    if (!mismatchLogged_.emplace(key).second) return;
    Log::Write("KeyValueStore: key " + Log::Excerpt(key) + " holds type " + stored + " but was read as " + asked +
               " (" + outcome + ")");
}

}  // namespace pi
