#pragma once
// The replays kept beside the record (replays/): the last kKeptReplays games and the
// best-scoring one, and what `poopisland replays` lists of them.
#include <iosfwd>
#include <string>
#include <vector>

#include "game/replay_file.h"

namespace pi {

inline constexpr std::size_t kKeptReplays = 20;
inline constexpr const char* kBestReplayName = "best.pireplay";

/// The folder of the replays of the record at `storePath`.
std::string ReplayFolder(const std::string& storePath);
/// Writes a finished game's replay into `folder` (made when missing), drops the oldest past
/// kKeptReplays and keeps it as the best when it outscores the best so far. The file's
/// name, or "" with `error`.
std::string KeepReplay(const std::string& folder, const Replay& replay, std::string& error);
/// Reads a replay file whole (refusing what is not a regular file or is too large); false with `error`.
bool ReadReplayBytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error);
/// Lists the replays of `folder`, oldest first: when, stage, result, score, length. 0, or 2 when the folder cannot be read.
int ListReplays(const std::string& folder, std::ostream& out, std::ostream& err);

}  // namespace pi
