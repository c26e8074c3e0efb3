/*
 * Small stateless rules for the arena: party completeness, ranking order, and the pictures and
 * texts that show a rank.
 */
#include "Work/ArenaRules.h"

#include <algorithm>

#include "Network/Protocol/ArenaMessages.h"

bool ArenaRules::isPartyComplete(int slot1, int slot2, int slot3) {
    return slot1 != kEmptySlot && slot2 != kEmptySlot && slot3 != kEmptySlot;
}

// Highest points first; std::sort leaves the order of equal points unspecified.
void ArenaRules::sortRanking(std::vector<RankingUserInfo>& list) {
    std::sort(list.begin(), list.end(),
              [](const RankingUserInfo& a, const RankingUserInfo& b) { return a.user.point > b.user.point; });
}

const char* ArenaRules::rankTablePicture(int rank) {
    switch (rank) {
        case 1: return "rank_table_1.png";
        case 2: return "rank_table_2.png";
        case 3: return "rank_table_3.png";
        default: break;
    }
    // Ranks 4 and 10 both get the first picture; 11, 0 and negative ranks get the second.
    return rank >= 4 && rank <= 10 ? "rank_table_4kara10.png" : "rank_table_under11.png";
}

std::string ArenaRules::rankText(int rank, const std::string& notRanked) {
    return rank < 0 ? notRanked : std::to_string(rank);
}

// "a\r\nb" becomes "ab": no space replaces the break.
std::string ArenaRules::withoutLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n') out += c;
    return out;
}
