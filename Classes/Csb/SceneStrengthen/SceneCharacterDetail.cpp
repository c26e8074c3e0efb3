/*
 * Fills a popup with one stored character: its cell, its skills, the abilities its level has
 * reached, and the number of skills held against the maximum. onAssignMemberVariable finds the
 * nodes, onFinishedLoader uses them to build the scroll view, and setICharacter fills everything
 * from the stored and master tables. The scroll view must exist before setICharacter, or the list
 * is skipped while the cell and labels are still set.
 */
#include "Csb/SceneStrengthen/SceneCharacterDetail.h"

#include <vector>

#include "Common/GameAssert.h"
#include "Common/PartsAnimationReader.h"
#include "Common/ScrollViewEx.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/Common/PartsLargeTableReader.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "Csb/SceneStrengthen/PartsCharacterDetailCell.h"
#include "Csb/SceneStrengthen/PartsCharacterDetailCellReader.h"
#include "Csb/SceneStrengthen/PartsSkillCell.h"
#include "Csb/SceneStrengthen/SceneCharacterDetailReader.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/MDataManager/MDataTableCharacterManager.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Label.h"

SceneCharacterDetail* SceneCharacterDetail::create() {
    auto* s = new SceneCharacterDetail();
    if (!s->init()) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

void SceneCharacterDetail::registerReaders() {
    SceneCharacterDetailReader::registerReader();
    PartsAnimationReader::registerReader();
}

SceneCharacterDetail* SceneCharacterDetail::createFromLayout() {
    registerReaders();
    return dynamic_cast<SceneCharacterDetail*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

void SceneCharacterDetail::onRegisterCustomClass() {
    PartsLargeTableReader::registerReader();
    PartsCharacterDetailCellReader::registerReader();
}

void SceneCharacterDetail::onAssignMemberVariable() {
    largePopup_ = dynamic_cast<PartsLargeTable*>(getChildByName("_largePopup"));
    posT_ = largePopup_ ? largePopup_->getChildByName("_posT") : nullptr;
    lblMax_ = dynamic_cast<engine::Label*>(getChildByName("_lblMax"));
    // The labels are nested, _lblMax holding _lblSlash and that one holding _lblPosession, so a
    // missing outer node leaves the inner ones null. The check below leaves the labels out;
    // setICharacter tests them before use.
    auto* slash = lblMax_ ? lblMax_->getChildByName("_lblSlash") : nullptr;
    lblPosession_ = slash ? dynamic_cast<engine::Label*>(slash->getChildByName("_lblPosession")) : nullptr;
    characterCell_ = dynamic_cast<PartsCharacterDetailCell*>(getChildByName("_characterCell"));
    if (!largePopup_ || !posT_ || !characterCell_) GAME_ASSERT_REPORT();
}

void SceneCharacterDetail::onFinishedLoader() {
    engine::Node* bottom = largePopup_ ? largePopup_->getPosBottom() : nullptr;
    if (!bottom || !posT_) return;
    // The view fills the gap between the two markers, for example 300 - (-350) = 650.
    const float height = posT_->getPositionY() - bottom->getPositionY();
    scroll_ = ScrollViewEx::create(ScrollViewEx::VERTICAL, engine::Size(kScrollWidth, height));
    scroll_->setInnerContainerPosition(engine::Vec2(0.0f, 0.0f));
    // Moves the view 320 to the left, half its width, to centre it on the bottom marker.
    scroll_->setPosition(-kScrollWidth * 0.5f, 0.0f);
    bottom->addChild(scroll_);
}

void SceneCharacterDetail::onEnter() {
    PopupLayer::onEnter();
    if (!largePopup_) return;
    largePopup_->setTitle(CharacterScreenKit::text(kTitleStringId));
    largePopup_->closeCallback = [this] { removeDialog(nullptr); };
}

void SceneCharacterDetail::setICharacter(int iCharacterId) {
    IDataTableCharacter::Character stored;
    // An id with no stored character returns here, before anything is cleared, so the popup keeps
    // its content.
    if (!IDataTableCharacterManager::getInstance()->selectCharacter(iCharacterId, &stored)) return;
    if (characterCell_) characterCell_->setICharacterId(iCharacterId);
    std::vector<IDataTableCharacter::Skill> skills;
    IDataTableCharacterManager::getInstance()->selectCharacterSkill(iCharacterId, skills);
    std::vector<MData::CharacterAbility> abilities;
    // Skills are looked up by the id of the player's character, abilities by the m_character_id
    // found in its stored row.
    MDataTableCharacterManager::getInstance()->selectCharacterAbility(stored.m_character_id, abilities);
    if (scroll_) {
        scroll_->clear();
        auto add = [this](PartsSkillCell* cell) {
            if (!cell) return;
            engine::Node* bg = cell->getChildByName("cell_skill_1");
            // Without the cell_skill_1 background a height of 150 is assumed, which gives a slot
            // of 170 with the gap.
            const engine::Size size = bg ? bg->getContentSize() : engine::Size(kScrollWidth, 150.0f);
            CharacterScreenKit::addCentred(scroll_, cell, engine::Size(kScrollWidth, size.height + kCellGap));
        };
        for (const IDataTableCharacter::Skill& skill : skills) {
            PartsSkillCell* cell = PartsSkillCell::createFromLayout();
            if (cell) cell->setData(skill.m_skill_id, skill.level);
            add(cell);
        }
        for (const MData::CharacterAbility& ability : abilities) {
            // At character level 15 an ability of level 15 is listed and one of level 16 is left
            // out.
            if (ability.level > stored.level) continue;
            PartsSkillCell* cell = PartsSkillCell::createFromLayout();
            if (cell) cell->setDataAbility(ability);
            add(cell);
        }
        scroll_->updateScrollView();
    }
    const int slots = static_cast<int>(
        MDataTableCommonManager::getInstance()->getCommonParam(MDataTableCommonManager::kParamMaxSkills));
    if (lblMax_) lblMax_->setString(std::to_string(slots));
    // Counts the skills; the abilities listed below them are not part of this number.
    if (lblPosession_) lblPosession_->setString(std::to_string(skills.size()));
}
