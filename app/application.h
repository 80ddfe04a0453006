#pragma once
// The run modes of the binary: the game in a window, headless, scripted, balance.
#include "app/options.h"

namespace pi {

/// Runs the game as the options say; returns the process exit code.
int RunGame(const Options& options);

}  // namespace pi
