#pragma once
// Files the page fetches after the game has started (web/more_files.js: the tunes past the
// menu's, the full faces) and writes into the game's file system: the page tells of each.
#include <functional>
#include <string>

namespace pi::web {

/// The folder the page writes the data files that come later to, laid out as a data
/// folder (platform/engine/data_files.h).
inline constexpr const char* kMoreDataFolder = "/more";

/// Calls `listener(path)` on the main thread, between frames, for every file the page has
/// written whole at `path`.
void OnFileArrived(std::function<void(const std::string& path)> listener);

}  // namespace pi::web
