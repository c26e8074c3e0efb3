/*
 * Runs the command menu of a battle: it loads the layout, binds the layout's named nodes, builds
 * the skill row in code and moves the whole menu by its own height. Long touches in the row come
 * back through detailCallback to the detail panel, while the auto button flips a stored setting
 * and passes it on to the battle. isUp_ and isSliding_ gate each move, so a request made during a
 * slide is dropped, not queued.
 */
#include "Csb/SceneBattle/PartsBattleMenu.h"

#include <cstdio>

#include "Common/GameAssert.h"
#include "Common/PartsAnimationButton.h"
#include "Common/PartsAnimationButtonReader.h"
#include "Common/SettingsKeys.h"
#include "Csb/SceneBattle/BattleBase.h"
#include "Csb/SceneBattle/PartsBattleMenuReader.h"
#include "Csb/SceneBattle/PartsBattleMenuSkill.h"
#include "Csb/SceneBattle/PartsBattleObject.h"
#include "Database/MDataManager/MDataTableSkillManager.h"
#include "engine/base/CallFunc.h"
#include "engine/base/MoveBy.h"
#include "engine/base/Sequence.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Label.h"

// The new menu starts with one reference: a failed init gives it back at once, otherwise the
// autorelease pool does so later. A caller must add the menu to a parent or retain it to keep it.
PartsBattleMenu* PartsBattleMenu::create() {
    auto* menu = new PartsBattleMenu();
    if (!menu->init()) {
        menu->release();
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

PartsBattleMenu* PartsBattleMenu::createNode() {
    PartsBattleMenuReader::registerReader();
    auto* menu = dynamic_cast<PartsBattleMenu*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
    if (!menu) GAME_ASSERT_REPORT();
    return menu;
}

void PartsBattleMenu::onRegisterCustomClass() {
    PartsAnimationButtonReader::registerReader();
}

// A missing node is reported but not fatal, because the later uses test their pointers. The row is
// built only while skillRow_ is null, so a second call adds no second row.
void PartsBattleMenu::onAssignMemberVariable() {
    frameRed_ = getChildByName("frameRed");
    autoButton_ = dynamic_cast<PartsAnimationButton*>(getChildByName("autoButton"));
    skillCell_ = getChildByName("skillCell");
    if (!frameRed_ || !autoButton_ || !skillCell_) {
        GAME_ASSERT_REPORT();
    }
    if (frameRed_) frameRed_->setLocalZOrder(kFrameZ);
    if (skillCell_) {
        cellName_ = dynamic_cast<engine::Label*>(skillCell_->getChildByName("_lblSkillName"));
        cellLevel_ = dynamic_cast<engine::Label*>(skillCell_->getChildByName("_lblSkill"));
        skillCell_->setVisible(false);
    }
    if (!skillRow_) {
        skillRow_ = PartsBattleMenuSkill::create();
        addChild(skillRow_, kSkillRowZ);
        skillRow_->detailCallback = [this](const PartsBattleObject::Skill* skill) {
            if (skill)
                showDetail(skill->id, skill->level);
            else if (skillCell_)
                skillCell_->setVisible(false);
        };
    }
    if (autoButton_) autoButton_->callback = [this] { toggleAuto(); };
}

void PartsBattleMenu::onEnter() {
    engine::Node::onEnter();
    showAuto(engine::UserDefault::getInstance()->getBoolForKey(SettingsKeys::kAutoBattle, false));
}

void PartsBattleMenu::showAuto(bool on) {
    if (autoButton_) autoButton_->startAnimation(kAutoButtonFile, on ? kAutoOn : kAutoOff, false);
}

// The new value comes from the store, not from the button: a stored or absent false becomes true.
// Without a battle only the setting and the button change.
void PartsBattleMenu::toggleAuto() {
    auto* store = engine::UserDefault::getInstance();
    const bool on = !store->getBoolForKey(SettingsKeys::kAutoBattle, false);
    store->setBoolForKey(SettingsKeys::kAutoBattle, on);
    store->flush();
    showAuto(on);
    if (BattleBase* battle = PartsBattleObject::getBattle()) battle->setPlayerAuto(on);
}

// An unknown skill id still opens the panel, with an empty name and the level; level 3 reads
// "Lv.3".
void PartsBattleMenu::showDetail(int skillId, int level) {
    if (!skillCell_) return;
    const MData::Skill* skill = MDataTableSkillManager::getInstance()->getSkill(skillId);
    if (cellName_) cellName_->setString(skill ? skill->name : "");
    if (cellLevel_) {
        char text[32];
        snprintf(text, sizeof text, "Lv.%d", level);
        cellLevel_->setString(text);
    }
    skillCell_->setVisible(true);
}

void PartsBattleMenu::openSkillMenu(PartsBattleObject* object) {
    if (skillRow_) skillRow_->initSkillIconList(object);
}

// The panel goes with the row, since the icon whose long touch opened it is removed.
void PartsBattleMenu::clearSkillMenu() {
    if (skillRow_) skillRow_->clear();
    if (skillCell_) skillCell_->setVisible(false);
}

void PartsBattleMenu::slideUp() {
    slide(true);
}

void PartsBattleMenu::slideDown() {
    slide(false);
}

// Shifts by the same height as slide(false), so a later slideUp ends at the starting position.
// Without the guard a second call would push the menu down by another height.
void PartsBattleMenu::putDown() {
    if (isSliding_ || !isUp_) return;
    setPositionY(getPositionY() - getContentSize().height);
    isUp_ = false;
    setVisible(false);
    clearSkillMenu();
}

// The move is relative, so two overlapping slides would add up and leave the menu in the wrong
// place. isUp_ changes only when the move is done; until then isUp() gives the old state.
void PartsBattleMenu::slide(bool up) {
    if (isSliding_ || isUp_ == up) return;
    isSliding_ = true;
    // Shown before it rises but hidden only after it has sunk, so both moves can be seen.
    if (up) setVisible(true);
    const float distance = getContentSize().height * (up ? 1.0f : -1.0f);
    auto* move = engine::MoveBy::create(kSlideSeconds, engine::Vec2(0.0f, distance));
    auto* done = engine::CallFunc::create([this, up] {
        isSliding_ = false;
        isUp_ = up;
        if (!up) {
            setVisible(false);
            clearSkillMenu();
        }
    });
    auto* sequence = engine::Sequence::create(move, done);
    sequence->setTag(kSlideTag);
    runAction(sequence);
}
