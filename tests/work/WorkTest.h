#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Database/IDataTable/Character/IDataTableCharacter.h"
#include "support/GameDataFixture.h"

// The shipped databases plus three fixture kinds of character (9001 rarity 3, 9002 rarity 2,
// 9003 rarity 4, all of element 1) with the skills they learn by level:
//   9001: 10 and 11 at level 1, 12 at level 2, 10 again at level 3, 13 at level 21
//   9002: 14 at level 1
//   9003: 15 at level 1
// and a skill slot limit of 3 (the fixed skill stays common parameter 20 = 4).
class WorkTest : public GameDataFixture {
protected:
    using Character = IDataTableCharacter::Character;
    using Skill = IDataTableCharacter::Skill;

    static constexpr int kFixedSkill = 4;
    static constexpr int kSkillLimit = 3;

    void SetUp() override;
    void TearDown() override;

    // Replaces the owned characters and their skills.
    static void setCharacters(const std::vector<Character>& characters, const std::vector<Skill>& skills);
    static void setCoinsAndDiamonds(int coin, int diamond);
    // arc4random (and so every gacha engine) follows a fixed sequence from now on.
    static void pinRandom(uint32_t seed);

    static std::vector<Skill> skillsOf(int iid);
    static int recordCount(int type);

    // Has SQLite refuse op's commit, then fails the 1st, 2nd, ... write of op in turn until op
    // runs through. Each failure must
    // return false and leave memory and database exactly as before; the run that succeeds
    // must leave memory equal to the database. beforeEachTry runs before every attempt.
    // Returns the number of writes of the successful run.
    int expectAllOrNothing(const std::function<bool()>& op, const std::function<void()>& beforeEachTry = {});
};
