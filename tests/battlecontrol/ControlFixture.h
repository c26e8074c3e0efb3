#pragma once

#include <memory>

#include "Csb/SceneBattle/BattleHarness.h"
#include "support/GameDataFixture.h"
#include "support/HeadlessStage.h"

class PartsBattleCharacterObject;
class PartsBattleEnemyObject;

namespace battlecontrol_test {

// Test skills (ids 9100+) over the shipped master data:
//   9100 three rows that do nothing (per-target animation 1), hit rate 100
//   9101 one physical single-target strike of power 100
//   9102 a screen strike on every enemy applied when its animation ends
//   9103 a consumable (attribute 2) strike
//   9104 like 9101 with hit rate 0
//   9105 one row of rate 0 that pushes the gauge back 1 s
constexpr int kSkillThreeRows = 9100;
constexpr int kSkillStrike = 9101;
constexpr int kSkillScreenOnEnd = 9102;
constexpr int kSkillConsumable = 9103;
constexpr int kSkillAlwaysMiss = 9104;
constexpr int kSkillRateZero = 9105;
// A sturdy test enemy (speed 4 s) with no skills of its own but the normal attack.
constexpr int kEnemyCharacter = 9201;
constexpr int kQuest = 1;

// Fresh databases, a headless stage with a BattleHarness on it (running, not a boss fight),
// the 48-bit generator seeded and arc4random pinned to 0.
class ControlFixture : public GameDataFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // `count` user characters of master id 1 at `level`, fielded by the harness as the party;
    // returns the first member.
    PartsBattleCharacterObject* fieldParty(int count, int level);
    // A test enemy at `level`, added to the harness's enemy side.
    PartsBattleEnemyObject* addEnemy(int level, int characterId = kEnemyCharacter, int characterSetId = 1);
    // Steps the harness and the engine together until done() holds; false after maxFrames.
    template <typename Done>
    bool runUntil(Done done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    // One frame of the harness and the engine; engineFrame() leaves the objects' gauges alone.
    void frame();
    void engineFrame();
    template <typename Done>
    bool engineUntil(Done done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engineFrame();
        }
        return done();
    }
    int assertionReports() const { return errorCount(" function:"); }

    std::unique_ptr<HeadlessStage> stage_;
    BattleHarness* battle_ = nullptr;
};

}  // namespace battlecontrol_test
