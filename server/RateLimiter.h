#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

// Token buckets by key (an account, an address): `burst` actions at once, then one more every
// `refillSeconds`. Safe to use from many threads. Memory is bounded: past `maxKeys` the keys
// whose bucket has filled up again are forgotten.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    struct Limit {
        double burst = 0;  // 0: no limit
        double refillSeconds = 1;
    };

    RateLimiter(Limit limit, std::size_t maxKeys);
    ~RateLimiter();
    RateLimiter(const RateLimiter&) = delete;
    RateLimiter& operator=(const RateLimiter&) = delete;

    // Takes one action for key; false when none is left, with the whole seconds until one is.
    bool take(const std::string& key, Clock::time_point now, int* retryAfterSeconds);
    // Whether an action is left for key, without taking it.
    bool allows(const std::string& key, Clock::time_point now, int* retryAfterSeconds) const;

    // The tokens a bucket holds after `elapsedSeconds` of refill from `tokens`; pure.
    static double refilled(const Limit& limit, double tokens, double elapsedSeconds);
    // Whole seconds (at least 1) until a bucket holding `tokens` has one; pure.
    static int secondsUntilOne(const Limit& limit, double tokens);

private:
    struct State;
    std::unique_ptr<State> state_;
};
