#pragma once
// The game scene's shared state values: where a game stands and who won it.

namespace pi {

/// State of one game; only START lets the chief drop and poops hurt.
enum class GAMESTATE { READY = 0, START = 1, PAUSE = 2, BONUS = 3, END = 4 };

/// Outcome of one game; UNKNOWN until a life reaches 0.
enum class GAMERESULT { UNKNOWN = 0, PLAYERWIN = 1, ENEMYWIN = 2 };

}  // namespace pi
