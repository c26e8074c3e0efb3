#include "Csb/SceneCollection/SceneCollection.h"

#include <algorithm>

#include "Common/CommonText.h"
#include "Common/GameAssert.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/Common/PartsLargeTableReader.h"
#include "Csb/Common/PartsPopupReader.h"
#include "Csb/Common/PartsSSPlayer.h"
#include "Csb/SceneCollection/SceneCollectionReader.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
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
#include "engine/ui/TableViewCell.h"

namespace {
constexpr int kOwnedShade = 255;
constexpr int kSilhouetteShade = 0;

void shade(PartsCharacterIcon* icon, bool collected) {
    PartsSSPlayer* animation = icon->getSSplayer();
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
    posT_ = largePopup_ ? largePopup_->getChildByName("_posT") : nullptr;
    characterCell_ = dynamic_cast<PartsCollectionCell*>(getChildByName("_characterCell"));
    if (!largePopup_ || !posT_ || !characterCell_) GAME_ASSERT_REPORT();
}

void SceneCollection::onFinishedLoader() {}

void SceneCollection::onEnter() {
    PopupLayer::onEnter();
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
    table_ = engine::TableView::create(this, engine::Size(kTableWidth, posT_->getPositionY() - bottom->getPositionY()));
    table_->setDirection(engine::ScrollView::Direction::VERTICAL);
    table_->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
    table_->setDelegate(this);
    table_->setPosition(-kTableWidth * 0.5f, 0.0f);
    bottom->addChild(table_);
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
    std::stable_sort(list_.begin(), list_.end(),
                     [](const CharaData& a, const CharaData& b) { return a.character.number < b.character.number; });
    rows_ = CharacterViewRules::gridRowCount(list_.size());
    if (!table_) return;
    table_->reloadData();
    table_->setContentOffset(table_->minContainerOffset());
}

engine::Size SceneCollection::cellSizeForTable(engine::TableView* table) {
    return engine::Size(table ? table->getViewSize().width : kTableWidth, kRowHeight);
}

engine::TableViewCell* SceneCollection::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = engine::TableViewCell::create();
    engine::Node* bottom = largePopup_ ? largePopup_->getPosBottom() : nullptr;
    const float tableWidth = table->getViewSize().width;
    for (int k = 0; k < CharacterViewRules::kIconsPerRow; ++k) {
        const size_t i = static_cast<size_t>(idx) * CharacterViewRules::kIconsPerRow + static_cast<size_t>(k);
        auto* icon = dynamic_cast<PartsCharacterIcon*>(cell->getChildByTag(k));
        if (i >= list_.size()) {
            if (icon) icon->removeFromParent();
            continue;
        }
        if (!icon) {
            icon = PartsCharacterIcon::createFromLayout();
            if (!icon) {
                GAME_ASSERT_REPORT();
                continue;
            }
            // Only the part of the list inside the frame answers touches.
            icon->setTouchRect(CharacterScreenKit::visibleBand(bottom, table->getViewSize().height));
            icon->setPosition(CharacterViewRules::gridIconX(k, icon->getContentSize().width, tableWidth),
                              (kRowHeight - icon->getContentSize().height) * 0.5f);
            icon->setCallback([this](PartsCharacterIcon* tapped) { showDetail(tapped); });
            cell->addChild(icon);
        }
        icon->setCharacterM(list_[i].character.id);
        shade(icon, list_[i].collected);
        icon->setTag(k);
    }
    return cell;
}

ssize_t SceneCollection::numberOfCellsInTableView(engine::TableView*) { return rows_; }

void SceneCollection::tableCellTouched(engine::TableView*, engine::TableViewCell*) {}

void SceneCollection::showDetail(PartsCharacterIcon* icon) {
    if (!icon || !characterCell_) return;
    const int id = icon->getMCharacterId();
    characterCell_->setMCharacterId(id, IDataTableCollectionManager::getInstance()->existCollection(id));
}

PartsCharacterIcon* SceneCollection::findIcon(int mCharacterId) const {
    if (!table_) return nullptr;
    for (ssize_t row = 0; row < rows_; ++row) {
        engine::TableViewCell* cell = table_->cellAtIndex(row);
        if (!cell) continue;
        for (int k = 0; k < CharacterViewRules::kIconsPerRow; ++k) {
            auto* icon = dynamic_cast<PartsCharacterIcon*>(cell->getChildByTag(k));
            if (icon && icon->getMCharacterId() == mCharacterId) return icon;
        }
    }
    return nullptr;
}
