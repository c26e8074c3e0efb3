/*
 * Shows one cell per bench character and exchanges the picked one with member_. The first onEnter
 * that has a large popup registers the listener and creates the cells; after that the finish event
 * refills them through reloadCellData. A cell's change button ends in onChange, which hands both
 * ids to exchangeMember. setPartyMember has to come before the first onEnter, because the lock
 * test in reloadCellData reads member_.
 */
#include "Csb/SceneStrengthen/SceneCharacterChange.h"

#include "Common/ScrollViewEx.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/Common/PartsButton.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "Csb/SceneStrengthen/PartsPartyCell.h"
#include "Csb/SceneStrengthen/SceneCharacterChangeReader.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerCustom.h"
#include "engine/loader/LayoutLoader.h"

SceneCharacterChange* SceneCharacterChange::create() {
    auto* s = new SceneCharacterChange();
    if (!s->init()) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

SceneCharacterChange* SceneCharacterChange::createFromLayout() {
    SceneCharacterChangeReader::registerReader();
    return dynamic_cast<SceneCharacterChange*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

bool SceneCharacterChange::init() { return PopupLayer::init(); }

void SceneCharacterChange::onEnter() {
    PopupLayer::onEnter();
    if (!largePopup_) return;
    largePopup_->setTitle(CharacterScreenKit::text(titleStringId()));
    largePopup_->closeCallback = [this] { removeDialog(nullptr); };
    // listener_ doubles as the mark that the set-up is done: on a later entry it is set, so
    // neither a second listener nor extra cells are added.
    if (listener_) return;
    setCustomEvent();
    initCellData();
}

void SceneCharacterChange::onExit() { PopupLayer::onExit(); }

void SceneCharacterChange::setCustomEvent() {
    listener_ = engine::EventListenerCustom::create(CharacterScreenKit::kEventFinishChangingPlayer,
                                                    [this](engine::EventCustom*) { reloadCellData(getPartyDataList()); });
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

void SceneCharacterChange::initCellData() {
    const std::vector<Character> list = getPartyDataList();
    for (size_t i = 0; i < list.size(); ++i) addCell(false);
    if (scroll_) scroll_->updateScrollView();
    reloadCellData(list);
}

void SceneCharacterChange::reloadCellData(const std::vector<Character>& list) {
    for (size_t i = 0; i < cells_.size(); ++i) {
        // Cells are reused, not rebuilt: with 5 cells and 4 characters, cells 0 to 3 are filled
        // and cell 4 is hidden.
        cells_[i]->setVisible(i < list.size());
        if (i >= list.size()) continue;
        cells_[i]->setICharacterId(list[i].i_character_id);
        if (cells_[i]->getChangeLeaderButton()) cells_[i]->getChangeLeaderButton()->setVisible(false);
        // A lock on the member being replaced disables every shown cell; a lock on a bench
        // character disables just its own.
        const bool locked = CharacterScreenKit::isLockedByBattle(list[i].i_character_id) ||
                            CharacterScreenKit::isLockedByBattle(member_);
        cells_[i]->setChangeEnabled(!locked);
    }
}

std::vector<SceneCharacterChange::Character> SceneCharacterChange::getPartyDataList() {
    return IDataTableCharacterManager::getInstance()->getBenchCharacter();
}

void SceneCharacterChange::onChange(PartsPartyCell* cell, bool) {
    CharacterScreenKit::exchangeMember(this, member_, cell->getICharacterId());
}
