#include "server/rate_limiter.h"

#include <algorithm>
#include <cmath>

namespace pi::server {
namespace {
// Past this many addresses, those whose bucket is full again are forgotten (at most once a
// second, so a flood of new addresses costs no walk of the map per request): memory stays
// bounded by the addresses active in the last minute.
constexpr std::size_t kForgetAbove = 10000;
constexpr auto kForgetEvery = std::chrono::seconds(1);
}  // namespace

bool RateLimiter::Take(const std::string& address, int& retryAfterSeconds, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    if (buckets_.size() > kForgetAbove && (now - lastForget_ >= kForgetEvery || now < lastForget_)) {
        ForgetFull(now);
        lastForget_ = now;
    }
    auto [it, fresh] = buckets_.try_emplace(address, Bucket{perMinute_, now});
    Bucket& b = it->second;
    if (!fresh) {
        const double seconds = std::chrono::duration<double>(now - b.at).count();
        b.tokens = std::min(perMinute_, b.tokens + seconds * perMinute_ / 60.0);
        b.at = now;
    }
    if (b.tokens >= 1.0) {
        b.tokens -= 1.0;
        return true;
    }
    retryAfterSeconds = std::max(1, static_cast<int>(std::ceil((1.0 - b.tokens) * 60.0 / perMinute_)));
    return false;
}

void RateLimiter::ForgetFull(Clock::time_point now) {
    std::erase_if(buckets_, [&](const auto& entry) {
        const double seconds = std::chrono::duration<double>(now - entry.second.at).count();
        return entry.second.tokens + seconds * perMinute_ / 60.0 >= perMinute_;
    });
}

}  // namespace pi::server
