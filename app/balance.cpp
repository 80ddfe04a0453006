/*
 * Plays autoplayer games stage by stage, sums their results and writes one table row per stage.
 * The header, the game settings and the row all depend on the same two options, items and
 * fairness, so a new column has to be added to header and row together. A game that could not be
 * played ends the whole run with exit code 1, after the rows already written.
 */
#include "app/balance.h"

#include <iomanip>
#include <iostream>
#include <vector>

#include "platform/engine/log.h"
#include "scenes/bot_game.h"

namespace pi {

int RunBalance(const Options& o, std::ostream& out) {
    std::vector<int> stages;
    if (o.stage > 0) stages.push_back(o.stage);
    else
        for (int s = 1; s <= 9; ++s) stages.push_back(s);
    const unsigned long long baseSeed = o.seed ? *o.seed : 1;
    const BotGameSettings settings{.itemStock = o.items, .checkHits = o.fairness};
    Log::SetEcho(false);  // the games' own log lines would bury the table
    out << "stage  games  win%   mean length (s)  mean lives left";
    if (o.items > 0) out << "  items used";
    if (o.fairness) out << "  hits  unavoidable";
    out << "\n";
    for (int stage : stages) {
        int wins = 0, items = 0, hits = 0, unavoidable = 0;
        double length = 0, lives = 0;
        for (int g = 0; g < o.games; ++g) {
            // The seed depends only on base, stage and game index, so running one stage alone
            // repeats the games it has in a full run. Base 1, stage 3, game 2 gives 1 + 3000 + 2 =
            // 3003.
            const BotGameResult r = PlayBotGame(stage, baseSeed + 1000ull * stage + g, settings);
            if (!r.played) {
                std::cerr << "balance: " << r.problem << "\n";
                return 1;
            }
            wins += r.playerWon ? 1 : 0;
            length += r.gameSeconds;
            lives += r.livesLeft;
            for (int used : r.itemsUsed) items += used;
            hits += r.hits.hits;
            unavoidable += r.hits.unavoidable;
            for (double at : r.hits.unavoidableAt)
                std::cerr << "stage " << stage << " seed " << baseSeed + 1000ull * stage + g
                          << ": a hit no move could avoid at " << std::fixed << std::setprecision(2) << at << " s\n";
        }
        // A double, so that the divisions below keep their fractions: 7 wins in 20 games print as
        // 35%.
        const double n = o.games;
        out << std::setw(5) << stage << std::setw(7) << o.games << std::setw(6) << std::fixed << std::setprecision(0)
            << 100.0 * wins / n << "%" << std::setw(17) << std::setprecision(1) << length / n << std::setw(17)
            << std::setprecision(2) << lives / n;
        if (o.items > 0) out << std::setw(12) << std::setprecision(1) << items / n;
        if (o.fairness) out << std::setw(6) << hits << std::setw(13) << unavoidable;
        out << "\n";
    }
    return 0;
}

}  // namespace pi
