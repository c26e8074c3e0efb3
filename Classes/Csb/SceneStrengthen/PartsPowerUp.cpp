/*
 * Runs a page where a tap on a character icon puts that character into the cell at the top.
 * Assigning the members wires the sort button and the grid's callbacks, and the first entry builds
 * the grid and fills it. Sorting, selecting and levelling up all end in reloadTable, which fetches
 * the characters, sorts them by the stored key and hands them to the grid. The id held by the cell
 * is the selection: the grid's decoration compares each icon with it.
 */
#include "Csb/SceneStrengthen/PartsPowerUp.h"

#include "Common/GameAssert.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "Csb/SceneStrengthen/PartsCharacterIcon.h"
#include "Csb/SceneStrengthen/PartsPowerUpCell.h"
#include "Csb/SceneStrengthen/PartsPowerUpCellReader.h"
#include "Csb/SceneStrengthen/PartsPowerUpLargeTable.h"
#include "Csb/SceneStrengthen/PartsPowerUpLargeTableReader.h"
#include "Csb/SceneStrengthen/PartsSortButton.h"
#include "Csb/SceneStrengthen/PartsSortButtonReader.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Work/WorkCommon.h"
#include "engine/ui/Label.h"

PartsPowerUp* PartsPowerUp::create() {
    auto* p = new PartsPowerUp();
    if (!p->init()) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

void PartsPowerUp::onRegisterCustomClass() {
    // The page's layout nests these three custom nodes, so their readers have to be known before
    // it is loaded.
    PartsPowerUpLargeTableReader::registerReader();
    PartsPowerUpCellReader::registerReader();
    PartsSortButtonReader::registerReader();
}

void PartsPowerUp::onAssignMemberVariable() {
    largeTable_ = dynamic_cast<PartsPowerUpLargeTable*>(getChildByName("_largeTable"));
    posTop_ = getChildByName("_posTop");
    characterCell_ = dynamic_cast<PartsPowerUpCell*>(getChildByName("_characterCell"));
    sortButton_ = dynamic_cast<PartsSortButton*>(getChildByName("_btnSort"));
    lblMax_ = dynamic_cast<engine::Label*>(getChildByName("_lblMax"));
    // The owned-count label sits two levels down, under the slash label inside the maximum label,
    // so each step is checked for null.
    engine::Node* slash = lblMax_ ? lblMax_->getChildByName("_lblSlash") : nullptr;
    lblPosession_ = slash ? dynamic_cast<engine::Label*>(slash->getChildByName("_lblPosession")) : nullptr;
    if (!largeTable_ || !posTop_ || !characterCell_ || !sortButton_ || !lblMax_ || !lblPosession_)
        GAME_ASSERT_REPORT();
    if (sortButton_) sortButton_->setCallback([this] { reloadTable(true); });
    grid_.onTap = [this](PartsCharacterIcon* icon) { select(icon); };
    grid_.decorate = [this](PartsCharacterIcon* icon, size_t) {
        if (characterCell_ && icon->getICharacterId() == characterCell_->getICharacterId())
            icon->setFrameBase();
        else
            icon->clearFrame();
    };
}

void PartsPowerUp::onEnter() {
    Node::onEnter();
    // A node can enter the scene more than once; without the flag each entry would build the grid
    // again.
    if (built_ || !largeTable_) return;
    built_ = true;
    largeTable_->setTitle(CharacterScreenKit::text(kTitleStringId));
    // The grid's height is the distance between the markers: bottom at y 120 and top at y 900 give
    // 780.
    engine::Node* bottom = largeTable_->getPosBottom();
    // The frame stands at this page's origin: the top node is in the same space as the bottom.
    if (bottom && posTop_) grid_.build(bottom, kTableWidth, posTop_->getPositionY() - bottom->getPositionY());
    if (characterCell_) {
        characterCell_->clear();
        // A new level can change the sort position, so the list is fetched and sorted again.
        characterCell_->levelUpCallback = [this] { reloadTable(true); };
    }
    if (engine::Node* title = largeTable_->getTitleLabel()) title->setVisible(false);
    reloadTable(false);
}

void PartsPowerUp::reloadTable(bool keepOffset) {
    std::vector<IDataTableCharacter::Character> list = IDataTableCharacterManager::getInstance()->getCharacterVector();
    // The character in the cell may have been sold or used up since it was shown. Id 0 stands for
    // an empty cell. This comes before the grid reload because the icon frames follow the cell's
    // id.
    if (characterCell_ && characterCell_->getICharacterId() != 0 &&
        !IDataTableCharacterManager::getInstance()->existCharacter(characterCell_->getICharacterId()))
        characterCell_->clear();
    CharacterScreenKit::sortByStoredKey(list);
    // The size is read here because the list is moved into the grid below and must not be used
    // afterwards.
    if (lblPosession_) lblPosession_->setString(std::to_string(static_cast<long>(list.size())));
    if (lblMax_) lblMax_->setString(std::to_string(static_cast<int>(WorkCommon::getBoxCapacity())));
    grid_.setList(std::move(list));
    grid_.reload(keepOffset);
}

void PartsPowerUp::select(PartsCharacterIcon* icon) {
    if (!icon || !characterCell_ || icon->getICharacterId() <= 0) return;
    // The cell gets the id first; the reload then moves the frame, so going from id 12 to id 15
    // clears the one and frames the other.
    characterCell_->setICharacterId(icon->getICharacterId());
    reloadTable(true);
}
