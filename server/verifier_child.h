#pragma once
// A verifier: a child process of the server that plays submitted replays with the game's own
// code. The game keeps process-wide state while it plays (the record Prefs() points at, the
// autoplayer's switches, the content's caches), so each worker thread of the server owns one
// child and feeds it one replay at a time over a pipe; a child that crashes or hangs costs
// that one replay and is replaced, never the server.
//
// On the pipe (little-endian): the server sends a u32 length and the replay's bytes; the
// child answers a u8 verdict, a u32 length and the reason's text.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pi::server {

/// Larger requests are refused by the child (the server sends at most a replay's limit).
inline constexpr std::uint32_t kMaxVerifiedBytes = 1u << 20;

/// What playing a replay gave. Failed: the verifier crashed or hung on it (never sent by a child).
enum class Verdict : std::uint8_t { Match = 0, Mismatch = 1, Bad = 2, OtherVersion = 3, Failed = 255 };

struct Verification {
    Verdict verdict = Verdict::Bad;
    std::string reason;  // the first difference of a mismatch, why a file is bad
};

/// The child's side: answers every replay read from `in` on `out` until `in` ends; the
/// process's exit status.
int RunVerifierChild(int in, int out);

/// Plays one replay file here, in this process (what the child does for each).
Verification VerifyHere(std::span<const std::uint8_t> file);

/// Writes all of `bytes` to `fd`; false when the other end is gone.
bool WriteAll(int fd, const void* bytes, std::size_t size);

}  // namespace pi::server
