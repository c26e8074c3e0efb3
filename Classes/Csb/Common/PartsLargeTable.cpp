/*
 * Drives a window whose parts come from a loaded layout: a title fitted to its flag, a content
 * area between two marker nodes, and a row of up to three buttons. onAssignMemberVariable must run
 * first, since the other methods work from the nodes it finds. The close button serves as the
 * model for the second and third, which are created on demand and found again by tag. The third
 * needs the second to exist, and the methods that shift or widen the row are to be called after
 * the buttons are in place.
 */
#include "Csb/Common/PartsLargeTable.h"

#include "Common/GameAssert.h"
#include "Common/ScrollViewEx.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TableView.h"

namespace {
const engine::Color3B kEnabledTint(255, 255, 255);
const engine::Color3B kDisabledTint(166, 166, 166);
constexpr float kTitleShare = 0.8f;
constexpr float kLabelShare = 0.8f;
// These two offsets are multiples of a button's own width, while the X values below are fixed
// positions in this node.
constexpr float kSecondOffset = 0.6f;
constexpr float kThreeOffset = 0.8f;
constexpr float kThreeScale = 0.8f;
constexpr float kRightCloseX = 94.0f;
constexpr float kRightSecondX = 242.0f;
constexpr float kWideOffsetX = 120.0f;
constexpr float kWidening = 70.0f;
}  // namespace

PartsLargeTable* PartsLargeTable::create() {
    auto* t = new PartsLargeTable();
    if (!t->init()) {
        t->release();
        return nullptr;
    }
    t->autorelease();
    return t;
}

void PartsLargeTable::onRegisterCustomClass() {}

void PartsLargeTable::onAssignMemberVariable() {
    lblTitle_ = dynamic_cast<engine::Label*>(getChildByName("_lblTitle"));
    btnClose_ = dynamic_cast<engine::Button*>(getChildByName("_btnClose"));
    lblClose_ = btnClose_ ? dynamic_cast<engine::Label*>(btnClose_->getChildByName("_lblClose")) : nullptr;
    setPosTop(getChildByName("_posTop"));
    setPosBottom(getChildByName("_posBottom"));
    flag_ = getChildByName("_flag");
    // The layout's scale is the starting point for each later title fit.
    if (lblTitle_) titleScale_ = lblTitle_->getScale();
}

void PartsLargeTable::onFinishedLoader() {}

void PartsLargeTable::onEnter() {
    Node::onEnter();
    if (!btnClose_) {
        GAME_ASSERT_REPORT();
        return;
    }
    if (lblClose_) {
        const char* text = MDataTableCommonManager::getInstance()->getCommonString(kCloseStringId);
        lblClose_->setString(text ? text : "");
    }
    btnClose_->setPressedActionEnabled(true);
    btnClose_->addTouchEventListener([this](engine::Ref*, engine::Widget::TouchEventType type) {
        // closeCallback is read when the touch ends, not here, so it may be set or replaced after
        // the window has entered.
        if (type == engine::Widget::TouchEventType::ENDED && closeCallback) closeCallback();
    });
}

// The view is as high as the distance between the markers: top at 300 and bottom at -300 give 600.
// Without both markers there is no area, and the result is null.
ScrollViewEx* PartsLargeTable::addContentScrollView(float width) {
    if (!posTop_ || !posBottom_) {
        GAME_ASSERT_REPORT();
        return nullptr;
    }
    ScrollViewEx* scroll = ScrollViewEx::create(
        ScrollViewEx::VERTICAL, engine::Size(width, posTop_->getPositionY() - posBottom_->getPositionY()));
    // "_posBottom" stands on the area's centre line.
    scroll->setPosition(-width * 0.5f, 0.0f);
    posBottom_->addChild(scroll);
    return scroll;
}

engine::TableView* PartsLargeTable::addContentTable(engine::TableViewDataSource* source,
                                                    engine::TableViewDelegate* delegate, float width,
                                                    float height) {
    if (!posTop_ || !posBottom_) {
        GAME_ASSERT_REPORT();
        return nullptr;
    }
    // Zero or less stands for the full distance between the markers, so the 0 that heightBelow
    // returns on failure also ends up here.
    if (height <= 0.0f) height = posTop_->getPositionY() - posBottom_->getPositionY();
    engine::TableView* table = engine::TableView::create(source, engine::Size(width, height));
    table->setDirection(engine::ScrollView::Direction::VERTICAL);
    table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
    table->setDelegate(delegate);
    // The table hangs on the bottom marker; half its width to the left centres it there, so 600
    // wide starts at -300.
    table->setPosition(-width * 0.5f, 0.0f);
    posBottom_->addChild(table);
    return table;
}

// Measures from the bottom marker up to a node outside the window, in the window's own units. The
// node must share this window's parent, as both positions are compared directly. With top at 900,
// the window at 500 scaled 0.8 and the marker at -300, it is 400 / 0.8 + 300 = 800.
float PartsLargeTable::heightBelow(const engine::Node* top) const {
    if (!top || !posBottom_ || getScaleY() == 0.0f) return 0.0f;
    return (top->getPositionY() - getPositionY()) / getScaleY() - posBottom_->getPositionY();
}

void PartsLargeTable::setTitle(const std::string& text) {
    if (!lblTitle_) return;
    lblTitle_->setString(text);
    // Starts again from the layout's scale, so the shrinking done for a long title does not carry
    // over to a short one.
    lblTitle_->setScale(titleScale_);
    const float limit = flag_ ? flag_->getContentSize().width * kTitleShare : 0.0f;
    const float width = lblTitle_->getContentSize().width;
    // A flag 500 wide allows 400, so a title 800 wide gets scale 0.5. Without a flag there is no
    // limit and the layout's scale stays.
    if (flag_ && width * titleScale_ > limit && width > 0.0f) lblTitle_->setScale(limit / width);
}

// Touch state and tint change together, so a greyed button is also one that does not react.
void PartsLargeTable::setButtonLook(engine::Button* button, bool enabled) {
    button->setEnabled(enabled);
    button->setColor(enabled ? kEnabledTint : kDisabledTint);
}

void PartsLargeTable::setButtonEnabled(bool enabled) {
    if (btnClose_) setButtonLook(btnClose_, enabled);
}

// Looked up by tag at each call instead of being stored, so a removed button gives null and not a
// dangling pointer.
engine::Button* PartsLargeTable::getSecondButton() const {
    return dynamic_cast<engine::Button*>(getChildByTag(kSecondButtonTag));
}

engine::Button* PartsLargeTable::getThirdButton() const {
    return dynamic_cast<engine::Button*>(getChildByTag(kThirdButtonTag));
}

// Shrinks a label to the allowed share of its button and leaves one that fits at its current
// scale. The limit follows the button's scale: 200 wide gives 160 at scale 1 and 128 at scale 0.8.
void PartsLargeTable::fitLabel(engine::Label* label, engine::Button* button) {
    const float limit = button->getContentSize().width * kLabelShare * button->getScale();
    const float width = label->getContentSize().width;
    if (width * label->getScale() > limit && width > 0.0f) label->setScale(limit / width);
}

engine::Button* PartsLargeTable::makeButton(const std::string& file, int tag, const std::string& title,
                                            std::function<void()> action) {
    engine::Button* button = engine::Button::create(file);
    if (!button) {
        GAME_ASSERT_REPORT();
        return nullptr;
    }
    button->setTag(tag);
    // Callers must have checked btnClose_. The copied position mainly sets the height in the row,
    // as they replace the x afterwards.
    button->setPosition(btnClose_->getPosition());
    engine::Label* label = engine::Label::createWithBMFont(kFont, title);
    if (lblClose_) {
        // The close label's place and scale are taken over as they are, which suits a button of
        // similar size to the close button.
        label->setPosition(lblClose_->getPosition());
        label->setScale(lblClose_->getScale());
    }
    label->setTag(kButtonLabelTag);
    button->addChild(label, 1, kButtonLabelTag);
    // Fitted after the close label's scale is applied, since fitLabel compares the scaled width.
    fitLabel(label, button);
    button->setPressedActionEnabled(true);
    button->addTouchEventListener([action](engine::Ref*, engine::Widget::TouchEventType type) {
        if (type == engine::Widget::TouchEventType::ENDED && action) action();
    });
    addChild(button, 0, tag);
    return button;
}

void PartsLargeTable::setSecondButton(const std::string& title, std::function<void()> action) {
    if (!btnClose_) {
        GAME_ASSERT_REPORT();
        return;
    }
    // Removing the old one first keeps the tag unique; otherwise getSecondButton could return the
    // outdated button.
    if (engine::Button* old = getSecondButton()) old->removeFromParent();
    // Centred for the case that the new button cannot be created and the close button stands
    // alone.
    btnClose_->setPositionX(0.0f);
    engine::Button* second = makeButton(kSecondButtonFile, kSecondButtonTag, title, std::move(action));
    if (!second) return;
    // Buttons 200 wide stand at 120 and -120, which leaves a gap of 40 between them.
    second->setPositionX(kSecondOffset * second->getContentSize().width);
    btnClose_->setPositionX(-kSecondOffset * btnClose_->getContentSize().width);
}

void PartsLargeTable::setSecondButtonTitle(const std::string& text) {
    engine::Button* second = getSecondButton();
    if (!second) return;
    auto* label = dynamic_cast<engine::Label*>(second->getChildByTag(kButtonLabelTag));
    if (!label) return;
    label->setString(text);
    // The new text may be wider than the old, so the fit is checked again.
    fitLabel(label, second);
}

void PartsLargeTable::setSecondButtonEnabled(bool enabled) {
    if (engine::Button* b = getSecondButton()) setButtonLook(b, enabled);
}

void PartsLargeTable::setThirdButton(const std::string& title, std::function<void()> action) {
    if (!btnClose_) {
        GAME_ASSERT_REPORT();
        return;
    }
    if (engine::Button* old = getThirdButton()) old->removeFromParent();
    btnClose_->setPositionX(0.0f);
    engine::Button* second = getSecondButton();
    // The row of three is built around the second button, so without one the close button stays
    // centred and no third is made.
    if (!second) return;
    engine::Button* third = makeButton(kThirdButtonFile, kThirdButtonTag, title, std::move(action));
    if (!third) return;
    // At scale 0.8 buttons 200 wide shrink to 160 and stand 160 apart, so their edges just meet.
    btnClose_->setPositionX(-kThreeOffset * btnClose_->getContentSize().width);
    second->setPositionX(0.0f);
    third->setPositionX(kThreeOffset * third->getContentSize().width);
    for (engine::Button* b : {btnClose_, second, third}) b->setScale(kThreeScale);
    if (auto* label = dynamic_cast<engine::Label*>(third->getChildByTag(kButtonLabelTag)))
        fitLabel(label, third);
}

void PartsLargeTable::setThirdButtonEnabled(bool enabled) {
    if (engine::Button* b = getThirdButton()) setButtonLook(b, enabled);
}

// setSecondButton and setThirdButton place the row anew, so this has to come after them to last.
void PartsLargeTable::moveButtonPosRight() {
    if (btnClose_) btnClose_->setPositionX(kRightCloseX);
    if (engine::Button* second = getSecondButton()) second->setPositionX(kRightSecondX);
}

// Spreads the row and widens both buttons by a fixed amount. The new width builds on the current
// one, so each further call adds another 70.
void PartsLargeTable::changeBtnSize() {
    if (!btnClose_) {
        GAME_ASSERT_REPORT();
        return;
    }
    btnClose_->setPositionX(-kWideOffsetX);
    const engine::Size closeSize = btnClose_->getContentSize();
    btnClose_->setContentSize(engine::Size(closeSize.width + kWidening, closeSize.height));
    if (lblClose_)
        lblClose_->setPosition(btnClose_->getContentSize().width * 0.5f,
                               btnClose_->getContentSize().height * 0.5f);
    engine::Button* second = getSecondButton();
    if (!second) return;
    second->setPositionX(kWideOffsetX);
    // Nine-slice drawing lets the picture stretch to the wider size set below.
    second->setScale9Enabled(true);
    const engine::Size size = second->getContentSize();
    second->setContentSize(engine::Size(size.width + kWidening, size.height));
    auto* label = dynamic_cast<engine::Label*>(second->getChildByTag(kButtonLabelTag));
    if (!label) return;
    const float width = label->getContentSize().width;
    // Unlike fitLabel this also enlarges: a button widened from 200 to 270 allows 216, so a label
    // 108 wide gets scale 2.
    if (width > 0.0f)
        label->setScale(second->getContentSize().width * kLabelShare * second->getScale() / width);
    // Label positions are measured inside the button, so the old centre is off once the button is
    // wider.
    label->setPosition(second->getContentSize().width * 0.5f, second->getContentSize().height * 0.5f);
}
