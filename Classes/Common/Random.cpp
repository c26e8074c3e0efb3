/*
 * Forwards to the C library generators, with arc4random replaceable by a shared source function
 * that setArc4Source or seedArc4 installs.
 */
#include "Common/Random.h"

#include <cstdlib>
#include <memory>
#include <random>

namespace {
std::function<uint32_t()>& arc4Source() {
    static std::function<uint32_t()> source;
    return source;
}
}  // namespace

void Random::seed48(long seed) { ::srand48(seed); }

long Random::lrand48() { return ::lrand48(); }

// The remainder is 0 to 99, so 30 wins on 0 to 29, 0 never wins and 100 always does.
bool Random::rollPercent(int value) { return lrand48() % 100 < value; }

uint32_t Random::arc4random() {
    if (arc4Source()) return arc4Source()();
    return ::arc4random();
}

void Random::setArc4Source(std::function<uint32_t()> source) { arc4Source() = std::move(source); }

void Random::seedArc4(long seed) {
    auto engine = std::make_shared<std::mt19937>(static_cast<std::mt19937::result_type>(seed));
    // Copies of the function share one generator and so continue one sequence.
    setArc4Source([engine] { return static_cast<uint32_t>((*engine)()); });
}
