#include <gtest/gtest.h>

#include <algorithm>

#include "BattleFixture.h"
#include "Csb/SceneBattle/BattleManager.h"

namespace battle_test {
namespace {

using T = SKILL_DETAIL_TYPE;

// Abilities of the fire character: its own ATK +20 % from level 5, a sleep resist, an own
// ability out of reach (level 60), a leader-only party DEF +10 %, a party tap power +50 %, and
// a box-capacity item held twice.
class AbilityTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        execMaster(
            "INSERT INTO m_ability (id, description, log_text, scope, effect_type, character_type, element) VALUES "
            "(9001, '', 'ATK +%d%%', 1, 2, -1, -1), (9002, '', '', 1, 45, -1, -1), "
            "(9003, '', 'DEF +%d%%', 0, 3, -1, -1), (9004, '', 'Tap +%d%%', 0, 107, -1, -1), "
            "(9005, '', 'Box +%d', 0, 108, -1, -1), (9006, '', 'Speed +%d%%', 1, 4, -1, -1)");
        execMaster(
            "INSERT INTO m_character_ability (id, m_character_id, m_ability_id, value, level, leader_only) VALUES "
            "(9001, 9001, 9001, 20, 5, 0), (9002, 9001, 9002, 60, 1, 0), (9003, 9001, 9006, 50, 60, 0), "
            "(9004, 9001, 9003, 10, 1, 1), (9005, 9001, 9004, 50, 1, 0), (9006, 9001, 9002, 40, 1, 0)");
        execMaster(
            "INSERT INTO m_item (id, number, m_ability_id, ability_value, max_count, m_quest_id, image) VALUES "
            "(9001, 9001, 9005, 5, 9, 1, '')");
        execUser("INSERT INTO i_item (m_item_id, count) VALUES (9001, 2)");
    }

    void makeLeader(int masterId) {
        execUser("UPDATE i_character SET is_leader = 0");
        execUser("INSERT INTO i_character (m_character_id, level, character_order, is_leader) VALUES (" +
                 std::to_string(masterId) + ", 1, 1, 1)");
    }
};

TEST_F(AbilityTest, OwnAbilitiesApplyFromTheirLevel) {
    ProbeObject* low = battle_->add(kFire, false, 4);
    EXPECT_EQ(low->getBuffRate(T::ATK), 0.0f);
    EXPECT_TRUE(low->abilityLogs.empty());
    ASSERT_NE(low->getStatusBugResist(T::SLEEP), nullptr);
    EXPECT_EQ(low->getStatusBugResist(T::SLEEP)->value, 100);  // two rows add up

    low->initStatus(5, false);
    EXPECT_FLOAT_EQ(low->getBuffRate(T::ATK), 0.2f);
    EXPECT_EQ(low->getBuffRate(T::SPEED), 0.0f);  // level 60 is out of reach
    EXPECT_EQ(low->abilityLogs, std::deque<std::string>{"ATK +20%"});
    ASSERT_EQ(low->abilities.size(), 3u);
    EXPECT_TRUE(low->abilities[0].isObject);

    // Applying again rebuilds instead of piling up.
    low->initStatus(-1, false);
    EXPECT_FLOAT_EQ(low->getBuffRate(T::ATK), 0.2f);
    EXPECT_EQ(low->getStatusBugResist(T::SLEEP)->value, 100);
}

TEST_F(AbilityTest, FiltersOfAnAbility) {
    ProbeObject* o = battle_->add(kFire, false, 8);
    const int atk = static_cast<int>(T::ATK);
    const struct {
        AbilityData ability;
        float rate;
    } cases[] = {
        {{10, "", true, atk, -1, -1}, 0.1f},
        {{10, "", true, atk, 0, static_cast<int>(ELEMENT_TYPE::FIRE)}, 0.1f},
        {{10, "", true, atk, 1, -1}, 0.0f},                                          // another character type
        {{10, "", true, atk, -1, static_cast<int>(ELEMENT_TYPE::WATER)}, 0.0f},      // another element
        {{10, "", true, static_cast<int>(T::CURE_ONE), -1, -1}, 0.0f},               // not a modifier
    };
    for (const auto& c : cases) {
        o->buffs.clear();
        o->invokeAbilty(c.ability);
        EXPECT_FLOAT_EQ(o->getBuffRate(T::ATK), c.rate) << c.ability.characterType << " " << c.ability.element;
    }
}

TEST_F(AbilityTest, LeaderOnlyPartyAbilitiesNeedTheirOwnerToLead) {
    ProbeObject* fire = battle_->add(kFire, false, 8);
    ProbeObject* wind = battle_->add(kWind, false, 8);

    makeLeader(kWind);
    battle_->ability.reloadPlayerAbility(*battle_);
    EXPECT_EQ(BattleAbility::getLeaderObject(*battle_, false), wind);
    EXPECT_EQ(wind->getBuffRate(T::DEF), 0.0f);
    EXPECT_FLOAT_EQ(battle_->ability.tapPowerRate, 0.5f);

    makeLeader(kFire);
    battle_->ability.reloadPlayerAbility(*battle_);
    EXPECT_EQ(BattleAbility::getLeaderObject(*battle_, false), fire);
    EXPECT_FLOAT_EQ(wind->getBuffRate(T::DEF), 0.1f);
    EXPECT_FLOAT_EQ(fire->getBuffRate(T::DEF), 0.1f);
    // Party abilities come from the party and the items; only the texts of items are logged.
    EXPECT_NE(std::find(fire->abilityLogs.begin(), fire->abilityLogs.end(), "Box +10"), fire->abilityLogs.end());
    EXPECT_EQ(BattleManager::getInstance()->boxBonus, 10);
    EXPECT_FLOAT_EQ(battle_->ability.feverRate, 2.0f);  // common parameter 13

    // Enemies gather their own side; they lead with the first of them.
    ProbeObject* enemy = battle_->add(kFire, true, 8);
    BattleAbility::initEnemyAbility(*battle_);
    EXPECT_EQ(BattleAbility::getLeaderObject(*battle_, true), enemy);
    EXPECT_EQ(battle_->enemySceneAbilities.size(), 2u);  // DEF as leader, tap power
    enemy->initStatus(-1, true);
    EXPECT_FLOAT_EQ(enemy->getBuffRate(T::DEF), 0.1f);
    EXPECT_EQ(assertionReports(), 0);
}

TEST_F(AbilityTest, RefillingHpWithTheAbilities) {
    ProbeObject* fire = battle_->add(kFire, false, 8);
    fire->damage(50);
    battle_->ability.reloadPlayerAbility(*battle_);
    EXPECT_EQ(fire->hp, 100);
}

}  // namespace
}  // namespace battle_test
