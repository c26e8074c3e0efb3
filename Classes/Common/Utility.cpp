#include "Common/Utility.h"

#include <cstdint>

#include "Common/GameAssert.h"
#include "Common/Random.h"

std::string Utility::xorValue(const std::string& text, int key) {
    std::string out(text);
    const char mask = static_cast<char>(key & 0xFF);
    for (char& c : out) c = static_cast<char>(c ^ mask);
    return out;
}

std::mt19937 Utility::getRandomEngine() {
    // std::mt19937(seed) is the standard single-value seeding; the first output regenerates the state.
    return std::mt19937(Random::arc4random());
}

int Utility::random() {
    auto engine = getRandomEngine();
    const int32_t value = static_cast<int32_t>(static_cast<uint32_t>(engine()));
    // -2^31 has no positive counterpart; map it to 0 so the result is never negative.
    if (value == INT32_MIN) return 0;
    return value < 0 ? -value : value;
}

void Utility::replaceString(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) {
        GAME_ASSERT_REPORT();
        return;
    }
    size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        pos += to.size();
    }
}

std::string Utility::extractPathWithoutExt(const std::string& path) {
    const size_t dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(0, dot);
}
