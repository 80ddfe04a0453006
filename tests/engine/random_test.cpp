/*
 * Checks the random generator for range, repeatability and distribution. Two generators with one
 * seed are drawn in step and must agree, large samples are compared with the expected counts, mean
 * and spread, and a short run is compared with fixed numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/random.h"

namespace pi {
namespace {

TEST(RandomTest, DrawsStayInTheirRangesAndRepeatForASeed) {
    // Each draw from a in the loop needs its twin from b, or the two streams drift apart.
    Random a(42), b(42);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 20000; ++i) {
        const int half = a.Range(0, 3);  // [0, 3)
        EXPECT_EQ(half, b.Range(0, 3));
        ASSERT_GE(half, 0);
        ASSERT_LT(half, 3);
        const int closed = a.RangeInclusive(20, 59);
        EXPECT_EQ(closed, b.RangeInclusive(20, 59));
        ASSERT_GE(closed, 20);
        ASSERT_LE(closed, 59);
        sawLow |= closed == 20;
        sawHigh |= closed == 59;
        const float f = a.Range(2.5f, 4.5f);
        EXPECT_EQ(f, b.Range(2.5f, 4.5f));
        ASSERT_GE(f, 2.5f);
        ASSERT_LE(f, 4.5f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // A range with equal ends returns that value.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(1.0f, 1.0f), 1.0f);
}

TEST(RandomTest, EvenDrawsAndANormalWithTheAskedMeanAndSpread) {
    Random r(7);
    constexpr int kDraws = 60000;
    int counts[3] = {};
    double sum = 0, squares = 0;
    for (int i = 0; i < kDraws; ++i) {
        ++counts[r.Range(0, 3)];
        const double x = r.Normal(2.0f, 0.5f);
        sum += x;
        squares += x * x;
    }
    // About 20000 draws for each value, give or take 600.
    for (int c : counts) EXPECT_NEAR(c, kDraws / 3, kDraws / 100);
    const double mean = sum / kDraws;
    EXPECT_NEAR(mean, 2.0, 0.01);
    // Spread is the root of the mean square less the squared mean: about 4.25 - 4 = 0.25, so 0.5.
    EXPECT_NEAR(std::sqrt(squares / kDraws - mean * mean), 0.5, 0.01);
    EXPECT_EQ(r.Normal(3.0f, 0.0f), 3.0f);
}

// The draws are the game's own arithmetic over the standard engine, so every
// build (any compiler, any standard library) gives these numbers for seed 7.
TEST(RandomTest, ASeedGivesTheSameDrawsInEveryBuild) {
    Random r(7);
    int ints[4];
    for (int& i : ints) i = r.RangeInclusive(-1000, 1000);
    float floats[3];
    for (float& f : floats) f = r.Range(-1.0f, 1.0f);
    const float normal = r.Normal(0.0f, 1.0f);
    const int wantInts[4] = {-739, 671, -691, 605};
    // Hexadecimal literals state the floats exactly, which allows EXPECT_EQ without a tolerance.
    const float wantFloats[3] = {-0x1.6f5684p-1f, -0x1.c795acp-1f, 0x1.5480e8p-1f};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ints[i], wantInts[i]) << "draw " << i;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(floats[i], wantFloats[i]) << "draw " << i;
    EXPECT_EQ(normal, 0x1.be677ap-2f);
}

}  // namespace
}  // namespace pi
