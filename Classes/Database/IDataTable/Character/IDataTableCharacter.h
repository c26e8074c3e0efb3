#pragma once

#include <vector>

// The statements of i_character and i_character_skill.
class IDataTableCharacter {
public:
    // A character owned. The fields keep arousal before is_leader, unlike the table's columns.
    struct Character {
        int i_character_id = 0;
        int m_character_id = 0;
        int level = 0;
        int character_order = 0;  // 0 = bench, 1..5 = party slot
        int arousal = 0;
        bool is_leader = false;
        int grade = 0;
        int limit_up = 0;
    };

    struct Skill {
        int i_character_skill_id = 0;
        int i_character_id = 0;
        int m_skill_id = 0;
        int level = 0;
    };

    static void selectCharacter(std::vector<Character>& out);
    static void selectCharacterSkill(std::vector<Skill>& out);
    // The row id of character is ignored; the new one comes back through newIid.
    static bool insertCharacter(const Character& character, int* newIid);
    static bool insertCharacterSkill(int iid, int masterSkillId, int level, int* newId);
    static bool updateCharacter(const Character& character);
    static bool updateCharacterSkill(const Skill& skill);
    static bool resetAllCharacterLevel();
    static bool deleteCharacter(int iid);
    static bool deleteCharacterSkills(int iid);
    static bool deleteSkill(int skillRowId);
};
