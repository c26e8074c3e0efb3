#include "Random.h"

namespace artgen {

uint32_t hashString(const std::string& s) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

uint32_t Rng::next() {
    // xorshift32 with a final multiply, plenty for picking shapes
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_ * 0x2545F491u;
}

}  // namespace artgen
