#pragma once

#include <string>
#include <vector>

#include "Database/IDataTable/Character/IDataTableCharacter.h"
#include "Database/MData/MDataCharacterAbility.h"
#include "Database/MData/MDataCharacterSkill.h"

// The rules behind the character screens, as plain values: the level line, the icon grid,
// a skill's use count, the learn list, the discard list and the party-change lock. The screens
// only wire their nodes to these.
class CharacterViewRules {
public:
    using Character = IDataTableCharacter::Character;
    using Skill = IDataTableCharacter::Skill;

    static constexpr int kIconsPerRow = 4;
    // The discard list lets the player decide only with at most this many skills left.
    static constexpr size_t kDiscardDecideLimit = 5;

    // The level limit a cell shows: the grade's cap, or the maximum level when that is lower.
    static int shownLevelCap(int grade, int maxLevel);
    // Rows of four icons for a list of count characters.
    static int gridRowCount(size_t count);
    // Left edge of icon k in a row: the four icons and five equal gaps fill the table.
    static float gridIconX(int k, float iconWidth, float tableWidth);

    // The uses a skill shows at a level: "∞" for an unlimited one.
    static std::string useCountText(int baseUseCount, int level, float usesPerLevel);

    // One row of the learn list: a skill (id = m_skill_id) or an ability (index into the
    // character's ability rows).
    struct LearnRow {
        bool isAbility = false;
        int id = 0;
        int level = 0;
    };
    // Skills and abilities by learn level; at equal levels the skill first; skills learned at
    // level 0 are not listed.
    static std::vector<LearnRow> mergeLearnRows(std::vector<MData::CharacterSkill> skills,
                                                std::vector<MData::CharacterAbility> abilities);

    // Whether the level about to be reached teaches newSkillId (0 = none) with no slot left.
    static bool needsDiscardList(const std::vector<Skill>& skills, int newSkillId, float slotLimit);
    // The entry standing for a skill the level-up would teach, not stored yet.
    static Skill placeholderSkill(int masterSkillId);
    // The list without the skills whose m_skill_id is selected.
    static std::vector<Skill> withoutSelected(const std::vector<Skill>& list, const std::vector<int>& selected);
    static std::vector<Skill> withoutPlaceholders(const std::vector<Skill>& list);

    // A party change the battle has not carried out yet: the two characters it names.
    struct PendingChange {
        int leaving = 0;
        int joining = 0;
    };
    static bool isNamedByPendingChange(const std::vector<PendingChange>& pending, int iCharacterId);
};
