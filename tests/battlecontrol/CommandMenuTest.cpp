/*
 * Drives the battle command menu through the harness. In these tests a member whose gauge is full
 * opens the menu; a pick, a tap on an icon or the auto switch closes it again. The checks follow
 * the state kept in battle_: isCommandOpen, battleState, the icons of the row and skillQueue have
 * to change together. Every test fields a party and adds an enemy before it calls openMenuFor(),
 * since the menu belongs to a running fight.
 */
#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "Common/PartsAnimationButton.h"
#include "Common/SettingsKeys.h"
#include "Csb/SceneBattle/PartsBattleCharacterObject.h"
#include "Csb/SceneBattle/PartsBattleEnemyObject.h"
#include "Csb/SceneBattle/PartsBattleMenu.h"
#include "Csb/SceneBattle/PartsBattleMenuSkill.h"
#include "Csb/SceneBattle/PartsSkillIcon.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "support/UiDriver.h"

namespace battlecontrol_test {
namespace {

using CommandMenuTest = ControlFixture;

// A manual member in a boss fight whose full gauge has opened the menu.
PartsBattleCharacterObject* openMenuFor(BattleHarness* battle, PartsBattleCharacterObject* member) {
    battle->isBoss = true;
    member->isAuto = false;
    // Setting the gauge to speedLimit fills it at once, so the update of 0 seconds below is enough
    // to open the menu without any battle time passing.
    member->atbGage = member->speedLimit;
    member->update(0.0f);
    return member;
}

TEST_F(CommandMenuTest, TheRowListsTheNormalAttackFirstAndRefusesSpentSkills) {
    PartsBattleCharacterObject* member = fieldParty(1, 20);
    ASSERT_TRUE(IDataTableCharacterManager::getInstance()->insertCharacterSkill(member->iCharacterId, kSkillStrike));
    member->onInitSkill();
    addEnemy(10);
    openMenuFor(battle_, member);
    ASSERT_TRUE(battle_->isCommandOpen);
    ASSERT_EQ(battle_->battleState, BattleBase::STATE_COMMAND);
    EXPECT_NE(member->getChildByTag(BattleBase::kTagCommandCircle), nullptr);
    EXPECT_NE(member->getChildByTag(BattleBase::kTagCommandArrow), nullptr);

    PartsBattleMenuSkill* row = battle_->battleMenu->getSkillRow();
    // The row has one icon more than the member has skills: icon 0 is the normal attack, so
    // skills[k] sits at icon k + 1.
    ASSERT_EQ(row->getIcons().size(), member->skills.size() + 1);
    EXPECT_EQ(row->getIcons()[0]->getUsesLabel()->getString(), PartsSkillIcon::kUnlimited);
    // 0 can stand for "not found" because icon 0 is never a listed skill. The assertion after the
    // loop also keeps strike - 1 from wrapping below zero further down.
    size_t strike = 0;
    for (size_t k = 0; k < member->skills.size(); ++k)
        if (member->skills[k].id == kSkillStrike) strike = k + 1;
    ASSERT_NE(strike, 0u);
    EXPECT_EQ(row->getIcons()[strike]->getUsesLabel()->getString(), "3/3");
    EXPECT_GT(row->getIcons()[1]->getPositionX(), row->getIcons()[0]->getPositionX());

    // Spent: the tap does nothing and the menu stays open.
    member->skills[strike - 1].uses = 0;
    row->selectSkill(strike);
    EXPECT_TRUE(battle_->isCommandOpen);
    EXPECT_TRUE(battle_->skillQueue.empty());

    // Banned by an ailment: the same.
    member->skills[strike - 1].uses = 3;
    member->addStatusBug(static_cast<int>(SKILL_DETAIL_TYPE::ATTACK_BAN), 100, 30.0f, nullptr);
    row->selectSkill(strike);
    EXPECT_TRUE(battle_->skillQueue.empty());

    // The normal attack always goes: the use is queued first and the menu closes.
    row->selectSkill(0);
    ASSERT_EQ(battle_->skillQueue.size(), 1u);
    EXPECT_FALSE(battle_->isCommandOpen);
    EXPECT_EQ(battle_->battleState, BattleBase::STATE_RUNNING);
    EXPECT_TRUE(row->getIcons().empty());
    EXPECT_EQ(member->getChildByTag(BattleBase::kTagCommandCircle), nullptr);
    EXPECT_EQ(member->getChildByTag(BattleBase::kTagCommandArrow), nullptr);
    EXPECT_EQ(member->objectState, OBJECT_STATE::ACTION);
}

TEST_F(CommandMenuTest, ATapOnAnIconRunsItsSkill) {
    PartsBattleCharacterObject* member = fieldParty(1, 20);
    addEnemy(10);
    openMenuFor(battle_, member);
    stage_->frames(1);
    // The pick goes through the icon node here instead of selectSkill(), and has to end the same
    // way: menu closed, one use queued.
    ASSERT_TRUE(UiDriver::tapNode(battle_->battleMenu->getSkillRow()->getIcons()[0]));
    EXPECT_FALSE(battle_->isCommandOpen);
    ASSERT_EQ(battle_->skillQueue.size(), 1u);
}

TEST_F(CommandMenuTest, TheAutoSwitchFlipsTheSettingAndClosesAnOpenMenu) {
    PartsBattleCharacterObject* member = fieldParty(2, 20);
    addEnemy(10);
    // openMenuFor() makes only the member it is given manual. The other one is switched here as
    // well, so that the later check on all players shows a change for both.
    for (PartsBattleObject* p : battle_->players) p->isAuto = false;
    openMenuFor(battle_, member);
    ASSERT_TRUE(battle_->isCommandOpen);
    auto* store = engine::UserDefault::getInstance();
    ASSERT_FALSE(store->getBoolForKey(SettingsKeys::kAutoBattle, false));
    stage_->frames(1);
    ASSERT_TRUE(UiDriver::tapNode(battle_->battleMenu->getAutoButton()->button));
    // The fallback is false, so reading true proves that the tap stored the setting.
    EXPECT_TRUE(store->getBoolForKey(SettingsKeys::kAutoBattle, false));
    for (PartsBattleObject* p : battle_->players) EXPECT_TRUE(p->isAuto);
    EXPECT_FALSE(battle_->isCommandOpen);
    EXPECT_EQ(battle_->battleState, BattleBase::STATE_RUNNING);
    // Off again: members stay as they are until their next turn asks.
    battle_->battleMenu->toggleAuto();
    // The fallback is true this time: reading false proves that the key was written and is not
    // merely absent.
    EXPECT_FALSE(store->getBoolForKey(SettingsKeys::kAutoBattle, true));
    for (PartsBattleObject* p : battle_->players) EXPECT_FALSE(p->isAuto);
}

TEST_F(CommandMenuTest, AMarkedEnemyIsTheManualTargetUntilItDies) {
    PartsBattleCharacterObject* member = fieldParty(1, 20);
    PartsBattleEnemyObject* marked = addEnemy(10);
    PartsBattleEnemyObject* other = addEnemy(10);
    openMenuFor(battle_, member);
    // This is the call that the callback installed by addEnemy() makes, so the test needs no touch
    // position.
    battle_->touchCallback(marked);
    ASSERT_EQ(battle_->selectedEnemy, marked);
    ASSERT_NE(marked->getChildByTag(BattleBase::kTagTargetMark), nullptr);
    // With two enemies, an even random choice that ignored the mark would pass twenty rounds only
    // about once in a million (0.5 to the power of 20).
    for (int i = 0; i < 20; ++i) {
        member->resetTarget();
        EXPECT_EQ(member->getTargetEnemy(nullptr), marked);
    }
    // Damage equal to the remaining hp kills the enemy. The selection and the mark must be gone as
    // soon as the call returns, since no frame runs before the checks.
    marked->damage(marked->hp);
    EXPECT_EQ(battle_->selectedEnemy, nullptr);
    EXPECT_EQ(marked->getChildByTag(BattleBase::kTagTargetMark), nullptr);
    member->resetTarget();
    EXPECT_EQ(member->getTargetEnemy(nullptr), other);
}

TEST_F(CommandMenuTest, TheMenuSlidesOutOfViewAndClearsItsRow) {
    PartsBattleCharacterObject* member = fieldParty(1, 20);
    addEnemy(10);
    openMenuFor(battle_, member);
    PartsBattleMenu* menu = battle_->battleMenu;
    // Taken while the menu is up; both end positions below are measured from it.
    const float y = menu->getPositionY();
    menu->slideUp();  // already up
    EXPECT_FALSE(menu->isSliding());
    menu->slideDown();
    menu->slideDown();  // moving: ignored
    // The extra 0.05 s is more than one frame of 1/30 s, so the slide has surely ended when the
    // position is read.
    stage_->seconds(PartsBattleMenu::kSlideSeconds + 0.05);
    EXPECT_FALSE(menu->isUp());
    EXPECT_FALSE(menu->isVisible());
    // Exactly one menu height below the start. If the second slideDown() had been added to the
    // first, the menu would be lower still.
    EXPECT_FLOAT_EQ(menu->getPositionY(), y - menu->getContentSize().height);
    EXPECT_TRUE(menu->getSkillRow()->getIcons().empty());
    menu->slideUp();
    stage_->seconds(PartsBattleMenu::kSlideSeconds + 0.05);
    EXPECT_TRUE(menu->isUp());
    EXPECT_FLOAT_EQ(menu->getPositionY(), y);
}

TEST_F(CommandMenuTest, ALongTouchShowsTheSkillDetailUntilItEnds) {
    PartsBattleCharacterObject* member = fieldParty(1, 20);
    addEnemy(10);
    openMenuFor(battle_, member);
    stage_->frames(1);
    PartsSkillIcon* icon = battle_->battleMenu->getSkillRow()->getIcons()[0];
    const engine::Vec2 at = UiDriver::centreOf(icon);
    ASSERT_TRUE(UiDriver::press(at));
    // Holds the touch 0.2 s past the long press limit without releasing it, so the detail must
    // appear while the finger is still down.
    stage_->seconds(TapLayer::kLongPressSeconds + 0.2);
    engine::Node* cell = battle_->battleMenu->getSkillCell();
    ASSERT_TRUE(cell->isVisible());
    // dynamic_cast passes a null pointer through, so the assertion below covers both a missing
    // node and one that is not a label.
    auto* name = dynamic_cast<engine::Label*>(cell->getChildByName("_lblSkillName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), member->normalSkill.name);
    UiDriver::release(at);
    EXPECT_FALSE(cell->isVisible());
    EXPECT_TRUE(battle_->isCommandOpen);  // a long touch is not a pick
}

}  // namespace
}  // namespace battlecontrol_test
