/*
 * Builds and fills one row of the learn list. createFromLayout registers the reader before it
 * loads the layout, onAssignMemberVariable then finds the named children and adds the description
 * label, which the layout does not contain, and setData writes the texts and the tint. On a cell
 * made by create alone the child pointers are still null and setData changes nothing.
 */
#include "Csb/SceneStrengthen/PartsAbilityCell.h"

#include "Common/GameAssert.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "Csb/SceneStrengthen/PartsAbilityCellReader.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

PartsAbilityCell* PartsAbilityCell::create() {
    auto* c = new PartsAbilityCell();
    if (!c->init()) {
        c->release();
        return nullptr;
    }
    c->autorelease();
    return c;
}

PartsAbilityCell* PartsAbilityCell::createFromLayout() {
    PartsAbilityCellReader::registerReader();
    return dynamic_cast<PartsAbilityCell*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

void PartsAbilityCell::onAssignMemberVariable() {
    bg_ = dynamic_cast<engine::Sprite*>(getChildByName("bg"));
    lblLearnLv_ = dynamic_cast<engine::Label*>(getChildByName("_lblLearnLv"));
    lblAbility_ = dynamic_cast<engine::Label*>(getChildByName("_lblAbility"));
    posLeft_ = getChildByName("posLeft");
    posRight_ = getChildByName("posRight");
    if (!bg_ || !lblLearnLv_ || !lblAbility_ || !posLeft_ || !posRight_) GAME_ASSERT_REPORT();
    description_ = engine::Label::createWithBMFont("font_white_2.fnt", "");
    // Anchored at its top left corner, so longer text grows to the right and downwards from
    // posLeft.
    description_->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    description_->setScale(kDescriptionScale);
    // Dark on the light cell, as the layout's own texts.
    description_->setColor(engine::Color3B(70, 45, 30));
    if (posLeft_) posLeft_->addChild(description_);
}

void PartsAbilityCell::setData(int level, const std::string& name, const std::string& description, bool learned) {
    // An ability row is recognised by its name being equal to this common text; a row with another
    // name keeps the background it has.
    if (name == CharacterScreenKit::text(kAbilityStringId)) CharacterScreenKit::showFile(bg_, kAbilityBackground);
    if (lblLearnLv_) lblLearnLv_->setString("Lv." + std::to_string(level));
    if (lblAbility_) lblAbility_->setString(name);
    if (bg_) bg_->setColor(learned ? engine::Color3B(255, 255, 255) : engine::Color3B(166, 166, 166));
    if (!description_ || !posLeft_ || !posRight_) return;
    const float width = posRight_->getPositionX() - posLeft_->getPositionX();
    description_->setString(description);
    // Only a description wider than the band wraps inside it.
    if (description_->getContentSize().width * kDescriptionScale > width) {
        // The wrap width counts in the label's own units, before scaling. In a band of 300, a text
        // 600 wide would show at 360, so it wraps at 300 / 0.6 = 500.
        description_->setWidth(width / kDescriptionScale);
        description_->setString(description);
    }
}
