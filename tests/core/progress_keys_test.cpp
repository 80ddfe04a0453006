/*
 * Pins the spelling and the order of the keys under which progress is stored. A renamed key would
 * no longer find the value in an existing save, so the expected strings are written out here
 * instead of being taken from the constants.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/progress_keys.h"

namespace pi {
namespace {

TEST(ProgressKeysTest, TheEighteenKeysKeepTheirStoredSpellings) {
    // Saved games hold these exact bytes, misspellings included.
    const char* stored[] = {
        "BEST_SCORE",        "COIN_COUNT",
        "SCORE_POINT",       "POOPOO_GAMELEVEL",
        "PLAYER_LEVEL",      "PLAYER_UPGRADE_PERCENT",
        "POOP_NEDDLE_POWER", "SCORING_RATE",
        "PARTS_COUNT",       "VACCINE_COUNT",
        "NICK_NAME",         "PLAY_SOUND",
        "FIRST_GAME_RUN",    "BIG_POOP_NEDDLE_COUNT",
        "MUSIC_COUNT",       "UMBERLLA_COUNT",
        "WIND_COUNT",        "TOILET_COUNT",
    };
    // Stops on a different size, since the loop indexes both arrays with the same i.
    ASSERT_EQ(keys::ALL_KEYS.size(), std::size(stored));
    for (std::size_t i = 0; i < std::size(stored); ++i) EXPECT_STREQ(keys::ALL_KEYS[i], stored[i]);
    EXPECT_EQ(std::set<std::string>(keys::ALL_KEYS.begin(), keys::ALL_KEYS.end()).size(), 18u);
    // The loop checks only the array; these two check the named constants themselves.
    EXPECT_STREQ(keys::POOP_NEDDLE_POWER, "POOP_NEDDLE_POWER");
    EXPECT_STREQ(keys::UMBERLLA_COUNT, "UMBERLLA_COUNT");
}

TEST(ProgressKeysTest, ItemCountsFollowTheInGameSlotOrder) {
    // Position carries meaning here: entry i is the count of slot i, so swapping two keys would
    // swap two items' counts.
    const char* slots[] = {"BIG_POOP_NEDDLE_COUNT", "MUSIC_COUNT", "UMBERLLA_COUNT", "WIND_COUNT", "TOILET_COUNT"};
    ASSERT_EQ(keys::ITEM_COUNT_KEYS.size(), std::size(slots));
    for (std::size_t i = 0; i < std::size(slots); ++i) EXPECT_STREQ(keys::ITEM_COUNT_KEYS[i], slots[i]);
}

}  // namespace
}  // namespace pi
