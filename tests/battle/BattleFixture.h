#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Csb/SceneBattle/BattleAbility.h"
#include "Csb/SceneBattle/BattleBase.h"
#include "Csb/SceneBattle/PartsBattleObject.h"
#include "Csb/SceneBattle/QuestBattleScene.h"
#include "Csb/SceneBattle/Skill/Skill.h"
#include "support/GameDataFixture.h"
#include "support/HeadlessStage.h"

namespace battle_test {

// Master characters of the tests: stats come out as (level + 2)^2 for hp, attack and defence.
constexpr int kFire = 9001;
constexpr int kWind = 9002;
constexpr int kWater = 9003;
constexpr float kSpeed = 3.0f;

// A battle object that records what the base reports to its subclasses.
class ProbeObject : public PartsBattleObject {
public:
    static ProbeObject* create();
    std::vector<int> dealt;
    int deaths = 0;
    int usedSkills = 0;
    void onDamage(int n) override { dealt.push_back(n); }
    void onDead() override { ++deaths; }
    void onUseSkill(Skill* /*skill*/) override { ++usedSkills; }

protected:
    ProbeObject() = default;
};

// A battle screen without a layout that records the requests of its objects; it is also the
// quest screen for fever and tap bonuses.
class TestBattle : public BattleBase, public QuestBattleScene {
public:
    static TestBattle* create();

    bool isFeverActive() const override { return fever; }
    const BattleAbility& getBattleAbility() const override { return ability; }
    void registerSkill(const std::shared_ptr<Skill>& skill, bool first) override {
        registered.emplace_back(skill, first);
        BattleBase::registerSkill(skill, first);
    }
    void openCommand(PartsBattleObject* object) override {
        gaugesAtCommand.push_back(object->atbGage);
        BattleBase::openCommand(object);
    }
    void checkTargetDead(bool enemySide) override {
        deadChecks.push_back(enemySide);
        BattleBase::checkTargetDead(enemySide);
    }

    // A probe object of that master character on one side, initialised at level.
    ProbeObject* add(int characterId, bool enemySide, int level);

    bool fever = false;
    BattleAbility ability;
    std::vector<std::pair<std::shared_ptr<Skill>, bool>> registered;
    std::vector<float> gaugesAtCommand;
    std::vector<bool> deadChecks;

protected:
    TestBattle() = default;
};

// Fresh databases with the test characters, a headless stage and a TestBattle on it, which
// BattleManager knows as the battle on stage and the quest screen. The 48-bit generator is
// seeded and arc4random returns 0 unless a test says otherwise.
class BattleFixture : public GameDataFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Assertion reports ("<file> function:<name> line:<n>") logged since SetUp.
    int assertionReports() const { return errorCount(" function:"); }

    std::unique_ptr<HeadlessStage> stage_;
    TestBattle* battle_ = nullptr;
};

}  // namespace battle_test
