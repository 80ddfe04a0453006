#include "platform/storage/record_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

namespace pi {
namespace {

// NOFOLLOW: a link put in the lock's place never makes the game write elsewhere.
// NONBLOCK: a pipe put there never stalls the open.
constexpr int kOpenFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;

// "PID HOLDER\n" as the holder wrote it.
void ReadHolder(int fd, long& pid, std::string& name) {
    char text[48] = {};
    const ssize_t got = pread(fd, text, sizeof text - 1, 0);
    if (got <= 0) return;
    char* end = nullptr;
    pid = std::strtol(text, &end, 10);
    while (*end == ' ') ++end;
    for (; *end >= 'a' && *end <= 'z'; ++end) name += *end;
}

}  // namespace

RecordLock::RecordLock(const std::string& recordPath, const std::string& holder) {
    if (recordPath.empty()) {
        problem_ = "no record path";
        return;
    }
    std::error_code ec;
    // What is not a record (a folder, a pipe) is refused by the store: no lock file is made beside it.
    const auto type = std::filesystem::status(recordPath, ec).type();
    if (type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::regular) {
        problem_ = recordPath + " is not a regular file";
        return;
    }
    std::filesystem::path record = std::filesystem::weakly_canonical(recordPath, ec);
    if (ec) record = recordPath;
    const std::string name = record.string() + ".lock";
    int fd = ::open(name.c_str(), O_RDWR | O_CREAT | kOpenFlags, 0644);
    // A folder that may not be written may still hold the lock file of a game that can.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(name.c_str(), O_RDONLY | kOpenFlags);
    if (fd < 0) {
        problem_ = "cannot open " + name + " (" + std::strerror(errno) + ")";
        return;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        problem_ = name + " is not a regular file";
        return;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            inUse_ = true;
            ReadHolder(fd, holderPid_, holderName_);
        } else {
            problem_ = "cannot lock " + name + " (" + std::strerror(errno) + ")";
        }
        ::close(fd);
        return;
    }
    fd_ = fd;
    // Names the holder in the message a second program shows; an unnamed lock (read-only file) still locks.
    const std::string pid = std::to_string(static_cast<long>(getpid())) + " " + holder + "\n";
    if (ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
    }
}

RecordLock::~RecordLock() { Release(); }

RecordLock::RecordLock(RecordLock&& other) noexcept { *this = std::move(other); }

RecordLock& RecordLock::operator=(RecordLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = other.fd_;
        inUse_ = other.inUse_;
        holderPid_ = other.holderPid_;
        holderName_ = std::move(other.holderName_);
        problem_ = std::move(other.problem_);
        other.fd_ = -1;
        other.inUse_ = false;
        other.holderPid_ = 0;
    }
    return *this;
}

RecordLock TakeRecordLock(const std::string& recordPath, const std::string& holder,
                          std::chrono::milliseconds patience) {
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    RecordLock lock(recordPath, holder);
    while (lock.InUse() && lock.HolderName() != "game" && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        lock = RecordLock(recordPath, holder);
    }
    return lock;
}

void RecordLock::Release() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor drops the lock
    fd_ = -1;
}

}  // namespace pi
