/*
 * Replaces a file through a neighbour that is renamed over it, reads a file in one go, and formats
 * local time; the calls share no state.
 */
#include "platform/storage/whole_file.h"

#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>

namespace pi {
namespace fs = std::filesystem;

bool WriteFileWhole(const fs::path& path, std::string_view bytes, std::string& error) {
    const fs::path part = path.string() + kPartialFileSuffix;
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Buffered bytes may fail only when flushed, so the test comes after it; otherwise a short
        // file could be renamed over the old one.
        out.flush();
        if (!out) {
            error = "cannot write " + part.string();
            std::error_code ec;
            fs::remove(part, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(part, path, ec);
    if (ec) {
        error = "cannot move " + part.string() + " into place (" + ec.message() + ")";
        return false;
    }
    return true;
}

bool ReadFileWhole(const fs::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    // A failed open leaves `bytes` untouched, while an empty file is a success that empties it.
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

std::string LocalTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

}  // namespace pi
