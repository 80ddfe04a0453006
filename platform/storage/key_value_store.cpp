// Reads and writes of the store through its prepared statements.
#include "platform/storage/key_value_store.h"

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <limits>

#include "platform/engine/log.h"

namespace pi {
namespace {

// Values of the type column.
constexpr int kInt = 0;
constexpr int kFloat = 1;
constexpr int kString = 2;

// Resets a statement when the scope that stepped it ends.
struct Reset {
    sqlite3_stmt* statement;
    ~Reset() { sqlite3_reset(statement); }
};

void BindText(sqlite3_stmt* st, int index, std::string_view text) {
    // A null pointer would bind NULL instead of the empty string.
    sqlite3_bind_text(st, index, text.data() ? text.data() : "", static_cast<int>(text.size()), SQLITE_STATIC);
}

std::int32_t Truncate(float value, std::int32_t fallback) {
    if (std::isnan(value)) return fallback;
    if (value >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    if (value < -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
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
        if (code != SQLITE_DONE) Log::Write("KeyValueStore: cannot read " + std::string(key) + ": " + sqlite3_errmsg(db_));
        return std::nullopt;
    }
    switch (sqlite3_column_int(get_, 0)) {
        case kInt: return StoreValue{static_cast<std::int32_t>(sqlite3_column_int64(get_, 1))};
        case kFloat:
            return StoreValue{std::bit_cast<float>(static_cast<std::uint32_t>(sqlite3_column_int64(get_, 1)))};
        default: {
            const auto* text = static_cast<const char*>(sqlite3_column_blob(get_, 2));
            const int size = sqlite3_column_bytes(get_, 2);
            return StoreValue{text ? std::string(text, static_cast<std::size_t>(size)) : std::string()};
        }
    }
}

bool KeyValueStore::HasKey(std::string_view key) const { return Find(key).has_value(); }

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t fallback) const {
    const std::optional<StoreValue> value = Find(key);
    if (!value) return fallback;
    if (const auto* i = std::get_if<std::int32_t>(&*value)) return *i;
    if (const auto* f = std::get_if<float>(&*value)) {
        NoteMismatch(key, "float", "int");
        return Truncate(*f, fallback);
    }
    NoteMismatch(key, "string", "int");
    return fallback;
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
    const std::optional<StoreValue> value = Find(key);
    if (!value) return fallback;
    if (const auto* f = std::get_if<float>(&*value)) return *f;
    if (const auto* i = std::get_if<std::int32_t>(&*value)) {
        NoteMismatch(key, "int", "float");
        return static_cast<float>(*i);
    }
    NoteMismatch(key, "string", "float");
    return fallback;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    std::optional<StoreValue> value = Find(key);
    if (!value) return std::string(fallback);
    if (auto* s = std::get_if<std::string>(&*value)) return std::move(*s);
    NoteMismatch(key, StoreTypeName(TypeOf(*value)), "string");
    return std::string(fallback);
}

bool KeyValueStore::SetInt(std::string_view key, std::int32_t value) { return Put(key, kInt, value, {}); }

bool KeyValueStore::SetFloat(std::string_view key, float value) {
    return Put(key, kFloat, std::bit_cast<std::uint32_t>(value), {});
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) { return Put(key, kString, 0, value); }

bool KeyValueStore::Put(std::string_view key, int type, std::int64_t number, std::string_view text) {
    if (!put_ || batchFailed_) return WriteFailed("write", key);
    Reset reset{put_};
    BindText(put_, 1, key);
    sqlite3_bind_int(put_, 2, type);
    if (type == kString) {
        sqlite3_bind_null(put_, 3);
        BindText(put_, 4, text);
    } else {
        sqlite3_bind_int64(put_, 3, number);
        sqlite3_bind_null(put_, 4);
    }
    if (sqlite3_step(put_) != SQLITE_DONE) return WriteFailed("write", key);
    return WriteDone();
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    if (!delete_ || batchFailed_) return WriteFailed("delete", key);
    Reset reset{delete_};
    BindText(delete_, 1, key);
    if (sqlite3_step(delete_) != SQLITE_DONE) return WriteFailed("delete", key);
    const bool removed = sqlite3_changes(db_) > 0;
    WriteDone();
    return removed;
}

bool KeyValueStore::WriteFailed(std::string_view what, std::string_view key) {
    if (batchDepth_ > 0) {
        // The rest of the batch is refused: a failed statement may have ended the transaction,
        // and a later write would then commit on its own.
        if (!batchFailed_) Log::Write("KeyValueStore: cannot " + std::string(what) + " " + std::string(key) + ": " +
                                      (db_ ? sqlite3_errmsg(db_) : "no database") + "; the batch will roll back");
        batchFailed_ = true;
    } else {
        Log::Write("KeyValueStore: cannot " + std::string(what) + " " + std::string(key) + ": " +
                   (db_ ? sqlite3_errmsg(db_) : "no database"));
    }
    lastWriteFailed_ = true;
    return false;
}

bool KeyValueStore::WriteDone() {
    if (batchDepth_ > 0) return true;  // counts when the batch commits
    lastWriteFailed_ = false;
    if (persistent_ && commitListener_) commitListener_();
    return true;
}

bool KeyValueStore::WritesFailing() const { return lastWriteFailed_ || pathUnusable_; }

void KeyValueStore::SetBusyTimeout(int milliseconds) {
    busyTimeoutMs_ = milliseconds;
    if (db_) sqlite3_busy_timeout(db_, busyTimeoutMs_);
}

std::vector<StoreEntry> KeyValueStore::Entries() const {
    std::vector<StoreEntry> entries;
    if (!list_) return entries;
    Reset reset{list_};
    while (sqlite3_step(list_) == SQLITE_ROW) {
        const auto* key = static_cast<const char*>(sqlite3_column_blob(list_, 0));
        StoreEntry entry{std::string(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(list_, 0))), {}};
        switch (sqlite3_column_int(list_, 1)) {
            case kInt: entry.value = static_cast<std::int32_t>(sqlite3_column_int64(list_, 2)); break;
            case kFloat:
                entry.value = std::bit_cast<float>(static_cast<std::uint32_t>(sqlite3_column_int64(list_, 2)));
                break;
            default: {
                const auto* text = static_cast<const char*>(sqlite3_column_blob(list_, 3));
                entry.value = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(list_, 3)));
            }
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

void KeyValueStore::Flush() {
    if (!persistent_ || !db_) return;
    int logFrames = 0, checkpointed = 0;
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
    if (batchDepth_ > 0) {  // joins the open batch
        body();
        return !batchFailed_;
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
        batchDepth_ = 0;
        batchFailed_ = false;
        RollBack();
        throw;
    }
    batchDepth_ = 0;
    const bool failed = batchFailed_;
    batchFailed_ = false;
    if (failed || !Exec(commit_, "commit")) {
        RollBack();
        lastWriteFailed_ = true;
        return false;
    }
    return WriteDone();
}

void KeyValueStore::NoteMismatch(std::string_view key, const char* stored, const char* asked) const {
    if (!mismatchLogged_.emplace(key).second) return;
    Log::Write("KeyValueStore: key " + std::string(key) + " holds type " + stored + " but was read as " + asked);
}

}  // namespace pi
