#include <gtest/gtest.h>

#include "scenes/bot_game.h"

namespace pi {
namespace {

// Headless games are deterministic for a seed: the same seed plays the same game.
TEST(BotGameTest, TheSameSeedPlaysTheSameGameAndAnotherSeedAnother) {
    const BotGameResult a = PlayBotGame(2, 42);
    const BotGameResult b = PlayBotGame(2, 42);
    const BotGameResult c = PlayBotGame(2, 43);
    ASSERT_TRUE(a.played) << a.problem;
    EXPECT_EQ(a.playerWon, b.playerWon);
    EXPECT_DOUBLE_EQ(a.gameSeconds, b.gameSeconds);
    EXPECT_EQ(a.livesLeft, b.livesLeft);
    ASSERT_TRUE(c.played) << c.problem;
    EXPECT_NE(a.gameSeconds, c.gameSeconds);
}

// With a stock the bot taps items as a player would, never more than it holds; without, none.
// Every life lost is a hit the fairness check looks at.
TEST(BotGameTest, TheBotUsesItemsFromItsStockAndEveryLostLifeIsCheckedAsAHit) {
    for (const int stock : {0, 2}) {
        const BotGameResult r = PlayBotGame(7, 7001, {.itemStock = stock, .checkHits = true});
        ASSERT_TRUE(r.played) << r.problem;
        int used = 0;
        for (int n : r.itemsUsed) {
            EXPECT_LE(n, stock);
            used += n;
        }
        if (stock == 0) {
            EXPECT_EQ(used, 0);
        } else {
            EXPECT_EQ(r.itemsUsed[0], stock) << "the big hand needle whenever the gauge is full";
            EXPECT_GE(r.itemsUsed[2], 1) << "the umbrella under a volley it cannot dodge";
        }
        // Lives are whole numbers; the umbrella absorbs a poop without a life lost.
        EXPECT_EQ(static_cast<float>(r.hits.hits), 5.0f - r.livesLeft) << "stock " << stock;
        EXPECT_LE(r.hits.unavoidable, r.hits.hits);
    }
}

}  // namespace
}  // namespace pi
