#pragma once

#include <cstdint>
#include <string>

namespace artgen {

// Stable hashing and a small generator: the same name gives the same picture on every build.
uint32_t hashString(const std::string& s);

class Rng {
public:
    explicit Rng(uint32_t seed) : state_((seed * 2654435761u + 0x9e3779b9u) | 1u) {}
    uint32_t next();
    float unit() { return (next() >> 8) * (1.0f / 16777216.0f); }
    float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
    int below(int n) { return n > 0 ? static_cast<int>(next() % static_cast<uint32_t>(n)) : 0; }

private:
    uint32_t state_;
};

}  // namespace artgen
