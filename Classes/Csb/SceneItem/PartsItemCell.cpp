/*
 * Fills a panel with one item's picture, effect text, number and quest name. Both setItemId and
 * setUnknownCell go through show, which looks up the item and its ability and either changes
 * nothing or redraws the picture, text and quest label. The known flag picks between real colours
 * with the formatted effect, and a blackened picture with a placeholder. onAssignMemberVariable
 * has to run first, since it finds the layout nodes and creates the text label.
 */
#include "Csb/SceneItem/PartsItemCell.h"

#include "Common/CommonText.h"
#include "Common/GameAssert.h"
#include "Common/TextFormat.h"
#include "Database/MDataManager/MDataAbilityManager.h"
#include "Database/MDataManager/MDataTableItemManager.h"
#include "Database/MDataManager/MDataTableQuestManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
}  // namespace

PartsItemCell* PartsItemCell::create() {
    auto* c = new PartsItemCell();
    if (!c->init()) {
        c->release();
        return nullptr;
    }
    c->autorelease();
    return c;
}

void PartsItemCell::onAssignMemberVariable() {
    iconHolder_ = getChildByName("Node_1");
    posLeft_ = getChildByName("posLeft");
    posRight_ = getChildByName("posRight");
    lblGetStage_ = dynamic_cast<engine::Label*>(getChildByName("_lblGetStage"));
    lblNo_ = dynamic_cast<engine::Label*>(getChildByName("_lblNo"));
    // Returning here leaves text_ null, so later code has to test it before use.
    if (!iconHolder_ || !posLeft_ || !posRight_ || !lblGetStage_ || !lblNo_) {
        GAME_ASSERT_REPORT();
        return;
    }
    text_ = engine::Label::createWithBMFont(kFont, "", engine::TextHAlignment::LEFT);
    text_->setName(kTextName);
    // Anchored at its top left corner, so wrapped lines grow downwards from posLeft.
    text_->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    text_->setScale(kTextScale);
    // The layout's label colour reads on the panel's picture; the effect text follows it.
    text_->setColor(lblGetStage_->getColor());
    posLeft_->addChild(text_);
}

engine::Sprite* PartsItemCell::getIcon() const {
    return iconHolder_ ? dynamic_cast<engine::Sprite*>(iconHolder_->getChildByTag(kIconTag)) : nullptr;
}

void PartsItemCell::initIcon(const std::string& picture) {
    if (!iconHolder_) return;
    engine::Sprite* icon = getIcon();
    if (!icon) {
        icon = engine::Sprite::create(picture);
        if (!icon) {
            GAME_ASSERT_REPORT();
            return;
        }
        iconHolder_->addChild(icon, 0, kIconTag);
    } else if (!icon->setTexture(picture)) {
        GAME_ASSERT_REPORT();
    }
    // Scales the picture to a share of the panel's height: a panel 200 high and a picture 100 high
    // give 200 * 0.7 / 100 = 1.4.
    const float height = icon->getContentSize().height;
    if (height > 0.0f) icon->setScale(getContentSize().height * kIconShare / height);
}

bool PartsItemCell::show(int itemId, bool known) {
    const MData::Item* item = MDataTableItemManager::getInstance()->getItem(itemId);
    const MData::Ability* ability = item ? MDataAbilityManager::getInstance()->getAbility(item->m_ability_id) : nullptr;
    // Leaves before touching a node, so a failed lookup keeps what the panel showed.
    if (!item || !ability) return false;
    initIcon(item->image);
    if (engine::Sprite* icon = getIcon()) icon->setColor(known ? kWhite : kBlack);
    if (text_ && posLeft_ && posRight_) {
        // Wrapping is switched off first so that the text's natural width is measured. The width
        // is unscaled: with room 300 and scale 0.5, a text 700 wide would show at 350, so it wraps
        // at 300 / 0.5 = 600.
        text_->setWidth(0.0f);
        text_->setString(known ? TextFormat::format(ability->description, item->ability_value) : kUnknownText);
        const float room = posRight_->getPositionX() - posLeft_->getPositionX();
        if (text_->getContentSize().width * kTextScale > room) text_->setWidth(room / kTextScale);
    }
    if (lblGetStage_) {
        const MData::Quest* quest = MDataTableQuestManager::getInstance()->getQuest(item->m_quest_id);
        lblGetStage_->setVisible(quest != nullptr);
        if (quest) lblGetStage_->setString(TextFormat::format(CommonText::get(kFoundInStringId), quest->name));
    }
    return true;
}

void PartsItemCell::setItemId(int itemId) {
    itemId_ = itemId;
    const MData::Item* item = MDataTableItemManager::getInstance()->getItem(itemId);
    // A true result from show also proves that item is not null, which the next line relies on.
    if (!show(itemId, true) || !lblNo_) return;
    lblNo_->setString("No." + std::to_string(item->number));
    lblNo_->setVisible(true);
}

void PartsItemCell::setUnknownCell(int itemId) { show(itemId, false); }

void PartsItemCell::clear() {
    if (engine::Sprite* icon = getIcon()) icon->removeFromParent();
    if (text_) text_->setString("");
    if (lblGetStage_) lblGetStage_->setString("");
}
