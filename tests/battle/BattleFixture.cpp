/*
 * Builds and tears down the world the battle tests run in. SetUp writes the characters first, then
 * puts a battle on a headless stage, and add() places probe objects on it; TearDown goes the other
 * way round.
 */
#include "BattleFixture.h"

#include "Common/Random.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "engine/base/Scene.h"

namespace battle_test {

ProbeObject* ProbeObject::create() {
    auto* object = new ProbeObject();
    if (!object->init()) {
        object->release();
        return nullptr;
    }
    // Hands the creation reference to the pool, so the object lives on only if a parent such as
    // the battle takes it.
    object->autorelease();
    return object;
}

TestBattle* TestBattle::create() {
    auto* battle = new TestBattle();
    if (!battle->init()) {
        battle->release();
        return nullptr;
    }
    battle->autorelease();
    return battle;
}

// The returned pointer is not owned by the caller; the object is a child of the battle.
ProbeObject* TestBattle::add(int characterId, bool enemySide, int level) {
    ProbeObject* object = ProbeObject::create();
    addChild(object);
    object->initPartsBattleObject(characterId, enemySide, enemySide, [this](PartsBattleObject* o) { touchCallback(o); });
    (enemySide ? enemies : players).push_back(object);
    object->initStatus(level, true);
    return object;
}

void BattleFixture::SetUp() {
    GameDataFixture::SetUp();
    execMaster(
        "INSERT INTO m_character (id, number, element, name, text, ssplayer_id, change_parts_id, hp, attack, defense, "
        "speed, rarity) VALUES "
        "(9001, 9001, 1, 'Fire', '', 1001, 0, 918, 918, 918, 3.0, 1), "
        "(9002, 9002, 3, 'Wind', '', 1001, 0, 918, 918, 918, 3.0, 1), "
        "(9003, 9003, 2, 'Water', '', 1001, 0, 918, 918, 918, 3.0, 1)");
    stage_ = std::make_unique<HeadlessStage>();
    battle_ = TestBattle::create();
    stage_->scene()->addChild(battle_);
    BattleManager::getInstance()->sceneBattle = battle_;
    Random::seed48(20240601);
    Random::setArc4Source([] { return 0u; });
}

void BattleFixture::TearDown() {
    Random::setArc4Source({});
    // Cleared before the stage goes, so the manager is not left pointing at a destroyed battle.
    BattleManager::getInstance()->sceneBattle = nullptr;
    stage_.reset();
    battle_ = nullptr;
    GameDataFixture::TearDown();
}

}  // namespace battle_test
