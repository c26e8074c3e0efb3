#pragma once

#include <vector>

#include "Csb/SceneBattle/PartsBattleObject.h"
#include "Network/Protocol/ArenaMessages.h"

// A member of the arena opponent's party, built from the received record and played by the
// device: its skills are the received ones and it chooses among them by ArenaSkillChoice.
class PartsArenaBattleObject : public PartsBattleObject {
public:
    static constexpr int kDeathAnimation = 5;
    static constexpr const char* kDeathMotion = "dead/anime_1";

    static PartsArenaBattleObject* create();

    // The received record (characterId, masterCharacterId, slot, level, skills).
    CharacterInfo info;
    bool lastWasSupport = false;
    bool isDying = false;
    int pendingDeaths = 0;

    TARGET_TYPE onGetTargetType(const MData::Skill* skill) override;
    Skill* onGetUseSkill() override;
    void onInitSkill() override;
    void onDead() override;

    // Uniform picks (lrand48) among the slots the choice may take; null when there is none.
    Skill* getSkillRandom();
    Skill* getAttackSkill();
    Skill* getHealSkill();
    void deadCallback();

protected:
    PartsArenaBattleObject() = default;

private:
    bool isHealSlot(const Skill& slot) const;
    Skill* pickAmong(const std::vector<Skill*>& slots);
};
