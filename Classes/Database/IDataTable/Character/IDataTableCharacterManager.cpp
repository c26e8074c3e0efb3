/*
 * Holds the player's characters and their skills in two vectors and answers lookups from them
 * without touching the database. initVectors fills both and must run before lookups can find
 * stored rows. A change goes to the database first and to the vectors only once its statement has
 * succeeded, so a refused write leaves the matching entry as it was. Changes that touch several
 * characters at once go through one transaction.
 */
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"

#include <algorithm>

#include "Common/BattleLimits.h"
#include "Common/GameAssert.h"
#include "Database/CoreDatabase.h"
#include "Database/IDataTable/Record/IDataTableRecordManager.h"
#include "Database/UserTransaction.h"

namespace {

constexpr int kMaxLimitUp = 3;

}  // namespace

void IDataTableCharacterManager::initVectors() {
    // The selects append, so without clearing first a reload would hold each row twice.
    characters_.clear();
    skills_.clear();
    IDataTableCharacter::selectCharacter(characters_);
    IDataTableCharacter::selectCharacterSkill(skills_);
}

IDataTableCharacterManager::Character* IDataTableCharacterManager::findCharacter(int iid) {
    // Shares the const lookup; casting const away is sound because this method is non-const, so
    // the vector's elements are too.
    return const_cast<Character*>(getCharacterByIId(iid));
}

IDataTableCharacterManager::Skill* IDataTableCharacterManager::findSkill(int skillRowId) {
    for (Skill& s : skills_) {
        if (s.i_character_skill_id == skillRowId) return &s;
    }
    return nullptr;
}

bool IDataTableCharacterManager::selectCharacter(int iid, Character* out) const {
    const Character* c = getCharacterByIId(iid);
    if (!c) return false;
    *out = *c;
    return true;
}

// The pointer aims into characters_: an insert, a delete or initVectors can invalidate it, so copy
// the row to keep it longer.
const IDataTableCharacterManager::Character* IDataTableCharacterManager::getCharacterByIId(int iid) const {
    for (const Character& c : characters_) {
        if (c.i_character_id == iid) return &c;
    }
    return nullptr;
}

// Several owned characters may share a master id; the first held wins, which after a load is the
// one with the lowest row id.
const IDataTableCharacterManager::Character* IDataTableCharacterManager::getCharacter(int masterId) const {
    for (const Character& c : characters_) {
        if (c.m_character_id == masterId) return &c;
    }
    return nullptr;
}

bool IDataTableCharacterManager::existCharacter(int iid) const {
    return getCharacterByIId(iid) != nullptr;
}

int IDataTableCharacterManager::getPartyCount() const {
    // The highest slot in use, not the number of members: orders 0, 2 and 4 give 4. Starting from
    // 1 makes an empty list give 1.
    int highest = 1;
    for (const Character& c : characters_) highest = std::max(highest, c.character_order);
    return highest;
}

const IDataTableCharacterManager::Character* IDataTableCharacterManager::getLeaderCharacter() const {
    for (const Character& c : characters_) {
        if (c.is_leader) return &c;
    }
    return nullptr;
}

std::vector<IDataTableCharacterManager::Character> IDataTableCharacterManager::getPartyCharacter() const {
    std::vector<Character> party;
    for (const Character& c : characters_) {
        if (c.character_order > 0) party.push_back(c);
    }
    // characters_ isn't kept in slot order: held orders 3, 0, 1 come out as 1, 3, with the bench
    // left out.
    std::stable_sort(party.begin(), party.end(), [](const Character& a, const Character& b) {
        return a.character_order < b.character_order;
    });
    return party;
}

std::vector<IDataTableCharacterManager::Character> IDataTableCharacterManager::getBenchCharacter() const {
    std::vector<Character> bench;
    for (const Character& c : characters_) {
        if (c.character_order == 0) bench.push_back(c);
    }
    return bench;
}

// Leaves out untouched when nothing matches; levelupSkill relies on this to recognise a missing
// skill.
void IDataTableCharacterManager::selectCharacterSkill(int iid, int masterSkillId, Skill& out) const {
    for (const Skill& s : skills_) {
        if (s.i_character_id == iid && s.m_skill_id == masterSkillId) {
            out = s;
            return;
        }
    }
}

// Appends to out without clearing it.
void IDataTableCharacterManager::selectCharacterSkill(int iid, std::vector<Skill>& out) const {
    for (const Skill& s : skills_) {
        if (s.i_character_id == iid) out.push_back(s);
    }
}

bool IDataTableCharacterManager::insertCharacter(int masterId, int* newIid, int level) {
    const int owned = static_cast<int>(characters_.size());
    Character c;
    // The slot comes from the number owned before the insert: the first character gets slot 1 and
    // leads, the third gets slot 3. Once kPartySize are owned, newcomers go to the bench with
    // order 0.
    c.m_character_id = masterId;
    c.level = level;
    c.character_order = owned < BattleLimits::kPartySize ? owned + 1 : 0;
    c.is_leader = owned == 0;
    // A local receives the id because newIid may be null, while the held copy needs its id for
    // later lookups.
    int iid = 0;
    if (!IDataTableCharacter::insertCharacter(c, &iid)) return false;
    c.i_character_id = iid;
    characters_.push_back(c);
    if (newIid) *newIid = iid;
    return true;
}

bool IDataTableCharacterManager::insertCharacterSkill(int iid, int masterSkillId) {
    Skill s;
    s.i_character_id = iid;
    s.m_skill_id = masterSkillId;
    s.level = 1;
    // The new row id is written straight into s, so the copy pushed below can be found by
    // findSkill.
    if (!IDataTableCharacter::insertCharacterSkill(iid, masterSkillId, s.level, &s.i_character_skill_id))
        return false;
    skills_.push_back(s);
    return true;
}

bool IDataTableCharacterManager::updateCharacter(const Character& changed) {
    Character* c = findCharacter(changed.i_character_id);
    if (!c) {
        GAME_ASSERT_REPORT();
        return false;
    }
    if (!IDataTableCharacter::updateCharacter(changed)) return false;
    *c = changed;
    return true;
}

bool IDataTableCharacterManager::levelupCharacter(int iid, bool gradeUp) {
    const Character* c = getCharacterByIId(iid);
    if (!c) {
        GAME_ASSERT_REPORT();
        return false;
    }
    // Works on a copy, so the held row keeps its old level if the write fails.
    Character changed = *c;
    changed.level += 1;
    if (gradeUp) changed.grade += 1;
    if (!updateCharacter(changed)) return false;
    // Counted only after the level is stored. No transaction is opened here, so the two writes
    // form one unit only inside a caller's.
    return IDataTableRecordManager::getInstance()->updateRecord(1, MDataTableMissionManager::MISSION_TYPE_LEVEL_UP);
}

bool IDataTableCharacterManager::levelupSkill(int iid, int masterSkillId) {
    Skill skill;
    selectCharacterSkill(iid, masterSkillId, skill);
    // The default id 0 still standing means the lookup found no such skill.
    if (skill.i_character_skill_id == 0) {
        GAME_ASSERT_REPORT();
        return false;
    }
    skill.level += 1;
    return updateCharacterSkill(skill);
}

bool IDataTableCharacterManager::updateCharacterSkill(const Skill& skill) {
    Skill* s = findSkill(skill.i_character_skill_id);
    if (!s) {
        GAME_ASSERT_REPORT();
        return false;
    }
    if (!IDataTableCharacter::updateCharacterSkill(skill)) return false;
    *s = skill;
    return true;
}

bool IDataTableCharacterManager::resetAllCharacterLevel() {
    if (!IDataTableCharacter::resetAllCharacterLevel()) return false;
    for (Character& c : characters_) c.level = 1;
    return true;
}

// Each entry must carry the id of a held character, because the lookup below is dereferenced
// without a check. All rows are written before the first held one changes, so a failed statement
// returns with characters_ not yet altered here.
bool IDataTableCharacterManager::updateCharactersInTransaction(const std::vector<Character>& changed) {
    // Inside an enclosing transaction this becomes its savepoint and never commits it early.
    UserTransaction transaction(UserTransaction::kReloadCharacters);
    if (!transaction.begun()) return false;
    for (const Character& c : changed) {
        if (!IDataTableCharacter::updateCharacter(c)) return false;
    }
    for (const Character& c : changed) *findCharacter(c.i_character_id) = c;
    return transaction.commit();
}

bool IDataTableCharacterManager::changeCharacterOrder(int iidA, int iidB) {
    const Character* a = getCharacterByIId(iidA);
    const Character* b = getCharacterByIId(iidB);
    if (!a || !b) {
        GAME_ASSERT_REPORT();
        return false;
    }
    if (iidA == iidB) return true;
    // Both copies are taken before anything is written, so each row gets the other's old slot.
    Character newA = *a;
    Character newB = *b;
    std::swap(newA.character_order, newB.character_order);
    // Leadership stays with the slot when iidA leads: a leader in slot 1 swapped with slot 3 moves
    // to 3 without the flag, and the other takes slot 1 and leads.
    if (a->is_leader) {
        newA.is_leader = false;
        newB.is_leader = true;
    }
    return updateCharactersInTransaction({newA, newB});
}

bool IDataTableCharacterManager::changeLeader(int iid) {
    const Character* next = getCharacterByIId(iid);
    if (!next) {
        GAME_ASSERT_REPORT();
        return false;
    }
    // Already leading counts as no change: false, but without the assertion report an unknown id
    // gets.
    if (next->is_leader) return false;
    std::vector<Character> changed;
    // The old leader's flag is cleared in the same transaction that sets the new one; with no
    // leader yet, just one row is written. Slots stay as they are.
    if (const Character* current = getLeaderCharacter()) {
        changed.push_back(*current);
        changed.back().is_leader = false;
    }
    changed.push_back(*next);
    changed.back().is_leader = true;
    return updateCharactersInTransaction(changed);
}

bool IDataTableCharacterManager::plusLimit(int iid) {
    const Character* c = getCharacterByIId(iid);
    if (!c) {
        GAME_ASSERT_REPORT();
        return false;
    }
    Character changed = *c;
    // Clamped, so 2 becomes 3 and 3 stays 3; at the ceiling the row is still written and the call
    // succeeds.
    changed.limit_up = std::min(changed.limit_up + 1, kMaxLimitUp);
    return updateCharacter(changed);
}

bool IDataTableCharacterManager::deleteCharacter(int iid) {
    // Two statements, each followed by its own vector, so characters_ and skills_ keep step with
    // what has been deleted so far.
    if (!IDataTableCharacter::deleteCharacter(iid)) return false;
    characters_.erase(std::remove_if(characters_.begin(), characters_.end(),
                                     [iid](const Character& c) { return c.i_character_id == iid; }),
                      characters_.end());
    if (!IDataTableCharacter::deleteCharacterSkills(iid)) return false;
    skills_.erase(std::remove_if(skills_.begin(), skills_.end(),
                                 [iid](const Skill& s) { return s.i_character_id == iid; }),
                  skills_.end());
    return true;
}

bool IDataTableCharacterManager::deleteSkill(int skillRowId) {
    if (!IDataTableCharacter::deleteSkill(skillRowId)) return false;
    skills_.erase(std::remove_if(skills_.begin(), skills_.end(),
                                 [skillRowId](const Skill& s) { return s.i_character_skill_id == skillRowId; }),
                  skills_.end());
    return true;
}
