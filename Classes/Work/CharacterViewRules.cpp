/*
 * Computes what the character screens show from values passed in, without reading any database or
 * node. The level, grid and use-count functions are plain arithmetic. The skill functions form a
 * small chain: needsDiscardList decides whether a choice is due, placeholderSkill stands in for
 * the new skill, and the two filters reduce the list afterwards.
 */
#include "Work/CharacterViewRules.h"

#include <algorithm>

int CharacterViewRules::shownLevelCap(int grade, int maxLevel) {
    // Grade 0 allows 20 and grade 2 allows 60, but with a maxLevel of 50 grade 2 shows 50.
    return std::min(grade * 20 + 20, maxLevel);
}

int CharacterViewRules::gridRowCount(size_t count) {
    // Rounds up: 5 characters give (5 + 3) / 4 = 2 rows, and an empty list gives 0.
    return static_cast<int>((count + kIconsPerRow - 1) / kIconsPerRow);
}

float CharacterViewRules::gridIconX(int k, float iconWidth, float tableWidth) {
    // The gap is cut to whole units, so a remainder stays at the right edge. A table of 640 with
    // icons of 140 has gaps of 16, which puts icon 1 at 140 + 32 = 172.
    const int gap = static_cast<int>((tableWidth - kIconsPerRow * iconWidth) / (kIconsPerRow + 1));
    return static_cast<float>(k) * iconWidth + static_cast<float>(gap * (k + 1));
}

std::string CharacterViewRules::useCountText(int baseUseCount, int level, float usesPerLevel) {
    if (baseUseCount < 0) return "∞";
    // Level 2 multiplies by usesPerLevel and each further level adds 0.5. A base of 10 with
    // usesPerLevel 1.5 at level 4 gives a rate of 2.5 and shows 25; fractions are cut off.
    const float rate = level == 1 ? 1.0f
                                  : static_cast<float>(static_cast<double>(usesPerLevel) +
                                                       static_cast<double>(level - 2) * 0.5);
    return std::to_string(static_cast<int>(static_cast<float>(baseUseCount) * rate));
}

std::vector<CharacterViewRules::LearnRow> CharacterViewRules::mergeLearnRows(
    std::vector<MData::CharacterSkill> skills, std::vector<MData::CharacterAbility> abilities) {
    std::stable_sort(skills.begin(), skills.end(),
                     [](const MData::CharacterSkill& a, const MData::CharacterSkill& b) { return a.level < b.level; });
    // Sorts indices instead of the abilities, because a row's id must still point into the
    // caller's unsorted list.
    std::vector<int> order(abilities.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return abilities[static_cast<size_t>(a)].level < abilities[static_cast<size_t>(b)].level; });
    std::vector<LearnRow> rows;
    size_t next = 0;
    for (const MData::CharacterSkill& skill : skills) {
        if (skill.level == 0) continue;
        // The strict comparison holds back an ability of equal level until the skill is in. Skills
        // at 0 and 5 with abilities at 5 and 3 give ability 1, the level 5 skill, then ability 0.
        for (; next < order.size() && abilities[static_cast<size_t>(order[next])].level < skill.level; ++next)
            rows.push_back({true, order[next], abilities[static_cast<size_t>(order[next])].level});
        rows.push_back({false, skill.m_skill_id, skill.level});
    }
    for (; next < order.size(); ++next) rows.push_back({true, order[next], abilities[static_cast<size_t>(order[next])].level});
    return rows;
}

bool CharacterViewRules::needsDiscardList(const std::vector<Skill>& skills, int newSkillId, float slotLimit) {
    if (newSkillId == 0) return false;
    const bool owned = std::any_of(skills.begin(), skills.end(),
                                   [&](const Skill& s) { return s.m_skill_id == newSkillId; });
    // An owned skill needs no new slot: with a limit of 4 and 4 skills, only an unowned one opens
    // the list.
    const size_t count = skills.size() + (owned ? 0 : 1);
    return static_cast<float>(count) > slotLimit;
}

CharacterViewRules::Skill CharacterViewRules::placeholderSkill(int masterSkillId) {
    Skill s;
    // Only the master id and level are filled in; withoutPlaceholders recognises such entries by
    // an i_character_skill_id of 0.
    s.m_skill_id = masterSkillId;
    s.level = 1;
    return s;
}

std::vector<CharacterViewRules::Skill> CharacterViewRules::withoutSelected(const std::vector<Skill>& list,
                                                                           const std::vector<int>& selected) {
    std::vector<Skill> kept;
    for (const Skill& s : list)
        if (std::find(selected.begin(), selected.end(), s.m_skill_id) == selected.end()) kept.push_back(s);
    return kept;
}

std::vector<CharacterViewRules::Skill> CharacterViewRules::withoutPlaceholders(const std::vector<Skill>& list) {
    std::vector<Skill> kept;
    for (const Skill& s : list)
        if (s.i_character_skill_id != 0) kept.push_back(s);
    return kept;
}

bool CharacterViewRules::isNamedByPendingChange(const std::vector<PendingChange>& pending, int iCharacterId) {
    return std::any_of(pending.begin(), pending.end(), [&](const PendingChange& c) {
        return c.leaving == iCharacterId || c.joining == iCharacterId;
    });
}
