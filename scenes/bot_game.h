#pragma once
// One headless game of a stage played by the autoplayer, from a fresh record.
#include <cstdint>
#include <string>

namespace pi {

struct BotGameResult {
    bool played = false;     // false: the game could not run (problem says why)
    std::string problem;
    bool playerWon = false;
    double gameSeconds = 0;  // from START to the end of the game
    float livesLeft = 0;
};

/// Plays stage `stage` with `seed` until the game ends or `maxSeconds` of game time pass.
BotGameResult PlayBotGame(int stage, std::uint64_t seed, double maxSeconds = 600);

}  // namespace pi
