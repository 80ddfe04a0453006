#pragma once
// The record as a cloud copy: its entries to and from the JSON the online server keeps,
// {"format": 1, "game_version": .., "client_version": V, "entries": [{"key", "type", "value"}]}.
// The device's own online keys (ONLINE_*: the recovery code, the switches, the backup counter)
// never travel: a copy is the player's progress, not this device's settings.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/key_value_store.h"

namespace pi::cloud {

inline constexpr int kCopyFormat = 1;
// What the server takes; a copy past them is refused before anything is sent or changed.
inline constexpr std::size_t kMaxEntries = 256;
inline constexpr std::size_t kMaxKeyBytes = 64;
inline constexpr std::size_t kMaxStringBytes = 1024;
inline constexpr std::size_t kMaxBodyBytes = 64 * 1024;

/// True for the keys that belong to the device and stay out of every copy ("ONLINE_...").
bool IsDeviceKey(std::string_view key);

/// A copy as read back: the entries sorted by key, with what the server says of it.
struct RecordCopy {
    std::string gameVersion;
    std::int64_t clientVersion = 0;
    std::vector<StoreEntry> entries;
    std::int64_t serverVersion = 0;  // the server's count of this copy's versions (0 when not said)
    std::string storedAt;            // ISO-8601, "" when not said
};

/// The JSON body of a copy of `record` (device keys left out), or "" with `why` set when the record
/// cannot travel whole: past the limits, a string that is not UTF-8, a float that JSON cannot hold.
std::string CopyBody(const std::vector<StoreEntry>& record, std::int64_t clientVersion, std::string_view gameVersion,
                     std::string& why);

/// Reads a copy (a PUT body or the server's GET answer). False, with `why` in a player's or
/// developer's words, for anything that is not a whole, well-formed copy within the limits; then
/// `out` is left as it was.
bool ReadCopy(std::string_view json, RecordCopy& out, std::string& why);

/// The entries of `record` that a copy carries (device keys left out), in key order.
std::vector<StoreEntry> TravellingEntries(const std::vector<StoreEntry>& record);

}  // namespace pi::cloud
