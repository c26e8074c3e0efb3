/*
 * Draws one grid item and passes taps on it to a callback. setItem loads the picture, number and
 * owned count for an id, then setUnknown chooses between normal colours and a silhouette. The
 * selection mark is a tagged child of the frame node, so setFrameBase, clearFrame and hasFrame
 * share that child instead of a flag.
 */
#include "Csb/SceneItem/PartsItemIcon.h"

#include "Common/GameAssert.h"
#include "Csb/SceneItem/PartsItemIconReader.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "Database/IDataTable/Item/IDataTableItemManager.h"
#include "Database/MDataManager/MDataTableItemManager.h"
#include "engine/base/Touch.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGrey(166, 166, 166);
const engine::Color3B kBlack(0, 0, 0);
}  // namespace

PartsItemIcon* PartsItemIcon::create() {
    auto* i = new PartsItemIcon();
    if (!i->init()) {
        i->release();
        return nullptr;
    }
    i->autorelease();
    return i;
}

PartsItemIcon* PartsItemIcon::createFromLayout() {
    // The loader needs the reader registered before it meets this class in the layout.
    PartsItemIconReader::registerReader();
    return dynamic_cast<PartsItemIcon*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

void PartsItemIcon::onAssignMemberVariable() {
    icon_ = dynamic_cast<engine::Sprite*>(getChildByName("icon"));
    frame_ = getChildByName("icon_flame_1");
    lblNo_ = dynamic_cast<engine::Label*>(getChildByName("_lblNo"));
    lblQuantity_ = dynamic_cast<engine::Label*>(getChildByName("_lblQuantity"));
    if (!icon_ || !frame_ || !lblNo_ || !lblQuantity_) GAME_ASSERT_REPORT();
    // Hidden until setItem finds an owned record.
    if (lblQuantity_) lblQuantity_->setVisible(false);
}

bool PartsItemIcon::isTouchInside(engine::Touch* touch) {
    // A touch must hit the icon and also lie in touchRect_, so an icon scrolled partly out of its
    // list does not answer there.
    return TapLayer::isTouchInside(touch) && touchRect_.containsPoint(touch->getLocation());
}

void PartsItemIcon::onTouchEnded() {
    if (callback_) callback_(this);
}

void PartsItemIcon::setItem(int itemId) {
    itemId_ = itemId;
    const MData::Item* item = MDataTableItemManager::getInstance()->getItem(itemId);
    if (!item) {
        GAME_ASSERT_REPORT();
        return;
    }
    if (lblNo_) lblNo_->setString("No." + std::to_string(item->number));
    CharacterScreenKit::showFile(icon_, item->image);
    IDataTableItemManager::Item owned;
    if (lblQuantity_) {
        // The count is shown when the player has a record of the item; a reused icon whose new
        // item has none hides the old text.
        const bool has = IDataTableItemManager::getInstance()->selectItemByMid(itemId, &owned);
        if (has) lblQuantity_->setString("x" + std::to_string(owned.count));
        lblQuantity_->setVisible(has);
    }
}

void PartsItemIcon::setUnknown(bool unknown) {
    unknown_ = unknown;
    setColor(unknown ? kGrey : kWhite);
    if (icon_) icon_->setColor(unknown ? kBlack : kWhite);
    // Overrides the visibility that setItem chose, so call this after setItem.
    if (lblQuantity_) lblQuantity_->setVisible(!unknown);
}

void PartsItemIcon::setFrameBase() {
    if (!frame_) return;
    // Drops an earlier mark first, so repeated calls leave a single one.
    clearFrame();
    engine::Sprite* mark = engine::Sprite::create(kSelectFrame);
    if (!mark) {
        GAME_ASSERT_REPORT();
        return;
    }
    // With its corner at the frame's origin and the frame's size, the mark lies over the frame.
    mark->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    mark->setContentSize(frame_->getContentSize());
    frame_->addChild(mark, 0, kSelectTag);
}

void PartsItemIcon::clearFrame() {
    if (!frame_) return;
    if (engine::Node* mark = frame_->getChildByTag(kSelectTag)) mark->removeFromParent();
}

bool PartsItemIcon::hasFrame() const { return frame_ && frame_->getChildByTag(kSelectTag); }
