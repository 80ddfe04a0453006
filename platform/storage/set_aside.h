#pragma once
// Moving a damaged store file out of the way without ever overwriting anything.
#include <string>

namespace pi {

// The new name is "<path>.damaged-YYYYMMDD-HHMMSS" (local time), with "-2", "-3"...
// appended while it or its companions' names are taken; companions keep the matching suffix.
/// Renames `path` and any -wal/-shm/-journal beside it (whichever of them exist) to a free set-aside
/// name; returns it, or "" with `error` set (also when none of them exists).
std::string MoveAsideDamaged(const std::string& path, std::string& error);
/// Renames `path` alone to "<path>.<label>-YYYYMMDD-HHMMSS" (or "-2"...); returns the new name, or "" with `error` set.
std::string MoveAsideAlone(const std::string& path, const std::string& label, std::string& error);

}  // namespace pi
