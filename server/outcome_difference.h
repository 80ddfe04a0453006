#pragma once
// Names the first way a replay's game differs from what the file claims.
#include <string>

#include "game/game_inputs.h"

namespace pi::server {

/// "score: claimed 2282, played 2100" for the first field that differs, in the order of the
/// file (result, score, coins, lives, parts, stage, frames, digest); "" when none does.
std::string FirstDifference(const GameOutcome& claimed, const GameOutcome& played);

}  // namespace pi::server
