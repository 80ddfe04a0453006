#pragma once
// `poopisland --replay FILE [--check] [--headless]`: plays a recorded game again on a
// record of its own (never the player's), in a window or headless.
#include "app/options.h"

namespace pi {

/// Prints the outcome and digest the replay plays to. Exit code: 0 (with --check: it
/// matches the file's), 1 it does not match, 2 the file cannot be played (bad, or of
/// another version of the game).
int RunReplay(const Options& options);

}  // namespace pi
