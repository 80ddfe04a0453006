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
    Log::SetEcho(false);  // the games' own log lines would bury the table
    out << "stage  games  win%   mean length (s)  mean lives left\n";
    for (int stage : stages) {
        int wins = 0;
        double length = 0, lives = 0;
        for (int g = 0; g < o.games; ++g) {
            const BotGameResult r = PlayBotGame(stage, baseSeed + 1000ull * stage + g);
            if (!r.played) {
                std::cerr << "balance: " << r.problem << "\n";
                return 1;
            }
            wins += r.playerWon ? 1 : 0;
            length += r.gameSeconds;
            lives += r.livesLeft;
        }
        const double n = o.games;
        out << std::setw(5) << stage << std::setw(7) << o.games << std::setw(6) << std::fixed << std::setprecision(0)
            << 100.0 * wins / n << "%" << std::setw(17) << std::setprecision(1) << length / n << std::setw(17)
            << std::setprecision(2) << lives / n << "\n";
    }
    return 0;
}

}  // namespace pi
