/*
 * Lists what a character learns by level, merging its master skills and abilities into rows.
 * onAssignMemberVariable builds the scroll view between the popup's two markers; setICharacter
 * then copies the character, rebuilds rows_ from the master tables and makes the cells from it.
 * rows_ is filled even without a scroll view, so getRows works in that case too.
 */
#include "Csb/SceneStrengthen/SceneLearnAbility.h"

#include "Common/GameAssert.h"
#include "Common/ScrollViewEx.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/Common/PartsLargeTableReader.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "Csb/SceneStrengthen/PartsAbilityCell.h"
#include "Csb/SceneStrengthen/SceneLearnAbilityReader.h"
#include "Database/MDataManager/MDataAbilityManager.h"
#include "Database/MDataManager/MDataTableCharacterManager.h"
#include "Database/MDataManager/MDataTableSkillManager.h"
#include "Work/CharacterViewRules.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Sprite.h"

SceneLearnAbility* SceneLearnAbility::create() {
    auto* s = new SceneLearnAbility();
    if (!s->init()) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

SceneLearnAbility* SceneLearnAbility::createFromLayout() {
    SceneLearnAbilityReader::registerReader();
    return dynamic_cast<SceneLearnAbility*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

void SceneLearnAbility::onRegisterCustomClass() { PartsLargeTableReader::registerReader(); }

void SceneLearnAbility::onAssignMemberVariable() {
    largePopup_ = dynamic_cast<PartsLargeTable*>(getChildByName("_largePopup"));
    engine::Node* top = largePopup_ ? largePopup_->getPosTop() : nullptr;
    engine::Node* bottom = largePopup_ ? largePopup_->getPosBottom() : nullptr;
    // Both markers are needed to size the view; without them scroll_ stays null and setICharacter
    // makes no cells.
    if (!top || !bottom) {
        GAME_ASSERT_REPORT();
        return;
    }
    scroll_ = ScrollViewEx::create(ScrollViewEx::VERTICAL,
                                   engine::Size(kScrollWidth, top->getPositionY() - bottom->getPositionY()));
    scroll_->setPosition(-kScrollWidth * 0.5f, 0.0f);
    bottom->addChild(scroll_);
}

void SceneLearnAbility::onEnter() {
    PopupLayer::onEnter();
    if (largePopup_) largePopup_->closeCallback = [this] { removeDialog(nullptr); };
}

void SceneLearnAbility::setICharacter(const IDataTableCharacter::Character& character) {
    character_ = character;
    const MData::Character* master = MDataTableCharacterManager::getInstance()->getCharacter(character.m_character_id);
    if (largePopup_) largePopup_->setTitle(CharacterScreenKit::format(kTitleStringId, master ? master->name : ""));
    std::vector<MData::CharacterSkill> skills;
    std::vector<MData::CharacterAbility> abilities;
    MDataTableCharacterManager::getInstance()->selectCharacterSkill(character.m_character_id, skills);
    MDataTableCharacterManager::getInstance()->selectCharacterAbility(character.m_character_id, abilities);
    // Cleared so that a second call replaces the rows instead of adding to them.
    rows_.clear();
    for (const CharacterViewRules::LearnRow& row : CharacterViewRules::mergeLearnRows(skills, abilities)) {
        LearnAnilityData data;
        data.level = row.level;
        if (row.isAbility) {
            // For an ability row, id is an index into abilities, not an ability id, so the vector
            // must stay unchanged after the merge. An id of 2 picks abilities[2], whose
            // m_ability_id leads to the master entry.
            const MData::CharacterAbility& entry = abilities[static_cast<size_t>(row.id)];
            const MData::Ability* ability = MDataAbilityManager::getInstance()->getAbility(entry.m_ability_id);
            data.name = CharacterScreenKit::text(kAbilityStringId);
            data.description = ability ? CharacterScreenKit::formatText(ability->description, entry.value) : "";
        } else {
            // For a skill row, id is the skill id itself. A missing entry gives an empty name and
            // description, but the row and its level stay.
            const MData::Skill* skill = MDataTableSkillManager::getInstance()->getSkill(row.id);
            data.name = skill ? skill->name : "";
            data.description = skill ? skill->description : "";
        }
        rows_.push_back(data);
    }
    if (!scroll_) return;
    scroll_->clear();
    for (const LearnAnilityData& data : rows_) {
        PartsAbilityCell* cell = PartsAbilityCell::createFromLayout();
        if (!cell) continue;
        // The last argument tells whether the level is reached: at character level 10 it is true
        // for a row of level 10 and false for 11.
        cell->setData(data.level, data.name, data.description, character_.level >= data.level);
        // Without a background a size of 600 by 120 is used, so the row takes a height of 140 with
        // the gap.
        const engine::Size size = cell->getBackground() ? cell->getBackground()->getContentSize() : engine::Size(600, 120);
        CharacterScreenKit::addCentred(scroll_, cell, engine::Size(kScrollWidth, size.height + kCellGap));
    }
    scroll_->updateScrollView();
}
