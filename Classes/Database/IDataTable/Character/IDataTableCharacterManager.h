#pragma once

#include <vector>

#include "Database/IDataTable/Character/IDataTableCharacter.h"
#include "Database/MDataManager/MDataSingleton.h"

// The characters owned and their skills, in memory. Party slots and the leader change inside
// one transaction; a failed write leaves memory as the database is.
class IDataTableCharacterManager : public MDataSingleton<IDataTableCharacterManager> {
public:
    using Character = IDataTableCharacter::Character;
    using Skill = IDataTableCharacter::Skill;

    void initVectors();

    // In ascending i_character_id.
    const std::vector<Character>& getCharacterVector() const { return characters_; }
    const std::vector<Skill>& getSkillVector() const { return skills_; }

    bool selectCharacter(int iid, Character* out) const;
    const Character* getCharacterByIId(int iid) const;
    // The first owned character of that master character.
    const Character* getCharacter(int masterId) const;
    bool existCharacter(int iid) const;
    // The highest party slot in use, at least 1.
    int getPartyCount() const;
    const Character* getLeaderCharacter() const;
    // Party members by slot.
    std::vector<Character> getPartyCharacter() const;
    // Bench characters by i_character_id.
    std::vector<Character> getBenchCharacter() const;
    // out is left as it is when the character lacks the skill.
    void selectCharacterSkill(int iid, int masterSkillId, Skill& out) const;
    void selectCharacterSkill(int iid, std::vector<Skill>& out) const;

    // The first five characters fill party slots 1..5, the first of all leads.
    bool insertCharacter(int masterId, int* newIid, int level);
    bool insertCharacterSkill(int iid, int masterSkillId);
    // Also counts a level-up deed.
    bool levelupCharacter(int iid, bool gradeUp);
    bool levelupSkill(int iid, int masterSkillId);
    bool updateCharacterSkill(const Skill& skill);
    bool resetAllCharacterLevel();
    // The two exchange party slots; the leadership of A moves to B.
    bool changeCharacterOrder(int iidA, int iidB);
    // False when iid already leads.
    bool changeLeader(int iid);
    bool plusLimit(int iid);
    // The character and all its skills.
    bool deleteCharacter(int iid);
    bool deleteSkill(int skillRowId);

private:
    friend class MDataSingleton<IDataTableCharacterManager>;
    IDataTableCharacterManager() = default;

    Character* findCharacter(int iid);
    Skill* findSkill(int skillRowId);
    bool updateCharacter(const Character& changed);
    // Writes the rows in one transaction and takes them into memory; on a failed write rolls
    // back and reloads from the database.
    bool updateCharactersInTransaction(const std::vector<Character>& changed);

    std::vector<Character> characters_;
    std::vector<Skill> skills_;
};
