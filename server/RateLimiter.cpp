/*
 * Keeps one bucket per key and refills it lazily: tokens are worked out from the time passed when
 * a bucket is looked at, so no timer runs. take stores the refilled amount and spends one token,
 * while allows does the same sum without storing anything. Both use the buckets under one mutex
 * and write the wait only when they refuse.
 */
#include "server/RateLimiter.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>

namespace {

// Tokens held at the moment `at`, fractions included.
struct Bucket {
    double tokens = 0;
    RateLimiter::Clock::time_point at;
};

}  // namespace

struct RateLimiter::State {
    Limit limit;
    std::size_t maxKeys = 0;
    mutable std::mutex mutex;
    std::unordered_map<std::string, Bucket> buckets;

    double tokensAt(const Bucket& bucket, Clock::time_point now) const {
        const double elapsed = std::chrono::duration<double>(now - bucket.at).count();
        return refilled(limit, bucket.tokens, elapsed);
    }

    void forgetFullBuckets(Clock::time_point now) {
        for (auto it = buckets.begin(); it != buckets.end();) {
            // A full bucket behaves just like a missing one, so forgetting it gives nobody extra
            // actions.
            it = tokensAt(it->second, now) >= limit.burst ? buckets.erase(it) : std::next(it);
        }
        // Every key is busy: starting over keeps memory bounded.
        if (buckets.size() >= maxKeys) buckets.clear();
    }
};

RateLimiter::RateLimiter(Limit limit, std::size_t maxKeys) : state_(std::make_unique<State>()) {
    state_->limit = limit;
    state_->maxKeys = std::max<std::size_t>(1, maxKeys);
}

RateLimiter::~RateLimiter() = default;

double RateLimiter::refilled(const Limit& limit, double tokens, double elapsedSeconds) {
    if (elapsedSeconds <= 0) return tokens;
    // With burst 5 and refillSeconds 10, 1 token grows to 3 after 20 seconds and stops at 5
    // however long the wait.
    return std::min(limit.burst, tokens + elapsedSeconds / limit.refillSeconds);
}

int RateLimiter::secondsUntilOne(const Limit& limit, double tokens) {
    const double missing = std::max(0.0, 1.0 - tokens);
    // Rounds up so that a retry is not early: 0.25 tokens at 10 seconds each need 7.5 seconds,
    // reported as 8.
    return std::max(1, static_cast<int>(std::ceil(missing * limit.refillSeconds)));
}

bool RateLimiter::allows(const std::string& key, Clock::time_point now, int* retryAfterSeconds) const {
    const Limit& limit = state_->limit;
    if (limit.burst <= 0) return true;
    std::lock_guard<std::mutex> lock(state_->mutex);
    auto found = state_->buckets.find(key);
    if (found == state_->buckets.end()) return true;
    const double tokens = state_->tokensAt(found->second, now);
    if (tokens >= 1) return true;
    *retryAfterSeconds = secondsUntilOne(limit, tokens);
    return false;
}

bool RateLimiter::take(const std::string& key, Clock::time_point now, int* retryAfterSeconds) {
    const Limit& limit = state_->limit;
    if (limit.burst <= 0) return true;
    std::lock_guard<std::mutex> lock(state_->mutex);
    auto found = state_->buckets.find(key);
    if (found == state_->buckets.end()) {
        if (state_->buckets.size() >= state_->maxKeys) state_->forgetFullBuckets(now);
        found = state_->buckets.emplace(key, Bucket{limit.burst, now}).first;
    }
    Bucket& bucket = found->second;
    bucket.tokens = state_->tokensAt(bucket, now);
    // Must move together with tokens, or the same elapsed time would be credited again.
    bucket.at = now;
    if (bucket.tokens < 1) {
        *retryAfterSeconds = secondsUntilOne(limit, bucket.tokens);
        return false;
    }
    bucket.tokens -= 1;
    return true;
}
