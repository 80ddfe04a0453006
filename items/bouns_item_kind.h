#pragma once
// BOUNSITEMKIND: the kind of a falling bonus item. The value is also the index into
// the bonus generator's template, score and coin lists.

namespace pi {

/// Hearts and score items add score, coins add coins, a music note starts the music bonus.
enum class BOUNSITEMKIND { HEART_EMPTY = 0, HEART_FILL = 1, SCORE = 2, COIN = 3, MUSIC = 4 };

}  // namespace pi
