/*
 * Picks drawing colours from numbers or from words found inside a picture name. The name lookups
 * walk small fixed tables and return the first entry that matches, so table order decides when a
 * name holds several words. Numbers out of range fall back to entry 0 of the colour table, which
 * keeps the indexed lookups inside their arrays.
 */
#include "Palette.h"

#include <utility>

namespace artgen {

namespace {

// Matches anywhere in the name, inside longer words too: "highlight" contains "light".
bool hasWord(const std::string& stem, const char* word) {
    return stem.find(word) != std::string::npos;
}

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

Color elementColor(int element) {
    static const uint32_t kColors[kElementCount] = {0xa3a7d4, 0xf0553a, 0x3d8bea, 0x45c06a,
                                                    0xc28a44, 0xf4cc3f, 0x8b4fc9};
    return Color::rgb(kColors[element >= 0 && element < kElementCount ? element : 0]);
}

int elementFromWords(const std::string& stem) {
    // "fire_dark" gives kFire, since the fire entry stands before the dark one.
    static const std::pair<const char*, int> kWords[] = {
        {"fire", kFire},      {"water", kWater},    {"wind", kWind}, {"soil", kSoil},
        {"earth", kSoil},     {"light", kLight},    {"dark", kDark}, {"nomal", kNeutral},
        {"normal", kNeutral}, {"neutral", kNeutral}};
    for (const auto& [word, element] : kWords) {
        if (hasWord(stem, word)) return element;
    }
    return -1;
}

bool colorFromWords(const std::string& stem, Color* out) {
    static const std::pair<const char*, uint32_t> kWords[] = {
        {"yellow", 0xf6c533}, {"red", 0xe8493f},    {"blue", 0x3f86e8}, {"green", 0x43b35e},
        {"purple", 0x9150d6}, {"orange", 0xf28c2a}, {"pink", 0xf07aa8}, {"white", 0xf2f2f2},
        {"black", 0x3a3a48},  {"gray", 0x9a9aa6},   {"grey", 0x9a9aa6}, {"gold", 0xf2bf2c},
        {"silver", 0xc6cdd6}, {"bronze", 0xc4804a}, {"brown", 0x9a6a3c}};
    for (const auto& [word, hex] : kWords) {
        // `out` is written only on a match, so a default set by the caller survives a false
        // result.
        if (hasWord(stem, word)) {
            *out = Color::rgb(hex);
            return true;
        }
    }
    return false;
}

int rarityFromSuffix(const std::string& stem) {
    // The underscore keeps the suffixes apart whatever their order: "card_ssr" ends in "_ssr" but
    // not in "_sr" or "_r", so it gives 4.
    static const std::pair<const char*, int> kSuffixes[] = {
        {"_ssr", 4}, {"_sr", 3}, {"_ur", 5}, {"_r", 2}, {"_n", 1}};
    for (const auto& [suffix, rarity] : kSuffixes) {
        if (endsWith(stem, suffix)) return rarity;
    }
    return 0;
}

Color rarityColor(int rarity) {
    static const uint32_t kColors[] = {0x9aa0aa, 0x9aa0aa, 0x5fb36a, 0x6fa8e8, 0xf2bf2c, 0xd05ae8};
    return Color::rgb(kColors[rarity >= 0 && rarity <= 5 ? rarity : 0]);
}

Color outlineFor(const Color& fill) {
    return fill.darker(0.62f).withAlpha(1.0f);
}

}  // namespace artgen
