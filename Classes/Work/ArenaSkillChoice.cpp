/*
 * Turns a roll and a set of picks into a slot index or kNormal: the roll decides whether a skill
 * is tried, then a usable heal competes with the random pick.
 */
#include "Work/ArenaSkillChoice.h"

#include "Csb/SceneBattle/BattleTypes.h"

bool ArenaSkillChoice::isSupport(int category) {
    return category == static_cast<int>(SKILL_TYPE_2::GUARD) || category == static_cast<int>(SKILL_TYPE_2::MAGIC) ||
           category == static_cast<int>(SKILL_TYPE_2::MAGIC_2);
}

int ArenaSkillChoice::choose(const Turn& turn, bool* lastWasSupport) {
    int choice = kNormal;
    // The remainder must be 51 to 99; exactly 50 still gives the normal attack.
    if (turn.hasSkills && turn.roll % 100 > kSkillRoll) {
        const int heal = turn.healPick ? turn.healPick() : kNormal;
        if (heal != kNormal) {
            // Every member is looked at; the last one walked decides.
            for (float share : turn.sideHpShares)
                choice = share <= kHealShare ? heal : (turn.randomPick ? turn.randomPick() : kNormal);
        } else {
            choice = turn.randomPick ? turn.randomPick() : kNormal;
        }
    }
    const bool support = choice != kNormal && turn.categoryOf && isSupport(turn.categoryOf(choice));
    const bool wasSupport = lastWasSupport && *lastWasSupport;
    if (wasSupport && support) choice = turn.attackPick ? turn.attackPick() : kNormal;
    // Stores the first choice, so of three support choices in a row both the second and the third
    // are replaced.
    if (lastWasSupport) *lastWasSupport = support;
    return choice;
}
