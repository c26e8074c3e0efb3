/*
 * Lays a flat list of ids out as rows of icons in a table and reuses the icons as rows are
 * redrawn. The owner builds the table, sets the ids or the stored characters, and then calls
 * reload, since setting a list does not redraw anything. Drawing maps row and column to a place in
 * the ids, and the id kind decides how an icon is filled and which of its ids a search compares.
 */
#include "Csb/SceneStrengthen/CharacterIconGrid.h"

#include <algorithm>

#include "Common/GameAssert.h"
#include "Common/TableCellContent.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "Csb/SceneStrengthen/PartsCharacterIcon.h"
#include "Work/CharacterViewRules.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"

bool CharacterIconGrid::build(engine::Node* bottom, float width, float height, engine::TableViewDataSource* source) {
    if (!bottom) {
        GAME_ASSERT_REPORT();
        return false;
    }
    bottom_ = bottom;
    width_ = width;
    height_ = height;
    // A source of the owner's can replace this grid for the rows, but the delegate is this grid in
    // either case.
    table_ = TableCellContent::addList(bottom, source ? source : this, this, width, height);
    return true;
}

void CharacterIconGrid::setList(std::vector<Character> list) {
    list_ = std::move(list);
    // The ids are rebuilt in the list's order, so one index fits both lists.
    ids_.clear();
    for (const Character& c : list_) ids_.push_back(c.i_character_id);
}

int CharacterIconGrid::idOf(const PartsCharacterIcon* icon) const {
    return idKind_ == Ids::Master ? icon->getMCharacterId() : icon->getICharacterId();
}

void CharacterIconGrid::reload(bool keepOffset) {
    if (!table_) return;
    // Read first, because reloading may move the content.
    const engine::Vec2 offset = table_->getContentOffset();
    table_->reloadData();
    if (keepOffset) {
        // As far as the new rows allow.
        const float low = table_->minContainerOffset().y;
        // Keeps the offset between low, which shows the top rows, and 0. With low at -500, an old
        // offset of -700 becomes -500; if low is above 0, low wins and the rows stay at the top.
        table_->setContentOffset(engine::Vec2(0.0f, std::max(low, std::min(0.0f, offset.y))));
    } else {
        table_->setContentOffset(table_->minContainerOffset());
    }
}

engine::Size CharacterIconGrid::cellSizeForTable(engine::TableView*) {
    return engine::Size(width_, kRowHeight);
}

engine::TableViewCell* CharacterIconGrid::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    engine::TableViewCell* cell = TableCellContent::reusableCell(table);
    const engine::Rect band = CharacterScreenKit::visibleBand(bottom_, height_);
    for (int k = 0; k < CharacterViewRules::kIconsPerRow; ++k) {
        // With four icons to a row, column 1 of row 2 shows entry 2 × 4 + 1 = 9.
        const size_t i = static_cast<size_t>(idx) * CharacterViewRules::kIconsPerRow + static_cast<size_t>(k);
        auto* icon = dynamic_cast<PartsCharacterIcon*>(cell->getChildByTag(kIconTagBase + k));
        // A reused cell may hold more icons than a short last row needs. With 6 ids, columns 2 and
        // 3 of row 1 map to 6 and 7, so their icons are removed.
        if (i >= ids_.size()) {
            if (icon) icon->removeFromParent();
            continue;
        }
        if (!icon) {
            icon = PartsCharacterIcon::createFromLayout();
            if (!icon) {
                GAME_ASSERT_REPORT();
                continue;
            }
            const float w = icon->getContentSize().width;
            icon->setPosition(CharacterViewRules::gridIconX(k, w, width_),
                              (kRowHeight - icon->getContentSize().height) * 0.5f);
            // onTap is looked up at the moment of the tap, so the owner may set or change it after
            // the icons are made.
            icon->setCallback([this](PartsCharacterIcon* tapped) {
                if (onTap) onTap(tapped);
            });
            cell->addChild(icon, 0, kIconTagBase + k);
        }
        // Only the part of the list inside the frame answers touches.
        icon->setTouchRect(band);
        if (idKind_ == Ids::Master)
            icon->setCharacterM(ids_[i]);
        else
            icon->setCharacterI(ids_[i]);
        // Runs for reused icons too, so the owner has to reset its marks as well as set them, or
        // they would carry over from another character.
        if (decorate) decorate(icon, i);
    }
    return cell;
}

ssize_t CharacterIconGrid::numberOfCellsInTableView(engine::TableView*) {
    return CharacterViewRules::gridRowCount(ids_.size());
}

// The icons answer taps themselves through onTap, so a touch on the row does nothing.
void CharacterIconGrid::tableCellTouched(engine::TableView*, engine::TableViewCell*) {}

PartsCharacterIcon* CharacterIconGrid::findIcon(int id) const {
    if (!table_) return nullptr;
    for (ssize_t row = 0; row < CharacterViewRules::gridRowCount(ids_.size()); ++row) {
        engine::TableViewCell* cell = table_->cellAtIndex(row);
        if (!cell) continue;
        for (int k = 0; k < CharacterViewRules::kIconsPerRow; ++k) {
            auto* icon = dynamic_cast<PartsCharacterIcon*>(cell->getChildByTag(kIconTagBase + k));
            // If an id occurs twice, the first drawn icon in row order is returned.
            if (icon && idOf(icon) == id) return icon;
        }
    }
    return nullptr;
}
