/*
 * Drives a battle without a layout by fielding the party and waves of enemies and advancing them
 * one step() at a time. The typed lists party and wave mirror the base class's players and
 * enemies, so both must be filled and emptied together. A party and a wave are fielded first;
 * after that each step clears a finished action, deals with a beaten side, or lets the objects act
 * and starts their actions.
 */
#include "Csb/SceneBattle/BattleHarness.h"

#include "Common/BattleLimits.h"
#include "Common/Random.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "Csb/SceneBattle/EnemyBattleObjectFactory.h"
#include "Csb/SceneBattle/PartsBattleMenu.h"
#include "Csb/SceneBattle/PartsBattleCharacterObject.h"
#include "Csb/SceneBattle/PartsBattleEnemyObject.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/MDataManager/MDataTableQuestManager.h"

BattleHarness* BattleHarness::create() {
    auto* battle = new BattleHarness();
    if (!battle->init()) {
        battle->release();
        return nullptr;
    }
    battle->autorelease();
    // step() moves the objects only in this state, and the harness does not pass through the
    // entering state that leads to it on other screens.
    battle->battleState = STATE_RUNNING;
    // The command menu as a battle screen's layout would hold it.
    if (PartsBattleMenu* menu = PartsBattleMenu::createNode()) {
        menu->setName("battleMenu");
        battle->addChild(menu, kMenuZ);
        battle->battleMenu = menu;
    }
    return battle;
}

void BattleHarness::onEnter() {
    BattleBase::onEnter();
    // Registered a second time as the quest scene, beside the base class's entry, so that fever
    // and abilities can be asked of the harness.
    BattleManager::getInstance()->sceneBattle = this;
}

void BattleHarness::onExit() {
    BattleManager* manager = BattleManager::getInstance();
    if (manager->sceneBattle == this) manager->sceneBattle = nullptr;
    BattleBase::onExit();
}

void BattleHarness::fieldParty() {
    // The typed list goes first, so it never holds members that have already been removed from the
    // scene.
    party.clear();
    removeBattleObjects(false);
    const auto touch = [this](PartsBattleObject* o) { touchCallback(o); };
    for (const auto& c : IDataTableCharacterManager::getInstance()->getPartyCharacter()) {
        if (static_cast<int>(party.size()) == BattleLimits::kPartySize) break;
        PartsBattleCharacterObject* member = PartsBattleCharacterObject::create();
        member->iCharacterId = c.i_character_id;
        // The list's size before the push is the row number: the third member stands at 300 + 2 *
        // 140 = 580.
        member->setPosition(kPartyX, kFirstRowY + kRowHeight * static_cast<float>(party.size()));
        addChild(member);
        party.push_back(member);
        players.push_back(member);
        member->initPartsBattleObject(c.m_character_id, false, false, touch);
        member->initStatus(c.level, true);
    }
}

void BattleHarness::clearWave() {
    wave.clear();
    removeBattleObjects(true);
}

void BattleHarness::fieldWave(int questId, bool boss, int count) {
    clearWave();
    // The arguments are kept so that step() can field the same kind of wave again.
    questId_ = questId;
    waveSize_ = count;
    isBoss = boss;
    auto* quests = MDataTableQuestManager::getInstance();
    const MData::Quest* quest = quests->getQuest(questId);
    std::vector<MData::QuestCharacterSet> sets;
    quests->selectQuestCharacterSet(questId, sets);
    std::vector<const MData::QuestCharacterSet*> pool;
    for (const auto& s : sets)
        if ((s.is_boss != 0) == boss) pool.push_back(&s);
    // An unknown quest, or one with no set of the wanted kind, leaves the wave empty. step() does
    // not take that for a cleared wave, so wavesCleared does not grow.
    if (!quest || pool.empty()) return;
    const int level = boss ? quest->boss_level : quest->enemy_level;
    const auto touch = [this](PartsBattleObject* o) { touchCallback(o); };
    for (int i = 0; i < count && i < BattleLimits::kMaxWaveSize; ++i) {
        // Each enemy is drawn on its own, so one set can appear several times in a wave, and a
        // pool of one still fills it.
        const MData::QuestCharacterSet* set = pool[static_cast<size_t>(Random::lrand48()) % pool.size()];
        PartsBattleEnemyObject* enemy = EnemyBattleObjectFactory::createEnemyBattleObject(
            boss ? EnemyBattleObjectFactory::BOSS : EnemyBattleObjectFactory::NORMAL);
        enemy->characterSetId = set->id;
        enemy->setPosition(kEnemyX, kFirstRowY + kRowHeight * static_cast<float>(i));
        addChild(enemy);
        wave.push_back(enemy);
        enemies.push_back(enemy);
        enemy->initPartsBattleObject(set->m_character_id, true, true, touch);
        enemy->initStatus(level, true);
    }
}

// Dead enemies alone are not enough: fielding the next wave removes them, which would cut off
// actions still queued and death animations still playing.
bool BattleHarness::isWaveOver() const {
    if (!isEnemyAllDead() || !skillQueue.empty()) return false;
    for (const PartsBattleEnemyObject* enemy : wave)
        if (enemy->isDying) return false;
    return true;
}

void BattleHarness::step(float dt) {
    // Done before any early return, so finished actions keep leaving the queue after a side is
    // beaten, which both checks below wait for.
    removeSkill();
    // The check for an empty wave is needed because isEnemyAllDead() is also true when there are
    // no enemies.
    if (!wave.empty() && isEnemyAllDead()) {
        // The wave is over once its actions and drop animations have ended.
        if (autoNextWave && isWaveOver()) {
            ++wavesCleared;
            fieldWave(questId_, isBoss, waveSize_);
        }
        return;
    }
    // The party is healed only after the last action has left the queue, and the objects act again
    // from the next step.
    if (isPlayerAllDead() && skillQueue.empty()) {
        for (PartsBattleCharacterObject* member : party) member->heal();
        return;
    }
    if (battleState != STATE_RUNNING) return;
    for (PartsBattleObject* p : players) p->update(dt);
    for (PartsBattleObject* e : enemies) e->update(dt);
    // A blocking action stops the objects from acting until skillCallback() returns the state to
    // running. Outside boss fights runSkill() gives false and the battle flows on.
    if (runSkill()) battleState = STATE_ACTION;
}
