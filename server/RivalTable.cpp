/*
 * Picks a built-in opponent by the player's points and writes it into the caller's rival and
 * party, replacing what they held.
 */
#include "server/RivalTable.h"

#include "Network/Protocol/ArenaMessages.h"

#include <iterator>

namespace {

struct RivalMember {
    int32_t masterCharacterId;
    int32_t level;
};

struct RivalParty {
    uint32_t fromPoint;  // the band starts here and runs to the next row's start
    const char* name;
    RivalMember members[3];
};

// Ascending by fromPoint; players start at 1000 points.
const RivalParty kRivals[] = {
    {0, "Sparring Wisp", {{1, 5}, {2, 5}, {3, 5}}},
    {900, "Marble Squire", {{6, 12}, {11, 12}, {16, 12}}},
    {1100, "Glass Knight", {{21, 25}, {26, 25}, {31, 25}}},
    {1300, "Prism Warden", {{34, 40}, {37, 40}, {40, 40}}},
};

}  // namespace

void RivalTable::rivalFor(uint32_t playerPoint, UserInfo* rival, std::vector<CharacterInfo>* party) {
    const RivalParty* chosen = &kRivals[0];
    // The loop has no early exit, so the last row that starts at or below the points wins, which
    // relies on the ascending order. 1150 points pass the rows at 0, 900 and 1100 but not 1300,
    // and get the Glass Knight.
    for (const RivalParty& row : kRivals) {
        if (playerPoint >= row.fromPoint) chosen = &row;
    }
    *rival = UserInfo();
    rival->userId = 0;
    rival->name = chosen->name;
    rival->point = playerPoint;
    rival->rank = -1;
    party->clear();
    for (int i = 0; i < static_cast<int>(std::size(chosen->members)); ++i) {
        CharacterInfo member;
        member.characterId = i + 1;
        member.masterCharacterId = chosen->members[i].masterCharacterId;
        member.slot = i + 1;
        member.level = chosen->members[i].level;
        party->push_back(member);
    }
}
