#pragma once
// A cloud copy of a record as the game sends it (JSON), checked whole before anything is
// stored: its format, versions and every entry's key, type and value.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace pi::server {

inline constexpr std::size_t kMaxCopyBytes = 64 * 1024;
inline constexpr std::size_t kMaxCopyEntries = 256;
inline constexpr std::size_t kMaxCopyKeyBytes = 64;
inline constexpr std::size_t kMaxCopyStringBytes = 1024;

struct SaveCopy {
    std::string gameVersion;
    std::int64_t clientVersion = 0;
    nlohmann::json entries;  // [{"key", "type", "value"}], as checked
};

/// The copy in `body`; nullopt with the reason when it is not one.
std::optional<SaveCopy> ReadSaveCopy(std::string_view body, std::string& reason);

}  // namespace pi::server
