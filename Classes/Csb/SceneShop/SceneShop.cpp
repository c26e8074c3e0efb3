/*
 * Builds the list of shop cells inside a framed scroll view and rebuilds it after a purchase. The
 * frame is found first, the scroll view is added to it once loading ends, and the first entry
 * fills it; later entries keep the cells. Each cell gets a callback into afterPurchase, which
 * refreshes the battle's abilities and then reloads the list at the same scroll position.
 */
#include "Csb/SceneShop/SceneShop.h"

#include "Common/CommonText.h"
#include "Common/GameAssert.h"
#include "Common/ScrollViewEx.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/Common/PartsLargeTableReader.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "Csb/SceneBattle/SceneBattle.h"
#include "Csb/SceneShop/PartsShopCell.h"
#include "Csb/SceneShop/SceneShopReader.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "Database/MDataManager/MDataTableShopManager.h"
#include "Work/WorkShop.h"
#include "engine/loader/LayoutLoader.h"

SceneShop* SceneShop::create() {
    auto* s = new SceneShop();
    if (!s->init()) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

SceneShop* SceneShop::createFromLayout() {
    SceneShopReader::registerReader();
    return dynamic_cast<SceneShop*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

void SceneShop::onRegisterCustomClass() { PartsLargeTableReader::registerReader(); }

void SceneShop::onAssignMemberVariable() {
    largePopup_ = dynamic_cast<PartsLargeTable*>(getChildByName("_largePopup"));
    if (!largePopup_) GAME_ASSERT_REPORT();
}

void SceneShop::onFinishedLoader() {
    scroll_ = largePopup_ ? largePopup_->addContentScrollView(kScrollWidth) : nullptr;
    // Measured before any cell is added and kept for the touch band of each reload.
    if (scroll_) scrollHeight_ = scroll_->getContentSize().height;
}

void SceneShop::onEnter() {
    TabSceneBase::onEnter();
    if (!largePopup_) return;
    largePopup_->setTitle(CommonText::get(kTitleStringId));
    largePopup_->closeCallback = [this] { removeDialog(nullptr); };
    if (loaded_) return;  // entered again: the cells are there
    loaded_ = true;
    reload(false);
}

void SceneShop::reload(bool keepOffset) {
    if (!scroll_) return;
    // Read before the clear, since emptying and refilling the view can move its container.
    const engine::Vec2 offset = scroll_->getInnerContainerPosition();
    scroll_->clear();
    // The scroll view owns the cells, so these pointers must go together with its children.
    cells_.clear();
    const engine::Rect band = CharacterScreenKit::visibleBand(largePopup_->getPosBottom(), scrollHeight_);
    for (const MData::Shop& row : MDataTableShopManager::getInstance()->getShopList()) {
        if (!WorkShop::isListed(row.price_type)) continue;
        PartsShopCell* cell = PartsShopCell::createFromLayout();
        if (!cell) {
            GAME_ASSERT_REPORT();
            continue;
        }
        // The data and the owned mark are set before the cell is added, so its onEnter already
        // finds both when it picks the tint.
        cell->setShopData(row);
        cell->setAlreadyHave(WorkShop::isFullyOwned(row));
        cell->refreshCallback = [this] { afterPurchase(); };
        cell->setTouchRect(band);
        const engine::Size size = cell->getContentSize();
        // Reserves the gap along with the cell: one 160 high takes up 180.
        scroll_->addChildEx(cell, engine::Size(size.width, size.height + kCellGap));
        cells_.push_back(cell);
    }
    scroll_->updateScrollView();
    // Restored only after the update, when the container is laid out for the new cells.
    if (keepOffset) scroll_->setInnerContainerPosition(offset);
}

void SceneShop::afterPurchase() {
    // Item abilities grow with the pieces owned.
    if (auto* battle = dynamic_cast<SceneBattle*>(BattleManager::getInstance()->sceneBattle))
        battle->reloadPlayerAbility();
    // Rebuilds the whole list, because a purchase changes the diamonds that every offer's price is
    // compared with.
    reload(true);
}
