/*
 * Fills one list cell with either a skill or an ability. createFromLayout registers the reader and
 * builds the node, and onAssignMemberVariable then finds the child nodes and adds a description
 * label of its own. After that, setData or setDataAbility writes the content, both passing their
 * long text through setDescription. Lookups that fail leave null pointers, so the writers test the
 * labels before use. changeTrash only tints the finished cell and can be called again at any time.
 */
#include "Csb/SceneStrengthen/PartsSkillCell.h"

#include <cstdio>

#include "Common/GameAssert.h"
#include "Csb/SceneBattle/PartsElementIcon.h"
#include "Csb/SceneBattle/PartsElementIconReader.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "Csb/SceneStrengthen/PartsSkillCellReader.h"
#include "Database/MDataManager/MDataAbilityManager.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "Database/MDataManager/MDataTableSkillManager.h"
#include "Work/CharacterViewRules.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

// A failed init releases the only reference and gives null. On success the cell is autoreleased,
// so a caller that wants to keep it must add it to a parent or retain it.
PartsSkillCell* PartsSkillCell::create() {
    auto* c = new PartsSkillCell();
    if (!c->init()) {
        c->release();
        return nullptr;
    }
    c->autorelease();
    return c;
}

// The reader has to be registered before the loader meets the layout's custom class. The cast
// gives null if the root node is not a PartsSkillCell.
PartsSkillCell* PartsSkillCell::createFromLayout() {
    PartsSkillCellReader::registerReader();
    return dynamic_cast<PartsSkillCell*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

void PartsSkillCell::onRegisterCustomClass() { PartsElementIconReader::registerReader(); }

void PartsSkillCell::onAssignMemberVariable() {
    // Gives null for a missing parent as well as for a missing or differently typed child, which
    // lets the nested lookup of _lblStar run without a test of its own.
    auto label = [](engine::Node* parent, const char* name) {
        return parent ? dynamic_cast<engine::Label*>(parent->getChildByName(name)) : nullptr;
    };
    bg_ = dynamic_cast<engine::Sprite*>(getChildByName("cell_skill_1"));
    lblSkill_ = label(this, "_lblSkill");
    lblSkillName_ = label(this, "_lblSkillName");
    // The star label is a child of the name label, so lblSkillName_ must be assigned first.
    lblStar_ = label(lblSkillName_, "_lblStar");
    labelCount_ = label(this, "labelCount");
    labelUseCount_ = label(this, "labelUseCount");
    labelSkillType_ = label(this, "labelSkillType");
    lblHitRate_ = label(this, "lblHitRate");
    elementIcon_ = dynamic_cast<PartsElementIcon*>(getChildByName("elementIcon"));
    posLeft_ = getChildByName("posLeft");
    posRight_ = getChildByName("posRight");
    if (!bg_ || !lblSkill_ || !lblSkillName_ || !posLeft_ || !posRight_) GAME_ASSERT_REPORT();
    description_ = engine::Label::createWithBMFont(kDescriptionFont, "");
    // Anchored at its top left corner, so text of more lines grows downwards from posLeft.
    description_->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    description_->setScale(kDescriptionScale);
    // Dark on the light cell, as the layout's own texts.
    description_->setColor(engine::Color3B(70, 45, 30));
    if (posLeft_) posLeft_->addChild(description_);
}

// Sets the wrap width before the text. Without both position nodes, or with posRight not to the
// right of posLeft, the width stays as it was and only the text changes.
void PartsSkillCell::setDescription(const std::string& text) {
    if (!description_) return;
    const float width = posLeft_ && posRight_ ? posRight_->getPositionX() - posLeft_->getPositionX() : 0.0f;
    // Wraps inside the band between the two position nodes, at the label's scale.
    if (width > 0.0f) description_->setWidth(width / kDescriptionScale);
    description_->setString(text);
}

// An unknown skill id is reported and leaves the cell with whatever it showed before.
void PartsSkillCell::setData(int mSkillId, int level) {
    const MData::Skill* skill = MDataTableSkillManager::getInstance()->getSkill(mSkillId);
    if (!skill) {
        GAME_ASSERT_REPORT();
        return;
    }
    const bool consumable = skill->attribute == kConsumableAttribute;
    if (lblSkill_) lblSkill_->setString(CharacterScreenKit::text(consumable ? kConsumableStringId : kSkillStringId));
    if (lblSkillName_) lblSkillName_->setString(skill->name);
    char star[32];
    // Level 5 reads " x5" for a consumable and " Lv.5" otherwise. The leading space separates it
    // from the name, and 32 bytes hold any int.
    std::snprintf(star, sizeof star, consumable ? " x%d" : " Lv.%d", level);
    if (lblStar_) {
        lblStar_->setString(star);
        // Placed at the right end of the name, so the name's text must be set before its width is
        // read.
        if (lblSkillName_) lblStar_->setPositionX(lblSkillName_->getContentSize().width);
    }
    // Categories 0 to 4 map to consecutive strings, so category 2 gives 88 + 2 = 90. Any other
    // value, negative ones included, gives 93.
    const int type = skill->category;
    if (labelSkillType_)
        labelSkillType_->setString(
            CharacterScreenKit::text(type >= 0 && type <= 4 ? kFirstTypeStringId + type : kOtherTypeStringId));
    if (labelUseCount_) labelUseCount_->setString(CharacterScreenKit::text(kUsesStringId) + ":");
    const float perLevel =
        MDataTableCommonManager::getInstance()->getCommonParam(MDataTableCommonManager::kParamSkillUsesPerLevel);
    if (labelCount_) labelCount_->setString(CharacterViewRules::useCountText(skill->use_count, level, perLevel));
    if (lblHitRate_) lblHitRate_->setString(CharacterScreenKit::format(kHitRateStringId, static_cast<double>(skill->hit_rate)));
    if (elementIcon_) elementIcon_->setElementType(skill->element);
    setDescription(skill->description);
}

// Reuses the skill layout with another background: lblSkill_ carries the ability heading and the
// labels that only make sense for a skill are hidden. An ability id without a master row leaves
// the description empty.
void PartsSkillCell::setDataAbility(const MData::CharacterAbility& row) {
    CharacterScreenKit::showFile(bg_, kAbilityBackground);
    if (lblSkill_) lblSkill_->setString(CharacterScreenKit::text(kAbilityStringId));
    // The element type is spelled out because labels and the element icon are different pointer
    // types and share only the Node base.
    for (engine::Node* hidden : std::initializer_list<engine::Node*>{lblSkillName_, lblStar_, labelSkillType_, labelUseCount_,
                                                                     labelCount_, lblHitRate_, elementIcon_})
        if (hidden) hidden->setVisible(false);
    const MData::Ability* ability = MDataAbilityManager::getInstance()->getAbility(row.m_ability_id);
    setDescription(ability ? CharacterScreenKit::formatText(ability->description, row.value) : "");
}

// White is the neutral tint, so passing false brings back the normal colours.
void PartsSkillCell::changeTrash(bool trash) {
    setColor(trash ? engine::Color3B(60, 60, 60) : engine::Color3B(255, 255, 255));
}
