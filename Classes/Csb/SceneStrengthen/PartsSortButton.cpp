/*
 * Turns a finished tap on the layout's button into a sort popup. onAssignMemberVariable finds the
 * button, onEnter labels it and attaches the listener, and openPopup hands the owner's callback to
 * a new popup.
 */
#include "Csb/SceneStrengthen/PartsSortButton.h"

#include "Common/GameAssert.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "Csb/SceneStrengthen/PartsPopupSort.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

PartsSortButton* PartsSortButton::create() {
    auto* b = new PartsSortButton();
    if (!b->init()) {
        b->release();
        return nullptr;
    }
    b->autorelease();
    return b;
}

void PartsSortButton::onAssignMemberVariable() {
    button_ = dynamic_cast<engine::Button*>(getChildByName("btn"));
    if (!button_) GAME_ASSERT_REPORT();
}

void PartsSortButton::onEnter() {
    Node::onEnter();
    if (!button_) return;
    if (auto* label = dynamic_cast<engine::Label*>(button_->getChildByName("_lblSortBtn")))
        label->setString(CharacterScreenKit::text(kLabelStringId));
    button_->setPressedActionEnabled(true);
    button_->addTouchEventListener([this](engine::Ref*, engine::Widget::TouchEventType type) {
        // Only a touch released on the button counts; presses, moves and cancelled touches do
        // nothing.
        if (type == engine::Widget::TouchEventType::ENDED) openPopup();
    });
}

void PartsSortButton::openPopup() {
    PartsPopupSort* popup = PartsPopupSort::createFromLayout();
    if (!popup) {
        GAME_ASSERT_REPORT();
        return;
    }
    // Passed on and not moved away, so the next popup gets the callback too. It is set before the
    // popup is shown.
    popup->setCallback(callback_);
    popup->show();
}
