#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Database/IDataTable/Character/IDataTableCharacter.h"

class PartsPageDotCluster;
enum class ELEMENT_TYPE : int32_t;

// The rules of character growth: stats by level, prices, level limits, the box, sorting, and
// the three stored changes (level-up, synthesis, selling), each one transaction on the user
// database. A false (0) result means nothing was stored.
class WorkCommon {
public:
    using Character = IDataTableCharacter::Character;
    using Skill = IDataTableCharacter::Skill;

    // Coins held, including those tapped but not yet written.
    static bool hasEnoughGold(const int& price);
    // Stored diamonds only.
    static bool hasEnoughDiamond(const int& price);

    // Pure formulas: the float/double steps are the game's, down to the last unit.
    static int calculateParam(int level, int base, int arousal);
    // The second argument is unused (callers pass 0). At least 1.
    static int calculateNextExp(int level, int unused, int rarity);
    static int calculateDropExp(int level, int percent);
    static int calculateSellPrice(int rarity, int level);
    // The combat formulas, kept with the rest of combat's arithmetic in WorkCommonBattle.
    static int calculateDamage(int atk, int def, int power);
    static float getElementDamageRate(ELEMENT_TYPE skillElement, ELEMENT_TYPE targetElement);
    static int calculateHeal(float maxHp, int percent);
    // The level at which the next level-up is a grade-up.
    static int getGradeLevelCap(int grade);
    static float getGradeUpPriceRate(int grade);
    // The price a cell shows and charges for the next level, grade-up factor included.
    static int calculateLvupPrice(int level, int grade, int rarity);
    // Master data: the rarity's common parameter plus 10 per limit break.
    static int getMaxLevel(int rarity, int limitUp);

    static int getBoxCount();
    // Common parameter 11 plus the bonus of the party's item abilities.
    static float getBoxCapacity();
    static bool isMaxBox();
    // The battle side keeps the box-capacity bonus and installs its reader; without one it is 0.
    static void setBoxCapacityBonusSource(std::function<int()> getBonus);

    // keptSkills: the current skills minus the discarded ones, never the one about to be learned.
    // 0 on failure.
    static int characterLvup(int i_character_id, int price, bool gradeUp,
                             const std::vector<Skill>& keptSkills);
    static bool synthesizeCharacter(int baseId, int materialId, const std::vector<Skill>& resultSkills);
    // Keys are the characters to sell; the single prices are not read.
    static bool sellMonster(const std::unordered_map<int, int>& selection, int totalPrice);

    // key is the text of one of the sort entries; any other text leaves list as it is.
    static void sortCharacter(std::vector<Character>& list, const std::string& key);
    // The common strings of the sort entries, in the order the sort popup offers them.
    static std::vector<int> getSortLabelIds();

    // Makes a page-dot row (may be null) the three limit-up stars. Defined beside the page-dot
    // widgets (WorkCommonLimitDot.cpp), the only part of this class that touches the engine.
    static void setLimitDot(PartsPageDotCluster* row);
    static void login();
};
