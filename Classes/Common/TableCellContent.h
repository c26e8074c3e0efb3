#pragma once

#include <functional>

#include "Common/GameAssert.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"

// Table rows that each show one widget made from its layout: a reused cell keeps its widget,
// a new one gets it made, placed at `centre` and prepared once by `onCreate`.
namespace TableCellContent {

// A vertical list filled from the top, width × height, centred on and added under bottom (a
// frame's bottom position node).
inline engine::TableView* addList(engine::Node* bottom, engine::TableViewDataSource* source,
                                  engine::TableViewDelegate* delegate, float width, float height) {
    engine::TableView* table = engine::TableView::create(source, engine::Size(width, height));
    table->setDirection(engine::ScrollView::Direction::VERTICAL);
    table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
    table->setDelegate(delegate);
    table->setPosition(-width * 0.5f, 0.0f);
    bottom->addChild(table);
    return table;
}

inline engine::TableViewCell* reusableCell(engine::TableView* table) {
    engine::TableViewCell* cell = table->dequeueCell();
    return cell ? cell : engine::TableViewCell::create();
}

// Null (after an assertion report) when the widget's layout cannot be made.
template <class Parts>
Parts* widgetOf(engine::TableViewCell* cell, int tag, const engine::Vec2& centre,
                const std::function<void(Parts*)>& onCreate = {}) {
    if (auto* existing = dynamic_cast<Parts*>(cell->getChildByTag(tag))) return existing;
    Parts* parts = Parts::createFromLayout();
    if (!parts) {
        GAME_ASSERT_REPORT();
        return nullptr;
    }
    parts->setPosition(centre);
    if (onCreate) onCreate(parts);
    cell->addChild(parts, 0, tag);
    return parts;
}

}  // namespace TableCellContent
