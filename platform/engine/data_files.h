#pragma once
// Where the data files the game opens (fonts, the soundfont) are found. Files are named
// relative to a data folder laid out as /usr/share is ("fonts/truetype/nanum/X.ttf"),
// so a Debian system serves them as installed and another platform ships its own
// folder. Folders are searched in order: the one the app identity's data folder variable
// names, when set (app_identity.h), the folders added at run time, then the ones given at
// build time (PI_DATA_DIRS, default /usr/share).
#include <string>
#include <string_view>
#include <vector>

namespace pi {

/// The folders searched, in order.
std::vector<std::string> DataSearchDirs();
/// Searches `dir` before the build-time folders (after the variable's folder); main thread only.
void AddDataSearchDir(const std::string& dir);
/// The first `relative` file that exists under the search folders; "" when none has it.
std::string FindDataFile(std::string_view relative);
/// FindDataFile, or, when no folder has the file, where the first folder would hold it (for messages).
std::string DataFilePath(std::string_view relative);

}  // namespace pi
