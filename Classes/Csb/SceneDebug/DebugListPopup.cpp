/*
 * Opens a scrolling choice list over a panel and reports one chosen row. The table hands a touched
 * row to the lambda set in open, which closes the popup and passes the row and scroll offset to
 * the caller's callback from removeDialog.
 */
#include "Csb/SceneDebug/DebugListPopup.h"

#include "Csb/SceneDebug/DebugTextTable.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TableView.h"

namespace {
const float kCentreX = 426.0f;
const float kCentreY = 568.0f;
const engine::Color3B kPanelColour{30, 30, 50};
}  // namespace

DebugListPopup* DebugListPopup::open(std::vector<std::string> rows, const engine::Vec2* offset, Choice choice) {
    auto* popup = new DebugListPopup();
    if (!popup->init()) {
        popup->release();
        return nullptr;
    }
    popup->autorelease();
    popup->choice_ = std::move(choice);
    if (engine::Panel* panel = engine::Panel::create()) {
        panel->setBackGroundColorEnabled(true);
        panel->setBackGroundColor(kPanelColour);
        panel->setContentSize(engine::Size(kWidth, kHeight));
        // Positions are lower left corners: 426 - 300 = 126 across and 568 - 400 = 168 up.
        panel->setPosition(kCentreX - kWidth / 2.0f, kCentreY - kHeight / 2.0f);
        popup->addChild(panel);
    }
    popup->table_ = DebugTextTable::create(engine::Size(kWidth, kHeight), kRowHeight, std::move(rows));
    if (!popup->table_) return nullptr;
    popup->table_->setPosition(kCentreX - kWidth / 2.0f, kCentreY - kHeight / 2.0f);
    popup->addChild(popup->table_);
    if (offset) popup->table_->getTableView()->setContentOffset(*offset);
    popup->table_->onChoose = [popup](size_t row) {
        // Later touches while the popup is closing are ignored, so the choice is reported once.
        if (popup->chosen_) return;
        popup->chosen_ = true;
        const engine::Vec2 at = popup->table_->getTableView()->getContentOffset();
        // The closing lambda carries its own copy of the callback and does not need the popup's
        // members.
        Choice choice = popup->choice_;
        popup->removeDialog([choice, row, at] {
            if (choice) choice(row, at);
        });
    };
    popup->show();
    return popup;
}
