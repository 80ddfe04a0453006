#pragma once
// What a screen shows of a stored value that is out of the range the game keeps it in
// (a record edited by hand or by another program): the nearest value the screen's format
// shows sensibly, never "-0,001" coins or "3.4E+38%". The stored value is left as it is.
#include <algorithm>
#include <cmath>

namespace pi {

/// A count (coins, best score, vaccines, items): a negative one shows as 0.
inline int ShownCount(int stored) { return std::max(stored, 0); }

/// Ship parts, out of 9.
inline int ShownParts(int stored) { return std::clamp(stored, 0, 9); }

/// A percentage: 0 to 999 (NaN as 0), so the float rule never writes an exponent in a percent box.
inline float ShownPercent(float stored) { return std::isnan(stored) ? 0.0f : std::clamp(stored, 0.0f, 999.0f); }

}  // namespace pi
