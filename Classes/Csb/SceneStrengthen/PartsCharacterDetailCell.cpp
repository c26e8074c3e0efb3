/*
 * Adapts the collection cell to the detail popup. The loading and entering hooks call the base
 * class first and then add the price label, the limit dots and the short skill button, while
 * setICharacterId loads the records and redraws every part in turn.
 */
#include "Csb/SceneStrengthen/PartsCharacterDetailCell.h"

#include "Csb/Common/PartsButton.h"
#include "Csb/Common/PartsPageDotCluster.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/MDataManager/MDataTableCharacterManager.h"
#include "Work/WorkCommon.h"
#include "engine/ui/Label.h"

PartsCharacterDetailCell* PartsCharacterDetailCell::create() {
    auto* c = new PartsCharacterDetailCell();
    if (!c->init()) {
        c->release();
        return nullptr;
    }
    c->autorelease();
    return c;
}

void PartsCharacterDetailCell::onRegisterCustomClass() { PartsCollectionCell::onRegisterCustomClass(); }

void PartsCharacterDetailCell::onAssignMemberVariable() {
    PartsCollectionCell::onAssignMemberVariable();
    lblNext_ = dynamic_cast<engine::Label*>(getChildByName("_lblNext"));
    ownLimitDot_ = dynamic_cast<PartsPageDotCluster*>(getChildByName("_limitDot"));
    // lblAbility_ is not looked up here, so the base call above has to come first for this scale
    // to be read.
    if (lblAbility_) abilityLabelScale_ = lblAbility_->getScale();
}

void PartsCharacterDetailCell::onFinishedLoader() {
    PartsCollectionCell::onFinishedLoader();
    WorkCommon::setLimitDot(ownLimitDot_);
    if (btnAbility_) btnAbility_->loadTextures(kInfoFile, kInfoFile, "");
}

void PartsCharacterDetailCell::onEnter() {
    PartsCollectionCell::onEnter();
    if (btnAbility_) btnAbility_->loadTextures(kSkillFile, kSkillFile, kSkillFile);
    // Comes after the texture change, because the label is placed by the button's content size.
    placeAbilityLabel();
}

void PartsCharacterDetailCell::placeAbilityLabel() {
    if (!btnAbility_ || !lblAbility_) return;
    const engine::Size& size = btnAbility_->getContentSize();
    lblAbility_->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    // On a button 100 wide the label sits at x 50 and may take 80.
    CharacterScreenKit::fitWidth(lblAbility_, abilityLabelScale_, kAbilityLabelShare * size.width);
}

void PartsCharacterDetailCell::initUI() {
    // Set before the base drawing, with one picture for leader and others alike. The call goes
    // directly to PartsPartyCell and passes over the class in between.
    background_ = kBackground;
    backgroundLeader_ = kBackground;
    PartsPartyCell::initUI();
    if (btnChangeLeader_) btnChangeLeader_->setVisible(false);
}

void PartsCharacterDetailCell::setICharacterId(int iCharacterId) {
    iCharacterId_ = iCharacterId;
    // The lookups fill locals, so a failed one leaves the records and the drawn cell as they were.
    Character stored;
    MData::Character master;
    if (!IDataTableCharacterManager::getInstance()->selectCharacter(iCharacterId, &stored) ||
        !MDataTableCharacterManager::getInstance()->selectCharacter(stored.m_character_id, &master))
        return;
    character_ = stored;
    master_ = master;
    initUI();
    reloadUI();
    reloadHpBar();
    reloadAtkBar();
    reloadDefBar();
    reloadSpeedBar();
    if (lblNext_) lblNext_->setString(CharacterScreenKit::format(kNextStringId, price_));
    if (ownLimitDot_) ownLimitDot_->setPageFill(character_.limit_up - 1);
}

// Replaces the base class's handling with nothing, so a virtual call leaves the name label as it
// is.
void PartsCharacterDetailCell::resizeNameLabel() {}
