/*
 * Holds the character formulas and the operations that spend or earn coins and change characters.
 * Prices build on each other: calculateLvupPrice scales calculateNextExp once the grade's level
 * cap is reached. characterLvup, synthesizeCharacter and sellMonster each make their changes
 * inside one UserTransaction and commit as the last step, so an early return leaves the changes
 * uncommitted. Sorting matches the label text the player chose against a fixed table.
 */
#include "Work/WorkCommon.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Common/GameAssert.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Database/MDataManager/MDataTableCharacterManager.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "Database/UserTransaction.h"

// The formulas must round every float and double step on its own: a fused multiply-add would
// change the last unit of prices and stats.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

namespace {

using Common = MDataTableCommonManager;

constexpr int kLevelsPerGrade = 20;
constexpr int kLevelsPerLimitUp = 10;

// Returns a reference to the one stored callable, so the same function serves for setting and
// reading it. It is empty until setBoxCapacityBonusSource is called.
std::function<int()>& boxCapacityBonusSource() {
    static std::function<int()> source;
    return source;
}

float commonParam(Common::kParamId id) {
    return Common::getInstance()->getCommonParam(id);
}

bool containsSkill(const std::vector<WorkCommon::Skill>& skills, int masterSkillId) {
    return std::any_of(skills.begin(), skills.end(),
                       [masterSkillId](const WorkCommon::Skill& s) { return s.m_skill_id == masterSkillId; });
}

// Drops every stored skill of the character that the wanted list no longer names.
bool deleteSkillsNotIn(int iid, const std::vector<WorkCommon::Skill>& wanted) {
    auto* characters = IDataTableCharacterManager::getInstance();
    std::vector<WorkCommon::Skill> stored;
    characters->selectCharacterSkill(iid, stored);
    // Compares counts only: names matter just when the wanted list is shorter than the stored one.
    if (wanted.size() >= stored.size()) return true;
    for (const WorkCommon::Skill& s : stored) {
        if (containsSkill(wanted, s.m_skill_id)) continue;
        // Stops at the first failure; skills already deleted are left for the caller's transaction
        // to undo.
        if (!characters->deleteSkill(s.i_character_skill_id)) return false;
    }
    return true;
}

// The skill the character's new level teaches: raised when owned, else learned at level 1.
bool learnSkillOfLevel(int iid) {
    auto* characters = IDataTableCharacterManager::getInstance();
    IDataTableCharacter::Character character;
    // Reads the character's current level, so the level-up has to be done before this function
    // runs.
    if (!characters->selectCharacter(iid, &character)) return false;
    int skillId = 0;
    // A level that teaches nothing is a success, not a failure.
    if (!MDataTableCharacterManager::getInstance()->existLearnedSkill(character.m_character_id,
                                                                      character.level, &skillId))
        return true;
    // An i_character_skill_id still 0 after the lookup means the character does not own the skill.
    WorkCommon::Skill owned;
    characters->selectCharacterSkill(iid, skillId, owned);
    if (owned.i_character_skill_id != 0) return characters->levelupSkill(iid, skillId);
    return characters->insertCharacterSkill(iid, skillId);
}

// Total uses the character's current level and arousal, while BaseTotal adds up the bare master
// values.
enum class SortKey { Id, Level, Rarity, Total, BaseTotal };

struct SortEntry {
    Common::kStringId label;
    SortKey key;
    bool descending;
};

// In the order the keys are matched.
constexpr SortEntry kSortEntries[] = {
    {53, SortKey::Id, true},         {52, SortKey::Id, false},     {54, SortKey::Level, true},
    {55, SortKey::Level, false},     {133, SortKey::Rarity, true}, {132, SortKey::Rarity, false},
    {56, SortKey::Total, true},      {57, SortKey::Total, false},  {58, SortKey::BaseTotal, true},
    {59, SortKey::BaseTotal, false},
};

// A character whose master row is missing sorts as rarity and totals 0.
long long sortValue(const WorkCommon::Character& c, SortKey key) {
    // Id and level come from the character itself, so they are answered before the master lookup.
    switch (key) {
        case SortKey::Id:
            return c.i_character_id;
        case SortKey::Level:
            return c.level;
        default:
            break;
    }
    const MData::Character* m = MDataTableCharacterManager::getInstance()->getCharacter(c.m_character_id);
    if (!m) return 0;
    switch (key) {
        case SortKey::Rarity:
            return m->rarity;
        case SortKey::Total:
            return static_cast<long long>(WorkCommon::calculateParam(c.level, m->hp, c.arousal)) +
                   WorkCommon::calculateParam(c.level, m->attack, c.arousal) +
                   WorkCommon::calculateParam(c.level, m->defense, c.arousal);
        default:
            return static_cast<long long>(m->hp) + m->attack + m->defense;
    }
}

}  // namespace

bool WorkCommon::hasEnoughGold(const int& price) {
    // A price equal to the balance is affordable.
    return IDataTableUserManager::getInstance()->getCoin() >= price;
}

bool WorkCommon::hasEnoughDiamond(const int& price) {
    return IDataTableUserManager::getInstance()->getDiamond() >= price;
}

// The stat is base * (1 + arousal / 10) * (level + 2)² / 918, cut to a whole number. Base 102 at
// level 28 without arousal gives 102 * 900 / 918 = 100. Regrouping the multiplications could
// change the float rounding.
int WorkCommon::calculateParam(int level, int base, int arousal) {
    const float x = static_cast<float>(level + 2);
    const float b = static_cast<float>(base);
    const float f = static_cast<float>(1.0 + static_cast<double>(arousal) * 0.1);
    float r = ((b * f) * x) * x;
    r = r / 918.0f;
    return static_cast<int>(r);
}

// Rarity acts twice: it sets the cubic term first and a final factor later. At rarity 2 and level
// 10, t is 2000, p about 1530.55, c about 1836.66, and the result 616. A rarity outside 1 to 4
// leaves c at 0 and always gives 4.
int WorkCommon::calculateNextExp(int level, int /*unused*/, int rarity) {
    const double l = static_cast<double>(level);
    const double l3 = std::pow(l, 3.0);
    double t = 0.0;
    switch (rarity) {
        case 1:
            t = 1.5236 * l3;
            break;
        case 2:
            t = l3 + l3;
            break;
        case 3:
            t = 2.4 * l3;
            break;
        case 4:
            t = 2.5236 * l3;
            break;
        default:
            break;
    }
    const double p = ((t - (l * l) * 5.3543) + l * 6.558) + 0.404;
    float c = 0.0f;
    switch (rarity) {
        case 1:
            c = static_cast<float>(p);
            break;
        case 2:
            // p is narrowed to float before the factor is applied in double, whereas rarity 3
            // multiplies in float. Making the cases alike could shift a result by one.
            c = static_cast<float>(static_cast<double>(static_cast<float>(p)) * 1.2);
            break;
        case 3:
            c = static_cast<float>(p) * 1.5f;
            break;
        case 4:
            c = static_cast<float>(static_cast<double>(static_cast<float>(p)) * 1.8);
            break;
        default:
            break;
    }
    float r = c / 3.0f + 4.0f;
    // Keeps the result at 1 or more, also for the prices built on it.
    if (r < 1.0f) r = 1.0f;
    return static_cast<int>(r);
}

int WorkCommon::calculateDropExp(int level, int percent) {
    const double l = static_cast<double>(level);
    double d = static_cast<double>(6 * level) + (l * l) * 0.5;
    d = d - l * 0.7;
    d = d + 0.6849;
    float e = static_cast<float>(d);
    // The minimum applies before the percentage, so percent 0 still gives 0. Level 10 makes e
    // about 103.68, and 50 percent of that yields 51.
    if (e < 1.0f) e = 1.0f;
    return static_cast<int>((e * static_cast<float>(percent)) / 100.0f);
}

int WorkCommon::calculateSellPrice(int rarity, int level) {
    // Applies to rarity 4 and to every value not listed below. A rarity 3 character at level 10
    // sells for 2000 * 10 = 20000.
    int perLevel = 5000;
    switch (rarity) {
        case 1:
            perLevel = 500;
            break;
        case 2:
            perLevel = 1000;
            break;
        case 3:
            perLevel = 2000;
            break;
        default:
            break;
    }
    return perLevel * level;
}

int WorkCommon::getGradeLevelCap(int grade) {
    // Grade 0 ends at level 20, grade 1 at 40.
    return (grade + 1) * kLevelsPerGrade;
}

float WorkCommon::getGradeUpPriceRate(int grade) {
    switch (grade) {
        case 1:
            return 3.0f;
        case 2:
            return 2.0f;
        case 3:
            return 1.5f;
        case 4:
            return 1.0f;
        default:
            // Covers grade 0 as well as grades above 4.
            return 4.0f;
    }
}

int WorkCommon::calculateLvupPrice(int level, int grade, int rarity) {
    const int price = calculateNextExp(level, 0, rarity);
    // The cap level itself already pays the grade rate. For rarity 2 at level 20 and grade 0, the
    // base price of 5599 becomes 22396.
    if (level < getGradeLevelCap(grade)) return price;
    return static_cast<int>(static_cast<float>(price) * getGradeUpPriceRate(grade));
}

int WorkCommon::getMaxLevel(int rarity, int limitUp) {
    // Rarity 1 and unknown rarities share this parameter. Each limit-up then adds 10 levels, so
    // three add 30.
    Common::kParamId id = Common::kParamMaxLevelOther;
    switch (rarity) {
        case 4:
            id = Common::kParamMaxLevelRarity4;
            break;
        case 3:
            id = Common::kParamMaxLevelRarity3;
            break;
        case 2:
            id = Common::kParamMaxLevelRarity2;
            break;
        default:
            break;
    }
    return static_cast<int>(commonParam(id)) + kLevelsPerLimitUp * limitUp;
}

int WorkCommon::getBoxCount() {
    return static_cast<int>(IDataTableCharacterManager::getInstance()->getCharacterVector().size());
}

float WorkCommon::getBoxCapacity() {
    // The bonus is asked for at each call, so a change in it shows at once; without a source it is
    // 0.
    const int bonus = boxCapacityBonusSource() ? boxCapacityBonusSource()() : 0;
    return commonParam(Common::kParamBoxCapacity) + static_cast<float>(bonus);
}

bool WorkCommon::isMaxBox() {
    // A box filled exactly to its capacity counts as full.
    return static_cast<float>(getBoxCount()) >= getBoxCapacity();
}

void WorkCommon::setBoxCapacityBonusSource(std::function<int()> getBonus) {
    boxCapacityBonusSource() = std::move(getBonus);
}

// Returns 1 on success and 0 on failure. The price and gradeUp are taken as given and not checked
// against the character's level, so the caller must work them out beforehand. keptSkills is the
// list the character should hold before the new skill is learned.
int WorkCommon::characterLvup(int i_character_id, int price, bool gradeUp,
                              const std::vector<Skill>& keptSkills) {
    auto* characters = IDataTableCharacterManager::getInstance();
    // Outside the transaction: a rollback must not take the battle's unwritten coins with it.
    if (!IDataTableUserManager::getInstance()->flushCoinStock()) return 0;
    UserTransaction transaction(UserTransaction::kReloadCharacters | UserTransaction::kReloadUser |
                                UserTransaction::kReloadRecords);
    if (!transaction.begun() || !IDataTableUserManager::getInstance()->updateCoin(-price)) return 0;
    // Must come before learnSkillOfLevel, which looks up the skill by the stored level.
    if (!characters->levelupCharacter(i_character_id, gradeUp)) return 0;
    // At the slot limit nothing is dropped or learned: the player chose to skip the new skill.
    if (static_cast<float>(keptSkills.size()) < commonParam(Common::kParamMaxSkills)) {
        // Dropping comes before learning: in the other order, a new skill that keptSkills does not
        // name could be deleted again at once.
        if (!deleteSkillsNotIn(i_character_id, keptSkills)) {
            GAME_ASSERT_REPORT();
            return 0;
        }
        if (!learnSkillOfLevel(i_character_id)) return 0;
    }
    return transaction.commit() ? 1 : 0;
}

// Writes the result skills to the base and consumes the material, returning true only after the
// commit. No coins are touched, so only the character manager is named for reloading.
bool WorkCommon::synthesizeCharacter(int baseId, int materialId, const std::vector<Skill>& resultSkills) {
    auto* characters = IDataTableCharacterManager::getInstance();
    const int fixedSkillId = static_cast<int>(commonParam(Common::kParamSpecialSkillId));
    UserTransaction transaction(UserTransaction::kReloadCharacters);
    if (!transaction.begun()) return false;

    // Taken once before the loop, so the choice between update and insert rests on what the base
    // owned at the start.
    std::vector<Skill> baseSkills;
    characters->selectCharacterSkill(baseId, baseSkills);
    for (const Skill& entry : resultSkills) {
        bool stored = false;
        if (containsSkill(baseSkills, entry.m_skill_id)) {
            Skill merged = entry;
            // The fixed skill stays at level 1, whatever level the entry carries.
            if (merged.m_skill_id == fixedSkillId) merged.level = 1;
            stored = characters->updateCharacterSkill(merged);
        } else {
            // Skills taken over start again at level 1, whatever the preview showed.
            stored = characters->insertCharacterSkill(baseId, entry.m_skill_id);
        }
        if (!stored) {
            GAME_ASSERT_REPORT();
            return false;
        }
    }
    // Has to follow the inserts, because the helper compares counts. With A and B stored and A and
    // C wanted, 2 against 2 would delete nothing; once C is stored, 3 against 2 removes B.
    if (!deleteSkillsNotIn(baseId, resultSkills)) {
        GAME_ASSERT_REPORT();
        return false;
    }

    Character base;
    Character material;
    if (!characters->selectCharacter(baseId, &base) || !characters->selectCharacter(materialId, &material)) {
        GAME_ASSERT_REPORT();
        return false;
    }
    // Two copies of the same master character also raise the base's limit; for different ones
    // plusLimit is not called.
    if (base.m_character_id == material.m_character_id && !characters->plusLimit(baseId)) {
        GAME_ASSERT_REPORT();
        return false;
    }
    // The material goes last, since its row is still needed for the comparison above.
    if (!characters->deleteCharacter(materialId)) {
        GAME_ASSERT_REPORT();
        return false;
    }
    return transaction.commit();
}

// Uses only the keys of selection, the character ids. The prices stored with them are ignored, so
// totalPrice must already be their sum.
bool WorkCommon::sellMonster(const std::unordered_map<int, int>& selection, int totalPrice) {
    auto* characters = IDataTableCharacterManager::getInstance();
    // Done before the transaction opens, for the same reason as in characterLvup.
    if (!IDataTableUserManager::getInstance()->flushCoinStock()) return false;
    UserTransaction transaction(UserTransaction::kReloadCharacters | UserTransaction::kReloadUser |
                                UserTransaction::kReloadRecords);
    if (!transaction.begun()) return false;
    for (const auto& sold : selection) {
        if (!characters->deleteCharacter(sold.first)) return false;
    }
    // The short circuit prevents a commit when the coins could not be added.
    return IDataTableUserManager::getInstance()->updateCoin(totalPrice) && transaction.commit();
}

std::vector<int> WorkCommon::getSortLabelIds() {
    std::vector<int> ids;
    // Gives the labels in table order, the same order in which sortCharacter tries them.
    for (const SortEntry& entry : kSortEntries) ids.push_back(entry.label);
    return ids;
}

// The key is the displayed label text, not its id, so it must match the current common string
// exactly. An unknown key leaves the list as it was.
void WorkCommon::sortCharacter(std::vector<Character>& list, const std::string& key) {
    const SortEntry* entry = nullptr;
    for (const SortEntry& candidate : kSortEntries) {
        const char* label = Common::getInstance()->getCommonString(candidate.label);
        if (label && key == label) {
            entry = &candidate;
            break;
        }
    }
    if (!entry || list.size() < 2) return;

    // The keys are computed once: the totals need a master lookup and three formulas each.
    std::vector<std::pair<long long, Character>> keyed;
    keyed.reserve(list.size());
    for (const Character& c : list) keyed.emplace_back(sortValue(c, entry->key), c);
    const bool descending = entry->descending;
    std::sort(keyed.begin(), keyed.end(), [descending](const auto& a, const auto& b) {
        // Both directions use a strict comparison, as std::sort requires. The sort is not stable,
        // so characters with equal values may end up in any order.
        return descending ? a.first > b.first : a.first < b.first;
    });
    for (size_t i = 0; i < keyed.size(); ++i) list[i] = keyed[i].second;
}
