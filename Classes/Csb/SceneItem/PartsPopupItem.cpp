/*
 * Builds and shows a popup for one item, then tells its opener when it has gone. createPopup loads
 * the layout, stores the callback, fills in the item and calls show. onEnter sets the titles and
 * connects the frame's close callback to removeDialog. onExit then runs the stored callback,
 * whatever caused the popup to leave.
 */
#include "Csb/SceneItem/PartsPopupItem.h"

#include "Common/CommonText.h"
#include "Common/GameAssert.h"
#include "Common/TextFormat.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/Common/PartsLargeTableReader.h"
#include "Csb/SceneItem/PartsPopupItemReader.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "Database/MDataManager/MDataAbilityManager.h"
#include "Database/MDataManager/MDataTableItemManager.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

PartsPopupItem* PartsPopupItem::create() {
    auto* p = new PartsPopupItem();
    if (!p->init()) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

PartsPopupItem* PartsPopupItem::createPopup(int itemId, std::function<void()> onClosed) {
    PartsPopupItemReader::registerReader();
    auto* popup = dynamic_cast<PartsPopupItem*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
    if (!popup) {
        GAME_ASSERT_REPORT();
        return nullptr;
    }
    // Stored before show, so the callback is in place by the time onExit can run.
    popup->onClosed_ = std::move(onClosed);
    popup->setItem(itemId);
    popup->show();
    return popup;
}

void PartsPopupItem::onRegisterCustomClass() { PartsLargeTableReader::registerReader(); }

void PartsPopupItem::onAssignMemberVariable() {
    largePopup_ = dynamic_cast<PartsLargeTable*>(getChildByName("_largePopup"));
    icon_ = dynamic_cast<engine::Sprite*>(getChildByName("_icon"));
    lblTitle_ = dynamic_cast<engine::Label*>(getChildByName("_lblDescription_0"));
    lblDescription_ = dynamic_cast<engine::Label*>(getChildByName("_lblDescription"));
    bar_ = getChildByName("bar_log_11");
    if (!largePopup_ || !icon_ || !lblTitle_ || !lblDescription_ || !bar_) GAME_ASSERT_REPORT();
}

void PartsPopupItem::setItem(int itemId) {
    itemId_ = itemId;
    const MData::Item* item = MDataTableItemManager::getInstance()->getItem(itemId);
    if (!item) {
        GAME_ASSERT_REPORT();
        return;
    }
    const MData::Ability* ability = MDataAbilityManager::getInstance()->getAbility(item->m_ability_id);
    // Without an ability the picture and description keep the layout's content, and createPopup
    // still shows the popup.
    if (!ability) return;
    CharacterScreenKit::showFile(icon_, item->image);
    if (!lblDescription_ || !bar_) return;
    lblDescription_->setString(TextFormat::format(ability->description, item->ability_value));
    // Fitted after the text is set, as the width depends on it. setItem runs once per popup, so
    // getScale() still gives the layout's own scale here.
    CharacterScreenKit::fitWidth(lblDescription_, lblDescription_->getScale(), bar_->getContentSize().width);
}

void PartsPopupItem::onEnter() {
    PopupLayer::onEnter();
    const std::string title = CommonText::get(kTitleStringId);
    if (lblTitle_) lblTitle_->setString(title);
    if (!largePopup_) return;
    largePopup_->setTitle(title);
    largePopup_->closeCallback = [this] {
        // closing_ is not reset, so a second close request during the removal does nothing.
        if (closing_) return;
        closing_ = true;
        removeDialog(nullptr);
    };
}

void PartsPopupItem::onExit() {
    // Once only: the hub may be left while the popup is open.
    std::function<void()> onClosed = std::move(onClosed_);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    onClosed_ = nullptr;
    PopupLayer::onExit();
    // Runs last and from a local, so the callback may open another popup after this one has
    // finished its exit.
    if (onClosed) onClosed();
}
