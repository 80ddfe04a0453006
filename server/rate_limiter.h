#pragma once
// Requests per address: a bucket of `perMinute` tokens per address, filled again at that rate.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace pi::server {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;
    explicit RateLimiter(double perMinute) : perMinute_(perMinute) {}
    /// Takes a token for `address`; false with the seconds until the next one when none is left.
    bool Take(const std::string& address, int& retryAfterSeconds, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens;
        Clock::time_point at;
    };
    void ForgetFull(Clock::time_point now);
    double perMinute_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    Clock::time_point lastForget_{};
};

}  // namespace pi::server
