#include "Csb/SceneMenu/PartsMenuCell.h"

#include "Common/GameAssert.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/SceneMenu/PartsMenuCellReader.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Label.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"

namespace {
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGrey(166, 166, 166);
constexpr unsigned char kOpaque = 255;
constexpr unsigned char kFaded = 120;
}  // namespace

PartsMenuCell* PartsMenuCell::create() {
    auto* c = new PartsMenuCell();
    if (!c->init()) {
        c->release();
        return nullptr;
    }
    c->autorelease();
    return c;
}

PartsMenuCell* PartsMenuCell::createFromLayout() {
    PartsMenuCellReader::registerReader();
    return dynamic_cast<PartsMenuCell*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

void PartsMenuCell::onAssignMemberVariable() {
    bg_ = getChildByName("_bg");
    lblStage_ = dynamic_cast<engine::Label*>(getChildByName("_lblStage"));
    if (!bg_ || !lblStage_) GAME_ASSERT_REPORT();
}

void PartsMenuCell::setTitle(const std::string& text) {
    if (lblStage_) lblStage_->setString(text);
}

void PartsMenuCell::setEnabled(bool enabled) {
    if (bg_) bg_->setColor(enabled ? kWhite : kGrey);
    if (lblStage_) lblStage_->setOpacity(enabled ? kOpaque : kFaded);
}

engine::TableView* PartsMenuCell::createTable(PartsLargeTable* frame, engine::TableViewDataSource* source,
                                              engine::TableViewDelegate* delegate) {
    engine::Node* top = frame ? frame->getPosTop() : nullptr;
    engine::Node* bottom = frame ? frame->getPosBottom() : nullptr;
    if (!top || !bottom) {
        GAME_ASSERT_REPORT();
        return nullptr;
    }
    const float height = top->getPositionY() - bottom->getPositionY();
    engine::TableView* table = engine::TableView::create(source, engine::Size(kTableWidth, height));
    table->setDirection(engine::ScrollView::Direction::VERTICAL);
    table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
    table->setDelegate(delegate);
    // The bottom position node is at the frame's centre line, so the table is centred on it.
    table->setPosition(-kTableWidth * 0.5f, 0.0f);
    bottom->addChild(table);
    return table;
}

engine::TableViewCell* PartsMenuCell::cellAt(engine::TableView* table, const std::string& title, bool enabled) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = engine::TableViewCell::create();
    PartsMenuCell* row = rowOf(cell);
    if (!row) {
        row = createFromLayout();
        if (!row) {
            GAME_ASSERT_REPORT();
            return cell;
        }
        row->setPosition(kTableWidth * 0.5f, kCellHeight * 0.5f);
        cell->addChild(row, 0, kCellTag);
    }
    row->setTitle(title);
    row->setEnabled(enabled);
    return cell;
}

PartsMenuCell* PartsMenuCell::rowOf(engine::TableViewCell* cell) {
    return cell ? dynamic_cast<PartsMenuCell*>(cell->getChildByTag(kCellTag)) : nullptr;
}
