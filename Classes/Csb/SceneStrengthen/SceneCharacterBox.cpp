/*
 * Builds a popup that lists the bench characters in an icon grid and exchanges the chosen one with
 * member_. The first onEnter sets up the frame, grid, event listener and both cells, then
 * reloadTable fetches, sorts and shows the list. A tap goes through select, which stores the id
 * and reloads, so the frames and the change button follow the choice; change then passes both ids
 * to exchangeMember. setPartyMember has to be called before the first onEnter, since the before
 * cell is filled there.
 */
#include "Csb/SceneStrengthen/SceneCharacterBox.h"

#include "Common/GameAssert.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/Common/PartsLargeTableReader.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "Csb/SceneStrengthen/PartsCharacterCell.h"
#include "Csb/SceneStrengthen/PartsCharacterCellReader.h"
#include "Csb/SceneStrengthen/PartsCharacterIcon.h"
#include "Csb/SceneStrengthen/PartsSortButton.h"
#include "Csb/SceneStrengthen/PartsSortButtonReader.h"
#include "Csb/SceneStrengthen/SceneCharacterBoxReader.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerCustom.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

SceneCharacterBox* SceneCharacterBox::create() {
    auto* s = new SceneCharacterBox();
    if (!s->init()) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

SceneCharacterBox* SceneCharacterBox::createFromLayout() {
    // The reader is registered before the layout is loaded so that the loader can build this
    // class. A root node of another type gives null through the dynamic_cast.
    SceneCharacterBoxReader::registerReader();
    return dynamic_cast<SceneCharacterBox*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

void SceneCharacterBox::onRegisterCustomClass() {
    PartsLargeTableReader::registerReader();
    PartsCharacterCellReader::registerReader();
    PartsSortButtonReader::registerReader();
}

void SceneCharacterBox::onAssignMemberVariable() {
    largePopup_ = dynamic_cast<PartsLargeTable*>(getChildByName("_largePopup"));
    posT_ = largePopup_ ? largePopup_->getChildByName("_posT") : nullptr;
    beforeCell_ = dynamic_cast<PartsCharacterCell*>(getChildByName("_beforeCharacterCell"));
    afterCell_ = dynamic_cast<PartsCharacterCell*>(getChildByName("_afterCharacterCell"));
    lblEmpty_ = dynamic_cast<engine::Label*>(getChildByName("_lblEmpty"));
    sortButton_ = dynamic_cast<PartsSortButton*>(getChildByName("_btnSort"));
    if (!largePopup_ || !posT_ || !beforeCell_ || !afterCell_ || !lblEmpty_ || !sortButton_) GAME_ASSERT_REPORT();
    if (sortButton_) sortButton_->setCallback([this] { reloadTable(true); });
    grid_.onTap = [this](PartsCharacterIcon* icon) { select(icon); };
    // With character 7 chosen, the icon of 7 gets the frame and an icon with another id has its
    // frame cleared, so the mark moves when the grid is drawn again.
    grid_.decorate = [this](PartsCharacterIcon* icon, size_t) {
        if (icon->getICharacterId() == selected_)
            icon->setFrameMaterial();
        else
            icon->clearFrame();
    };
}

void SceneCharacterBox::initLargeTable(const std::string& title) {
    if (!largePopup_) return;
    largePopup_->setTitle(title);
    largePopup_->closeCallback = [this] { removeDialog(nullptr); };
    largePopup_->setSecondButton(CharacterScreenKit::text(kChangeStringId), [this] { change(); });
}

void SceneCharacterBox::onEnter() {
    PopupLayer::onEnter();
    // Entering again must not build a second grid or add a second listener, so the whole set-up
    // below hangs on this flag.
    if (built_) return;
    built_ = true;
    initLargeTable(CharacterScreenKit::text(kTitleStringId));
    engine::Node* bottom = largePopup_ ? largePopup_->getPosBottom() : nullptr;
    // The grid's height is the distance from the bottom marker up to _posT: markers at y -300 and
    // 400 would give 700.
    if (bottom && posT_) grid_.build(bottom, kTableWidth, posT_->getPositionY() - bottom->getPositionY());
    setCustomEvent();
    if (beforeCell_) {
        beforeCell_->setCellType(PartsCharacterCell::BOX_BEFORE);
        beforeCell_->setICharacterId(member_);
    }
    if (afterCell_) {
        afterCell_->setCellType(PartsCharacterCell::BOX_AFTER);
        afterCell_->clear();
    }
    if (lblEmpty_) lblEmpty_->setString(CharacterScreenKit::text(kEmptyStringId));
    reloadTable(false);
}

void SceneCharacterBox::setCustomEvent() {
    listener_ = engine::EventListenerCustom::create(CharacterScreenKit::kEventFinishChangingPlayer,
                                                    [this](engine::EventCustom*) { reloadTable(true); });
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

std::vector<SceneCharacterBox::Character> SceneCharacterBox::getPartyDataList() {
    return IDataTableCharacterManager::getInstance()->getBenchCharacter();
}

void SceneCharacterBox::reloadTable(bool keepOffset) {
    std::vector<Character> list = getPartyDataList();
    CharacterScreenKit::sortByStoredKey(list);
    // Emptiness is tested before the move below, after which the content of the list can't be
    // relied on.
    if (lblEmpty_) lblEmpty_->setVisible(list.empty());
    grid_.setList(std::move(list));
    grid_.reload(keepOffset);
    updateChangeButton();
}

void SceneCharacterBox::select(PartsCharacterIcon* icon) {
    // An id of 0 or less names no character, so a tap on such an icon leaves the choice as it was.
    if (!icon || icon->getICharacterId() <= 0) return;
    selected_ = icon->getICharacterId();
    if (afterCell_) afterCell_->setICharacterId(selected_);
    reloadTable(true);
}

void SceneCharacterBox::updateChangeButton() {
    if (!largePopup_) return;
    // A character the battle is still swapping cannot be chosen again.
    const bool locked = CharacterScreenKit::isQuestBattleRunning() &&
                        (CharacterScreenKit::isLockedByBattle(selected_) || CharacterScreenKit::isLockedByBattle(member_));
    // With nothing chosen the button stays enabled; change() then returns without doing anything.
    largePopup_->setSecondButtonEnabled(selected_ == 0 || !locked);
}

void SceneCharacterBox::change() {
    if (member_ <= 0 || selected_ <= 0) return;
    // The button state is refreshed by reloadTable, so the lock is tested again here in case it
    // began after the last reload.
    if (CharacterScreenKit::isLockedByBattle(selected_) || CharacterScreenKit::isLockedByBattle(member_)) return;
    CharacterScreenKit::exchangeMember(this, member_, selected_);
}
