/*
 * Finds files by trying each search folder in turn and taking the first match. The folder list is
 * rebuilt on every lookup, so a changed variable, identity or added folder counts from the next
 * call. Nothing is cached.
 */
#include "platform/engine/data_files.h"

#include <cstdlib>
#include <filesystem>

#include "platform/engine/app_identity.h"

namespace pi {
namespace {

#ifndef PI_DATA_DIRS
#define PI_DATA_DIRS "/usr/share"
#endif

std::vector<std::string>& AddedDirs() {
    static std::vector<std::string> dirs;
    return dirs;
}

// The build-time list is ':'-separated, as PATH is.
std::vector<std::string> BuiltInDirs() {
    std::vector<std::string> dirs;
    const std::string list = PI_DATA_DIRS;
    std::size_t start = 0;
    while (start <= list.size()) {
        // With no ':' left, find gives npos and min cuts it to the list's end, making this the
        // last piece. Empty pieces are skipped: "/a::/b" yields "/a" and "/b".
        const std::size_t end = std::min(list.find(':', start), list.size());
        if (end > start) dirs.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return dirs;
}

}  // namespace

std::vector<std::string> DataSearchDirs() {
    std::vector<std::string> dirs;
    if (const std::string& variable = CurrentAppIdentity().dataDirVariable; !variable.empty())
        if (const char* env = std::getenv(variable.c_str()); env && env[0] != '\0') dirs.push_back(env);
    for (const std::string& d : AddedDirs()) dirs.push_back(d);
    for (const std::string& d : BuiltInDirs()) dirs.push_back(d);
    return dirs;
}

void AddDataSearchDir(const std::string& dir) {
    if (!dir.empty()) AddedDirs().push_back(dir);
}

std::string FindDataFile(std::string_view relative) {
    for (const std::string& dir : DataSearchDirs()) {
        const std::filesystem::path path = std::filesystem::path(dir) / relative;
        std::error_code ec;
        // The error_code overload makes a path that cannot be examined count as absent instead of
        // throwing.
        if (std::filesystem::is_regular_file(path, ec)) return path.string();
    }
    return {};
}

std::string DataFilePath(std::string_view relative) {
    std::string found = FindDataFile(relative);
    if (!found.empty()) return found;
    const std::vector<std::string> dirs = DataSearchDirs();
    // The list is empty when neither the variable, added folders nor the build gives one.
    return dirs.empty() ? std::string(relative) : (std::filesystem::path(dirs.front()) / relative).string();
}

}  // namespace pi
