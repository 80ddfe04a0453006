#include "platform/storage/set_aside.h"

#include <filesystem>
#include <system_error>

#include "platform/storage/whole_file.h"

namespace pi {
namespace fs = std::filesystem;
namespace {

// A rollback journal too: a kill inside a commit in that mode leaves one that belongs to the file.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

bool Taken(const std::string& name) {
    std::error_code ec;
    // symlink_status: a dangling link still holds the name.
    return fs::symlink_status(name, ec).type() != fs::file_type::not_found;
}

bool NameFree(const std::string& base, bool withCompanions) {
    if (Taken(base)) return false;
    if (withCompanions)
        for (const char* suffix : kCompanions)
            if (Taken(base + suffix)) return false;
    return true;
}

std::string FreeName(const std::string& path, const std::string& label, bool withCompanions) {
    const std::string base = path + "." + label + "-" + LocalTimeStamp();
    std::string target = base;
    for (int n = 2; !NameFree(target, withCompanions); ++n) target = base + "-" + std::to_string(n);
    return target;
}

}  // namespace

std::string MoveAsideDamaged(const std::string& path, std::string& error) {
    std::string target = FreeName(path, "damaged", true);
    // The log and shared-memory files go along under the matching names, so the pair
    // stays readable together and a stale log never meets the fresh store. A kill in an
    // earlier move may have taken the file itself already: what is left still goes.
    bool moved = false;
    for (const std::string suffix : {"", "-wal", "-shm", "-journal"}) {
        if (!Taken(path + suffix)) continue;
        std::error_code ec;
        fs::rename(path + suffix, target + suffix, ec);
        if (ec) {
            // NOLINTNEXTLINE(performance-inefficient-string-concatenation): a failure's message, made once
            error = moved ? "moved part of it to " + target + " but not " + path + suffix + ": " + ec.message()
                          : ec.message();
            return {};
        }
        moved = true;
    }
    if (!moved) {
        error = "nothing stands at " + path;
        return {};
    }
    return target;
}

std::string MoveAsideAlone(const std::string& path, const std::string& label, std::string& error) {
    std::string target = FreeName(path, label, false);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    return target;
}

}  // namespace pi
