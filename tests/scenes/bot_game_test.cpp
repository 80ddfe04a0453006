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

}  // namespace
}  // namespace pi
