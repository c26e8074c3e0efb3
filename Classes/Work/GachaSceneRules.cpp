/*
 * Maps rarities, touches, event names and page numbers to what the gacha screens show next. The
 * functions keep no state, so the caller tracks the current capsule and page. Rarity is read as
 * three bands: below 3, exactly 3, and 4 or more.
 */
#include "Work/GachaSceneRules.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr int kSSR = 3;
constexpr int kUR = 4;
constexpr const char* kCapsuleEvent = "CHANGE_CAPSULE_";
}  // namespace

const char* GachaSceneRules::rarityName(int rarity) {
    if (rarity >= kUR) return "UR";
    if (rarity == kSSR) return "SSR";
    return "SR";
}

std::string GachaSceneRules::resultLayoutName(int rarity) { return std::string("GachaResult") + rarityName(rarity); }

std::string GachaSceneRules::machineMotion(int rarity) {
    const int rank = rarity >= kUR ? 3 : rarity == kSSR ? 2 : 1;
    return "gacha_" + std::to_string(rank) + "/anime_1";
}

int GachaSceneRules::capsuleVariant(int rarity) {
    if (rarity >= kUR) return kCapsuleVariantUR;
    if (rarity == kSSR) return kCapsuleVariantSSR;
    return 0;
}

const char* GachaSceneRules::capsulePicture(int rarity) {
    if (rarity > kSSR) return "cap_mini_3.png";
    if (rarity == kSSR) return "cap_mini_2.png";
    return "cap_mini.png";
}

int GachaSceneRules::highestRarity(const std::vector<gacha::GachaData>& results) {
    // Starting at 1 gives an empty result list a rarity of 1.
    int highest = 1;
    for (const gacha::GachaData& r : results) highest = std::max(highest, r.rarity);
    return highest;
}

int GachaSceneRules::capsuleEventIndex(const std::string& eventName) {
    const std::string prefix = kCapsuleEvent;
    if (eventName.compare(0, prefix.size(), prefix) != 0) return 1;
    const std::string digits = eventName.substr(prefix.size());
    // At most two digits reach atoi, so the value stays within 99 and cannot overflow.
    // "CHANGE_CAPSULE_07" gives 7, while a suffix of "0", "123" or "x" gives 1.
    if (digits.empty() || digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos) return 1;
    const int n = std::atoi(digits.c_str());
    return n >= 1 ? n : 1;
}

bool GachaSceneRules::isLeverArea(float x, float y) {
    return x >= kLeverLeft && x <= kLeverRight && y >= kLeverBottom && y <= kLeverTop;
}

bool GachaSceneRules::isLeverPulled(float startX, float startY, float currentY) {
    // Only the start must lie in the lever area. Downward is negative here: from 700, reaching 600
    // counts as pulled and 601 does not.
    return isLeverArea(startX, startY) && currentY - startY <= -kLeverPull;
}

GachaSceneRules::Reveal GachaSceneRules::afterOpening(const std::vector<gacha::GachaData>& results, int index) {
    // An index outside the results, including any index into an empty list, ends the reveal.
    if (index < 0 || index >= static_cast<int>(results.size())) return Reveal::Done;
    // A new kind is revealed even when it came last.
    if (!results[static_cast<size_t>(index)].was_collected) return Reveal::ShowResult;
    return index + 1 < static_cast<int>(results.size()) ? Reveal::OpenNext : Reveal::Done;
}

int GachaSceneRules::wrapPage(int page, int count) {
    // With 5 pages, 0 goes to 5 and 6 goes to 1; without pages the answer is 1.
    if (count <= 0) return 1;
    if (page < 1) return count;
    if (page > count) return 1;
    return page;
}

std::string GachaSceneRules::rateText(int count, bool japanese) {
    char text[64];
    std::snprintf(text, sizeof text, japanese ? "全%d種類" : "All%dtype", count);
    return text;
}
