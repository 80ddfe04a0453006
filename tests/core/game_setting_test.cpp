/*
 * Pins the rank and level tables of the game settings: names, factors and the texts shown for
 * them, also for numbers outside the tables. The factors are compared exactly, some by their bits,
 * so a change from float to double arithmetic shows up here. Most tests go through Instance(), and
 * the last one checks how that instance is replaced and dropped when a scene owns its own.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "core/game_setting.h"
#include "core/rank_tables.h"
#include "platform/engine/bits.h"

namespace pi {
namespace {

// The ends of int catch a range check that calculates before it compares, since INT_LOW - 1 would
// overflow.
constexpr int INT_LOW = std::numeric_limits<int>::min();
constexpr int INT_HIGH = std::numeric_limits<int>::max();

struct RankCase {
    int rank;
    const char* name;
    float power;
    const char* powerText;
};

// Ranks run from 1 to 7. Any other number in the table, 8, 0 and the ends of int included, gets
// the row of rank 1. The texts are compared as they are spelled here.
TEST(GameSettingTest, RanksGiveTheirNamePowerAndPowerText) {
    const RankCase cases[] = {
        {1, "선원(Sailor)", 1.0f, "* 똥침파워(Power of poop neddle) X 100%"},
        {2, "갑판수(Able Seaman)", 1.2f, "* 똥침파워(Power of poop neddle) X 120%"},
        {3, "갑판장(Boat Swain)", 1.4f, "* 똥침파워(Power of poop neddle) X 140%"},
        {4, "3등항해사(Third Officer)", 1.6f, "* 똥침파워(Power of poop neddle) X 160%"},
        {5, "2등항해사(Second Offier)", 1.8f, "* 똥침파워(Power of poop neddle) X 180%"},
        {6, "1등항해사(Chief Offier)", 2.0f, "* 똥침파워(Power of poop neddle) X 200%"},
        {7, "선장(Captain)", 2.2f, "* 똥침파워(Power of poop neddle) X 220%"},
        {8, "선원(Sailor)", 1.0f, "* 똥침파워(Power of poop neddle) X 100%"},
        {0, "선원(Sailor)", 1.0f, "* 똥침파워(Power of poop neddle) X 100%"},
        {-1, "선원(Sailor)", 1.0f, "* 똥침파워(Power of poop neddle) X 100%"},
        {INT_LOW, "선원(Sailor)", 1.0f, "* 똥침파워(Power of poop neddle) X 100%"},
        {INT_HIGH, "선원(Sailor)", 1.0f, "* 똥침파워(Power of poop neddle) X 100%"},
    };
    const GameSettingClass& setting = GameSettingClass::Instance();
    for (const RankCase& c : cases) {
        EXPECT_EQ(setting.GetPlayerLevelString(c.rank), c.name) << c.rank;
        EXPECT_EQ(setting.GetPowerOfPoopNeddle(c.rank), c.power) << c.rank;
        EXPECT_EQ(setting.ShowPowerOfPoopNeddleValueAndText(c.rank), c.powerText) << c.rank;
    }
}

struct LevelCase {
    int level;
    float rate;
    const char* rateText;
};

// Levels run from 1 to 8. Outside them the rate is a neutral 1.0, which is not level 1's 1.1, so
// unlike ranks an unknown level does not act as the first.
TEST(GameSettingTest, LevelsGiveTheirScoringRateAndRateText) {
    const LevelCase cases[] = {
        {1, 1.1f, "* 점수획득비율(Scoring rate) X 110%"},  {2, 1.2f, "* 점수획득비율(Scoring rate) X 120%"},
        {3, 1.4f, "* 점수획득비율(Scoring rate) X 140%"},  {4, 1.6f, "* 점수획득비율(Scoring rate) X 160%"},
        {5, 2.0f, "* 점수획득비율(Scoring rate) X 200%"},  {6, 2.2f, "* 점수획득비율(Scoring rate) X 220%"},
        {7, 2.5f, "* 점수획득비율(Scoring rate) X 250%"},  {8, 3.0f, "* 점수획득비율(Scoring rate) X 300%"},
        {9, 1.0f, "* 점수획득비율(Scoring rate) X 100%"},  {0, 1.0f, "* 점수획득비율(Scoring rate) X 100%"},
        {-3, 1.0f, "* 점수획득비율(Scoring rate) X 100%"}, {INT_LOW, 1.0f, "* 점수획득비율(Scoring rate) X 100%"},
    };
    const GameSettingClass& setting = GameSettingClass::Instance();
    for (const LevelCase& c : cases) {
        EXPECT_EQ(setting.GetScoringRate(c.level), c.rate) << c.level;
        EXPECT_EQ(setting.ShowScoringRateValueAndText(c.level), c.rateText) << c.level;
    }
}

TEST(GameSettingTest, FactorsAreTheSinglePrecisionConstants) {
    // 1.2 as a float is not 1.2 as a double: the tables must hold floats.
    EXPECT_EQ(BitCast<std::uint32_t>(GameSettingClass::Instance().GetPowerOfPoopNeddle(2)), 0x3F99999Au);
    EXPECT_EQ(BitCast<std::uint32_t>(GameSettingClass::Instance().GetScoringRate(1)), 0x3F8CCCCDu);
}

TEST(GameSettingTest, The120PercentEntryIsOneStepAbove120YetPrintsAs120) {
    for (float percent : {NeedlePowerPercentOfRank(2), ScoringRatePercentOfLevel(2)}) {
        // 120.0f is 0x42F00000, and floats near it are about 0.0000076 apart. 1.2f is really about
        // 1.20000005, so times 100 it is about 120.0000048, which is nearer to the next float up
        // than to 120.
        EXPECT_EQ(BitCast<std::uint32_t>(percent), 0x42F00001u);
        EXPECT_GT(percent, 120.0f);
        EXPECT_EQ(percent, 1.2f * 100.0f);  // the product it came from
    }
    EXPECT_EQ(NeedlePowerPercentOfRank(3), 140.0f);  // the other entries are exact
    EXPECT_EQ(ScoringRatePercentOfLevel(8), 300.0f);
}

// The inverse holds for 1 to 7 only: rank 8 gives the name of rank 1, which reads back as 1.
TEST(GameSettingTest, RankNumberIsTheExactInverseOfTheName) {
    const GameSettingClass& setting = GameSettingClass::Instance();
    for (int rank = 1; rank <= 7; ++rank)
        EXPECT_EQ(setting.GetPlayerLevelNumber(setting.GetPlayerLevelString(rank)), rank);
    // Only the whole name matches. A part of it, a trailing space or another case gives 0, which
    // is no rank and so cannot be mistaken for one.
    const std::pair<const char*, int> cases[] = {
        {"선장(Captain)", 7}, {"Captain", 0}, {"선장", 0}, {"선장(Captain) ", 0}, {"선장(captain)", 0}, {"", 0},
    };
    for (const auto& [name, rank] : cases) EXPECT_EQ(setting.GetPlayerLevelNumber(name), rank) << name;
    EXPECT_EQ(setting.GetPlayerLevelNumber(static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(setting.GetPlayerLevelNumber(std::string("선원(Sailor)")), 1);
}

TEST(GameSettingTest, AnyInstanceAnswersTheSameAndTheNewestIsRegistered) {
    // Kept as a string of its own, so the text is still there to compare after the instance that
    // made it has been replaced.
    const std::string bare = GameSettingClass::Instance().ShowScoringRateValueAndText(2);
    {
        // Construction registers the object and the end of the block takes it out again. The bare
        // instance used before is not put back.
        GameSettingClass sceneOwned;  // as a scene creates it
        EXPECT_EQ(&GameSettingClass::Instance(), &sceneOwned);
        EXPECT_EQ(sceneOwned.ShowScoringRateValueAndText(2), bare);
    }
    // Has to be asked before the next line, because Instance() makes a new object when none is
    // registered.
    EXPECT_FALSE(GameSettingClass::HasInstance());  // the scene's one left with its scene
    EXPECT_EQ(GameSettingClass::Instance().GetPlayerLevelString(7), "선장(Captain)");  // a bare one again
}

}  // namespace
}  // namespace pi
