/*
 * Keeps a battle object's modifier, ailment and resist lists in order and turns them into rates,
 * gauge speeds and target choices. Callers own the vectors and pass them in on each call, so
 * nothing is remembered here between calls. Records enter through the push and add functions, run
 * down in the update functions, and are read back as sums or lookups. Values are stored in
 * percent, while the rate functions return fractions of 1.
 */
#include "Csb/SceneBattle/BattleModifierRules.h"

#include <algorithm>

namespace {
// 2^-31: turns an lrand48 draw into a fraction of 1.
constexpr double kDrawToFraction = 1.0 / 2147483648.0;
}  // namespace

// A match needs both the skill id and the effect type, so two different skills raising the same
// stat stack, while recasting one skill only refreshes its value and time. Ability records carry
// id -1 and skip the search, otherwise they would overwrite each other.
void BattleModifierRules::pushBuff(Buffs& buffs, const BattleBuff& buff) {
    if (buff.id != -1) {
        for (BattleBuff& b : buffs) {
            if (b.id == buff.id && b.detailType == buff.detailType) {
                b.value = buff.value;
                b.time = buff.time;
                return;
            }
        }
    }
    buffs.push_back(buff);
}

void BattleModifierRules::removeBuffs(Buffs& buffs, BUFF_TYPE origin) {
    buffs.erase(std::remove_if(buffs.begin(), buffs.end(), [origin](const BattleBuff& b) { return b.buffType == origin; }),
                buffs.end());
}

void BattleModifierRules::removeBuffs(Buffs& buffs, BUFF_TYPE origin, bool positive) {
    buffs.erase(std::remove_if(buffs.begin(), buffs.end(),
                               [origin, positive](const BattleBuff& b) {
                                   // A value of exactly 0 counts as not positive, so it goes with
                                   // the debuffs.
                                   return b.buffType == origin && (positive ? b.value > 0.0f : b.value <= 0.0f);
                               }),
                buffs.end());
}

// Ability records are left out of both passes: their time stays at its default 0, so the expiry
// test would drop them on the first update.
void BattleModifierRules::updateBuffs(Buffs& buffs, float dt) {
    for (BattleBuff& b : buffs)
        if (b.buffType == BUFF_TYPE::SKILL) b.time -= dt;
    buffs.erase(std::remove_if(buffs.begin(), buffs.end(),
                               [](const BattleBuff& b) { return b.buffType == BUFF_TYPE::SKILL && b.time <= 0.0f; }),
                buffs.end());
}

// Percentages are summed before the clamp: +30 and +50 with hi 0.6 give 0.8, returned as 0.6. A
// record with no time left adds nothing even if updateBuffs has not yet removed it.
float BattleModifierRules::getSkillBuffRate(const Buffs& buffs, SKILL_DETAIL_TYPE type, float hi, float lo) {
    float sum = 0.0f;
    for (const BattleBuff& b : buffs)
        if (b.buffType == BUFF_TYPE::SKILL && b.detailType == type && b.time > 0.0f) sum += b.value / 100.0f;
    if (sum > hi) return hi;
    if (sum < lo) return lo;
    return sum;
}

float BattleModifierRules::getAbilityBuffRate(const Buffs& buffs, SKILL_DETAIL_TYPE type) {
    float sum = 0.0f;
    for (const BattleBuff& b : buffs)
        if (b.buffType != BUFF_TYPE::SKILL && b.detailType == type) sum += b.value / 100.0f;
    return sum;
}

float BattleModifierRules::combineBuffRate(float skillRate, float abilityRate) {
    const float total = skillRate + abilityRate;
    if (total >= 0.0f) return total;
    // The ability part decides only whether this branch is taken. With skillRate -0.5 and
    // abilityRate 0 it gives -(1 - 8.0 / 10) = -0.2.
    return -(1.0f - ((skillRate + 10.0f) - 1.5f) / 10.0f);
}

void BattleModifierRules::pushStatusBug(StatusBugs& bugs, const BattleStatusBug& bug) {
    if (BattleStatusBug* existing = findStatusBug(bugs, bug.detailType)) {
        existing->value = bug.value;
        existing->time = bug.time;
        existing->source = bug.source;
        return;
    }
    bugs.push_back(bug);
}

// The pointer leads into the vector, so it must not be kept across a push or a removal on the same
// list.
BattleStatusBug* BattleModifierRules::findStatusBug(StatusBugs& bugs, SKILL_DETAIL_TYPE type) {
    for (BattleStatusBug& s : bugs)
        if (s.detailType == type) return &s;
    return nullptr;
}

const BattleStatusBug* BattleModifierRules::findStatusBug(const StatusBugs& bugs, SKILL_DETAIL_TYPE type) {
    for (const BattleStatusBug& s : bugs)
        if (s.detailType == type) return &s;
    return nullptr;
}

void BattleModifierRules::removeStatusBug(StatusBugs& bugs, SKILL_DETAIL_TYPE type) {
    bugs.erase(std::remove_if(bugs.begin(), bugs.end(), [type](const BattleStatusBug& s) { return s.detailType == type; }),
               bugs.end());
}

void BattleModifierRules::updateStatusBugs(StatusBugs& bugs, float dt) {
    for (BattleStatusBug& s : bugs) s.time -= dt;
    bugs.erase(std::remove_if(bugs.begin(), bugs.end(), [](const BattleStatusBug& s) { return s.time <= 0.0f; }),
               bugs.end());
}

// Resist chances of one type add up, so 20 and then 30 become 50; no upper limit is applied here.
void BattleModifierRules::addResist(Resists& resists, int value, SKILL_DETAIL_TYPE type) {
    if (BattleStatusBugResist* r = findResist(resists, type)) {
        r->value += value;
        return;
    }
    resists.push_back({value, type});
}

BattleStatusBugResist* BattleModifierRules::findResist(Resists& resists, SKILL_DETAIL_TYPE type) {
    for (BattleStatusBugResist& r : resists)
        if (r.detailType == type) return &r;
    return nullptr;
}

// The category is tested first, so a magical skill is reflectable only when its category is
// ATTACK; category MAGIC gives NO_EFFECT whatever its attribute.
SKILL_DETAIL_TYPE BattleModifierRules::reflectTypeFor(int category, int attribute) {
    if (category != static_cast<int>(SKILL_TYPE_2::ATTACK)) return SKILL_DETAIL_TYPE::NO_EFFECT;
    if (attribute == static_cast<int>(SKILL_ATTRIBUTE::PHYSICAL)) return SKILL_DETAIL_TYPE::REFLECT_ATTACK;
    if (attribute == static_cast<int>(SKILL_ATTRIBUTE::MAGICAL)) return SKILL_DETAIL_TYPE::REFLECT_MAGIC;
    return SKILL_DETAIL_TYPE::NO_EFFECT;
}

float BattleModifierRules::percentOfMaxHp(float maxHp, int percent) {
    const float d = maxHp * static_cast<float>(percent) / 100.0f;
    // 5 percent of 1000 is 50, but 5 percent of 10 is 0.5 and is raised to 1.
    return d < 1.0f ? 1.0f : d;
}

// With dt 0.1 and speedRate 0.5 the gain is 0.15, and a paralysis divisor of 2 halves it to 0.075.
// The divisor is read only when paralysed and must not be 0 then.
float BattleModifierRules::getSpeedForPlus(float dt, float speedRate, bool paralysed, float paralysisDivisor) {
    float p = dt + dt * speedRate;
    if (paralysed) p = p / paralysisDivisor;
    return p;
}

float BattleModifierRules::randomAtbGage(float speedLimit, long wholeDraw, long fractionDraw) {
    const int whole = static_cast<int>(speedLimit);
    // A limit below one second leaves no whole seconds to draw from.
    const long seconds = whole >= 1 ? wholeDraw % whole : 0;
    const double fraction = static_cast<double>(fractionDraw) * kDrawToFraction;
    // With limit 4.5, wholeDraw 10 and fractionDraw 2^30 this is 10 % 4 = 2 plus 0.5, so 2.5.
    return static_cast<float>(static_cast<float>(seconds) + fraction);
}

int BattleModifierRules::pickLowestHp(const std::vector<float>& hpRatios) {
    float best = 1000000.0f;
    int chosen = -1;
    for (size_t i = 0; i < hpRatios.size(); ++i) {
        // The strict comparison keeps the earliest of equal ratios: {0.9, 0.5, 0.5} picks index 1.
        if (hpRatios[i] < best) {
            best = hpRatios[i];
            chosen = static_cast<int>(i);
        }
    }
    if (chosen < 0 || best >= kLowHpRatio) return -1;
    return chosen;
}
