#include "Common/Random.h"

#include <cstdlib>

namespace {
std::function<uint32_t()>& arc4Source() {
    static std::function<uint32_t()> source;
    return source;
}
}  // namespace

void Random::seed48(long seed) { ::srand48(seed); }

long Random::lrand48() { return ::lrand48(); }

bool Random::rollPercent(int value) { return lrand48() % 100 < value; }

uint32_t Random::arc4random() {
    if (arc4Source()) return arc4Source()();
    return ::arc4random();
}

void Random::setArc4Source(std::function<uint32_t()> source) { arc4Source() = std::move(source); }
