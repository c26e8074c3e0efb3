#pragma once

#include <string>
#include <vector>

struct RankingUserInfo;

// The arena's pure rules: what the home, the ranking and the intro decide from the data.
class ArenaRules {
public:
    // The value of an empty arena party slot.
    static constexpr int kEmptySlot = -1;
    static constexpr int kPartySlots = 3;

    // A match needs all three slots filled.
    static bool isPartyComplete(int slot1, int slot2, int slot3);
    // Highest points first.
    static void sortRanking(std::vector<RankingUserInfo>& list);
    // The background of a ranking row by its rank.
    static const char* rankTablePicture(int rank);
    // The shown rank: the number, or the "not ranked" text for a negative rank.
    static std::string rankText(int rank, const std::string& notRanked);
    // The first-name popup's text without line breaks.
    static std::string withoutLineBreaks(const std::string& text);
};
