#pragma once
// Rebuilding a damaged record so that no kill can lose it: the new record is made whole
// under another name, from the last-good copy and what the damaged file still gives, and
// only then takes the damaged file's place. A kill before that leaves the damaged file
// where it was (the next start rebuilds again); a kill after it leaves the finished
// rebuild beside it, which the next start moves into place.
#include <string>

namespace pi::store_recovery {

/// "<record>.rebuilding": the new record while it is made; one a kill left is removed.
std::string RebuildingPath(const std::string& record);
/// "<record>.rebuilt": the finished new record, waiting to take the damaged one's place.
std::string RebuiltPath(const std::string& record);

/// Rebuilds the damaged record at `record` (the entries of its last-good copy and, over them, every
/// row of the damaged file that still reads), moves the damaged file with its companions aside and the
/// rebuilt record into its place. Returns where the damaged file went, or "" with `error` set.
std::string RebuildDamaged(const std::string& record, std::string& error);
/// Finishes what a killed rebuild left: removes a half-made rebuild, and moves a finished one into place
/// (the damaged file aside). Returns where the damaged file went ("" when nothing was moved).
std::string FinishInterruptedRebuild(const std::string& record);

}  // namespace pi::store_recovery
