// Each address has its own allowance, spent by requests and filled again with time.
#include <gtest/gtest.h>

#include "server/rate_limiter.h"

namespace pi::server {
namespace {

using std::chrono::seconds;

TEST(RateLimiter, AllowsTheRateThenSaysWhenToComeBack) {
    RateLimiter limiter(6);  // per minute: one every 10 s
    const auto t0 = RateLimiter::Clock::time_point{} + seconds(1000);
    int retry = 0;
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(limiter.Take("10.0.0.1", retry, t0)) << i;
    EXPECT_FALSE(limiter.Take("10.0.0.1", retry, t0));
    EXPECT_EQ(retry, 10);
    EXPECT_TRUE(limiter.Take("10.0.0.2", retry, t0)) << "another address has its own allowance";
    EXPECT_FALSE(limiter.Take("10.0.0.1", retry, t0 + seconds(9)));
    EXPECT_EQ(retry, 1);
    EXPECT_TRUE(limiter.Take("10.0.0.1", retry, t0 + seconds(10)));
    // A long pause fills the bucket to its size, never more.
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(limiter.Take("10.0.0.1", retry, t0 + seconds(3600))) << i;
    EXPECT_FALSE(limiter.Take("10.0.0.1", retry, t0 + seconds(3600)));
}

TEST(RateLimiter, ForgetsIdleAddressesAndStillLimitsActiveOnes) {
    RateLimiter limiter(2);
    const auto t0 = RateLimiter::Clock::time_point{} + seconds(1000);
    int retry = 0;
    EXPECT_TRUE(limiter.Take("busy", retry, t0));
    EXPECT_TRUE(limiter.Take("busy", retry, t0));
    for (int i = 0; i < 20000; ++i) limiter.Take("idle-" + std::to_string(i), retry, t0 - seconds(120));
    EXPECT_FALSE(limiter.Take("busy", retry, t0))
        << "pruning the idle ones forgot an address that had spent its tokens";
}

}  // namespace
}  // namespace pi::server
