/*
 * Lists the party as cells in a scroll view and opens a picker when a cell's change button is
 * used. The loader hooks find the table and add the scroll view; the first onEnter then subscribes
 * to the finished-change event and builds one cell per member. Later events refill the existing
 * cells and add more when the party has grown. The list source, the event, the title and the
 * reaction to a change are virtual, so a subclass can reuse the cell handling.
 */
#include "Csb/SceneStrengthen/SceneStrengthen.h"

#include "Common/GameAssert.h"
#include "Common/ScrollViewEx.h"
#include "Csb/Common/PartsButton.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/Common/PartsLargeTableReader.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "Csb/SceneStrengthen/PartsPartyCell.h"
#include "Csb/SceneStrengthen/SceneCharacterBox.h"
#include "Csb/SceneStrengthen/SceneCharacterChange.h"
#include "Csb/SceneStrengthen/SceneStrengthenReader.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerCustom.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Sprite.h"

SceneStrengthen* SceneStrengthen::create() {
    auto* s = new SceneStrengthen();
    if (!s->init()) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

SceneStrengthen* SceneStrengthen::createFromLayout() {
    SceneStrengthenReader::registerReader();
    return dynamic_cast<SceneStrengthen*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

void SceneStrengthen::onRegisterCustomClass() { PartsLargeTableReader::registerReader(); }

void SceneStrengthen::onAssignMemberVariable() {
    largePopup_ = dynamic_cast<PartsLargeTable*>(getChildByName("_largePopup"));
    if (!largePopup_) GAME_ASSERT_REPORT();
}

void SceneStrengthen::onFinishedLoader() {
    // Needs largePopup_ from onAssignMemberVariable. The height is kept because addCell derives
    // each cell's touch band from it.
    scroll_ = largePopup_ ? largePopup_->addContentScrollView(kScrollWidth) : nullptr;
    if (scroll_) scrollHeight_ = scroll_->getContentSize().height;
}

void SceneStrengthen::onEnter() {
    TabSceneBase::onEnter();
    if (!largePopup_) return;
    // Title and close callback are set again on every entry, so a subclass that wants its own
    // closeCallback must install it after this method has run.
    largePopup_->setTitle(CharacterScreenKit::text(titleStringId()));
    largePopup_->closeCallback = [this] { removeDialog(nullptr); };
    if (listener_) return;  // entered again: the cells are there
    setCustomEvent();
    initCellData();
}

void SceneStrengthen::setCustomEvent() {
    listener_ = engine::EventListenerCustom::create(CharacterScreenKit::kEventFinishChangingPlayer,
                                                    [this](engine::EventCustom*) { reloadCellData(getPartyDataList()); });
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

PartsPartyCell* SceneStrengthen::addCell(bool opensBench) {
    PartsPartyCell* cell = PartsPartyCell::createFromLayout();
    if (!cell || !scroll_) {
        GAME_ASSERT_REPORT();
        return nullptr;
    }
    engine::Node* bg = cell->getChildByName("cell_bg_1");
    const float height = bg ? bg->getContentSize().height : 200.0f;
    cell->setButtonTouchRect(CharacterScreenKit::visibleBand(largePopup_->getPosBottom(), scrollHeight_));
    // The callback keeps the cell rather than a character id: cells are refilled with other
    // members on reload, and onChange reads the id at the moment of the tap.
    cell->changeCallback = [this, cell, opensBench] { onChange(cell, opensBench); };
    // The slot is the background height plus the gap, so with the 200 fallback a cell takes 220.
    CharacterScreenKit::addCentred(scroll_, cell, engine::Size(kScrollWidth, height + kCellGap));
    cells_.push_back(cell);
    return cell;
}

void SceneStrengthen::initCellData() {
    const std::vector<Character> list = getPartyDataList();
    for (size_t i = 0; i < list.size(); ++i) addCell(false);
    if (scroll_) scroll_->updateScrollView();
    reloadCellData(list);
}

void SceneStrengthen::reloadCellData(const std::vector<Character>& list) {
    // With 3 cells and 4 characters one cell is added here, and its button opens the bench list,
    // unlike the cells that initCellData adds.
    const bool grown = list.size() > cells_.size();
    while (list.size() > cells_.size())
        if (!addCell(true)) return;
    if (grown && scroll_) scroll_->updateScrollView();
    for (size_t i = 0; i < cells_.size(); ++i) {
        if (i >= list.size()) continue;
        cells_[i]->setICharacterId(list[i].i_character_id);
        cells_[i]->setChangeEnabled(!CharacterScreenKit::isLockedByBattle(list[i].i_character_id));
    }
}

std::vector<SceneStrengthen::Character> SceneStrengthen::getPartyDataList() {
    return IDataTableCharacterManager::getInstance()->getPartyCharacter();
}

void SceneStrengthen::onChange(PartsPartyCell* cell, bool opensBench) {
    const int member = cell->getICharacterId();
    if (opensBench) {
        if (SceneCharacterChange* bench = SceneCharacterChange::createFromLayout()) {
            bench->setPartyMember(member);
            bench->show();
        }
        return;
    }
    if (SceneCharacterBox* box = SceneCharacterBox::createFromLayout()) {
        box->setPartyMember(member);
        box->show();
    }
}
