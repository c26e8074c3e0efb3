/*
 * Fills the sliding banner with one collection cell for each featured character. The cells are
 * built once after the layout has loaded and kept in cells_; the first entry sets the title and
 * starts the view, and makeContents then hands out the cell for a page. Pages count from 1, while
 * cells_ counts from 0.
 */
#include "Csb/SceneGacha/PartsGachaSlideBanner.h"

#include "Common/CommonText.h"
#include "Common/GameAssert.h"
#include "Csb/Common/PartsPageDotClusterReader.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "Csb/SceneStrengthen/PartsCollectionCell.h"
#include "Csb/SceneStrengthen/PartsCollectionCellReader.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Label.h"

PartsGachaSlideBanner* PartsGachaSlideBanner::create() {
    auto* b = new PartsGachaSlideBanner();
    if (!b->init()) {
        b->release();
        return nullptr;
    }
    b->autorelease();
    return b;
}

// Both kinds must be known before a layout that uses them is built: the page dots and the cells
// made in onFinishedLoader.
void PartsGachaSlideBanner::onRegisterCustomClass() {
    PartsPageDotClusterReader::registerReader();
    PartsCollectionCellReader::registerReader();
}

void PartsGachaSlideBanner::onAssignMemberVariable() {
    PartsSlideBannerBase::onAssignMemberVariable();
    title_ = dynamic_cast<engine::Label*>(getChildByName("BitmapFontLabel_18"));
    flag_ = getChildByName("flag_blue_6_0");
    if (!title_ || !flag_) GAME_ASSERT_REPORT();
}

void PartsGachaSlideBanner::onFinishedLoader() {
    for (int id : kFeatured) {
        auto* cell = dynamic_cast<PartsCollectionCell*>(
            engine::LayoutLoader::getInstance()->createNode(PartsCollectionCell::kLayoutFile));
        if (!cell) {
            GAME_ASSERT_REPORT();
            continue;
        }
        cell->setMCharacterId(id, true);
        cell->setScale(kCellScale);
        cells_.emplace_back(cell);
    }
    setMaxPage(kPageCount);
}

void PartsGachaSlideBanner::onEnter() {
    PartsSlideBannerBase::onEnter();
    // The title is fitted from its current scale, so running this again on a later entry would
    // start from the already fitted one.
    if (entered_) return;
    entered_ = true;
    if (title_) {
        title_->setString(CommonText::get(kTitleStringId));
        // The content size leaves out the node's scale, so scaleX is multiplied in to get the
        // width as drawn: a flag 200 wide at scale 0.5 counts as 100.
        if (flag_)
            CharacterScreenKit::fitWidth(title_, title_->getScale(),
                                         kTitleShare * flag_->getContentSize().width * flag_->getScaleX());
    }
    initView();
}

engine::Node* PartsGachaSlideBanner::makeContents(int page) {
    // Page 1 is cells_[0]; page 0 or a page past the last cell is reported and gives null.
    if (page < 1 || page > static_cast<int>(cells_.size())) {
        GAME_ASSERT_REPORT();
        return nullptr;
    }
    return cells_[static_cast<size_t>(page - 1)].get();
}

// Same range as makeContents, but a page without a cell gives null with no report, so it can be
// used to ask.
PartsCollectionCell* PartsGachaSlideBanner::getCell(int page) const {
    if (page < 1 || page > static_cast<int>(cells_.size())) return nullptr;
    return cells_[static_cast<size_t>(page - 1)].get();
}
