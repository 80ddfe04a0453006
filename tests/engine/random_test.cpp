#include <gtest/gtest.h>

#include "platform/engine/random.h"

namespace pi {
namespace {

TEST(RandomTest, DrawsStayInTheirRangesAndRepeatForASeed) {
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
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(1.0f, 1.0f), 1.0f);
}

}  // namespace
}  // namespace pi
