/*
 * Builds the catalogue screen and feeds its icon table. Loading looks up the popup, the anchor and
 * the detail cell; the first onEnter then titles the popup, builds the grid between the two
 * anchors and fills it through reloadTable. The sorted list_ is the shared state: the grid's ids,
 * the shading and the row count are derived from it and must be renewed together. A tap returns
 * through the grid to showDetail, which fills the detail cell.
 */
#include "Csb/SceneCollection/SceneCollection.h"

#include <algorithm>

#include "Common/CommonText.h"
#include "Common/GameAssert.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/Common/PartsLargeTableReader.h"
#include "Csb/Common/PartsPopupReader.h"
#include "Csb/Common/PartsSSPlayer.h"
#include "Csb/SceneCollection/SceneCollectionReader.h"
#include "Csb/SceneStrengthen/PartsCharacterIcon.h"
#include "Csb/SceneStrengthen/PartsCharacterIconReader.h"
#include "Csb/SceneStrengthen/PartsCollectionCell.h"
#include "Csb/SceneStrengthen/PartsCollectionCellReader.h"
#include "Database/IDataTable/Collection/IDataTableCollectionManager.h"
#include "Database/MDataManager/MDataTableCharacterManager.h"
#include "Library/SSPlayer/Player.h"
#include "Work/CharacterViewRules.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/TableView.h"

namespace {
constexpr int kOwnedShade = 255;
constexpr int kSilhouetteShade = 0;

void shade(PartsCharacterIcon* icon, bool collected) {
    PartsSSPlayer* animation = icon->getSSplayer();
    // An icon without a loaded animation is left as it is, since the colour is set on the player
    // inside it.
    if (!animation || !animation->getPlayer()) return;
    const int c = collected ? kOwnedShade : kSilhouetteShade;
    animation->getPlayer()->setColor(c, c, c);
}
}  // namespace

SceneCollection* SceneCollection::create() {
    auto* s = new SceneCollection();
    if (!s->init()) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

SceneCollection* SceneCollection::createFromLayout() {
    // The loader can build this class by its reader's name only if the reader is registered before
    // the layout is read.
    SceneCollectionReader::registerReader();
    return dynamic_cast<SceneCollection*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

void SceneCollection::onRegisterCustomClass() {
    PartsCollectionCellReader::registerReader();
    PartsLargeTableReader::registerReader();
    PartsCharacterIconReader::registerReader();
    PartsPopupReader::registerReader();
}

void SceneCollection::onAssignMemberVariable() {
    largePopup_ = dynamic_cast<PartsLargeTable*>(getChildByName("_largePopup"));
    // The anchor is a child of the popup, not of the screen, so it is null as well when the popup
    // is not found.
    posT_ = largePopup_ ? largePopup_->getChildByName("_posT") : nullptr;
    characterCell_ = dynamic_cast<PartsCollectionCell*>(getChildByName("_characterCell"));
    if (!largePopup_ || !posT_ || !characterCell_) GAME_ASSERT_REPORT();
}

void SceneCollection::onFinishedLoader() {}

void SceneCollection::onEnter() {
    PopupLayer::onEnter();
    // A node can enter the stage more than once; the flag keeps a later entry from building the
    // grid a second time.
    if (built_) return;
    built_ = true;
    initLargeTable(CommonText::get(kTitleStringId));
    initTableView();
    initCharacterCell();
}

void SceneCollection::initLargeTable(const std::string& title) {
    if (!largePopup_) return;
    largePopup_->setTitle(title);
    largePopup_->closeCallback = [this] { removeDialog(nullptr); };
}

void SceneCollection::initTableView() {
    engine::Node* bottom = largePopup_ ? largePopup_->getPosBottom() : nullptr;
    if (!bottom || !posT_) {
        GAME_ASSERT_REPORT();
        return;
    }
    grid_.onTap = [this](PartsCharacterIcon* tapped) { showDetail(tapped); };
    // The index is a place in the grid's ids, and it is used directly on list_, so both must have
    // the same order and length.
    grid_.decorate = [this](PartsCharacterIcon* icon, size_t index) { shade(icon, list_[index].collected); };
    // The table's height is the distance between the anchors: with _posT at 700 and the bottom at
    // 100 it is 600. If the build fails, list_ stays empty and rows_ stays 0.
    if (!grid_.build(bottom, kTableWidth, posT_->getPositionY() - bottom->getPositionY(), this)) return;
    grid_.getTableView()->setDelegate(this);
    reloadTable();
}

void SceneCollection::initCharacterCell() {
    if (characterCell_) characterCell_->clear();
}

void SceneCollection::reloadTable() {
    list_.clear();
    const IDataTableCollectionManager* collection = IDataTableCollectionManager::getInstance();
    for (const MData::Character& c : MDataTableCharacterManager::getInstance()->getCharacterList())
        list_.push_back({c, collection->existCollection(c.id)});
    // The sort is stable, so kinds that share a catalogue number keep the order of the master
    // list.
    std::stable_sort(list_.begin(), list_.end(),
                     [](const CharaData& a, const CharaData& b) { return a.character.number < b.character.number; });
    std::vector<int> ids;
    for (const CharaData& entry : list_) ids.push_back(entry.character.id);
    grid_.setIds(std::move(ids));
    // numberOfCellsInTableView answers from rows_, so the count is renewed before the grid
    // reloads.
    rows_ = CharacterViewRules::gridRowCount(list_.size());
    grid_.reload(false);
}

// The rows are the grid's; the screen stays the table's source as its interface says.
engine::Size SceneCollection::cellSizeForTable(engine::TableView* table) { return grid_.cellSizeForTable(table); }

engine::TableViewCell* SceneCollection::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    return grid_.tableCellAtIndex(table, idx);
}

ssize_t SceneCollection::numberOfCellsInTableView(engine::TableView*) { return rows_; }

void SceneCollection::tableCellTouched(engine::TableView*, engine::TableViewCell*) {}

void SceneCollection::showDetail(PartsCharacterIcon* icon) {
    if (!icon || !characterCell_) return;
    const int id = icon->getMCharacterId();
    // Ownership is asked for again here instead of being read from list_, which holds the state of
    // the last reloadTable.
    characterCell_->setMCharacterId(id, IDataTableCollectionManager::getInstance()->existCollection(id));
}
