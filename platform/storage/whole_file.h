#pragma once
// Small files written whole: the kept replays, the online queue and what it remembers.
#include <filesystem>
#include <string_view>
#include <string>

namespace pi {

/// What a file being written is called until it is whole (a kill can leave one behind).
inline constexpr const char* kPartialFileSuffix = ".part";

/// Writes `bytes` beside `path` (its name + ".part") and renames it into place, so a kill
/// leaves the old file or the new one under the name, never half of one. False with `error`
/// (and no partial file left) when it cannot.
bool WriteFileWhole(const std::filesystem::path& path, std::string_view bytes, std::string& error);

/// The whole file; false when it cannot be read.
bool ReadFileWhole(const std::filesystem::path& path, std::string& bytes);

/// Now, local time, as YYYYMMDD-HHMMSS: the stamp in the names of files set aside.
std::string LocalTimeStamp();

}  // namespace pi
