#pragma once

#include <string>
#include <vector>

#include "Work/GachaData.h"

// What the gacha screens decide from plain values: names and pictures by rarity, the lever
// gesture, the order of the eleven reveal and the banner's page numbers.
class GachaSceneRules {
public:
    // The lever answers a touch that begins in the upper half of the 640-wide machine, centred
    // in the 852-wide design, and is then dragged down far enough.
    static constexpr float kLeverLeft = 106.0f;
    static constexpr float kLeverRight = 746.0f;
    static constexpr float kLeverBottom = 568.0f;
    static constexpr float kLeverTop = 1136.0f;
    static constexpr float kLeverPull = 100.0f;
    // Change-parts sets of the eleven machine's capsule by rarity.
    static constexpr int kCapsuleVariantSSR = 105;
    static constexpr int kCapsuleVariantUR = 106;

    // "SR" below 3, "SSR" at 3, "UR" from 4.
    static const char* rarityName(int rarity);
    // "GachaResultSR" and so on: the result layout (without ".csb").
    static std::string resultLayoutName(int rarity);
    // "gacha_1/anime_1" below 3, "gacha_2/..." at 3, "gacha_3/..." from 4.
    static std::string machineMotion(int rarity);
    static int capsuleVariant(int rarity);
    // The closed capsule of the eleven results.
    static const char* capsulePicture(int rarity);
    // The highest rarity among the results, counted from 1.
    static int highestRarity(const std::vector<gacha::GachaData>& results);
    // Result n (1-based) of a "CHANGE_CAPSULE_n" event; any other name counts as 1.
    static int capsuleEventIndex(const std::string& eventName);

    static bool isLeverArea(float x, float y);
    static bool isLeverPulled(float startX, float startY, float currentY);

    // After the capsule at index (0-based) opened in the eleven reveal: a new kind gets its
    // result layout, a known one lets the next capsule open.
    enum class Reveal { Done, OpenNext, ShowResult };
    static Reveal afterOpening(const std::vector<gacha::GachaData>& results, int index);

    // Page numbers 1..count, wrapping at both ends.
    static int wrapPage(int page, int count);

    // "全%d種類" in Japanese, "All%dtype" otherwise.
    static std::string rateText(int count, bool japanese);
};
