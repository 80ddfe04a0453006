#pragma once
// One headless game of a stage played by the autoplayer, from a fresh record.
#include <array>
#include <cstdint>
#include <string>

#include "game/hit_fairness.h"

namespace pi {

struct BotGameSettings {
    int itemStock = 0;        // of each of the five items at the start; with any, the bot uses them
    bool checkHits = false;   // record the field and check every hit for fairness
    double maxSeconds = 600;  // game time before giving up
};

struct BotGameResult {
    bool played = false;  // false: the game could not run (problem says why)
    std::string problem;
    bool playerWon = false;
    double gameSeconds = 0;  // from START to the end of the game
    float livesLeft = 0;
    std::array<int, 5> itemsUsed{};  // items the bot tapped, by in-game slot (0 big hand .. 4 toilet)
    FairnessReport hits;             // with checkHits
};

/// Plays stage `stage` with `seed` until the game ends or the time limit passes.
BotGameResult PlayBotGame(int stage, std::uint64_t seed, const BotGameSettings& settings = {});

}  // namespace pi
