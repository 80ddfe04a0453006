#pragma once
// `poopisland balance`: headless games played by the autoplayer, per stage.
#include <iosfwd>

#include "app/options.h"

namespace pi {

/// Plays options.games games per stage (or only options.stage) and prints a table.
int RunBalance(const Options& options, std::ostream& out);

}  // namespace pi
