/*
 * Turns reads and writes of the two character tables into single SQL statements and keeps no state
 * between calls. Reads append one struct per row to the caller's vector, and writes hand back
 * whether the statement went through. Nothing here groups statements or updates a loaded copy, so
 * callers must do both.
 */
#include "Database/IDataTable/Character/IDataTableCharacter.h"

#include "Database/IDataTable/IDataRowReader.h"
#include "Database/IDataTable/IDataStatement.h"

void IDataTableCharacter::selectCharacter(std::vector<Character>& out) {
    IDataRowReader::forEachRow("SELECT * FROM i_character ORDER BY i_character_id ASC",
                               [&out](IDataRowReader& row) {
                                   Character c;
                                   // The columns of SELECT * are read by position, so this chain
                                   // must follow the table's column order: is_leader comes before
                                   // arousal here, although the struct declares them the other way
                                   // round.
                                   row >> c.i_character_id >> c.m_character_id >> c.level >> c.character_order >>
                                       c.is_leader >> c.arousal >> c.grade >> c.limit_up;
                                   out.push_back(c);
                               });
}

void IDataTableCharacter::selectCharacterSkill(std::vector<Skill>& out) {
    // No ORDER BY, so callers can't count on the order of the skills.
    IDataRowReader::forEachRow("SELECT * FROM i_character_skill", [&out](IDataRowReader& row) {
        Skill s;
        row >> s.i_character_skill_id >> s.i_character_id >> s.m_skill_id >> s.level;
        out.push_back(s);
    });
}

bool IDataTableCharacter::insertCharacter(const Character& c, int* newIid) {
    // The columns are named, so their order here is free, but each value must stand at its
    // column's place in the list.
    return IDataStatement::insert(newIid,
                                  "INSERT INTO i_character (m_character_id, level,character_order,arousal,"
                                  "is_leader,grade, limit_up) VALUES (%d, %d,%d,%d,%d,%d,%d)",
                                  c.m_character_id, c.level, c.character_order, c.arousal, c.is_leader ? 1 : 0,
                                  c.grade, c.limit_up);
}

bool IDataTableCharacter::insertCharacterSkill(int iid, int masterSkillId, int level, int* newId) {
    return IDataStatement::insert(
        newId, "INSERT INTO i_character_skill (i_character_id, m_skill_id,level) VALUES (%d,%d,%d)", iid,
        masterSkillId, level);
}

bool IDataTableCharacter::updateCharacter(const Character& c) {
    // Writes every column but the id, so the struct must be complete: a field left at its default
    // overwrites the stored value with 0.
    return IDataStatement::execute(
        "UPDATE i_character SET m_character_id = %d, level = %d, character_order = %d, arousal = %d , "
        "is_leader = %d, grade = %d, limit_up = %d WHERE i_character_id = %d",
        c.m_character_id, c.level, c.character_order, c.arousal, c.is_leader ? 1 : 0, c.grade, c.limit_up,
        c.i_character_id);
}

bool IDataTableCharacter::updateCharacterSkill(const Skill& s) {
    return IDataStatement::execute(
        "UPDATE i_character_skill SET i_character_id = %d, m_skill_id = %d ,level = %d WHERE "
        "i_character_skill_id = %d",
        s.i_character_id, s.m_skill_id, s.level, s.i_character_skill_id);
}

bool IDataTableCharacter::resetAllCharacterLevel() {
    return IDataStatement::execute("UPDATE i_character SET level = 1");
}

bool IDataTableCharacter::deleteCharacter(int iid) {
    // Removes the character's own row only; its skills need deleteCharacterSkills.
    return IDataStatement::execute("DELETE FROM i_character WHERE i_character_id = %d", iid);
}

bool IDataTableCharacter::deleteCharacterSkills(int iid) {
    return IDataStatement::execute("DELETE FROM i_character_skill WHERE i_character_id = %d", iid);
}

bool IDataTableCharacter::deleteSkill(int skillRowId) {
    return IDataStatement::execute("DELETE FROM i_character_skill WHERE i_character_skill_id = %d", skillRowId);
}
