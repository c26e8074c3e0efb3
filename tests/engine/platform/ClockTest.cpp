/*
 * Checks that a source set on Clock replaces the system time and is asked again on each call, and
 * that an empty function brings the system time back.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "engine/platform/Clock.h"

using engine::Clock;

TEST(ClockTest, FakeSourceReplacesTheSystemClockUntilCleared) {
    int64_t fake = 1500000000;
    Clock::setSource([&fake] { return fake; });
    EXPECT_EQ(Clock::now(), 1500000000);
    fake += 86400;
    EXPECT_EQ(Clock::now(), 1500086400);

    Clock::setSource({});
    const int64_t before = std::time(nullptr);
    const int64_t now = Clock::now();
    EXPECT_GE(now, before);
    EXPECT_LE(now, static_cast<int64_t>(std::time(nullptr)));
}
