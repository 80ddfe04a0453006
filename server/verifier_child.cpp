/*
 * Runs the child's end of the verifier pipe: a loop reads a length and a replay, plays it through
 * CheckReplay and writes the verdict back before it reads the next request. The I/O helpers finish
 * partial transfers, which keeps the framing aligned. Once a header is in, an oversized length or
 * a failed transfer ends the loop with status 3.
 */
#include "server/verifier_child.h"

#include <unistd.h>

#include <cerrno>

#include "scenes/replay_session.h"
#include "server/outcome_difference.h"

namespace pi::server {
namespace {

// A pipe may hand over fewer bytes than asked, hence the loop. An end of input partway gives false
// too, just like one before the first byte.
bool ReadAll(int fd, void* bytes, std::size_t size) {
    auto* at = static_cast<std::uint8_t*>(bytes);
    while (size > 0) {
        const ssize_t n = read(fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Least significant byte first, whatever the machine's own order: 258 becomes 2, 1, 0, 0.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

bool WriteAll(int fd, const void* bytes, std::size_t size) {
    const auto* at = static_cast<const std::uint8_t*>(bytes);
    while (size > 0) {
        const ssize_t n = write(fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

Verification VerifyHere(std::span<const std::uint8_t> file) {
    const ReplayCheck check = CheckReplay(file);
    switch (check.status) {
        case ReplayCheck::Status::Match: return {Verdict::Match, ""};
        case ReplayCheck::Status::Bad: return {Verdict::Bad, check.message};
        case ReplayCheck::Status::OtherVersion: return {Verdict::OtherVersion, check.message};
        case ReplayCheck::Status::Mismatch: break;
    }
    // The outcomes are compared only if the check finished; without a difference to name, the
    // check's own message serves.
    std::string reason = check.finished ? FirstDifference(check.expected, check.played) : "";
    if (reason.empty()) reason = check.message;
    return {Verdict::Mismatch, reason};
}

int RunVerifierChild(int in, int out) {
    std::vector<std::uint8_t> file, answer;
    for (;;) {
        std::uint8_t head[4];
        if (!ReadAll(in, head, sizeof head)) return 0;  // the server closed the pipe
        const std::uint32_t size = static_cast<std::uint32_t>(head[0]) | static_cast<std::uint32_t>(head[1]) << 8 |
                                   static_cast<std::uint32_t>(head[2]) << 16 |
                                   static_cast<std::uint32_t>(head[3]) << 24;
        // Checked before the resize, so that a corrupt length cannot ask for up to 4 GiB.
        if (size > kMaxVerifiedBytes) return 3;
        file.resize(size);
        if (!ReadAll(in, file.data(), size)) return 3;
        const Verification v = VerifyHere(file);
        // The answer goes out from one buffer: a reason of 3 characters makes 1 + 4 + 3 = 8 bytes.
        answer.clear();
        answer.push_back(static_cast<std::uint8_t>(v.verdict));
        PutU32(answer, static_cast<std::uint32_t>(v.reason.size()));
        answer.insert(answer.end(), v.reason.begin(), v.reason.end());
        if (!WriteAll(out, answer.data(), answer.size())) return 3;
    }
}

}  // namespace pi::server
