/*
 * Lets the player pick characters in a grid and sell them together. The selection is the shared
 * state: a tap toggles an id with its price, and the labels, icon frames, question and sale all
 * read it. Every reload first drops picks that can no longer be sold, then refreshes the labels,
 * the list and the grid. The sale goes from the frame's second button through confirmSale, whose
 * popup calls sell on a yes.
 */
#include "Csb/SceneStrengthen/PartsSell.h"

#include "Common/CommonText.h"
#include "Common/GameAssert.h"
#include "Common/TextFormat.h"
#include "Csb/Common/PartsPopup.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "Csb/SceneStrengthen/PartsCharacterIcon.h"
#include "Csb/SceneStrengthen/PartsPowerUpLargeTable.h"
#include "Csb/SceneStrengthen/PartsPowerUpLargeTableReader.h"
#include "Csb/SceneStrengthen/PartsSortButton.h"
#include "Csb/SceneStrengthen/PartsSortButtonReader.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/MDataManager/MDataTableCharacterManager.h"
#include "Work/WorkCommon.h"
#include "engine/ui/Label.h"

namespace {
// Finds a character that may be sold. Order 0 means outside the party, so a member with order 2
// gives null, just like an id that no longer exists.
const IDataTableCharacter::Character* benchCharacter(int iCharacterId) {
    const auto* c = IDataTableCharacterManager::getInstance()->getCharacterByIId(iCharacterId);
    return c && c->character_order == 0 ? c : nullptr;
}
}  // namespace

PartsSell* PartsSell::create() {
    auto* p = new PartsSell();
    if (!p->init()) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

void PartsSell::onRegisterCustomClass() {
    // The layout nests the frame and the sort button, so their readers have to be known before it
    // is loaded.
    PartsPowerUpLargeTableReader::registerReader();
    PartsSortButtonReader::registerReader();
}

void PartsSell::onAssignMemberVariable() {
    largeTable_ = dynamic_cast<PartsPowerUpLargeTable*>(getChildByName("_largeTable"));
    posTop_ = getChildByName("_posTop");
    sortButton_ = dynamic_cast<PartsSortButton*>(getChildByName("_btnSort"));
    lblSelect_ = dynamic_cast<engine::Label*>(getChildByName("_lblSelect"));
    lblSellPrice_ = dynamic_cast<engine::Label*>(getChildByName("_lblSellPrice"));
    lblSelectCount_ = dynamic_cast<engine::Label*>(getChildByName("_lblSelectCount"));
    lblSellPriceCount_ = dynamic_cast<engine::Label*>(getChildByName("_lblSellPriceCount"));
    if (!largeTable_ || !posTop_ || !sortButton_ || !lblSelect_ || !lblSellPrice_ || !lblSelectCount_ ||
        !lblSellPriceCount_)
        GAME_ASSERT_REPORT();
    if (sortButton_) sortButton_->setCallback([this] { reloadTable(true); });
    // Party members have disabled icons, and a tap on one is ignored. The id is passed on rather
    // than the icon, as the tap ends in a grid reload.
    grid_.onTap = [this](PartsCharacterIcon* icon) {
        if (icon && icon->isEnabled()) tapCharacterIcon(icon->getICharacterId());
    };
    grid_.decorate = [this](PartsCharacterIcon* icon, size_t index) {
        // The index refers to the list last given to the grid, so setList has to come before
        // reload.
        const IDataTableCharacter::Character& c = grid_.getList()[index];
        icon->setEnable(c.character_order == 0);
        // The frame follows the selection on each reload, which is how a toggled pick becomes
        // visible.
        if (selection_.contains(c.i_character_id))
            icon->setFrameBase();
        else
            icon->clearFrame();
    };
}

void PartsSell::onEnter() {
    Node::onEnter();
    // Entering the scene again must not build the grid or set up the sell button a second time.
    if (built_ || !largeTable_) return;
    built_ = true;
    largeTable_->setTitle(CharacterScreenKit::text(kTitleStringId));
    if (engine::Node* title = largeTable_->getTitleLabel()) title->setVisible(false);
    // The buttons stay centred: their right-hand position puts the sell button past the
    // 640 columns a portrait phone shows.
    largeTable_->setSecondButton(CharacterScreenKit::text(kSellStringId), [this] { confirmSale(); });
    // The grid fills the space between the two markers: bottom at y 200 and top at y 900 give a
    // height of 700.
    engine::Node* bottom = largeTable_->getPosBottom();
    if (bottom && posTop_) grid_.build(bottom, kTableWidth, posTop_->getPositionY() - bottom->getPositionY());
    if (lblSelect_) lblSelect_->setString(CharacterScreenKit::text(kSelectStringId));
    if (lblSellPrice_) lblSellPrice_->setString(CharacterScreenKit::text(kSellPriceStringId));
    updateCountLabels();
    reloadTable(false);
}

void PartsSell::reloadTable(bool keepOffset) {
    // A character fused away or moved into the party since it was picked is no longer for sale.
    selection_.keepOnly([](int id) { return benchCharacter(id) != nullptr; });
    // Dropped picks change the sums: with three picked and one since moved into the party, the
    // label has to show two.
    updateCountLabels();
    std::vector<IDataTableCharacter::Character> list =
        IDataTableCharacterManager::getInstance()->getCharacterVector();
    // Sorting works on the local list, which is then moved into the grid and must not be read
    // afterwards.
    CharacterScreenKit::sortByStoredKey(list);
    grid_.setList(std::move(list));
    grid_.reload(keepOffset);
}

void PartsSell::tapCharacterIcon(int iCharacterId) {
    // The id is looked up again because the character may have changed since its icon was drawn;
    // an unknown id, a party member or a missing master record ends the tap without effect.
    const IDataTableCharacter::Character* c = benchCharacter(iCharacterId);
    const MData::Character* master =
        c ? MDataTableCharacterManager::getInstance()->getCharacter(c->m_character_id) : nullptr;
    if (!master) return;
    // The price needs both records: the rarity comes from the master data, the level from the
    // player's own character.
    selection_.toggle(iCharacterId, WorkCommon::calculateSellPrice(master->rarity, c->level));
    updateCountLabels();
    reloadTable(true);
}

// Writes the number of picks and their summed price through the common format strings, so it has
// to be called after each change to the selection.
void PartsSell::updateCountLabels() {
    if (lblSelectCount_)
        lblSelectCount_->setString(TextFormat::format(CommonText::get(kCountFormatId), selection_.count()));
    if (lblSellPriceCount_)
        lblSellPriceCount_->setString(
            TextFormat::format(CommonText::get(kTotalFormatId), selection_.total()));
}

void PartsSell::confirmSale() {
    // With nothing picked the player gets a notice instead of a question about zero characters.
    if (selection_.count() == 0) {
        if (!PartsPopup::createPopup(CommonText::get(kNothingChosenStringId), nullptr)) GAME_ASSERT_REPORT();
        return;
    }
    // The question names the same count and total that the labels show, for example 3 characters
    // for 450 in all.
    const std::string question =
        TextFormat::format(CommonText::get(kQuestionFormatId), selection_.count(), selection_.total());
    PartsPopup* popup = PartsPopup::createPopup(
        question, [this] { sell(); }, kQuestionName);
    if (!popup) {
        GAME_ASSERT_REPORT();
        return;
    }
    // Cancelling has no callback, so the selection stays as it was and the player can go on
    // picking.
    popup->setNegativeButton(CommonText::get(kCancelStringId), nullptr, true);
    popup->show();
}

void PartsSell::sell() {
    // Checked again because a reload while the question was open may have dropped the last pick.
    if (selection_.count() == 0) return;
    // The sale gets the single prices together with their total. On failure the selection is not
    // cleared; the reload just removes picks that are no longer for sale.
    if (!WorkCommon::sellMonster(selection_.prices(), selection_.total())) {
        CharacterScreenKit::showSaveFailed();
        reloadTable(false);
        return;
    }
    // Cleared before the events go out, so that a listener which reloads this page finds no sold
    // ids in the selection.
    selection_.clear();
    updateCountLabels();
    // This path does not call reloadTable itself; redrawing is left to whoever listens to the two
    // events.
    CharacterScreenKit::dispatch(CharacterScreenKit::kEventReload);
    CharacterScreenKit::dispatch(CharacterScreenKit::kEventReloadPowerUpTable);
    if (!PartsPopup::createPopup(CommonText::get(kSoldStringId), nullptr)) GAME_ASSERT_REPORT();
}
