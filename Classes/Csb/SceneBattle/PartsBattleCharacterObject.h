#pragma once

#include "Csb/SceneBattle/PartsBattleObject.h"

namespace engine {
class Sprite;
}

// A party member built from one of the player's characters: skills from the user's skill list,
// tap attacks, the player's target choice when not on auto, a grave while knocked out and a
// revival by itself outside boss fights, and a party swap at its next turn.
class PartsBattleCharacterObject : public PartsBattleObject {
public:
    static constexpr const char* kGraveFile = "grave.png";
    static constexpr int kChangingTextId = 33;
    static constexpr float kChangingLabelScale = 0.7f;
    static constexpr int kChangingLabelZ = 1000;

    static PartsBattleCharacterObject* create();

    engine::Sprite* grave = nullptr;
    int isChanging = 0;
    int changeId = 0;
    int iCharacterId = 0;
    int tapSkillId = 0;
    bool isTapAlternate = false;

    PartsBattleObject* getTargetEnemy(const MData::Skill* skill) override;
    PartsBattleObject* getTargetParty(const MData::Skill* skill) override;
    void onInitSkill() override;
    void onInitPartsBattleObject() override;
    bool onCheckUpdate(float dt) override;
    void onDead() override;
    void onRunSkill() override;
    void onUseSkill(Skill* skill) override;

    // A tap attack's animation; false unless waiting or already tapping.
    bool tap();
    using PartsBattleObject::heal;
    // The refill between waves: the dead revive, the living get full HP and a random gauge.
    void heal();
    void revive();
    // The swap happens at this member's next turn.
    void changePlayer(int changeId);
    void runChangeSkill();

protected:
    PartsBattleCharacterObject() = default;

private:
    void endTap();
};
