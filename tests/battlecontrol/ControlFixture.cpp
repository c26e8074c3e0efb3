/*
 * Sets up a battle that runs the same way each time: extra master rows, a headless stage carrying
 * the harness, and fixed random sources. The party comes from user characters created through
 * WorkGacha, while enemies are put into the harness's lists by hand. Tests move time either with
 * frame(), which steps battle and engine, or with engineFrame(), which leaves the battle's own
 * step out.
 */
#include "ControlFixture.h"

#include "Common/Random.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "Csb/SceneBattle/PartsBattleCharacterObject.h"
#include "Csb/SceneBattle/PartsBattleEnemyObject.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Work/WorkGacha.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"

namespace battlecontrol_test {

namespace {
// Battle time per step; the default limit of 600 frames in runUntil() therefore covers 20 s.
constexpr float kFrame = 1.0f / 30.0f;
}

void ControlFixture::SetUp() {
    GameDataFixture::SetUp();
    // Four of the skills share detail 9101 and differ in their skill and set rows. Skill 9104 has
    // its 0 in hit_rate, on the skill itself, while 9105 has its 0 in the rate of its set row.
    execMaster(
        "INSERT INTO m_skill (id, name, description, element, spare, attribute, category, spare2, use_count, announce, "
        "hit_rate) VALUES "
        "(9100, 'Three Rows', '', 0, 0, 0, 1, 0, 3, 1, 100), "
        "(9101, 'Strike', '', 0, 0, 0, 1, 0, 3, 1, 100), "
        "(9102, 'Quake', '', 0, 0, 1, 3, 0, 3, 1, 100), "
        "(9103, 'Potion Bomb', '', 0, 0, 2, 1, 0, 1, 1, 100), "
        "(9104, 'Wild Swing', '', 0, 0, 0, 1, 0, 3, 1, 0), "
        "(9105, 'Slow', '', 0, 0, 1, 3, 0, 3, 1, 100); "
        "INSERT INTO m_skill_detail (id, name, log_text, type, value, value2, duration) VALUES "
        "(9100, 'Nothing', '', -1, 0, 0, 0), (9101, 'Hit', '', 0, 100, 0, 0), (9105, 'Push', '', 60, 10, 0, 0); "
        "INSERT INTO m_skill_detail_set (id, m_skill_id, m_skill_detail_id, rate, m_effect_id, target, timing) VALUES "
        "(9100, 9100, 9100, 100, 1, 1, 0), (9101, 9100, 9100, 100, 1, 1, 1), (9102, 9100, 9100, 100, 1, 1, 0), "
        "(9103, 9101, 9101, 100, 1, 1, 0), (9104, 9102, 9101, 100, 14, 2, 1), (9105, 9103, 9101, 100, 1, 1, 0), "
        "(9106, 9104, 9101, 100, 1, 1, 0), (9107, 9105, 9105, 0, 1, 1, 0); "
        "INSERT INTO m_character (id, number, element, name, text, ssplayer_id, change_parts_id, hp, attack, defense, "
        "speed, rarity) VALUES (9201, 9201, 0, 'Dummy', '', 3000, 0, 90000, 10, 10, 4.0, 1); "
        "INSERT INTO m_character_skill (m_character_id, m_skill_id, level) VALUES (9201, 1, 1);");
    stage_ = std::make_unique<HeadlessStage>();
    battle_ = BattleHarness::create();
    stage_->scene()->addChild(battle_);
    // Seeded after the harness is built, so random draws made during the setup cannot shift the
    // sequence a test sees.
    Random::seed48(424242);
    Random::setArc4Source([] { return 0u; });
}

void ControlFixture::TearDown() {
    // Takes the fixed source out again, so that the pinned 0 does not reach tests that run later.
    Random::setArc4Source({});
    // The stage goes before the base class cleans up its data. battle_ is a plain pointer to a
    // node on that stage, so it is cleared right after.
    stage_.reset();
    battle_ = nullptr;
    GameDataFixture::TearDown();
}

PartsBattleCharacterObject* ControlFixture::fieldParty(int count, int level) {
    // EXPECT is used because a gtest ASSERT cannot return from a function that has a return value.
    for (int i = 0; i < count; ++i) EXPECT_TRUE(WorkGacha::getCharacter(1, nullptr, level));
    battle_->fieldParty();
    return battle_->party.empty() ? nullptr : battle_->party.front();
}

PartsBattleEnemyObject* ControlFixture::addEnemy(int level, int characterId, int characterSetId) {
    PartsBattleEnemyObject* enemy = PartsBattleEnemyObject::create();
    enemy->characterSetId = characterSetId;
    // Test enemies all stand on the same spot, so tests tell them apart by pointer and not by
    // position.
    enemy->setPosition(BattleHarness::kEnemyX, BattleHarness::kFirstRowY);
    battle_->addChild(enemy);
    battle_->wave.push_back(enemy);
    battle_->enemies.push_back(enemy);
    enemy->initPartsBattleObject(characterId, true, true, [this](PartsBattleObject* o) { battle_->touchCallback(o); });
    enemy->initStatus(level, true);
    return enemy;
}

void ControlFixture::engineFrame() {
    stage_->frames(1);
    // step() is not called here, so skill removal has to be asked for separately.
    battle_->removeSkill();
}

void ControlFixture::frame() {
    battle_->step(kFrame);
    stage_->frames(1);
}

}  // namespace battlecontrol_test
