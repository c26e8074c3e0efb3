#pragma once

#include <cstdint>
#include <functional>

// The game's random sources behind thin seams, so tests can pin them.
// Battle randomness uses the 48-bit generator; arc4random is the secure 32-bit source.
class Random {
public:
    static void seed48(long seed);      // srand48
    static long lrand48();              // 0 .. 2^31-1
    static uint32_t arc4random();
    // A battle chance in percent: lrand48() mod 100 below value.
    static bool rollPercent(int value);
    // Replaces arc4random's source for tests; an empty function restores the real one.
    static void setArc4Source(std::function<uint32_t()> source);
    // A seeded run (--seed) repeats itself: arc4random then follows a generator of that seed.
    static void seedArc4(long seed);
};
